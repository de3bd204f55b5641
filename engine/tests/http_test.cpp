/*
 * Sends real HTTPS requests to a server running on a second thread of the test process.
 * LocalServer makes its certificate, serves four routes and exposes the PEM, which a test hands to
 * Http::TrustCertificate before its requests can succeed. Callbacks are awaited by alternating
 * Http::Wait with engine frames, as Fetch does. The stop flag is shared by both sides: /stall
 * holds its answer until a test or the destructor sets it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/core/clock.h"
#include "engine/net/certificate.h"
#include "engine/net/http.h"
#include "engine/scene/engine.h"

namespace tivra {
namespace {

// A loopback HTTPS server with a certificate made for this test alone.
class LocalServer {
public:
    LocalServer() {
        Certificate certificate = MakeLoopbackCertificate();
        pem = certificate.certificatePem;
        X509* cert = nullptr;
        EVP_PKEY* key = nullptr;
        // The BIOs read the PEM strings in place, so `certificate` has to stay alive until both
        // reads are done.
        BIO* certBio = BIO_new_mem_buf(certificate.certificatePem.data(), int(certificate.certificatePem.size()));
        BIO* keyBio = BIO_new_mem_buf(certificate.privateKeyPem.data(), int(certificate.privateKeyPem.size()));
        cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
        key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
        BIO_free(certBio);
        BIO_free(keyBio);
        server = std::make_unique<httplib::SSLServer>(cert, key);
        // The server's TLS context keeps references of its own, so these calls release only the
        // constructor's.
        X509_free(cert);
        EVP_PKEY_free(key);
        server->Get("/hello",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("hi there", "text/plain"); });
        server->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("X-Token"), "text/plain");
        });
        server->Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            while (!stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server->Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        // stop() has no effect on a server that is not yet running, so returning earlier could
        // leave the destructor stuck in join().
        while (!server->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalServer() {
        // Set before join(), since the listening thread ends only after its workers do, and a
        // /stall worker waits for this flag.
        stop = true;
        server->stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port) + path; }

    std::string pem;
    std::atomic<bool> stop = false;

private:
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
};

HttpResponse Fetch(HttpRequest request) {
    HttpResponse got;
    bool done = false;
    Http::Send(std::move(request), [&](const HttpResponse& r) {
        got = r;
        done = true;
    });
    // Gives up after 2000 rounds, so a lost answer fails the test instead of hanging it.
    for (int i = 0; i < 2000 && !done; ++i) {
        Http::Wait(10);
        Engine::Get().StepFrames(1);
    }
    EXPECT_TRUE(done);
    return got;
}

TEST(Http, VerifiesTheServerAndCarriesHeadersAndBodies) {
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    LocalServer server;
    HttpResponse untrusted = Fetch({.url = server.Url("/hello")});
    EXPECT_FALSE(untrusted.Succeeded());
    EXPECT_FALSE(untrusted.error.empty());

    Http::TrustCertificate(server.pem);
    HttpResponse hello = Fetch({.url = server.Url("/hello")});
    EXPECT_TRUE(hello.Succeeded()) << hello.error;
    EXPECT_EQ(hello.body, "hi there");
    EXPECT_EQ(hello.Header("content-type"), "text/plain");

    HttpResponse echo =
        Fetch({.method = "POST", .url = server.Url("/echo"), .headers = {{"X-Token", "abc"}}, .body = "{}"});
    EXPECT_EQ(echo.body, "{}|abc");
    EXPECT_EQ(Fetch({.url = server.Url("/fail")}).status, 500);

    // /stall cannot answer while stop is false, so only the 0.3 s timeout can end this request.
    HttpResponse stalled = Fetch({.url = server.Url("/stall"), .timeoutSeconds = 0.3});
    EXPECT_TRUE(stalled.timedOut);
    server.stop = true;
}

TEST(Http, AnAbortedRequestNeverCallsBack) {
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    LocalServer server;
    Http::TrustCertificate(server.pem);
    bool called = false;
    HttpHandle handle = Http::Send({.url = server.Url("/stall")}, [&](const HttpResponse&) { called = true; });
    for (int i = 0; i < 10; ++i) {
        Http::Wait(5);
        Engine::Get().StepFrames(1);
    }
    EXPECT_TRUE(Http::Busy());
    handle.Abort();
    EXPECT_FALSE(Http::Busy());
    // Lets the server answer at last; the frames after it would deliver a callback that Abort had
    // failed to drop.
    server.stop = true;
    Engine::Get().StepFrames(5);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tivra
