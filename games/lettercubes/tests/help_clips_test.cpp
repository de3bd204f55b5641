// The build's clips of the cubes' wear: both made, of the page's size, and moving (the letters light and the cubes
// break) rather than standing still.

#include <gtest/gtest.h>

#include <filesystem>

#include "games/common/clips/page_clips.h"
#include "games/lettercubes/scene/help_clips.h"
#include "games/lettercubes/scene/help_pages.h"

namespace Tivra3PrimeLexitileCubes {
namespace {

TEST(LetterCubesHelpClips, EachCubeLifeHasAMovingClip) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "lettercubestivra3prime";
    for (int life : {1, 3}) {
        const char* file = VideoForCubeLife(life);
        // Early: the letters lit; late: the cubes broken and the ones above dropped in.
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / file, 0.5, life == 1 ? 1.9 : 4.1, 150);
        ASSERT_EQ(look.error, "") << file;
        EXPECT_GE(look.duration, life == 1 ? 2.5 : 4.5) << file;
        EXPECT_EQ(look.width, int(kHelpClipSize.x));
        EXPECT_GT(look.lightPixels, 2000) << file;
        EXPECT_GT(look.changedPixels, 2000) << file << " shows no move";
    }
    EXPECT_STREQ(VideoForCubeLife(0), "HowTo_Break.mp4");
    EXPECT_EQ(TextForCubeLife("used {0}", 1), "used 1 time");
    EXPECT_EQ(TextForCubeLife("used {0}", 0), "used 0 times");
}

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes
