// The how-to-play pages' clips, as the build drew them from the pages' own pieces.

#include <gtest/gtest.h>

#include <filesystem>

#include "games/common/clips/page_clips.h"
#include "games/hiddenobject/scene/help_pages.h"

namespace Tivra3PrimeHiddenObject {
namespace {

TEST(HelpClips, EveryPageHasAClipThatMoves) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "hiddenobjecttivra3prime";
    for (int page = 0; page < HelpPageCount(); ++page) {
        // Pixels brighter than the deep water are the sand and the pieces on it.
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / HelpPageAt(page).video, 0.2, 1.2, 140);
        ASSERT_EQ(look.error, "") << HelpPageAt(page).video;
        EXPECT_GE(look.duration, 2.5) << page;
        EXPECT_GT(look.lightPixels, 20000) << page;
        EXPECT_GT(look.changedPixels, 300) << "page " << page << " shows no move";
    }
}

}  // namespace
}  // namespace Tivra3PrimeHiddenObject
