// The clips that the build draws for the help pages: one a page, each showing cards that move.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/video/video_decoder.h"
#include "games/freecell/scene/help_pages.h"

namespace Tivra3PrimeSolitaireFreecell {
namespace {

// Light pixels on the dark ground: parts of a card face.
int CardPixels(const std::vector<uint8_t>& rgba) {
    int count = 0;
    for (size_t p = 0; p + 3 < rgba.size(); p += 4) {
        count += rgba[p] + rgba[p + 1] + rgba[p + 2] > 3 * 170 ? 1 : 0;
    }
    return count;
}

TEST(HelpClips, EveryPageHasAClipOfMovingCards) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "freecelltivra3prime";
    for (const HelpPage& page : HelpPagesFor(0)) {
        std::string error;
        auto video = tivra::VideoDecoder::Open(folder / page.video, &error);
        ASSERT_TRUE(video) << page.video << ": " << error;
        EXPECT_GE(video->Duration(), 2.5) << page.video;
        EXPECT_EQ(video->Width(), int(kHelpPictureSize.x));
        std::vector<uint8_t> first, later;
        ASSERT_TRUE(video->FrameAt(0.1, first));
        ASSERT_TRUE(video->FrameAt(1.9, later));
        EXPECT_GT(std::max(CardPixels(first), CardPixels(later)), 3000) << page.video;
        int changed = 0;
        for (size_t p = 0; p < first.size() && p < later.size(); ++p) {
            changed += std::abs(int(first[p]) - int(later[p])) > 40 ? 1 : 0;
        }
        EXPECT_GT(changed, 2000) << page.video << " shows no move";
    }
}

}  // namespace
}  // namespace Tivra3PrimeSolitaireFreecell
