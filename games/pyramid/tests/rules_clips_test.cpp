// The clips that the build draws for the pages of the rules: one a page, each showing stones that move.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/video/video_decoder.h"
#include "games/pyramid/scene/rules_pages.h"

namespace Tivra3PrimeStonerise {
namespace {

// Pixels far from the page's brown: parts of a stone.
int StonePixels(const std::vector<uint8_t>& rgba) {
    int count = 0;
    for (size_t p = 0; p + 3 < rgba.size(); p += 4) {
        count += rgba[p] + rgba[p + 1] + rgba[p + 2] > 3 * 140 ? 1 : 0;
    }
    return count;
}

TEST(RulesClips, EveryPageHasAClipOfMovingStones) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "pyramidtivra3prime";
    for (int page = 0; page < RulesPageCount(); ++page) {
        std::string error;
        auto video = tivra::VideoDecoder::Open(folder / RulesPageAt(page).video, &error);
        ASSERT_TRUE(video) << RulesPageAt(page).video << ": " << error;
        EXPECT_GE(video->Duration(), 2.5) << page;
        std::vector<uint8_t> first, later;
        ASSERT_TRUE(video->FrameAt(0.2, first));
        ASSERT_TRUE(video->FrameAt(1.2, later));
        EXPECT_GT(std::max(StonePixels(first), StonePixels(later)), 2000) << page;
        int changed = 0;
        for (size_t p = 0; p < first.size() && p < later.size(); ++p) {
            changed += std::abs(int(first[p]) - int(later[p])) > 40 ? 1 : 0;
        }
        EXPECT_GT(changed, 2000) << "page " << page << " shows no move";
    }
}

}  // namespace
}  // namespace Tivra3PrimeStonerise
