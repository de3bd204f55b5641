/*
 * Runs bundle downloads against an HTTPS server inside the test process and checks what the
 * manager reports, caches and requests. The fixture redirects folders and content host, trusts the
 * server's certificate and registers a build entry, all before a test sets up its manager. A test
 * picks how the server answers, then drives a load by alternating network waits with virtual
 * frames. The server counts requests on its own threads, and that count shows whether a load used
 * the network, retried or gave up.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

#include "engine/assets/bundles.h"
#include "engine/core/paths.h"
#include "engine/net/certificate.h"
#include "engine/net/http.h"
#include "framework/analytics/funnel_analytics_manager.h"
#include "framework/content/bundle_manager.h"
#include "framework/tests/framework_fixture.h"
#include "sdk/api/sdk_settings.h"

namespace TivProto {
namespace {

// A file that cannot be opened gives an empty vector, not an error; SetUp checks for that.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The content network on the loopback: serves the demo bundle under the game's build folder, and misbehaves on
// request.
class ContentServer {
public:
    // Read anew for each request, so a test can change the behaviour between loads without
    // restarting the server.
    enum class Mode { Serve, FailFourTimes, Forbidden, Stall, Damaged };

    explicit ContentServer(std::vector<uint8_t> bundleBytes) : bytes(std::move(bundleBytes)) {
        tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
        pem = certificate.certificatePem;
        // The memory BIOs read the PEM text in place without copying it, so the certificate object
        // has to live until both parses are done.
        BIO* certBio = BIO_new_mem_buf(certificate.certificatePem.data(), int(certificate.certificatePem.size()));
        BIO* keyBio = BIO_new_mem_buf(certificate.privateKeyPem.data(), int(certificate.privateKeyPem.size()));
        X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
        EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
        BIO_free(certBio);
        BIO_free(keyBio);
        server = std::make_unique<httplib::SSLServer>(cert, key);
        // The server's TLS context holds its own references, so the ones made here can be
        // released.
        X509_free(cert);
        EVP_PKEY_free(key);
        server->Get("/GameAssetBundles/testgame/build7/ANDROID/demo",
                    [this](const httplib::Request&, httplib::Response& res) { Answer(res); });
        // Closed after each answer, so that stopping waits for no idle connection.
        server->set_keep_alive_max_count(1);
        // Lets the system choose a free port, so test processes running side by side do not
        // collide. Binding comes before the thread starts, so Host already has the right port.
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        // Returns only once the listener runs, so that neither a first request nor an early stop
        // races with the thread's start.
        while (!server->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ContentServer() {
        // Set first, so that a stalled answer ends and lets its thread go. The join has to come
        // before the members are destroyed: destroying a joinable std::thread ends the process.
        stop = true;
        server->stop();
        thread.join();
    }
    std::string Host() const { return "https://127.0.0.1:" + std::to_string(port); }

    std::string pem;
    std::atomic<Mode> mode = Mode::Serve;
    std::atomic<int> requests = 0;

private:
    void Answer(httplib::Response& res) {
        // Failed and refused requests count too, so tests can read the number of attempts from it.
        int n = ++requests;
        std::string body(bytes.begin(), bytes.end());
        switch (mode.load()) {
            case Mode::FailFourTimes:
                // Requests 1 to 4 get a 500 and the fifth falls through to the whole bundle. The
                // count runs from the last time a test reset it.
                if (n <= 4) {
                    res.status = 500;
                    return;
                }
                break;
            case Mode::Forbidden:
                res.status = 403;
                return;
            case Mode::Damaged:
                // Changes one byte and keeps the length, so the transfer itself looks complete and
                // the damage shows only in the content.
                body[body.size() / 2] ^= 0x5a;
                break;
            case Mode::Stall:
                // Half of it, then nothing until the client gives up.
                res.set_content_provider(body.size(), "application/zip",
                                         [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                             // The full size is announced but half is sent. Later
                                             // calls send nothing and keep the connection open
                                             // until the client leaves or the server stops. The
                                             // body is captured by value because the provider runs
                                             // after this method has returned.
                                             if (offset == 0) {
                                                 sink.write(body.data(), body.size() / 2);
                                                 return true;
                                             }
                                             std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                             return sink.is_writable() && !stop;
                                         });
                return;
            case Mode::Serve:
                break;
        }
        res.set_content(body, "application/zip");
    }

    std::vector<uint8_t> bytes;
    std::atomic<bool> stop = false;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
};

// Gives the load coroutines a component to run on.
struct Runner : tivra::Component {};

class BundleDownloadTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() / ("tivra_bundles_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "build");
        oldData = tivra::Paths::DataFolder();
        oldBuild = tivra::Paths::BundleFolder();
        tivra::Paths::SetDataFolder(folder / "data");
        tivra::Paths::SetBundleFolder(folder / "build");
        std::filesystem::path demo = std::filesystem::path(TIVRA_BINARY_DIR) / "test-bundles" / "demo.zip";
        bytes = ReadFile(demo);
        ASSERT_FALSE(bytes.empty());
        // Taken from the bundle itself, so the build entry below names the version that the server
        // really delivers.
        version = tivra::Bundle::Open(demo)->Version();
        server = std::make_unique<ContentServer>(bytes);
        tivra::Http::TrustCertificate(server->pem);
        oldHost = Tivra3PrimeAPI::SdkSettings::Current().contentHost;
        Tivra3PrimeAPI::SdkSettings::Current().contentHost = server->Host();

        // The game name and build hash registered here form the path that the server answers, so
        // they have to change together with it.
        auto data = std::make_shared<GameBundleData>();
        GameBuildDataEntry entry;
        entry.gameName = "testgame";
        entry.BundleHash = "build7";
        entry.BundleCacheVersions = {{"demo", version, {}}};
        data->GameEntries = {entry};
        GameBundleData::Set(data);
        funnel = scene->CreateObject("Funnel")->AddComponent<FunnelAnalyticsManager>();
        runner = scene->CreateObject("Runner")->AddComponent<Runner>();
    }
    void TearDown() override {
        // The server goes first, so no request is still being answered during the cleanup. Bundles
        // are unloaded before the folder with their cached files is deleted.
        server.reset();
        tivra::Bundles::UnloadAll();
        GameBundleData::Set(nullptr);
        Tivra3PrimeAPI::SdkSettings::Current().contentHost = oldHost;
        tivra::Paths::SetDataFolder(oldData);
        tivra::Paths::SetBundleFolder(oldBuild);
        std::filesystem::remove_all(folder);
        FrameworkTest::TearDown();
    }

    // A failed load leaves finished false and puts its message in error.
    struct Outcome {
        bool finished = false;
        std::string error;
        std::vector<float> progress;
    };
    // Runs a load to its end: frames of half a second of virtual time, real time for the transfers.
    Outcome Load(BundleManager& manager, std::vector<std::string> names) {
        auto outcome = std::make_shared<Outcome>();
        bool ended = false;
        runner->Start(RunLoad(&manager, std::move(names), outcome, &ended));
        // The limit of 400 rounds is 200 seconds of virtual time, enough for retry pauses, and
        // turns a load that hangs into a failed expectation.
        for (int i = 0; i < 400 && !ended; ++i) {
            tivra::Http::Wait(5);
            Step(1, 0.5f);
        }
        EXPECT_TRUE(ended) << "the load never ended";
        return *outcome;
    }
    // Sets ended after either outcome, so Load does not depend on which callback was called. The
    // names are held by value in the coroutine, which keeps them valid for the whole load.
    static tivra::Routine RunLoad(BundleManager* manager, std::vector<std::string> names,
                                  std::shared_ptr<Outcome> outcome, bool* ended) {
        co_await manager->LoadBundles(
            names, [outcome] { outcome->finished = true; }, [outcome](float p) { outcome->progress.push_back(p); },
            [outcome](const std::string& error) { outcome->error = error; });
        *ended = true;
    }

    std::filesystem::path folder, oldData, oldBuild;
    std::string oldHost;
    std::vector<uint8_t> bytes;
    std::string version;
    std::unique_ptr<ContentServer> server;
    FunnelAnalyticsManager* funnel = nullptr;
    Runner* runner = nullptr;
};

TEST_F(BundleDownloadTest, ADownloadIsCheckedCachedAndReportedThenServedFromTheCache) {
    BundleManager manager;
    manager.Init("testgame");
    EXPECT_EQ(manager.GetBundlesPath(), server->Host() + "/GameAssetBundles/testgame/build7/ANDROID");
    Outcome outcome = Load(manager, {"demo"});
    EXPECT_TRUE(outcome.finished) << outcome.error;
    EXPECT_EQ(server->requests, 1);
    ASSERT_TRUE(manager.IsBundleLoaded("demo"));
    EXPECT_EQ(manager.GetBundle("demo")->Version(), version);
    EXPECT_TRUE(tivra::Bundles::IsLoaded("demo"));
    EXPECT_TRUE(sdk->HasEvent("GameFunnel: BundleDownload"));
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "bundles" / "demo" / (version + ".zip")));
    // Already loaded: no report and no request.
    outcome = Load(manager, {"demo"});
    EXPECT_TRUE(outcome.finished);
    EXPECT_TRUE(outcome.progress.empty());

    // A second manager has loaded nothing itself, yet it finishes and the request count stays at
    // 1.
    BundleManager next;
    next.Init("testgame");
    EXPECT_TRUE(Load(next, {"demo"}).finished);
    EXPECT_EQ(server->requests, 1);
}

TEST_F(BundleDownloadTest, FailuresAreRetriedAfterASecondAndForbiddenEndsAtOnce) {
    server->mode = ContentServer::Mode::FailFourTimes;
    BundleManager manager;
    manager.Init("testgame");
    Outcome outcome = Load(manager, {"demo"});
    EXPECT_TRUE(outcome.finished) << outcome.error;
    // Four failures and the success that follows.
    EXPECT_EQ(server->requests, 5);

    server->mode = ContentServer::Mode::Forbidden;
    // Counting starts again, and the new data folder keeps the copy cached by the first load from
    // answering. The single request then shows that a 403 is not retried.
    server->requests = 0;
    tivra::Paths::SetDataFolder(folder / "data2");
    BundleManager other;
    other.Init("testgame");
    outcome = Load(other, {"demo"});
    EXPECT_FALSE(outcome.finished);
    EXPECT_EQ(server->requests, 1);
    // A position of 0 means that the message begins with this text.
    EXPECT_EQ(outcome.error.find("TivProto::BundleManager::LoadBundles didn't finish loading demo"), 0u);
    EXPECT_TRUE(log.Contains("403 FORBIDDEN!"));
}

TEST_F(BundleDownloadTest, AStalledTransferRestartsAndGivesUpAfterFiveAttempts) {
    server->mode = ContentServer::Mode::Stall;
    BundleManager manager;
    manager.Init("testgame");
    Outcome outcome = Load(manager, {"demo"});
    EXPECT_FALSE(outcome.finished);
    // Each restart is a new request, so the count equals the attempts.
    EXPECT_EQ(server->requests, 5);
    EXPECT_TRUE(log.Contains("ALL RETRIES EXHAUSTED"));
    EXPECT_NE(outcome.error.find("didn't finish loading demo"), std::string::npos);
    ASSERT_FALSE(outcome.progress.empty());
    // The server stalls after half the bytes; how soon the first report comes depends on the machine's load.
    EXPECT_NEAR(*std::max_element(outcome.progress.begin(), outcome.progress.end()), 0.5f, 0.05f);
}

TEST_F(BundleDownloadTest, ADamagedDownloadNeverEntersTheCache) {
    server->mode = ContentServer::Mode::Damaged;
    BundleManager manager;
    manager.Init("testgame");
    Outcome outcome = Load(manager, {"demo"});
    EXPECT_FALSE(outcome.finished);
    EXPECT_EQ(outcome.error.find("TivProto::BundleManager::LoadBundles failed loading demo"), 0u);
    // A damaged file left under the version's name could be taken for a good copy by a later load.
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "bundles" / "demo" / (version + ".zip")));
    EXPECT_FALSE(manager.IsBundleLoaded("demo"));
}

TEST_F(BundleDownloadTest, ListsAndNamesOutsideTheRules) {
    BundleManager manager;
    manager.Init("testgame");
    // An empty list is a success that reports full progress once, so a caller waiting on either
    // callback is not left hanging.
    Outcome empty = Load(manager, {});
    EXPECT_TRUE(empty.finished);
    EXPECT_EQ(empty.progress, std::vector<float>{1});
    // A name that leads out of the bundle folder fails before the network is used, as the request
    // count shows.
    Outcome bad = Load(manager, {"../secrets"});
    EXPECT_FALSE(bad.finished);
    EXPECT_EQ(server->requests, 0);
    // Asking for an unknown bundle throws and logs, while unloading one only logs.
    EXPECT_THROW(manager.GetBundle("never"), std::out_of_range);
    EXPECT_TRUE(log.Contains("GetBundle('never') - BUNDLE NOT FOUND!"));
    manager.UnloadBundle("never", true);
    EXPECT_TRUE(log.Contains("UnloadBundle(never) Failed - bundle is not loaded"));
}

TEST_F(BundleDownloadTest, ABundleTheGameCarriesIsLoadedAtOnceAndOnlyTheRestIsFetched) {
    BundleManager manager;
    manager.Init("testgame");
    manager.carriedByGame = [](const std::string& name) { return name == "testgame_shared"; };
    Outcome carried = Load(manager, {"testgame_shared"});
    EXPECT_TRUE(carried.finished);
    EXPECT_EQ(carried.progress, std::vector<float>{1});
    EXPECT_EQ(server->requests, 0);
    EXPECT_TRUE(manager.IsBundleLoaded("testgame_shared"));
    // A carried bundle counts as loaded but has no bundle object, so callers have to expect null
    // here and not an exception.
    EXPECT_EQ(manager.GetBundle("testgame_shared"), nullptr);
    Outcome both = Load(manager, {"testgame_shared", "demo"});
    EXPECT_TRUE(both.finished);
    EXPECT_EQ(server->requests, 1) << "only the bundle the game does not carry is fetched";
    EXPECT_NE(manager.GetBundle("demo"), nullptr);
}

}  // namespace
}  // namespace TivProto
