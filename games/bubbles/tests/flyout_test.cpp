// A shot's floating numbers, how they read and how large they stand; and the cannon fading as the board nears.

#include <gtest/gtest.h>

#include "games/bubbles/ui/bubbles_screens.h"
#include "games/bubbles/world/board_view.h"

namespace Tivra3PrimeBubblePopper {
namespace {

TEST(BubblesFlyouts, ThousandsReadAsKWithOneDecimalAndBigNumbersStandLarger) {
    struct Case {
        int points;
        const char* text;
    };
    for (const Case& c : {Case{999, "999"}, Case{1000, "1K"}, Case{1050, "1.1K"}, Case{1040, "1K"}, Case{1500, "1.5K"},
                          Case{12000, "12K"}, Case{60, "60"}}) {
        EXPECT_EQ(BubblesScreens::FlyoutText(c.points), c.text) << c.points;
    }
    const auto& styles = BubblesScreens::FlyoutStyles();
    // A number equal to a breakpoint takes the style below it.
    EXPECT_EQ(BubblesScreens::FlyoutScale(100, -1), styles[1].scale);
    EXPECT_EQ(BubblesScreens::FlyoutScale(101, -1), styles[2].scale);
    EXPECT_EQ(BubblesScreens::FlyoutScale(0, -1), styles[0].scale);
    // A forced style is clamped to the list.
    EXPECT_EQ(BubblesScreens::FlyoutScale(5, 99), styles.back().scale);
}

TEST(BubblesCannon, TheCannonFadesByTheRowsLeftBeforeTheLine) {
    const std::vector<BoardView::CannonThreshold> thresholds{{4, 0.6f}, {2, 0.3f}};
    EXPECT_FLOAT_EQ(BoardView::CannonAlpha(thresholds, 1), 0.3f);
    EXPECT_FLOAT_EQ(BoardView::CannonAlpha(thresholds, 3), 0.6f);
    EXPECT_FLOAT_EQ(BoardView::CannonAlpha(thresholds, 5), 1.0f);
    EXPECT_FLOAT_EQ(BoardView::CannonAlpha({}, 0), 1.0f) << "no table, no fading";
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
