// The rules pages' clips: the build draws each page's lesson, and each rule set's pages stream their own clip over
// their live picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/content/streaming_video_player.h"
#include "games/basketball/tests/host_fixture.h"
#include "games/basketball/ui/bb_rules_pictures.h"
#include "games/basketball/ui/bb_screens.h"
#include "games/common/clips/page_clips.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"

namespace Tivra3PrimeBasketball {
namespace {

using namespace Testing;

TEST(BasketballRulesClips, EveryClipShowsTheBarOrTheRackInMotion) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "basketballtivra3prime";
    for (int i = 0; i < kRulesClipCount; ++i) {
        const std::string file = RulesClipFile(RulesClip(i));
        // Light pixels are the needle, the bright bands, the calls and the balls' rims.
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / file, 0.2, 2.2, 170);
        ASSERT_EQ(look.error, "") << file;
        EXPECT_GE(look.duration, 2.5) << file;
        EXPECT_EQ(look.width, int(kRulesClipSize.x)) << file;
        EXPECT_EQ(look.height, int(kRulesClipSize.y)) << file;
        EXPECT_GT(look.lightPixels, 150) << file;
        EXPECT_GT(look.changedPixels, 300) << file << " shows no move";
    }
}

// Opened from the start screen's RULES and turned with Next, the default rules and sudden death's play the clip of
// their own lesson on every page.
TEST(BasketballRulesClips, EachPageStreamsTheClipOfWhatItTeaches) {
    Register();
    struct Set {
        int rules;
        std::vector<RulesClip> clips;
    };
    const Set sets[] = {
        {0,
         {RulesClip::HoldAndRelease, RulesClip::Swish, RulesClip::BankBonus, RulesClip::MoneyBalls,
          RulesClip::QuickPickup}},
        {1, {RulesClip::SuddenDeath, RulesClip::BlindAndSwish, RulesClip::PerfectGame}},
    };
    for (const Set& set : sets) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"RULES", set.rules}}), Record({{"Seed", 5}})));
        player.Step(30);
        SkipOpening(player);
        ASSERT_TRUE(player.Tap("RULES"));
        player.Step(5);
        Tivra3PrimeCommon::HowToPlayPager* pager = Find<BBScreens>()->pager.TryGet();
        ASSERT_TRUE(pager && pager->IsOpen());
        ASSERT_EQ(pager->PageCount(), int(set.clips.size())) << "rules " << set.rules;
        for (size_t page = 0; page < set.clips.size(); ++page) {
            player.Step(30);
            ASSERT_EQ(pager->Page(), int(page));
            auto* shown = pager->pages[page]->GetComponentInChildren<Tivra3PrimeCommon::HelpPageVideo>();
            ASSERT_TRUE(shown) << "rules " << set.rules << " page " << page;
            EXPECT_EQ(shown->videoPlayer->videoFileName, RulesClipFile(set.clips[page])) << page;
            EXPECT_TRUE(shown->VideoShowing()) << "rules " << set.rules << " page " << page;
            if (page + 1 < set.clips.size()) {
                ASSERT_TRUE(player.Tap("Next"));
            }
        }
        // Going, the page stops its clip.
        auto* last = pager->pages.back()->GetComponentInChildren<Tivra3PrimeCommon::HelpPageVideo>();
        ASSERT_TRUE(player.Tap("Close"));
        player.Step(10);
        EXPECT_FALSE(pager->IsOpen());
        EXPECT_FALSE(last->VideoShowing());
    }
}

}  // namespace
}  // namespace Tivra3PrimeBasketball
