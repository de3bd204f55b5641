// The advanced tips: the manifest's lines as the content host publishes them, the lines that would leave the videos'
// folder skipped, and the pop-up's road from its loading message to the videos, the error and the stand-in.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/paths.h"
#include "games/common/clips/page_clips.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/golf/ui/how_to_play_advanced.h"

namespace Tivra3PrimeGolf {
namespace {

using Result = AdvancedTipsManifest::Result;

// The first line must carry the version and each further line that is not empty names a video. In
// the cases that do not end in Read the version stays -1 and no video is kept, so a caller cannot
// take a half-read manifest for a good one.
TEST(GolfAdvancedTips, ReadsTheManifestsVersionAndVideosAndItsBadFirstLines) {
    struct Case {
        const char* text;
        Result result;
        int version;
        size_t videos;
    };
    // The single line "version=3" ends as NoVideos with version -1, so the missing videos win over
    // the version that could be read. The bad versions are a word, a fraction and 99999999999,
    // which is beyond the 2147483647 a 32-bit int holds.
    for (const Case& c : {
             Case{"version=3\r\nputt_read.mp4\r\nwind.mp4\r\n", Result::Read, 3, 2},
             Case{"version=  12 \rone.mp4\r\r\ntwo.mp4", Result::Read, 12, 2},  // CR alone, blanks, empty lines
             Case{"version=4\n\n\nsub/clip.mp4\n", Result::Read, 4, 1},
             Case{"version=3", Result::NoVideos, -1, 0},  // one line: no tips, and no error
             Case{"", Result::NoVideos, -1, 0},
             Case{"Version=3\nclip.mp4", Result::NoVersion, -1, 0},  // the key is lower case
             Case{"v3\nclip.mp4", Result::NoVersion, -1, 0},
             Case{"version=three\nclip.mp4", Result::BadVersion, -1, 0},
             Case{"version=3.5\nclip.mp4", Result::BadVersion, -1, 0},
             Case{"version=99999999999\nclip.mp4", Result::BadVersion, -1, 0},
         }) {
        const AdvancedTipsManifest m = AdvancedTipsManifest::Parse(c.text);
        EXPECT_EQ(m.result, c.result) << c.text;
        EXPECT_EQ(m.version, c.version) << c.text;
        EXPECT_EQ(m.videos.size(), c.videos) << c.text;
    }
}

TEST(GolfAdvancedTips, SkipsEveryLineThatWouldLeaveTheVideosFolder) {
    // Eleven lines follow the version. They cover parent steps with either slash, rooted paths, a
    // server share, a web address, a drive letter and an empty folder name; two lines remain, so
    // nine are skipped while the manifest still reads as good.
    const AdvancedTipsManifest m = AdvancedTipsManifest::Parse(
        "version=5\n../../secrets.txt\nclip.mp4\n/etc/passwd\n\\\\server\\share.mp4\nhttps://elsewhere/x.mp4\n"
        "tips/../../up.mp4\ntips\\..\\up.mp4\nC:\\clip.mp4\ntips//clip.mp4\n..\ntips/wind.mp4\n");
    ASSERT_EQ(m.result, Result::Read);
    EXPECT_EQ(m.videos, (std::vector<std::string>{"clip.mp4", "tips/wind.mp4"}));
    EXPECT_EQ(m.skipped.size(), 9u);
    // Two dots count as a parent step when they are a whole part of the path, so "clip..mp4"
    // stays, and so do nested folders and blanks round a name.
    for (const char* fine : {"clip.mp4", "a/b/c.mp4", "clip..mp4", " spaced.mp4 "}) {
        EXPECT_TRUE(AdvancedTipsManifest::StaysInFolder(fine)) << fine;
    }
}

// The manifests the content stand-in publishes name the clips the build draws, and each clip moves.
TEST(GolfAdvancedTips, ThePublishedManifestsNameClipsTheBuildDrewThatMove) {
    // Reads the bundles from the build folder, so they must have been built before this runs. The
    // manifests and the clips they name lie in two different folders under it.
    const std::filesystem::path bundles = std::filesystem::path(TIVRA_BINARY_DIR) / "bundles";
    for (const char* skin : {"ZW", "PN"}) {
        std::string text;
        ASSERT_TRUE(tivra::ReadWholeFile(bundles / "gameAssets" / "golftivra3prime" / "StreamingGameVideos" /
                                             (std::string("AdvancedTipsManifest_") + skin + ".txt"),
                                         text))
            << skin;
        const AdvancedTipsManifest manifest = AdvancedTipsManifest::Parse(text);
        ASSERT_EQ(manifest.result, Result::Read) << skin;
        ASSERT_GE(manifest.videos.size(), 3u);
        EXPECT_TRUE(manifest.skipped.empty());
        for (const std::string& video : manifest.videos) {
            const auto look = Tivra3PrimeCommon::LookAtClip(bundles / "StreamingGameVideos" / "golftivra3prime" / video,
                                                            0.2, 1.4, 150);
            // Stops at the first clip that cannot be read, since its size, length and movement
            // would tell nothing.
            ASSERT_EQ(look.error, "") << video;
            EXPECT_EQ(look.width, 400) << video;
            EXPECT_GE(look.duration, 3.0) << video;
            EXPECT_GT(look.changedPixels, 100) << video << " shows no move";
        }
    }
}

// A pop-up whose fetch is replaced by one that counts the request and keeps the callback. The test
// thus decides when the answer comes and can look at the loading view before it does.
struct TipsScene {
    HowToPlayPopUpAdvanced* tips = nullptr;
    int requests = 0;
    std::function<void(const HowToPlayPopUpAdvanced::Answer&)> pending;
    std::vector<bool> marks;

    TipsScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Tips");
        tivra::Ui canvas = tivra::Ui::Screen(scene);
        tips = HowToPlayPopUpAdvanced::Build(canvas);
        // The hooks hold this struct's address, so it must stay where it was built for as long as
        // the pop-up may call them.
        tips->fetch = [this](const std::string&, std::function<void(const HowToPlayPopUpAdvanced::Answer&)> done) {
            ++requests;
            pending = std::move(done);
        };
        tips->showNewVideoNotification = [this](bool shown) { marks.push_back(shown); };
    }
    ~TipsScene() { tivra::Engine::Get().Reset(); }
    void Answer(bool ok, const std::string& body) {
        ASSERT_TRUE(pending);
        // Taken out and cleared before the call: if the callback starts another fetch, the new
        // callback lands in pending and is not wiped afterwards.
        auto done = std::move(pending);
        pending = nullptr;
        done({.ok = ok, .body = body, .error = ok ? "" : "HTTP 503"});
        tivra::Engine::Get().StepFrames(3, 1 / 60.0f);
    }
    // The fetch is begun before the pop-up opens, as the loading and repeat checks expect; a few
    // frames then let the pages settle.
    void Open() {
        tips->BeginFetchingVideos(*tips->Owner().GetComponentInParent<tivra::Canvas>());
        tips->Open();
        tivra::Engine::Get().StepFrames(2, 1 / 60.0f);
    }
    int Pages() const { return tips->pager->PageCount(); }
};

TEST(GolfAdvancedTips, FirstOpeningFetchesOnceAndShowsTheVideosTheManifestAllows) {
    TipsScene s;
    s.Open();
    EXPECT_EQ(s.requests, 1);
    EXPECT_EQ(s.tips->Showing(), HowToPlayPopUpAdvanced::View::Loading);
    EXPECT_EQ(s.Pages(), 1) << "the loading message stands alone";
    // The middle line would leave the folder, so three lines give two pages.
    s.Answer(true, "version=2\nputt_read.mp4\n../outside.mp4\nwind.mp4\n");
    EXPECT_EQ(s.tips->Showing(), HowToPlayPopUpAdvanced::View::Videos);
    EXPECT_EQ(s.tips->videos, (std::vector<std::string>{"putt_read.mp4", "wind.mp4"}));
    EXPECT_EQ(s.Pages(), 2);
    EXPECT_EQ(s.tips->LoadedManifestVersion, 2);
    ASSERT_FALSE(s.marks.empty());
    EXPECT_TRUE(s.marks.back()) << "a version the player has not opened on is marked";
    s.tips->pager->CloseQuietly();
    // Reopening asks for nothing more.
    s.Open();
    EXPECT_EQ(s.requests, 1);
    EXPECT_FALSE(s.marks.back()) << "opening clears the mark";
}

TEST(GolfAdvancedTips, AFailedFetchShowsTheErrorAndTheNextOpeningTriesAgain) {
    TipsScene s;
    s.Open();
    s.Answer(false, "");
    EXPECT_TRUE(s.tips->manifestError);
    EXPECT_EQ(s.tips->Showing(), HowToPlayPopUpAdvanced::View::Error);
    s.tips->pager->CloseQuietly();
    s.Open();
    EXPECT_EQ(s.requests, 2);
    EXPECT_EQ(s.tips->Showing(), HowToPlayPopUpAdvanced::View::Loading);
    s.Answer(true, "version=1");
    EXPECT_EQ(s.tips->Showing(), HowToPlayPopUpAdvanced::View::Backup) << "a manifest of no videos";
    EXPECT_FALSE(s.tips->manifestError);
    s.tips->pager->CloseQuietly();
    s.Open();
    s.Open();
    EXPECT_EQ(s.requests, 2);
}

// The fetch itself succeeds here, but a version that is no number ends in the same view as a
// failed one, and the clip listed below it is not kept.
TEST(GolfAdvancedTips, AnUnreadableVersionIsAnError) {
    TipsScene s;
    s.Open();
    s.Answer(true, "version=x\nclip.mp4");
    EXPECT_EQ(s.tips->Showing(), HowToPlayPopUpAdvanced::View::Error);
    EXPECT_TRUE(s.tips->videos.empty());
}

}  // namespace
}  // namespace Tivra3PrimeGolf
