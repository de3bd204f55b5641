/*
 * The tests drive ReplayManager from the host's side: the fixture supplies tournament settings, a
 * synthetic picture and a temporary data folder, then collects what the manager reports through
 * its two events. A recording starts with StartRecording and ends with a final StopRecording or
 * some time after OnSubmitScore, and the finished file arrives in uploads. Encoding takes real
 * time while the game's delays run on stepped frames, so the tests wait with RunUntil rather than
 * for a fixed number of frames. The warm encoder, the storage records and the choice of cameras
 * are checked through the log and the manager's fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <utility>

#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/gfx/camera.h"
#include "framework/replay/replay_cameras_source.h"
#include "framework/replay/replay_manager.h"
#include "framework/tests/framework_fixture.h"
#include "sdk/bridge/tournament_info.h"

namespace TivProto {
namespace {

// Each test gets its own manager, created in SetUp once the data folder, the quality list and the
// frame source are in place. A test may still change sdk->tournament before it calls
// StartRecording, which is when fee and entry are looked up.
class ReplayTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folder. The
        // removal that follows clears what an earlier process with the same id may have left.
        folder = std::filesystem::temp_directory_path() / ("tivra_replay_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        old = tivra::Paths::DataFolder();
        tivra::Paths::SetDataFolder(folder);
        // The preferences are read again after the folder changes, so that values loaded from the
        // former folder don't leak into the test. TearDown does the same on the way back.
        tivra::Preferences::Reload();
        sdk->tournament.tournamentInstanceId = "inst1";
        sdk->tournament.tournamentInstanceEntryId = "entry1";
        // Two tiers: from a fee of 0, 15 frames a second and not viewable; from a fee of 5, 20
        // frames a second and viewable. The entry fee of 10 set below reaches the second.
        Quality(0, 15, 0.3f, false);
        Quality(5, 20, 0.5f, true);
        sdk->tournament.EntryFee = 10;
        // The game's picture: a green frame.
        ReplayCapture::SetFrameSource([](int& w, int& h, std::vector<uint8_t>& rgba) {
            w = 128;
            h = 96;
            // 128 x 96 pixels of 4 bytes make 49152 bytes. The loop then sets green and full alpha
            // in each pixel, leaving red and blue at 0.
            rgba.assign(size_t(w * h * 4), 0);
            for (size_t i = 0; i < rgba.size(); i += 4) {
                rgba[i + 1] = 200;
                rgba[i + 3] = 255;
            }
            return true;
        });
        replay = scene->CreateObject("Replay")->AddComponent<ReplayManager>();
        replay->OnPrepareForReplay.Add(
            replay, std::function<void(std::string)>([this](const std::string& entry) { prepared.push_back(entry); }));
        replay->OnUploadReplay.Add(
            replay, std::function<void(std::string, std::string, bool)>(
                        [this](std::string entry, std::string path, bool viewable) {
                            // The viewable flag is stored as text, so that a whole upload can be
                            // compared with one list of three strings.
                            uploads.push_back({std::move(entry), std::move(path), viewable ? "viewable" : ""});
                        }));
    }
    void TearDown() override {
        // The frame source is set through a static call and would outlast this fixture, so it is
        // cleared for the tests that follow.
        ReplayCapture::SetFrameSource(nullptr);
        FrameworkTest::TearDown();
        // The folder is switched back after the base class has torn down, so anything written
        // during that teardown still lands in the temporary folder, which is deleted last.
        tivra::Paths::SetDataFolder(old);
        tivra::Preferences::Reload();
        std::filesystem::remove_all(folder);
    }
    // Appends one tier to the list the manager chooses from; fee is the lowest entry fee the tier
    // applies to.
    void Quality(float fee, int fps, float quality, bool viewable) {
        Tivra3PrimeAPI::ReplayQualityConfig option;
        option.MinEntryFee = fee;
        option.FPS = fps;
        option.Quality = quality;
        option.UserViewable = viewable;
        sdk->tournament.globalGameOptions.replayOptions.qualityList.push_back(option);
    }
    // Frames of real and virtual time, until the condition holds.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        // Each round steps 1/30 s of game time and sleeps 1 ms of real time, which lets work
        // outside the frame loop, such as encoding, get on. The default 600 rounds allow 20 s of
        // game time. The condition is asked once more at the end, so one met by the last frame
        // still counts.
        for (int i = 0; i < frames && !done(); ++i) {
            Step(1, 1.0f / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Counts lines whose whole text matches, so a handle freed twice shows up as 2, which
    // log.Contains could not tell from 1.
    int FreedLines() const {
        return int(std::count_if(log.Lines().begin(), log.Lines().end(),
                                 [](const auto& line) { return line.text == "[Replay] Warm codec handle freed"; }));
    }

    std::filesystem::path folder, old;
    ReplayManager* replay = nullptr;
    std::vector<std::string> prepared;
    // One entry for each upload: the entry id, the file path, and "viewable" or an empty text.
    std::vector<std::vector<std::string>> uploads;
};

// The delay is bracketed: 120 frames at 1/30 s are 4 s after the score, when the recording must
// still run, and the wait that follows sees it end and upload.
TEST_F(ReplayTest, ARecordingIsWrittenAndHandedToTheHostFiveSecondsAfterTheScore) {
    replay->StartRecording(true);
    // Recording may begin some frames after StartRecording, so the test waits for it; the
    // capture's settings are read after that.
    ASSERT_TRUE(RunUntil([&] { return replay->IsRecording(); }));
    EXPECT_EQ(prepared, std::vector<std::string>{"entry1"});
    EXPECT_EQ(replay->_capture->frameRate, 20);
    EXPECT_EQ(ReplayManager::App_GetReplayFilePath("entry1"), "");  // still being written
    Step(60, 1.0f / 30);
    replay->OnSubmitScore();
    Step(120, 1.0f / 30);
    EXPECT_TRUE(replay->IsRecording());
    ASSERT_TRUE(RunUntil([&] { return !uploads.empty(); }));
    std::filesystem::path file = VideoFileStorage::Folder() / "entry1_0.mp4";
    EXPECT_EQ(uploads[0], (std::vector<std::string>{"entry1", file.string(), "viewable"}));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    // The same query gave an empty path while the file was being written; it names the file once
    // writing has finished.
    EXPECT_EQ(ReplayManager::App_GetReplayFilePath("entry1"), file.string());
}

// The warm encoder's file lies in the run's own cache, never in the machine's shared temporary folder.
std::filesystem::path WarmFile() {
    return tivra::Paths::DataFolder() / "cache" / ("warmup_dummy_" + std::to_string(::getpid()) + ".mp4");
}

TEST_F(ReplayTest, TheWarmEncoderStaysOpenUntilTheFirstCaptureFreesIt) {
    // The encoder is held open for the whole entry: it must not bring in the general codec libraries, with every
    // decoder and format they link (another test of this process may have played a clip with them already).
    const bool codecsBefore = testing::Mapped("libavcodec");
    Step(1, 1.0f / 30);
    EXPECT_FALSE(replay->HoldsWarmEncoder()) << "the first frame is drawn before the codec is loaded";
    Step(1, 1.0f / 30);
    EXPECT_TRUE(log.Contains("[Replay] Codec warm-up complete — keeping handle alive"));
    EXPECT_TRUE(std::filesystem::exists(WarmFile()));
    EXPECT_FALSE(log.Contains("first recording may hitch"));
    if (!codecsBefore) {
        EXPECT_FALSE(testing::Mapped("libavcodec"));
    }
    // A further second of frames without a recording shows that time alone doesn't release the
    // encoder.
    Step(30, 1.0f / 30);
    EXPECT_TRUE(replay->HoldsWarmEncoder());
    EXPECT_FALSE(log.Contains("[Replay] Warm codec handle freed"));

    replay->StartRecording(true);
    ASSERT_TRUE(RunUntil([&] { return replay->IsRecording(); }));
    EXPECT_FALSE(replay->HoldsWarmEncoder());
    EXPECT_EQ(FreedLines(), 1);
    const std::filesystem::path dummy = WarmFile();
    EXPECT_FALSE(std::filesystem::exists(dummy));
}

// With no capture to take over, the manager's own destruction has to release the encoder and
// delete its dummy file. Two frames are needed first, as the encoder is opened in the second.
TEST_F(ReplayTest, AManagerThatNeverRecordedFreesItsWarmEncoderAtItsEnd) {
    Step(2, 1.0f / 30);
    ASSERT_TRUE(replay->HoldsWarmEncoder());
    tivra::Destroy(&replay->Owner());
    Step(1, 1.0f / 30);
    EXPECT_TRUE(log.Contains("[Replay] Warm codec handle freed"));
    const std::filesystem::path dummy = WarmFile();
    EXPECT_FALSE(std::filesystem::exists(dummy));
}

TEST_F(ReplayTest, TheFeeChoosesTheQualityAndNoMatchRecordsNothing) {
    // A fee of 2 lies between the tiers at 0 and 5, so the lower one applies: 15 frames a second
    // and not viewable.
    sdk->tournament.EntryFee = 2;
    replay->StartRecording(true);
    // Uploading and viewing are separate: the recording is still to be uploaded though the player
    // may not watch it.
    EXPECT_EQ(replay->currentTournamentEntryIDShouldUpload, true);
    EXPECT_FALSE(replay->currentTournamentEntryIDIsViewable);
    ASSERT_TRUE(RunUntil([&] { return replay->IsRecording(); }));
    EXPECT_EQ(replay->_capture->frameRate, 15);
    replay->StopRecording(true);

    // With no tier left, no fee can match, and StartRecording gives up before it marks itself as
    // capturing.
    sdk->tournament.globalGameOptions.replayOptions.qualityList.clear();
    replay->StartRecording(true);
    EXPECT_FALSE(replay->supposedToBeCapturing);
    EXPECT_TRUE(log.Contains("ReplayManager => Not starting capture"));
}

// The score arms a stop 5 s later. The final stop comes after 2 s, so a delayed stop left armed
// would fire 3 s into what follows; the 4 s recorded for entry2 reach past that moment.
TEST_F(ReplayTest, AFinalStopCancelsTheDelayedOneSoTheNextGameKeepsRecording) {
    replay->StartRecording(true);
    ASSERT_TRUE(RunUntil([&] { return replay->IsRecording(); }));
    replay->OnSubmitScore();
    Step(60, 1.0f / 30);
    replay->StopRecording(true);  // the road back, 2 s after the score
    ASSERT_TRUE(RunUntil([&] { return !uploads.empty(); }));
    // The new entry id is set before StartRecording, which takes it over as the current entry.
    sdk->tournament.tournamentInstanceEntryId = "entry2";
    replay->StartRecording(true);
    ASSERT_TRUE(RunUntil([&] { return replay->IsRecording(); }));
    Step(120, 1.0f / 30);  // past where the old delayed stop would have fired
    EXPECT_TRUE(replay->IsRecording());
    EXPECT_EQ(replay->currentTournamentEntryID, "entry2");
    replay->StopRecording(true);
    ASSERT_TRUE(RunUntil([&] { return uploads.size() == 2; }));
    EXPECT_EQ(uploads[1][0], "entry2");
}

TEST_F(ReplayTest, UploadsOfUnfinishedOrMissingFilesAreSkipped) {
    // The record exists but was never marked as finished, so its upload is refused with a log
    // line. The second id has no record at all, and neither call may reach the upload event.
    replay->Storage().AddVideoFile("entry9", 0, true);
    replay->uploadReplay("entry9", true, true);
    replay->uploadReplay("nothing", true, true);
    EXPECT_TRUE(uploads.empty());
    EXPECT_TRUE(log.Contains("uploadReplay skipped for entry9"));
    replay->MarkVideoFinishedWriting("/no/such.mp4");
    EXPECT_TRUE(log.Contains("no pending record for path '/no/such.mp4'"));
    EXPECT_TRUE(ReplayManager::IgnoreCameraCheckForScene("pn_supertournamenttivra3prime"));
    // A change to an ordinary scene leaves the camera set pending. A change to a scene exempt from
    // the camera check clears the flag again.
    replay->ActiveSceneChanged("a", "b");
    EXPECT_TRUE(replay->isCameraSetPending);
    replay->ActiveSceneChanged("a", "supertournamenttivra3prime");
    EXPECT_FALSE(replay->isCameraSetPending);
}

}  // namespace
}  // namespace TivProto

namespace TivProto {
namespace {

// Covers which objects CollectCameras takes: one with both a camera and the marker counts even
// under an inactive parent, while a marker without a camera, or a camera without a marker, does
// not.
TEST_F(ReplayTest, TheMarkedCamerasOfTheScenesAreRecordedWithTheGlobalOnes) {
    tivra::SceneObject* board = scene->CreateObject("BoardCamera");
    board->AddComponent<tivra::Camera>();
    board->AddComponent<ReplayCamera>();
    tivra::SceneObject* hidden = scene->CreateObject("Hidden");
    hidden->SetActive(false);
    tivra::SceneObject* hud = hidden->CreateChild("HudCamera");
    hud->AddComponent<tivra::Camera>();
    hud->AddComponent<ReplayCamera>();
    scene->CreateObject("NoCamera")->AddComponent<ReplayCamera>();
    tivra::SceneObject* lobby = scene->CreateObject("LobbyCamera");
    lobby->AddComponent<tivra::Camera>();
    // The lobby camera carries no marker, so it can reach the capture just through the manager's
    // global list.
    replay->AddGlobalCamera(lobby);

    auto* source = scene->CreateObject("Cameras")->AddComponent<ReplayCamerasSource>();
    source->CollectCameras();
    ASSERT_EQ(source->_cameras.size(), 2u);
    EXPECT_EQ(source->_cameras[0].TryGet(), board);
    EXPECT_EQ(source->_cameras[1].TryGet(), hud);
    Step();
    // The source hands a copy over when it starts; the global camera joins it.
    ASSERT_EQ(replay->_capture->contributingCameras.size(), 3u);
    // The global camera comes after the collected ones. The source's own list stays at 2, since
    // the addition is made to the copy.
    EXPECT_EQ(replay->_capture->contributingCameras[2].TryGet(), lobby);
    EXPECT_EQ(source->_cameras.size(), 2u);

    // With no marker left, the list stays as it was.
    tivra::Destroy(board);
    // Destroying the parent takes the HUD camera and its marker along. The object without a camera
    // has to go too, as its marker would still be found.
    tivra::Destroy(hidden);
    tivra::Destroy(scene->Find("NoCamera"));
    Step();
    source->CollectCameras();
    EXPECT_TRUE(log.Contains("No ReplayCameras found"));
    EXPECT_EQ(source->_cameras.size(), 2u);
}

}  // namespace
}  // namespace TivProto
