// The how-to-play pages' clips: the build draws one of each move on the table, and every mode's pages stream the
// clip of what they teach over their live picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "framework/content/streaming_video_player.h"
#include "games/common/clips/page_clips.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/pool/tests/launch_fixture.h"
#include "games/pool/ui/help_pictures.h"
#include "sdk/api/services.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;

TEST(PoolHelpClips, EveryClipShowsTheTableWithBallsThatMove) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "pooltivra3prime";
    for (int i = 0; i < kHelpClipCount; ++i) {
        const std::string file = HelpClipFile(HelpClip(i));
        // Light pixels on the cloth are the balls, the cue and the guide.
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / file, 0.3, 1.8, 200);
        ASSERT_EQ(look.error, "") << file;
        EXPECT_GE(look.duration, 2.5) << file;
        EXPECT_EQ(look.width, int(kHelpClipSize.x)) << file;
        EXPECT_EQ(look.height, int(kHelpClipSize.y)) << file;
        EXPECT_GT(look.lightPixels, 250) << file;
        EXPECT_GT(look.changedPixels, 1000) << file << " shows no move";
    }
}

using PoolHelpPages = PoolLaunchFixture;

// Each mode's pages, opened from the start screen and turned with Next, play the clip of their own lesson, with
// Back from the second page on.
TEST_F(PoolHelpPages, EachPageStreamsTheClipOfWhatItTeaches) {
    struct Mode {
        const char* gm;
        std::vector<HelpClip> clips;
    };
    const Mode modes[] = {
        {"Pool", {HelpClip::Break, HelpClip::GroupBall, HelpClip::EightBall, HelpClip::Foul}},
        {"_NINEBALL", {HelpClip::Break, HelpClip::LowestFirst, HelpClip::Foul, HelpClip::NineBall}},
        {"_BONUSPOCKET", {HelpClip::Break, HelpClip::BonusPocket, HelpClip::PocketsMove, HelpClip::GroupBall}},
    };
    // Kept past each launch, whose world may outlive its loop turn.
    std::vector<int> vibrations;
    for (const Mode& mode : modes) {
        Tivra3PrimeAPI::Testing::Player host;
        host.Boot();
        Value join = Value::MakeObject();
        join["GM"] = mode.gm;
        Value start = Value::MakeObject();
        start["Seed"] = 3;
        host.Launch("pooltivra3prime", join, start);
        ASSERT_NE(host.Until("gameReady", 20), nullptr);
        host.Step(30);
        ASSERT_TRUE(PressOnMenu(host, "How to play"));
        vibrations.clear();
        FindInScenes<PoolWorld>()->haptics.VibrationFeedbackEvent.Subscribe(
            [&vibrations](int kind) { vibrations.push_back(kind); });
        Tivra3PrimeCommon::HowToPlayPager* pager = FindInScenes<PoolScreens>()->howToPlay.TryGet();
        ASSERT_TRUE(pager && pager->IsOpen());
        ASSERT_EQ(pager->PageCount(), int(mode.clips.size())) << mode.gm;
        for (size_t page = 0; page < mode.clips.size(); ++page) {
            host.Step(30);
            ASSERT_EQ(pager->Page(), int(page)) << mode.gm;
            auto* shown = pager->pages[page]->GetComponentInChildren<Tivra3PrimeCommon::HelpPageVideo>();
            ASSERT_TRUE(shown) << mode.gm << " page " << page;
            EXPECT_EQ(shown->videoPlayer->videoFileName, HelpClipFile(mode.clips[page])) << mode.gm << " " << page;
            EXPECT_TRUE(shown->VideoShowing()) << mode.gm << " page " << page << ": the clip streams over the picture";
            // Back stands from the second page on; the first shows only the way on.
            EXPECT_EQ(host.Find("Back").IsNull(), page == 0) << mode.gm << " page " << page;
            const Value next = FindControl(host, "Next");
            if (page + 1 < mode.clips.size()) {
                ASSERT_FALSE(next.IsNull());
                host.Tap(Tivra3PrimeAPI::Testing::Player::Centre(next));
            }
        }
        // Each turn of the page buzzed once, lightly; the corner's close does too.
        const Value close = FindControl(host, "Close");
        ASSERT_FALSE(close.IsNull());
        host.Tap(Tivra3PrimeAPI::Testing::Player::Centre(close));
        host.Step(30);
        EXPECT_FALSE(pager->IsOpen());
        EXPECT_EQ(vibrations, std::vector<int>(mode.clips.size(), int(Tivra3PrimeAPI::Tivra3VibrationType::Light)))
            << mode.gm;
    }
}

// The rules pages turn on a swipe of their box shorter than half a second (0.45 s), not on a slower one or one mostly
// up the screen; the pages opened from the start screen are not reported, and those opened from the pause during play
// are, once each opening.
TEST_F(PoolHelpPages, AHalfSecondSwipeTurnsThePageAndOnlyPlaysOpeningsAreReported) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
    ASSERT_TRUE(PressOnMenu(player, "How to play"));
    player.Step(30);
    Tivra3PrimeCommon::HowToPlayPager* pager = FindInScenes<PoolScreens>()->howToPlay.TryGet();
    ASSERT_TRUE(pager && pager->IsOpen() && pager->PageCount() >= 2);
    const tivra::Value box = player.Find(pager->pages[0]->GetComponentInChildren<tivra::Label>()->Text());
    ASSERT_FALSE(box.IsNull());
    const auto [x, y] = Tivra3PrimeAPI::Testing::Player::Centre(box);
    const float across = 0.25f * float(tivra::Display::Width());
    // Down, then a move each frame, then up: the finger is down for the moves' frames and two more.
    struct Swipe {
        float dx, dy;
        int moves;
        int page;
    };
    const Swipe swipes[] = {
        {-across, 0, 25, 1},              // 0.45 s to the left: the next page
        {-across, 0, 31, 1},              // 0.55 s: too slow
        {-across, 1.5f * across, 10, 1},  // mostly up the screen
        {across, 0, 25, 0},               // back, to the right
    };
    for (const Swipe& swipe : swipes) {
        player.Drag({x + across / 2, y}, {x + across / 2 + swipe.dx, y + swipe.dy}, swipe.moves);
        player.Step(20);
        EXPECT_EQ(pager->Page(), swipe.page) << swipe.dx << " " << swipe.dy << " in " << swipe.moves + 2 << " frames";
    }
    auto reported = [&] {
        int n = 0;
        for (const auto* call : player.Called("analyticsQueueEvent")) {
            // Sent under the game's name.
            n += call->args[0].StringOr("").ends_with("_HowToPlayOpened") ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(reported(), 0) << "opened from the start screen";
    const tivra::Value close = FindControl(player, "Close");
    ASSERT_FALSE(close.IsNull());
    player.Tap(Tivra3PrimeAPI::Testing::Player::Centre(close));
    player.Step(20);
    PoolWorld* world = Play();
    ASSERT_TRUE(world && world->State() == FlowState::Gameplay);
    for (int i = 0; i < 300 && !(FindInScenes<PoolScreens>()->pauseButton->interactable && world->CanShoot()); ++i) {
        player.Step(6);
    }
    ASSERT_TRUE(player.Tap("II"));
    player.Step(20);
    ASSERT_TRUE(world->IsPaused()) << "state " << int(world->State());
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(20);
    EXPECT_TRUE(pager->IsOpen());
    EXPECT_EQ(reported(), 1) << "opened from the pause";
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
