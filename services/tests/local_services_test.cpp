/*
 * Tests the HTTPS server of LocalServices from the outside, over real loopback connections.
 * Fetch() goes through the engine's own HTTP client and so also checks that the certificate is
 * trusted, while AskAfterSilence() uses a plain socket and OpenSSL to control when the handshake
 * begins. The tests make requests, then compare the answers with what the server recorded, stored
 * or was told to do.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/paths.h"
#include "engine/net/http.h"
#include "services/local_services.h"

using tivra_services::LocalServices;

namespace {

// Drives tivra::Http until the callback has run or 2000 rounds are over. The timeout belongs to
// the request itself, so a test can make the client give up before the server answers.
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

// Connects, keeps silent for `silence`, then makes the TLS handshake and asks for `path`; gives the answer's first
// line, or what failed.
std::string AskAfterSilence(int port, std::chrono::milliseconds silence, const std::string& path) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return "no connection";
    }
    std::this_thread::sleep_for(silence);
    // A fresh client context does not verify the server's certificate, so this connection works
    // without trusting it. The SSL object is declared after the context and is therefore freed
    // before it.
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(context.get()), SSL_free);
    SSL_set_fd(ssl.get(), fd);
    std::string answer = "no handshake";
    if (SSL_connect(ssl.get()) == 1) {
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
        char buffer[256] = {};
        if (SSL_write(ssl.get(), request.data(), static_cast<int>(request.size())) <= 0) {
            answer = "request not sent";
        } else {
            // One read is enough for the status line, and one byte of the buffer stays zero.
            // SSL_read gives 0 or less on failure, and std::max keeps that from becoming a huge
            // length. From "HTTP/1.1 200 OK" followed by headers, the text up to the first line
            // break is returned.
            const int got = SSL_read(ssl.get(), buffer, sizeof buffer - 1);
            const std::string text(buffer, static_cast<std::size_t>(std::max(got, 0)));
            answer = got > 0 ? text.substr(0, text.find("\r\n")) : "no answer";
        }
    }
    // SSL_set_fd leaves the socket with its owner, so it has to be closed by hand.
    close(fd);
    return answer;
}

}  // namespace

TEST(LocalServices, AnswersOverTlsThatThisProcessTrusts) {
    LocalServices services;
    services.Start();
    tivra::HttpResponse posted = Fetch(services.BaseUrl() + "/api/v1/games/send-log", "POST", "{\"a\":1}");
    EXPECT_EQ(posted.status, 200) << posted.error;
    // The count can be checked right after the answer because requests are recorded before they
    // are answered.
    ASSERT_EQ(services.Received("/api/v1/games/send-log").size(), 1u);
    EXPECT_EQ(services.Received()[0].body, "{\"a\":1}");

    Fetch(services.BaseUrl() + "/api/public/user-game-settings/7", "POST", "{\"settings\":{}}");
    EXPECT_EQ(Fetch(services.BaseUrl() + "/api/public/user-game-settings/7").body, "{\"settings\":{}}");
    EXPECT_EQ(services.StoredSettings("7"), "{\"settings\":{}}");
}

TEST(LocalServices, FailsAndStallsWhenTold) {
    LocalServices services;
    services.Start();
    // The plan covers two requests: the count goes from 2 to 1 to 0, and the third request reaches
    // its endpoint and gets 200.
    services.FailNext(503, 2);
    EXPECT_EQ(Fetch(services.BaseUrl() + "/api/public/user-game-settings/1").status, 503);
    EXPECT_EQ(Fetch(services.BaseUrl() + "/api/public/user-game-settings/1").status, 503);
    EXPECT_EQ(Fetch(services.BaseUrl() + "/api/public/user-game-settings/1").status, 200);
    // The server holds the request for 1.5 s while the client allows 0.5 s, so the client has to
    // report a timeout or an error.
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
    // The folder can be set while the server runs, because it is read anew for each file request.
    services.ServeContent(folder);
    EXPECT_EQ(Fetch(services.BaseUrl() + "/GameAssetBundles/game/hash/ANDROID/bundle").body, "zipped");
    EXPECT_EQ(Fetch(services.BaseUrl() + "/GameAssetBundles/../tivra-content-secret").status, 404);
    // The escaped dots stand for "..", so this checks that escaping a step upwards does not get
    // round the rule on names.
    EXPECT_EQ(Fetch(services.BaseUrl() + "/GameAssetBundles/game/%2e%2e/%2e%2e/../tivra-content-secret").status, 404);
    std::filesystem::remove_all(base);
}

// A runtime under an emulator on a busy machine can take seconds between connecting and its request; the stand-in
// waits for it as the runtime's own requests would, instead of closing on it after the server's usual 5 s.
TEST(LocalServices, WaitsForASlowClientsHandshake) {
    LocalServices services;
    services.Start();
    // 6.5 s lies above the usual limit of 5 s and well below the 30 s the server allows. The
    // picture path is used because it needs neither a token nor a content folder.
    EXPECT_EQ(AskAfterSilence(services.Port(), std::chrono::milliseconds(6500), "/avatars/17"), "HTTP/1.1 200 OK");
}
