/*
 * Runs backend calls against a local HTTPS server and checks both the requests that arrive there
 * and what the callbacks report. A call is a routine: it is started on a component, then network
 * and engine are stepped in turn until a callback raises a finished flag. Failures and stalls are
 * planned on the server before the call, and attempts are counted from its record afterwards. The
 * identity and host lie in BackendUtils, outside the fixture, so they are set anew for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "sdk/container/backend_utils.h"
#include "sdk/container/player_storage_fetcher.h"
#include "services/local_services.h"

using Container::APICall;
using Container::BackendUtils;

namespace {

// The reply type of the GET calls. Fields ties the key "name" to the member; its list is a
// function static because it is returned by reference and must outlive the call.
struct Echo {
    std::string name;
    static const std::vector<Tivra3PrimeAPI::RecordField<Echo>>& Fields() {
        static const std::vector<Tivra3PrimeAPI::RecordField<Echo>> fields = {
            Tivra3PrimeAPI::Field("name", &Echo::name)};
        return fields;
    }
};

// Adds nothing of its own: a routine is started on a component, and this is the one the fixture
// starts them on.
class Owner : public tivra::Component {};

class BackendClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        owner = tivra::Engine::Get().Scenes().CreateScene("Test").CreateObject("Owner")->AddComponent<Owner>();
        services.Start();
        BackendUtils::SetLatestTokens("7", "device", "token", "https://" + services.HostName());
    }
    void TearDown() override {
        // The fixture's members are still alive here, which matters because Get's callbacks write
        // to them through this.
        tivra::Engine::Get().Reset();
        BackendUtils::SetLatestTokens("", "", "", "");
    }
    // Runs a call to its end; returns ("ok", body name) or (code, message).
    std::pair<std::string, std::string> Run(tivra::Routine routine, bool* finished) {
        owner->Start(std::move(routine));
        // The limit turns a call that never ends into a failed test instead of a hang.
        for (int i = 0; i < 6000 && !*finished; ++i) {
            tivra::Http::Wait(2);
            tivra::Engine::Get().StepFrames(1);
        }
        // An ASSERT can't be used in a function that returns a value. If this fails, the pair
        // returned below may still be that of an earlier call.
        EXPECT_TRUE(*finished);
        return result;
    }
    std::pair<std::string, std::string> Get(int timeout = 4, int retries = 3, bool backoff = false) {
        // Static, so it keeps the true of the call before and has to be cleared each time, or Run
        // would return without stepping a frame.
        static bool finished;
        finished = false;
        return Run(APICall<Echo>::CreateAndSendGetRequest(
                       "/api/public/user-game-settings/1",
                       [this](std::optional<Echo> echo) {
                           result = {"ok", echo ? echo->name : "<none>"};
                           finished = true;
                       },
                       [this](const std::string& code, const std::string& message) {
                           result = {code, message};
                           finished = true;
                       },
                       timeout, retries, backoff),
                   &finished);
    }
    size_t Attempts() { return services.Received("/api/public/user-game-settings/1").size(); }

    tivra_services::LocalServices services;
    Owner* owner = nullptr;
    std::pair<std::string, std::string> result;
};

}  // namespace

TEST_F(BackendClientTest, RequestsCarryTheIdentityHeaders) {
    EXPECT_EQ(Get(), (std::pair<std::string, std::string>{"ok", "<none>"}));
    auto request = services.Received().at(0);
    EXPECT_EQ(request.Header("x-application-id"), "zw-android");
    EXPECT_EQ(request.Header("x-application-version-id"), "7");
    EXPECT_EQ(request.Header("x-device-native-id"), "device");
    EXPECT_EQ(request.Header("Authorization"), "Token token");
    EXPECT_EQ(request.Header("User-Agent"), "engine");
}

TEST_F(BackendClientTest, AttemptsAreBetweenOneAndThree) {
    // The retries argument counts attempts in total, the first included, and is held to 1 to 3: 0
    // still sends one request, 7 sends three.
    for (auto [retries, attempts] : {std::pair{0, 1}, {2, 2}, {7, 3}}) {
        services.ClearReceived();
        // Ten planned failures outlast the three attempts, so no success can cut the count short.
        services.FailNext(503, 10);
        EXPECT_EQ(Get(4, retries).first, "503");
        EXPECT_EQ(Attempts(), size_t(attempts)) << retries;
    }
}

TEST_F(BackendClientTest, TransientFailuresAreRetriedAndOthersAreNot) {
    tivra::LogCapture log;
    services.FailNext(503, 1);
    EXPECT_EQ(Get().first, "ok");
    EXPECT_EQ(Attempts(), 2u);
    // One warning for the one failed attempt, counted before the 404 call below can log anything.
    EXPECT_EQ(log.Count(tivra::LogLevel::Warning), 1);

    services.ClearReceived();
    services.FailNext(404, 5);
    auto [code, message] = Get();
    EXPECT_EQ(code, "404");
    EXPECT_TRUE(message.starts_with("HTTP 404: ")) << message;
    EXPECT_TRUE(message.ends_with(" https://" + services.HostName() + "/api/public/user-game-settings/1")) << message;
    EXPECT_EQ(Attempts(), 1u);
}

TEST_F(BackendClientTest, ATimeOutIsCode408AndBacksOff) {
    // The stall outlasts both attempts' limits, 1 s and then 2 s with backoff on, so the message
    // names the last limit, 2 sec.
    services.StallNext(2.5, 2);
    auto [code, message] = Get(1, 2, true);
    EXPECT_EQ(code, "408");
    EXPECT_EQ(message,
              "Request timed out (2 sec) for https://" + services.HostName() + "/api/public/user-game-settings/1");
}

TEST_F(BackendClientTest, BadHostsAndCredentialsNeverReachARequest) {
    // In turn: no host, a host that brings its own path and query, one with user info before an
    // "@", and a token whose line break would start a second header. The last has a well-formed
    // host, so the token alone is at fault.
    for (const auto& [token, host] : {std::pair<std::string, std::string>{"token", ""},
                                      {"token", "evil.example/x?"},
                                      {"token", "a@b"},
                                      {"to\r\nX-Injected: 1", "127.0.0.1:1"}}) {
        BackendUtils::SetLatestTokens("7", "device", token, host);
        EXPECT_EQ(Get().first, "HTTP error") << host;
    }
    EXPECT_TRUE(services.Received().empty());
}

TEST_F(BackendClientTest, SettingsFetchAndPush) {
    static bool finished;
    finished = false;
    std::string error;
    Tivra3PrimeAPI::SyncedStorageBlob data;
    data.ints.set("music", 1);
    Run(Container::PlayerStorageFetcher::Push(
            "9", data, [] { finished = true; },
            [&](const std::string& e, const std::string&) {
                error = e;
                finished = true;
            },
            6, 3),
        &finished);
    EXPECT_EQ(error, "");
    EXPECT_EQ(services.StoredSettings("9"),
              R"({"settings":{"version":1,"ints":{"music":1},"floats":{},"strings":{}}})");

    finished = false;
    int music = 0;
    Run(Container::PlayerStorageFetcher::Fetch(
            "9",
            [&](const std::string&, const Tivra3PrimeAPI::SyncedStorageBlob* blob) {
                // Tells three outcomes apart: 1 was read back, -1 is a success without a blob, and
                // 0 stays if the error callback ran.
                music = blob ? blob->ints.at("music") : -1;
                finished = true;
            },
            [&](const std::string&, const std::string&) { finished = true; }, 8, 2),
        &finished);
    EXPECT_EQ(music, 1);

    finished = false;
    std::pair<std::string, std::string> empty;
    Run(Container::PlayerStorageFetcher::Fetch(
            "", [&](const std::string&, const Tivra3PrimeAPI::SyncedStorageBlob*) { finished = true; },
            [&](const std::string& id, const std::string& message) {
                empty = {id, message};
                finished = true;
            },
            8, 2),
        &finished);
    EXPECT_EQ(empty, (std::pair<std::string, std::string>{"", "GameID is null or empty"}));
}

TEST_F(BackendClientTest, TheBackendsOwnErrorIsPassedOn) {
    // A 400 with an error body: one attempt, its code and message.
    services.FailNext(400, 1, R"({"general_error":{"code":"X","message":"Y"}})");
    // The body's code takes the place of the status, where the 404 above was reported as "404".
    EXPECT_EQ(Get(), (std::pair<std::string, std::string>{"X", "Y"}));
    EXPECT_EQ(Attempts(), 1u);
}

TEST_F(BackendClientTest, AGameIdStaysOneSegmentOfTheSettingsPath) {
    // Letters, digits and "-._~" stay as they are, and other bytes are escaped one by one, so a
    // two-byte UTF-8 letter gives two escapes. Dots are escaped when they make up the whole
    // segment, as in "..", but not in "../me", where the escaped slash keeps it one segment.
    for (const auto& [id, segment] :
         std::vector<std::pair<std::string, std::string>>{{"9", "9"},
                                                          {"golf.v2-a_b~", "golf.v2-a_b~"},
                                                          {"..", "%2E%2E"},
                                                          {"../me", "..%2Fme"},
                                                          {"a b?c=1#d", "a%20b%3Fc%3D1%23d"},
                                                          {"\xC3\xA9", "%C3%A9"}}) {
        EXPECT_EQ(BackendUtils::PathSegment(id), segment) << id;
    }
    // An id with a query's marks reaches the backend whole, as the one name the record is kept under.
    static bool finished;
    finished = false;
    Tivra3PrimeAPI::SyncedStorageBlob data;
    // A zero must be written out like any other value, not left out of the record.
    data.ints.set("music", 0);
    Run(Container::PlayerStorageFetcher::Push(
            "a b?c=1", data, [] { finished = true; }, [](const std::string&, const std::string&) { finished = true; },
            6, 3),
        &finished);
    EXPECT_EQ(services.StoredSettings("a b?c=1"),
              R"({"settings":{"version":1,"ints":{"music":0},"floats":{},"strings":{}}})");
    // The server records the path decoded, so the "?" here came as an escape and did not start a
    // query.
    EXPECT_EQ(services.Received().at(0).path, "/api/public/user-game-settings/a b?c=1");
}
