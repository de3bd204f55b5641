// The rules pages' clips: the build draws each page's lesson, and each page streams its own clip over its live
// picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/content/streaming_video_player.h"
#include "games/common/clips/page_clips.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/fieldgoal/tests/host_fixture.h"
#include "games/fieldgoal/ui/fieldgoal_screens.h"
#include "games/fieldgoal/ui/rules_pictures.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

using namespace Testing;

TEST(FieldGoalRulesClips, EveryClipShowsItsPiecesInMotion) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "fieldgoaltivra3prime";
    for (int i = 0; i < kRulesClipCount; ++i) {
        const std::string file = RulesClipFile(RulesClip(i));
        // Light pixels are the finger, the laces, the needle, the yard lines and the calls.
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / file, 0.3, 2.3, 170);
        ASSERT_EQ(look.error, "") << file;
        EXPECT_GE(look.duration, 2.5) << file;
        EXPECT_EQ(look.width, int(kRulesClipSize.x)) << file;
        EXPECT_EQ(look.height, int(kRulesClipSize.y)) << file;
        EXPECT_GT(look.lightPixels, 100) << file;
        EXPECT_GT(look.changedPixels, 300) << file << " shows no move";
    }
}

// Opened from the title's HOW TO PLAY and turned with Next, every page plays the clip of its own lesson; closed, the
// last page stops its clip.
TEST(FieldGoalRulesClips, EachPageStreamsTheClipOfWhatItTeaches) {
    Register();
    const RulesClip clips[] = {RulesClip::PullBack, RulesClip::Aim, RulesClip::Needle, RulesClip::StepBack,
                               RulesClip::BeatTheClock};
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    player.Step(90);
    ASSERT_TRUE(player.Tap("HOW TO PLAY"));
    player.Step(5);
    Tivra3PrimeCommon::HowToPlayPager* pager = Find<FieldGoalScreens>()->howToPlay.TryGet();
    ASSERT_TRUE(pager && pager->IsOpen());
    ASSERT_EQ(pager->PageCount(), kRulesClipCount);
    for (int page = 0; page < kRulesClipCount; ++page) {
        player.Step(30);
        ASSERT_EQ(pager->Page(), page);
        auto* shown = pager->pages[size_t(page)]->GetComponentInChildren<Tivra3PrimeCommon::HelpPageVideo>();
        ASSERT_TRUE(shown) << "page " << page;
        EXPECT_EQ(shown->videoPlayer->videoFileName, RulesClipFile(clips[page])) << page;
        EXPECT_TRUE(shown->VideoShowing()) << "page " << page;
        if (page + 1 < kRulesClipCount) {
            ASSERT_TRUE(TapTop(player, "Next"));
        }
    }
    auto* last = pager->pages.back()->GetComponentInChildren<Tivra3PrimeCommon::HelpPageVideo>();
    ASSERT_TRUE(TapTop(player, "Close"));
    player.Step(10);
    EXPECT_FALSE(pager->IsOpen());
    EXPECT_FALSE(last->VideoShowing());
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
