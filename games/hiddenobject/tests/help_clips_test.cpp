// The how-to-play pages' and pro tips' clips, as the build drew them from the pages' own pieces.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "games/common/clips/page_clips.h"
#include "games/hiddenobject/scene/help_pages.h"

namespace Tivra3PrimeHiddenObject {
namespace {

TEST(HelpClips, EveryPageAndTipHasAClipThatMoves) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "hiddenobjecttivra3prime";
    std::vector<std::string> videos;
    for (int page = 0; page < HelpPageCount(); ++page) {
        videos.push_back(HelpPageAt(page).video);
    }
    for (int tip = 0; tip < ProTipCount(); ++tip) {
        videos.push_back(ProTipAt(tip).video);
    }
    for (const std::string& video : videos) {
        // Pixels brighter than the deep water are the sand and the pieces on it.
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / video, 0.2, 1.2, 140);
        ASSERT_EQ(look.error, "") << video;
        EXPECT_GE(look.duration, 2.5) << video;
        EXPECT_GT(look.lightPixels, 20000) << video;
        EXPECT_GT(look.changedPixels, 300) << video << " shows no move";
    }
}

}  // namespace
}  // namespace Tivra3PrimeHiddenObject
