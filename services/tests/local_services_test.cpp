#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/paths.h"
#include "engine/net/http.h"
#include "services/local_services.h"

using tivra_services::LocalServices;

namespace {

tivra::HttpResponse Fetch(const std::string& url, const std::string& method = "GET", const std::string& body = "",
                          double timeout = 5) {
    tivra::HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = body;
    request.timeoutSeconds = timeout;
    auto response = std::make_shared<tivra::HttpResponse>();
    bool done = false;
    tivra::Http::Send(request, [&](const tivra::HttpResponse& r) {
        *response = r;
        done = true;
    });
    for (int i = 0; i < 2000 && !done; ++i) {
        tivra::Http::Wait(5);
        tivra::Http::Step();
    }
    return *response;
}

}  // namespace

TEST(LocalServices, AnswersOverTlsThatThisProcessTrusts) {
    LocalServices services;
    services.Start();
    tivra::HttpResponse posted = Fetch(services.BaseUrl() + "/api/v1/games/send-log", "POST", "{\"a\":1}");
    EXPECT_EQ(posted.status, 200) << posted.error;
    ASSERT_EQ(services.Received("/api/v1/games/send-log").size(), 1u);
    EXPECT_EQ(services.Received()[0].body, "{\"a\":1}");

    Fetch(services.BaseUrl() + "/api/public/user-game-settings/7", "POST", "{\"settings\":{}}");
    EXPECT_EQ(Fetch(services.BaseUrl() + "/api/public/user-game-settings/7").body, "{\"settings\":{}}");
    EXPECT_EQ(services.StoredSettings("7"), "{\"settings\":{}}");
}

TEST(LocalServices, FailsAndStallsWhenTold) {
    LocalServices services;
    services.Start();
    services.FailNext(503, 2);
    EXPECT_EQ(Fetch(services.BaseUrl() + "/api/public/user-game-settings/1").status, 503);
    EXPECT_EQ(Fetch(services.BaseUrl() + "/api/public/user-game-settings/1").status, 503);
    EXPECT_EQ(Fetch(services.BaseUrl() + "/api/public/user-game-settings/1").status, 200);
    services.StallNext(1.5, 1);
    tivra::HttpResponse stalled = Fetch(services.BaseUrl() + "/api/public/user-game-settings/1", "GET", "", 0.5);
    EXPECT_TRUE(stalled.timedOut || !stalled.error.empty());
}

TEST(LocalServices, ServesContentByPlainNamesOnly) {
    // Folders of this process's own (other runs of the suite may share the temporary folder): the served one, and a
    // secret beside it that no name may reach.
    auto base = std::filesystem::temp_directory_path() / ("tivra-content-test-" + std::to_string(getpid()));
    auto folder = base / "served";
    std::filesystem::create_directories(folder / "game" / "hash" / "ANDROID");
    tivra::WriteFileAtomically(folder / "game" / "hash" / "ANDROID" / "bundle", "zipped");
    tivra::WriteFileAtomically(base / "tivra-content-secret", "secret");
    LocalServices services;
    services.Start();
    services.ServeContent(folder);
    EXPECT_EQ(Fetch(services.BaseUrl() + "/GameAssetBundles/game/hash/ANDROID/bundle").body, "zipped");
    EXPECT_EQ(Fetch(services.BaseUrl() + "/GameAssetBundles/../tivra-content-secret").status, 404);
    EXPECT_EQ(Fetch(services.BaseUrl() + "/GameAssetBundles/game/%2e%2e/%2e%2e/../tivra-content-secret").status, 404);
    std::filesystem::remove_all(base);
}
