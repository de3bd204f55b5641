// The rules pages' clips that the build draws from the pages' own pictures: there, of the clip's size, showing the
// board's bubbles, and moving.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "games/bubbles/rules/tuning.h"
#include "games/bubbles/scene/rules_pages.h"
#include "games/common/clips/page_clips.h"

namespace Tivra3PrimeBubblePopper {
namespace {

TEST(BubblesRulesClips, EveryRulesAndTipsPageHasAClipOfItsBubblesThatMoves) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "bubblestivra3prime";
    for (int page = 0; page < RulesPageCount() + TipsPageCount(); ++page) {
        const char* video =
            page < RulesPageCount() ? RulesPageAt(page).video : TipsPageAt(page - RulesPageCount()).video;
        // Pixels brighter than the slab are the bubbles and the walls; the motion is the shot.
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / video, 0.2, 1.6, 140);
        ASSERT_EQ(look.error, "") << video;
        EXPECT_EQ(look.width, int(kRulesClipSize.x)) << video;
        EXPECT_GE(look.duration, 3.0) << video;
        EXPECT_GT(look.lightPixels, 4000) << video << " shows no bubbles";
        EXPECT_GT(look.changedPixels, 300) << video << " shows no move";
    }
}

TEST(BubblesRulesClips, ThePuzzleTeachesItsOneHopperAndTheOthersTheirQuota) {
    const auto titles = [](EGameMode mode) {
        std::vector<std::string> out;
        for (int page : ShippedModeTuning().GetHowToPlayPrefab(mode, false).pages) {
            out.push_back(page < 0 ? "SCORING" : RulesPageAt(page).title);
        }
        return out;
    };
    EXPECT_EQ(titles(EGameMode::Puzzle),
              (std::vector<std::string>{"AIM AND SHOOT", "POP THREE", "ONE HOPPER", "POWERUPS"}));
    EXPECT_EQ(titles(EGameMode::Daily), titles(EGameMode::Puzzle));
    EXPECT_EQ(titles(EGameMode::Blitz), (std::vector<std::string>{"AIM AND SHOOT", "POP THREE", "SCORING",
                                                                  "MEET THE QUOTA", "CLEAR COLOURS", "POWERUPS"}));
    // The tips, likewise: the rack for the one hopper, the quota for the others.
    const auto tips = [](EGameMode mode) { return ShippedModeTuning().GetHowToPlayPrefab(mode, true).pages; };
    EXPECT_EQ(TipsPageAt(tips(EGameMode::Puzzle)[3]).title, std::string("PLAN THE RACK"));
    EXPECT_EQ(TipsPageAt(tips(EGameMode::TurboDaily)[3]).title, std::string("PLAN THE RACK"));
    EXPECT_EQ(TipsPageAt(tips(EGameMode::Standard)[3]).title, std::string("KEEP THE QUOTA"));
    EXPECT_EQ(tips(EGameMode::Blitz), tips(EGameMode::Standard)) << "a mode without its own window takes the default";
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
