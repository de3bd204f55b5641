// A shot's floating numbers, how they read and how large they stand; and the cannon fading as the board nears.

#include <gtest/gtest.h>

#include "games/bubbles/ui/bubbles_screens.h"
#include "games/bubbles/world/board_view.h"
#include "games/bubbles/world/score_flyout_factory.h"

namespace Tivra3PrimeBubblePopper {
namespace {

TEST(BubblesFlyouts, ThousandsReadAsKWithOneDecimalAndBigNumbersStandLarger) {
    struct Case {
        int points;
        const char* text;
    };
    for (const Case& c : {Case{999, "999"}, Case{1000, "1K"}, Case{1050, "1.1K"}, Case{1040, "1K"}, Case{1500, "1.5K"},
                          Case{12000, "12K"}, Case{60, "60"}}) {
        EXPECT_EQ(ScoreFlyoutFactory::FormatScore(c.points), c.text) << c.points;
    }
    const ScoreFlyoutFactory factory;
    const std::vector<BreakpointData>& styles = factory.breakpoints;
    // A number equal to a breakpoint takes the style below it.
    EXPECT_EQ(&factory.GetBreakpointData(100), &styles[1]);
    EXPECT_EQ(&factory.GetBreakpointData(101), &styles[2]);
    EXPECT_EQ(&factory.GetBreakpointData(0), &styles[0]);
    for (size_t i = 1; i < styles.size(); ++i) {
        EXPECT_GT(styles[i].FontSize, styles[i - 1].FontSize) << "a bigger number stands larger";
        EXPECT_GE(styles[i].Fadeout, styles[i - 1].Fadeout) << "and takes no less time to fade";
    }
}

// Two shots' numbers with their delays interleaved: each shows once, when its own delay runs out, in the style of
// its size or the one forced, clamped to the list.
TEST(BubblesFlyouts, EachDelayedNumberShowsOnceWhenItsOwnDelayRunsOut) {
    ScoreFlyoutFactory factory;
    std::vector<std::pair<int, std::string>> shown;
    int pops = 0;
    factory.showFlyout = [&](const FlyoutData& f, const std::string& text) {
        shown.emplace_back(f.Score, text);
        EXPECT_LE(f.Delay, 0);
    };
    factory.playPop = [&] { pops += 1; };
    factory.SpawnFlyout({0, 0}, 10, 0);
    factory.SpawnFlyout({1, 0}, 20, 0.1f);
    factory.SpawnFlyout({2, 0}, 30, 0.3f);
    factory.SpawnFlyout({3, 0}, 40, 0.2f, 99);
    factory.SpawnFlyout({4, 0}, 50, 0.1f);
    EXPECT_EQ(shown.size(), 1u) << "no delay: at once";
    factory.Update(0.15f);
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{10, "10"}, {20, "20"}, {50, "50"}}));
    factory.Update(0.1f);
    factory.Update(0.1f);
    factory.Update(1);
    EXPECT_EQ(shown,
              (std::vector<std::pair<int, std::string>>{{10, "10"}, {20, "20"}, {50, "50"}, {40, "40"}, {30, "30"}}));
    EXPECT_EQ(pops, 5);
    EXPECT_TRUE(factory.delayedFlyouts.empty());
    EXPECT_TRUE(factory.flyoutsToRemove.empty());
}

TEST(BubblesFlyouts, AForcedStyleIsClampedToTheList) {
    ScoreFlyoutFactory factory;
    std::vector<float> sizes;
    factory.showFlyout = [&](const FlyoutData& f, const std::string&) { sizes.push_back(f.style.FontSize); };
    factory.SpawnFlyout({0, 0}, 5, 0, 99);
    factory.SpawnFlyout({0, 0}, 5, 0, -3);
    factory.SpawnFlyout({0, 0}, 5000, 0);
    EXPECT_EQ(sizes, (std::vector<float>{factory.breakpoints.back().FontSize, factory.breakpoints.front().FontSize,
                                         factory.breakpoints[3].FontSize}));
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
