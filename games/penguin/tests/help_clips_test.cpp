// The how-to-play pages' clips, as the build filmed them from the pages' little glaciers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "games/common/clips/page_clips.h"
#include "games/penguin/scene/help_pages.h"

namespace Tivra3PrimeGlaciby {
namespace {

// Snow at dusk is at least this bright (a mean of the channels).
constexpr int kDuskSnow = 150;

TEST(HelpClips, EveryPageHasAClipOfTheGlacierThatMoves) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "penguintivra3prime";
    for (int page = 0; page < HelpPageCount(); ++page) {
        const char* video = HelpPageAt(page).video;
        // Pixels brighter than the sky are the snow; the motion is the penguin and what crosses the rows.
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / video, 0.2, 2.2, 200);
        ASSERT_EQ(look.error, "") << video;
        EXPECT_EQ(look.width, int(kHelpClipSize.x)) << video;
        EXPECT_GE(look.duration, 3.5) << video;
        EXPECT_GT(look.lightPixels, 20000) << video << " shows no snow";
        EXPECT_GT(look.changedPixels, 300) << video << " shows no move";
    }
}

// The second skin's clips film the same glacier at dusk: as long and as lively, the snow still in sight.
TEST(HelpClips, TheSecondSkinsClipsFilmTheGlacierAtDusk) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "penguintivra3prime";
    for (int page = 0; page < HelpPageCount(); ++page) {
        const std::string noon = HelpClipFile(page, false), dusk = HelpClipFile(page, true);
        ASSERT_EQ(noon, HelpPageAt(page).video);
        ASSERT_NE(dusk, noon);
        const auto day = Tivra3PrimeCommon::LookAtClip(folder / noon, 0.2, 2.2, 200);
        const auto evening = Tivra3PrimeCommon::LookAtClip(folder / dusk, 0.2, 2.2, 200);
        ASSERT_EQ(evening.error, "") << dusk;
        EXPECT_EQ(evening.width, int(kHelpClipSize.x)) << dusk;
        EXPECT_NEAR(evening.duration, day.duration, 0.1) << dusk;
        EXPECT_GT(evening.changedPixels, 300) << dusk << " shows no move";
        const auto snow = Tivra3PrimeCommon::LookAtClip(folder / dusk, 0.2, 2.2, kDuskSnow);
        EXPECT_GT(snow.lightPixels, 20000) << dusk << " shows no snow";
    }
}

TEST(HelpClips, EachModeTeachesItsOwnWayOfScoring) {
    const auto titles = [](GameModeKind mode) {
        std::vector<std::string> out;
        for (int page : HelpPagesFor(mode)) {
            out.push_back(HelpPageAt(page).title);
        }
        return out;
    };
    EXPECT_EQ(titles(GameModeKind::Infinite).back(), "BABIES AND CASH OUT");
    EXPECT_EQ(titles(GameModeKind::Dash).back(), "RACE TO THE FINISH");
    EXPECT_EQ(titles(GameModeKind::Dash).front(), "HOP FORWARD");
    EXPECT_EQ(titles(GameModeKind::Infinite).size(), 5u);
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
