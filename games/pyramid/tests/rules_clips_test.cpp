// The clips that the build draws for the pages of the rules: one a page, each showing stones that move.

#include <gtest/gtest.h>

#include <filesystem>

#include "games/common/clips/page_clips.h"
#include "games/pyramid/scene/rules_pages.h"

namespace Tivra3PrimeStonerise {
namespace {

TEST(RulesClips, EveryPageHasAClipOfMovingStones) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "pyramidtivra3prime";
    for (int page = 0; page < RulesPageCount(); ++page) {
        // Pixels far from the page's brown are parts of a stone.
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / RulesPageAt(page).video, 0.2, 1.2, 140);
        ASSERT_EQ(look.error, "") << RulesPageAt(page).video;
        EXPECT_GE(look.duration, 2.5) << page;
        EXPECT_GT(look.lightPixels, 2000) << page;
        EXPECT_GT(look.changedPixels, 2000) << "page " << page << " shows no move";
    }
}

}  // namespace
}  // namespace Tivra3PrimeStonerise
