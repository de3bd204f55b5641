// The clips that the build draws for the help pages: one a page, each showing cards that move.

#include <gtest/gtest.h>

#include <filesystem>

#include "games/common/clips/page_clips.h"
#include "games/freecell/scene/help_pages.h"

namespace Tivra3PrimeSolitaireFreecell {
namespace {

TEST(HelpClips, EveryPageHasAClipOfMovingCards) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "freecelltivra3prime";
    for (const HelpPage& page : HelpPagesFor(0)) {
        // Light pixels on the dark ground are parts of a card face.
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / page.video, 0.1, 1.9, 170);
        ASSERT_EQ(look.error, "") << page.video;
        EXPECT_GE(look.duration, 2.5) << page.video;
        EXPECT_EQ(look.width, int(kHelpPictureSize.x));
        EXPECT_GT(look.lightPixels, 3000) << page.video;
        EXPECT_GT(look.changedPixels, 2000) << page.video << " shows no move";
    }
}

}  // namespace
}  // namespace Tivra3PrimeSolitaireFreecell
