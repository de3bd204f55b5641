// The heads-up display: how the running total reaches the label, and how the clock, the quick-shot meter, the
// streak badge and the panel of the break's balls answer what they are shown.

#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/ui/hud_displays.h"
#include "games/pool/ui/score_display.h"

namespace Tivra3PrimePool::testing {
namespace {

TEST(PoolHud, TheScoreCountsUpGainsAndShowsDropsAndOnePointAtOnce) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Hud");
    tivra::SceneObject* o = scene.CreateObject("Score");
    auto* label = o->AddComponent<tivra::Label>();
    auto* display = o->AddComponent<UIScoreDisplay>();
    display->numberLabel = tivra::Ref(label);
    display->Setup(100);
    EXPECT_EQ(label->Text(), "100");

    display->ValueUpdated(101);
    EXPECT_EQ(label->Text(), "101");
    EXPECT_FALSE(display->NewScore());

    // Fifty more count up over a third of a second, easing out, and land exactly.
    display->ValueUpdated(151);
    EXPECT_TRUE(display->NewScore());
    tivra::Engine::Get().StepFrames(1);
    const int first = display->CurrentScore();
    EXPECT_GT(first, 101);
    EXPECT_LT(first, 151);
    tivra::Engine::Get().StepFrames(10);
    EXPECT_LT(display->CurrentScore(), 151);
    tivra::Engine::Get().StepFrames(10);
    EXPECT_EQ(display->CurrentScore(), 151);
    EXPECT_EQ(label->Text(), "151");
    EXPECT_FALSE(display->NewScore());

    // A penalty shows at once; one that takes the total below nothing shows 0, as the results will, and a pot
    // that leaves it below nothing still does.
    display->ValueUpdated(-1250);
    EXPECT_EQ(label->Text(), "0");
    tivra::Engine::Get().StepFrames(5);
    EXPECT_EQ(label->Text(), "0");
    display->ValueUpdated(-1050);
    EXPECT_EQ(label->Text(), "0");
    EXPECT_FALSE(display->NewScore());
    // Back above nothing, the gain counts up from the 0 shown.
    display->ValueUpdated(150);
    EXPECT_TRUE(display->NewScore());
    tivra::Engine::Get().StepFrames(1);
    EXPECT_GT(display->CurrentScore(), 0);
    EXPECT_LT(display->CurrentScore(), 150);
    tivra::Engine::Get().StepFrames(20);
    EXPECT_EQ(label->Text(), "150");
    tivra::Engine::Get().Reset();
}

TEST(PoolHud, TheClockPulsesOnceAtEachAlarm) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Hud");
    auto* label = scene.CreateObject("Clock")->AddComponent<tivra::Label>();
    UITimerDisplay timer;
    timer.timerLabel = tivra::Ref(label);
    for (auto [seconds, text, pulse] :
         {std::tuple(65.5, "1:05", 0), std::tuple(60.0, "1:00", 2), std::tuple(59.0, "0:59", 2),
          std::tuple(10.0, "0:10", 3), std::tuple(70.0, "1:10", 3), std::tuple(0.0, "0:00", 3)}) {
        timer.UpdateTime(seconds, 0.1f);
        EXPECT_EQ(label->Text(), text) << seconds;
        EXPECT_EQ(timer.TimerPulseIndex(), pulse) << seconds;
    }
    tivra::Engine::Get().Reset();
}

TEST(PoolHud, TheQuickShotMeterClimbsItsLevelsAsTheBonusFalls) {
    UIQuickShotBonusDisplay meter;
    meter.Setup(50, 50);
    EXPECT_EQ(meter.ScoreThresholdIndex(), 0);
    // 41 is above every threshold; 40, 25 and 10 each reach the next; a fall past two ends at the higher.
    for (auto [value, index] :
         {std::pair(41, 0), std::pair(40, 1), std::pair(30, 1), std::pair(25, 2), std::pair(11, 2), std::pair(10, 3),
          std::pair(0, 0), std::pair(50, 0), std::pair(20, 2), std::pair(5, 3)}) {
        meter.ValueUpdated(value);
        EXPECT_EQ(meter.ScoreThresholdIndex(), index) << value;
    }
}

TEST(PoolHud, TheStreakBadgeShowsOneMoreThanTheCounterAndHidesAtZero) {
    UIStreakBonusDisplay badge;
    badge.ValueUpdated(0);
    EXPECT_FALSE(badge.IsVisible());
    badge.ValueUpdated(1);
    EXPECT_TRUE(badge.IsVisible());
    EXPECT_EQ(badge.Text(), "Streak x2");
    // A change takes the new colours and number at the swell of its animation.
    badge.ValueUpdated(2);
    EXPECT_EQ(badge.Text(), "Streak x2");
    badge.Step(0.2f);
    EXPECT_EQ(badge.Text(), "Streak x3");
    badge.ValueUpdated(0);
    EXPECT_FALSE(badge.IsVisible());
    EXPECT_NE(StreakNeonColour(2).glow.b, StreakNeonColour(6).glow.b);
}

TEST(PoolHud, TheBreaksBallsShowAtRestAndGoForGoodWithTheNextShot) {
    UIOpenTablePanel panel;
    panel.Setup();
    panel.BallStartMoving(true);  // the break itself
    panel.BallGetsToPocket(0);
    panel.BallGetsToPocket(9);
    panel.BallGetsToPocket(3);
    panel.BallGetsToPocket(8);
    EXPECT_FALSE(panel.Shown());
    panel.BallsStoppedMoving(false);
    EXPECT_TRUE(panel.Shown());
    // The 8 goes back on the spot and leaves the panel; the order of the drops stays.
    panel.RemoveBallWithId(8);
    EXPECT_EQ(panel.Balls(), (std::vector<int>{9, 3}));
    panel.BallStartMoving(false);
    EXPECT_FALSE(panel.Shown());
    panel.Step(0.3f, 1);
    EXPECT_EQ(panel.Balls().size(), 2u);
    panel.Step(0.3f, 1);
    EXPECT_TRUE(panel.Balls().empty());
    // It no longer hears the table.
    panel.BallGetsToPocket(5);
    panel.BallsStoppedMoving(false);
    EXPECT_FALSE(panel.Shown());
    EXPECT_TRUE(panel.Balls().empty());
}

TEST(PoolHud, TheNeonBookFindsAStyleByIdWrapsPastTheLastAndFallsBackToTheDefault) {
    // Entries 1 to 9 and a default of their own.
    NeonTextColorsLibrarySO book;
    for (int id = 1; id <= 9; ++id) {
        book.neonColorList.push_back({id, {tivra::Color(float(id) / 10, 0, 0, 1), tivra::Color(0, 0, 0, 1)}, {}});
    }
    book.defaultNeonColorEntry = {-1, {tivra::Color(1, 1, 1, 1), tivra::Color(0, 0, 0, 1)}, {}};
    for (const auto& [asked, found] :
         {std::pair{3, 3}, {0, -1}, {9, 9}, {10, -1}, {11, 2}, {18, 9}, {19, -1}, {20, 2}, {29, 2}}) {
        EXPECT_EQ(book.GetMaterialAndColorForGivenId(asked).id, found) << asked;
    }
    // An empty book has only its default.
    EXPECT_EQ(NeonTextColorsLibrarySO{}.GetMaterialAndColorForGivenId(4).id, 0);
    // The game's book: the streak of two is the first style, a streak past the last starts again from it, and
    // one not yet on a streak takes the default's (the same yellow).
    const NeonTextColorsLibrarySO& pool = NeonTextColorsLibrarySO::Pool();
    const int last = pool.neonColorList.back().id;
    EXPECT_EQ(StreakNeonColour(last + 1).glow, pool.neonColorList[0].colour.glow);
    EXPECT_EQ(StreakNeonColour(1).glow, StreakNeonColour(2).glow);
    EXPECT_NE(StreakNeonColour(last).glow, StreakNeonColour(2).glow);
}

TEST(PoolHud, AStripeTakesItsSolidsColourAndANumberWithoutABallIsWhite) {
    auto same = [](tivra::Color a, tivra::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    const tivra::Color white(1, 1, 1, 1);
    for (int id = 1; id <= 7; ++id) {
        EXPECT_TRUE(same(BallColor(id + 8), BallColor(id))) << id;
        EXPECT_FALSE(same(BallColor(id), white)) << id;
    }
    EXPECT_FALSE(same(BallColor(0), white));
    for (int id : {-1, 16, 17, 40}) {
        EXPECT_TRUE(same(BallColor(id), white)) << id;
    }
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
