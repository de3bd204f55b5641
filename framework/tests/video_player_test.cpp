/*
 * Runs StreamingVideoPlayer against a local HTTPS server and a short clip encoded for each test,
 * and counts the requests that reach the server. A video can come from the bundle folder, from the
 * copy kept in the data folder or from the content host, and the tests show which one was used by
 * the request count and the files on disk. Some work happens on worker threads, so the tests wait
 * for it in bounded loops, while playback time moves only as frames are stepped. Blue and then
 * yellow pictures tell where playback stands.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/paths.h"
#include "engine/net/certificate.h"
#include "engine/net/http.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_encoder.h"
#include "framework/content/streaming_video_player.h"
#include "framework/tests/framework_fixture.h"
#include "sdk/api/sdk_settings.h"

namespace TivProto {
namespace {

// Owns the temporary folder, the server and its thread, and puts back the process-wide data folder
// and content host after each test. A test that changes the bundle folder restores that itself.
class VideoPlayerTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's files;
        // what an earlier run left under the same name is removed first.
        folder = std::filesystem::temp_directory_path() / ("tivra_videos_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        old = tivra::Paths::DataFolder();
        tivra::Paths::SetDataFolder(folder / "data");
        MakeVideo(folder / "howto.mp4");
        tivra::Certificate certificate = tivra::MakeLoopbackCertificate();
        // The memory BIOs read straight from the PEM strings without copying them, so certificate
        // has to outlive both.
        BIO* certBio = BIO_new_mem_buf(certificate.certificatePem.data(), int(certificate.certificatePem.size()));
        BIO* keyBio = BIO_new_mem_buf(certificate.privateKeyPem.data(), int(certificate.privateKeyPem.size()));
        X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
        EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
        BIO_free(certBio);
        BIO_free(keyBio);
        server = std::make_unique<httplib::SSLServer>(cert, key);
        // The server's TLS context holds its own references to the certificate and key, so the
        // local ones can go.
        X509_free(cert);
        EVP_PKEY_free(key);
        // Each connection ends after one request, so none stays open waiting for another.
        server->set_keep_alive_max_count(1);
        server->Get("/gameAssets/testgame/StreamingGameVideos/howto.mp4",
                    [this](const httplib::Request&, httplib::Response& res) {
                        // Counted on a server thread while the test reads it, hence the atomic.
                        ++requests;
                        std::ifstream in(folder / "howto.mp4", std::ios::binary);
                        res.set_content(std::string(std::istreambuf_iterator<char>(in), {}), "video/mp4");
                    });
        // The system picks a free port, which is known only once bound; the content host can't be
        // set before this.
        int port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        // Waits until the listen loop runs, so that neither a request nor the stop in a short test
        // comes ahead of it.
        while (!server->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The certificate is made for this run, so the client has to be told to accept it before
        // the first HTTPS request.
        tivra::Http::TrustCertificate(certificate.certificatePem);
        oldHost = Tivra3PrimeAPI::SdkSettings::Current().contentHost;
        Tivra3PrimeAPI::SdkSettings::Current().contentHost = "https://127.0.0.1:" + std::to_string(port);
    }
    void TearDown() override {
        // Stopping makes listen_after_bind return and so lets the join finish. The join can't be
        // left out: destroying a std::thread that is still joinable ends the process.
        server->stop();
        thread.join();
        Tivra3PrimeAPI::SdkSettings::Current().contentHost = oldHost;
        FrameworkTest::TearDown();
        // The folders go back after the fixture's own teardown, and the files are deleted last,
        // when the data folder no longer points into them.
        tivra::Paths::SetDataFolder(old);
        std::filesystem::remove_all(folder);
    }
    // Two seconds at 15 frames a second: blue, then from one second on yellow.
    static void MakeVideo(const std::filesystem::path& file, int side = 32) {
        auto encoder = tivra::VideoEncoder::Open({file, side, side, 15, 0.6f});
        ASSERT_TRUE(encoder);
        for (int i = 0; i < 30; ++i) {
            // Filled with 255 so that alpha is already opaque; the loop below sets the colours
            // alone.
            std::vector<uint8_t> rgba(size_t(side) * size_t(side) * 4, 255);
            for (size_t p = 0; p < rgba.size(); p += 4) {
                // Frames 0 to 14 are (20, 20, 230) and 15 to 29 are (230, 230, 20). The tests
                // compare with 170, not 230, since encoding changes the values a little.
                rgba[p] = i < 15 ? 20 : 230;
                rgba[p + 1] = i < 15 ? 20 : 230;
                rgba[p + 2] = i < 15 ? 230 : 20;
            }
            // Times are in seconds: frame 15, the first yellow one, is at 1.0 and the last at 29 /
            // 15, about 1.93.
            encoder->Push(rgba, i / 15.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        bool done = false;
        encoder->Finish([&](const std::filesystem::path&, bool) { done = true; });
        // Engine frames are stepped while waiting for the finish callback. The 2000 rounds are a
        // limit, so a callback that never comes fails the assertion below and doesn't hang the
        // run.
        for (int i = 0; i < 2000 && !done; ++i) {
            tivra::Engine::Get().StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done);
    }
    // Alternates waiting on HTTP with stepping a frame, since a download needs both to reach the
    // player. It gives up after 500 rounds and returns the condition's last state, so callers have
    // to check the result.
    bool RunUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 500 && !condition(); ++i) {
            tivra::Http::Wait(5);
            Step(1, 1.0f / 30);
        }
        return condition();
    }

    std::filesystem::path folder, old;
    std::string oldHost;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    std::atomic<int> requests = 0;
};

TEST_F(VideoPlayerTest, AStreamedVideoIsFetchedOnceAndPlaysIntoItsImage) {
    // The codec libraries come in for playing (made ready as a player is made) and go once no decoder or new player
    // needs them; a clip of this runtime's is read without the container library (unless another test of this
    // process left them mapped).
    const bool containersBefore = testing::Mapped("libavformat");
    tivra::SceneObject* object = scene->CreateObject("Rules");
    auto* image = object->AddComponent<tivra::Image>();
    auto* player = object->AddComponent<StreamingVideoPlayer>();
    player->videoDisplay = tivra::Ref<tivra::Image>(image);
    // The spaces around the name have to be trimmed, as the URL checked next shows.
    player->SetVideoFile("  howto.mp4 ");
    EXPECT_EQ(player->Url(), tivra::Format("{0}/gameAssets/testgame/StreamingGameVideos/howto.mp4",
                                           Tivra3PrimeAPI::SdkSettings::Current().contentHost));
    ASSERT_TRUE(RunUntil([&] { return player->IsReady(); }));
    EXPECT_NEAR(player->Duration, 2.0f, 0.15f);
    EXPECT_TRUE(player->CurrentPixels().empty()) << "a prepared video has read its header and decoded nothing";
    player->Play(false);
    EXPECT_TRUE(tivra::VideoDecoder::LibrariesOpen());
    EXPECT_EQ(testing::Mapped("libavformat"), containersBefore);
    EXPECT_TRUE(image->sprite);
    ASSERT_FALSE(player->CurrentPixels().empty()) << "the first picture shows as it starts";
    EXPECT_GT(player->CurrentPixels()[2], 170);  // blue at first
    // A third of a second in, still within the blue half; the 25 further steps bring it to 35 /
    // 30, about 1.17 seconds, past the change at one second.
    Step(10, 1.0f / 30);
    EXPECT_GT(player->CurrentPixels()[2], 170);
    Step(25, 1.0f / 30);
    EXPECT_GT(player->CurrentPixels()[0], 170);  // yellow after a second
    // Stopped, it lets its picture go and stays ready; played again, it starts from its first picture.
    player->StopPlaying();
    EXPECT_FALSE(image->sprite);
    EXPECT_TRUE(player->CurrentPixels().empty());
    EXPECT_TRUE(player->IsReady());
    EXPECT_TRUE(tivra::VideoDecoder::LibrariesOpen());
    // No frames are stepped here, so the libraries have to close in real time alone. The loop
    // allows at least eight seconds before the check fails.
    for (int i = 0; i < 8000 && tivra::VideoDecoder::LibrariesOpen(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a worker closes them a few seconds on
    }
    EXPECT_FALSE(tivra::VideoDecoder::LibrariesOpen());
    // Once loaded they stay mapped: unloading them would leak what their start-up allocated.
    EXPECT_TRUE(testing::Mapped("libavcodec"));
    // Plays after the libraries were closed, so they have to be opened again on the way, and the
    // picture is there without a step.
    player->Play(true);
    EXPECT_TRUE(image->sprite);
    ASSERT_FALSE(player->CurrentPixels().empty());
    EXPECT_GT(player->CurrentPixels()[2], 170);
    Step(35, 1.0f / 30);
    EXPECT_GT(player->CurrentPixels()[0], 170);
    player->DiscardVideoMemory();
    EXPECT_FALSE(player->IsReady());
    EXPECT_FALSE(image->sprite);
    // Kept in the data folder: preparing again needs no request.
    player->SetVideoFile("");
    player->videoFileName = "howto.mp4";
    // The name passed is empty, so the file comes from videoFileName, set just above. The player
    // is ready with no waiting, which a download could not manage.
    player->SetVideoFile("");
    EXPECT_TRUE(player->IsReady());
    EXPECT_EQ(requests, 1);
}

TEST_F(VideoPlayerTest, TheBuildsOwnClipOfTheGameNeedsNoRequest) {
    const std::filesystem::path bundles = tivra::Paths::BundleFolder();
    tivra::Paths::SetBundleFolder(folder / "bundles");
    // Bundled clips are looked up under StreamingGameVideos and then the game's name.
    std::filesystem::create_directories(folder / "bundles" / "StreamingGameVideos" / "testgame");
    std::filesystem::copy_file(folder / "howto.mp4",
                               folder / "bundles" / "StreamingGameVideos" / "testgame" / "own.mp4");
    auto* player = scene->CreateObject("Rules")->AddComponent<StreamingVideoPlayer>();
    // The server has no route for own.mp4, so being ready straight after this call already shows
    // that the bundled file was used.
    player->SetVideoFile("own.mp4");
    EXPECT_TRUE(player->IsReady());
    EXPECT_NEAR(player->Duration, 2.0f, 0.15f);
    EXPECT_EQ(requests, 0);
    tivra::Paths::SetBundleFolder(bundles);
}

TEST_F(VideoPlayerTest, APlayerJustMadeHasItsVideoMadeReadyAheadForItsFirstPrepare) {
    const std::filesystem::path bundles = tivra::Paths::BundleFolder();
    tivra::Paths::SetBundleFolder(folder / "bundles");
    std::filesystem::create_directories(folder / "bundles" / "StreamingGameVideos" / "testgame");
    std::filesystem::copy_file(folder / "howto.mp4",
                               folder / "bundles" / "StreamingGameVideos" / "testgame" / "own.mp4");
    const auto kept = folder / "data" / "StreamingGameVideos";
    // Unlike RunUntil, this neither steps frames nor serves HTTP, so whatever it waits for has to
    // be done by a worker alone.
    auto until = [](const std::function<bool()>& condition) {
        for (int i = 0; i < 5000 && !condition(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    };
    // Two rules pages not shown yet: the build's own clip, and a kept video that was spoilt since it was stored.
    std::string whole;
    ASSERT_TRUE(tivra::ReadWholeFile(folder / "howto.mp4", whole));
    // This player's download puts howto.mp4 and its check into the data folder, which makes the
    // first of the two requests counted at the end. Its video is then let go before the file is
    // changed.
    auto* first = scene->CreateObject("Rules")->AddComponent<StreamingVideoPlayer>();
    first->SetVideoFile("howto.mp4");
    ASSERT_TRUE(RunUntil([&] { return first->IsReady(); }));
    first->DiscardVideoMemory();
    // Written behind the player's back, so the file no longer matches the check stored beside it.
    tivra::WriteFileAtomically(kept / "howto.mp4", whole.substr(0, whole.size() / 2));
    tivra::SceneObject* pages = scene->CreateObject("Pages");
    // Under an inactive parent the two players don't prepare yet, which leaves the work ahead of
    // time to be seen by itself.
    pages->SetActive(false);
    auto* own = pages->CreateChild("Own")->AddComponent<StreamingVideoPlayer>();
    own->videoFileName = "own.mp4";
    auto* spoilt = pages->CreateChild("Spoilt")->AddComponent<StreamingVideoPlayer>();
    spoilt->videoFileName = "howto.mp4";
    Step(1);
    EXPECT_TRUE(until([&] { return std::filesystem::exists(kept / "own.mp4.check"); })) << "stored ahead";
    EXPECT_TRUE(until([&] { return !std::filesystem::exists(kept / "howto.mp4"); })) << "found spoilt ahead";
    // Work done ahead doesn't make a player ready; that happens when the player itself prepares.
    EXPECT_FALSE(own->IsReady());
    EXPECT_FALSE(log.Contains("is not as it was stored")) << "logged where the player prepares, not on the worker";
    // The pages show: each takes what was made for it.
    pages->SetActive(true);
    Step(1);
    EXPECT_TRUE(own->IsReady());
    EXPECT_NEAR(own->Duration, 2.0f, 0.15f);
    // Its first picture, made ahead too, shows in the frame it plays; the decoder, opened meanwhile, goes on from it.
    own->Play(false);
    ASSERT_FALSE(own->CurrentPixels().empty());
    EXPECT_GT(own->CurrentPixels()[2], 170);  // blue at first
    Step(35, 1.0f / 30);
    EXPECT_GT(own->CurrentPixels()[0], 170);  // yellow after a second
    // Called while the clip is on yellow and with no stop before it: this goes back to the first
    // picture.
    own->Play(true);
    EXPECT_GT(own->CurrentPixels()[2], 170);
    own->StopPlaying();
    EXPECT_TRUE(own->CurrentPixels().empty());
    own->Play(false);
    EXPECT_GT(own->CurrentPixels()[2], 170) << "played again, it opens its decoder where it plays";
    EXPECT_TRUE(log.Contains("the kept howto.mp4 is not as it was stored"));
    // The spoilt copy was deleted, so this player needs a download and the waiting that goes with
    // it, while its neighbour was ready after one step.
    ASSERT_TRUE(RunUntil([&] { return spoilt->IsReady(); }));
    EXPECT_EQ(requests, 2) << "the spoilt one fetched again";
    std::string now;
    ASSERT_TRUE(tivra::ReadWholeFile(kept / "howto.mp4", now));
    EXPECT_EQ(now, whole);
    tivra::Paths::SetBundleFolder(bundles);
}

TEST_F(VideoPlayerTest, AFirstPictureLeftUnmadeForWantOfRoomIsMadeOnceAnotherHasPlayed) {
    // Three rules pages of 400 x 400 clips: a first picture takes 640,000 bytes and those held ahead stay under
    // 1 MiB, so as the pages are made only the first page's is; the picture it plays makes room for the next one.
    const std::filesystem::path bundles = tivra::Paths::BundleFolder();
    tivra::Paths::SetBundleFolder(folder / "bundles");
    const std::filesystem::path own = folder / "bundles" / "StreamingGameVideos" / "testgame";
    std::filesystem::create_directories(own);
    MakeVideo(own / "a.mp4", 400);
    // One encoding under three names gives three separate videos to prepare.
    std::filesystem::copy_file(own / "a.mp4", own / "b.mp4");
    std::filesystem::copy_file(own / "a.mp4", own / "c.mp4");
    std::vector<tivra::SceneObject*> pages;
    std::vector<StreamingVideoPlayer*> players;
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
        pages.push_back(scene->CreateObject(name));
        pages.back()->SetActive(false);
        players.push_back(pages.back()->CreateChild("Clip")->AddComponent<StreamingVideoPlayer>());
        players.back()->videoFileName = name;
    }
    // Four bytes a pixel. Two pictures would take 1,280,000 bytes, more than the 1,048,576 of 1
    // MiB, so a second one can't be held beside the first.
    const size_t picture = 400 * 400 * 4;
    auto until = [](const std::function<bool()>& condition) {
        for (int i = 0; i < 5000 && !condition(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    };
    Step(1);
    // The worker makes them in order, the last one's check stored just before its picture is refused.
    ASSERT_TRUE(
        until([&] { return std::filesystem::exists(folder / "data" / "StreamingGameVideos" / "c.mp4.check"); }));
    // The check file appears before the picture is refused, so a short pause lets the worker get
    // past that point before the total is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(StreamingVideoPlayer::FirstPicturesHeldAhead(), picture);
    pages[0]->SetActive(true);
    Step(1);
    EXPECT_TRUE(players[0]->HoldsFirstPicture());
    players[0]->Play(false);
    EXPECT_FALSE(players[0]->CurrentPixels().empty());
    // Playing releases the first page's 640,000 bytes, and the same total coming back means that
    // the next page's picture has been made.
    EXPECT_TRUE(until([&] { return StreamingVideoPlayer::FirstPicturesHeldAhead() == picture; }))
        << "the second page's picture made in the room the first let go";
    pages[1]->SetActive(true);
    Step(1);
    EXPECT_TRUE(players[1]->HoldsFirstPicture());
    // The third page shown while the second's picture is still held has none, and opens its decoder as it plays.
    pages[2]->SetActive(true);
    Step(1);
    EXPECT_FALSE(players[2]->HoldsFirstPicture());
    players[2]->Play(false);
    ASSERT_FALSE(players[2]->CurrentPixels().empty());
    EXPECT_GT(players[2]->CurrentPixels()[2], 170);  // blue at first
    players[1]->Play(false);
    ASSERT_FALSE(players[1]->CurrentPixels().empty());
    EXPECT_GT(players[1]->CurrentPixels()[2], 170);
    // The third player already opened its own decoder, so nobody is waiting for a picture and the
    // freed room stays empty.
    EXPECT_EQ(StreamingVideoPlayer::FirstPicturesHeldAhead(), 0u);
    // Players prepared where they stand ask in turn as each picture shown makes room.
    std::vector<StreamingVideoPlayer*> standing;
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
        standing.push_back(scene->CreateObject(name)->AddComponent<StreamingVideoPlayer>());
        // These players stand on active objects and their clips are already stored, so each is
        // ready at once and asks for a first picture itself.
        standing.back()->SetVideoFile(name);
        ASSERT_TRUE(standing.back()->IsReady());
    }
    for (StreamingVideoPlayer* player : standing) {
        // Gives the worker time to overfill, if it were going to: with up to three players asking,
        // still just one picture may be held.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(StreamingVideoPlayer::FirstPicturesHeldAhead(), picture);
        player->Play(false);
        ASSERT_FALSE(player->CurrentPixels().empty());
        EXPECT_GT(player->CurrentPixels()[2], 170);
        // After the last player no one is left to ask, so the total falls to 0 and there is
        // nothing to wait for.
        if (player != standing.back()) {
            EXPECT_TRUE(until([&] { return StreamingVideoPlayer::FirstPicturesHeldAhead() == picture; }));
        }
    }
    EXPECT_EQ(StreamingVideoPlayer::FirstPicturesHeldAhead(), 0u);
    tivra::Paths::SetBundleFolder(bundles);
}

TEST_F(VideoPlayerTest, WithoutAContentHostOnlyTheBuildsOwnClipsPlay) {
    // A host of blanks counts as none: the base address and the URL come out empty and nothing is
    // requested.
    Tivra3PrimeAPI::SdkSettings::Current().contentHost = " ";
    EXPECT_EQ(StreamingVideoPlayer::BaseURL(), "");
    auto* player = scene->CreateObject("Rules")->AddComponent<StreamingVideoPlayer>();
    player->SetVideoFile("howto.mp4");
    EXPECT_EQ(player->Url(), "");
    EXPECT_FALSE(player->IsReady());

    const std::filesystem::path bundles = tivra::Paths::BundleFolder();
    tivra::Paths::SetBundleFolder(folder / "bundles");
    std::filesystem::create_directories(folder / "bundles" / "StreamingGameVideos" / "testgame");
    std::filesystem::copy_file(folder / "howto.mp4",
                               folder / "bundles" / "StreamingGameVideos" / "testgame" / "howto.mp4");
    // The same player and name that failed above now succeed, because the clip is in the bundle
    // folder and needs no host.
    player->SetVideoFile("howto.mp4");
    EXPECT_TRUE(player->IsReady());
    EXPECT_EQ(requests, 0);
    tivra::Paths::SetBundleFolder(bundles);
}

TEST_F(VideoPlayerTest, ANameThatIsNoPlainFileIsRefused) {
    auto* player = scene->CreateObject("Rules")->AddComponent<StreamingVideoPlayer>();
    // A name with path parts could reach outside the video folder. It is turned down before a URL
    // is built, and the log says why.
    player->SetVideoFile("../../secret.mp4");
    EXPECT_TRUE(player->Url().empty());
    EXPECT_TRUE(log.Contains("not a plain video file name"));
}

TEST_F(VideoPlayerTest, AKeptVideoThatIsNotAsItWasStoredIsFetchedAgain) {
    auto* player = scene->CreateObject("Rules")->AddComponent<StreamingVideoPlayer>();
    player->SetVideoFile("howto.mp4");
    ASSERT_TRUE(RunUntil([&] { return player->IsReady(); }));
    ASSERT_EQ(requests, 1);
    const auto kept = folder / "data" / "StreamingGameVideos" / "howto.mp4";
    std::string whole;
    ASSERT_TRUE(tivra::ReadWholeFile(kept, whole));
    // The second kind of damage keeps 100 bytes and replaces the rest, so the file has to be
    // clearly longer than that.
    ASSERT_GT(whole.size(), 200u);
    // Cut short, garbage after a good header, and a check that is itself damaged.
    const auto check = folder / "data" / "StreamingGameVideos" / "howto.mp4.check";
    // The first changes the length. The second keeps both the length and the opening bytes, so
    // neither is enough to notice it. The third leaves the video whole and cuts the check's JSON
    // short. Each starts from good files, since the round before has fetched them again.
    const std::vector<std::function<void()>> damage = {
        [&] { std::filesystem::resize_file(kept, whole.size() / 2); },
        [&] { tivra::WriteFileAtomically(kept, whole.substr(0, 100) + std::string(whole.size() - 100, 'x')); },
        [&] { tivra::WriteFileAtomically(check, "{\"length\": 1"); },
    };
    int expected = 1;
    for (const auto& spoil : damage) {
        // The video has to be let go first, so that SetVideoFile prepares from disk again and
        // meets the damage.
        player->DiscardVideoMemory();
        spoil();
        player->SetVideoFile("howto.mp4");
        ASSERT_TRUE(RunUntil([&] { return player->IsReady(); }));
        // One further request for each kind of damage: 2, 3 and then 4 in total.
        EXPECT_EQ(requests, ++expected) << "fetched again";
        std::string now;
        ASSERT_TRUE(tivra::ReadWholeFile(kept, now));
        EXPECT_EQ(now, whole);
        player->Play(false);
        EXPECT_FALSE(player->CurrentPixels().empty()) << "it plays";
        player->StopPlaying();
    }
    // Whole, it is not fetched again; kept by an older run with no check beside it, it is taken and gets one.
    player->DiscardVideoMemory();
    player->SetVideoFile("howto.mp4");
    // Ready with no waiting, so the copy on disk was accepted as it stands.
    EXPECT_TRUE(player->IsReady());
    std::filesystem::remove(check);
    player->DiscardVideoMemory();
    player->SetVideoFile("howto.mp4");
    EXPECT_TRUE(player->IsReady());
    EXPECT_TRUE(std::filesystem::exists(check));
    // A single missing byte is enough now, because the check written just before records the whole
    // file.
    std::filesystem::resize_file(kept, whole.size() - 1);
    player->DiscardVideoMemory();
    player->SetVideoFile("howto.mp4");
    ASSERT_TRUE(RunUntil([&] { return player->IsReady(); }));
    EXPECT_EQ(requests, expected + 1) << "and is checked from then on";
}

}  // namespace
}  // namespace TivProto
