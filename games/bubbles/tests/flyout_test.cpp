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
    const auto same = [](const Tivra3PrimeCommon::FlyoutLook& a, const Tivra3PrimeCommon::FlyoutLook& b) {
        return a.textScale == b.textScale && a.lifeTime == b.lifeTime && a.fadeOut == b.fadeOut;
    };
    // A number equal to a breakpoint takes the style below it.
    EXPECT_TRUE(same(BubblesScreens::FlyoutLookOf(100, -1), styles[1].look));
    EXPECT_TRUE(same(BubblesScreens::FlyoutLookOf(101, -1), styles[2].look));
    EXPECT_TRUE(same(BubblesScreens::FlyoutLookOf(0, -1), styles[0].look));
    // A forced style is clamped to the list.
    EXPECT_TRUE(same(BubblesScreens::FlyoutLookOf(5, 99), styles.back().look));
    for (size_t i = 1; i < styles.size(); ++i) {
        EXPECT_GT(styles[i].look.textScale, styles[i - 1].look.textScale) << "a bigger number stands larger";
        EXPECT_GE(styles[i].look.fadeOut, styles[i - 1].look.fadeOut) << "and takes no less time to fade";
    }
}

TEST(BubblesDropLine, ItsOpacityIsTheFirstMapCoveringTheHopperElseTheFaintest) {
    const std::vector<DropLine::BubblesToAlphaMap> maps{{2, 1.0f}, {5, 0.6f}, {99, 0.3f}};
    struct Case {
        int left;
        float alpha;
    };
    for (const Case& c :
         {Case{0, 1.0f}, Case{2, 1.0f}, Case{3, 0.6f}, Case{4, 0.6f}, Case{99, 0.3f}, Case{120, 0.3f}}) {
        EXPECT_FLOAT_EQ(DropLine::GetLineAlpha(maps, c.left), c.alpha) << c.left;
    }
    // Out of order, the faintest still stands for a hopper no map covers.
    EXPECT_FLOAT_EQ(DropLine::GetLineAlpha({{10, 0.2f}, {4, 0.9f}}, 12), 0.2f);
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
