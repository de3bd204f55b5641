// The end screen's score card: each row's count and unit and the points it counts up to, the rows left out when they
// have nothing to say, and a final score never below 0.
#include "games/bingo/ui/end_screen.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/bingo/rules/game_clock.h"
#include "games/bingo/rules/score.h"
#include "games/bingo/rules/tuning.h"
#include "games/bingo/tests/rules_fixture.h"

namespace Tivra3PrimeLoteria {
namespace {

struct Card {
    // The run's values live in the SDK's store.
    TestSdk sdk;
    EndScreen* screen = nullptr;
    GameTuning tuning;
    DataLockerState state;

    Card() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("End");
        screen = scene.CreateObject("EndScreen")->AddComponent<EndScreen>();
    }
    ~Card() { tivra::Engine::Get().Reset(); }
};

TEST(BingoEndScreen, ARunsRowsShowTheirCountsAndUnitsAndOnlyThoseWithSomethingToSay) {
    Card c;
    ScoreReport r;
    r.DaubsCount.Set(12);
    r.DaubsScore.Set(12 * c.tuning.ScoreDaub);
    r.SkipCount.Set(3);
    r.SkipScore.Set(3 * c.tuning.SkipScore);
    r.BuenaCount.Set(2);
    r.BuenaScore.Set(2 * c.tuning.ScoreBingo);
    r.BlackoutCount.Set(1);
    r.BlackoutScore.Set(c.tuning.ScoreBlackout);
    r.BlackoutTime.Set(42.9f);
    r.BlackoutTimeBonus.Set(42 * c.tuning.ScoreBonusTimeBlackout);
    c.state.TotalScore.Set(5000);
    c.screen->Prepare(r, c.state, c.tuning);
    // No wrong daub, wrong skip or Buena speed bonus: ten rows count in turn, the final score last, before the best
    // scores.
    EXPECT_EQ(c.screen->scoreListItems.size(), 10u);
    EXPECT_FALSE(c.screen->_daubWrongScore.shown);
    EXPECT_FALSE(c.screen->_skipWrongScore.shown);
    EXPECT_FALSE(c.screen->_buenaSpeedBonusScore.shown);
    EXPECT_TRUE(c.screen->_perfectBonusScore.shown);
    EXPECT_EQ(c.screen->scoreListItems.back(), &c.screen->_finalScore);
    EXPECT_EQ(c.screen->_daubScore.descriptionText,
              "<B>12</B><size=80%> X " + std::to_string(c.tuning.ScoreDaub) + " pts");
    EXPECT_EQ(c.screen->_daubScore.targetValue, r.DaubsScore);
    // The blackout's time in whole seconds, its unit the points of a second.
    EXPECT_EQ(c.screen->_blackoutSpeedBonusScore.descriptionText,
              "<B>42 sec</B><size=80%> X " + std::to_string(c.tuning.ScoreBonusTimeBlackout) + " pts");
    EXPECT_EQ(c.screen->_daubSpeedBonusScore.descriptionText, "");
    EXPECT_EQ(c.screen->_finalScore.targetValue, 5000);
    EXPECT_EQ(c.screen->_dailyHighScore.targetValue, 0);
}

TEST(BingoEndScreen, TheWrongDaubsRowNamesItsCountAsTheOtherRowsAndTheFinalScoreStaysAtLeast0) {
    struct Case {
        int misses, points, total;
    };
    // Misses from a total of 0 or 50 took less than their count times the penalty; the row still names them.
    for (const Case& k : {Case{8, 0, 0}, Case{2, -50, 0}, Case{2, 2 * -50, 300}, Case{3, 3 * -50, -150}}) {
        Card c;
        c.tuning.ScoreWrongDaub = -50;
        ScoreReport r;
        r.BadDaubsCount.Set(k.misses);
        r.BadDaubsPenaltyScore.Set(k.points);
        c.state.TotalScore.Set(k.total);
        c.screen->Prepare(r, c.state, c.tuning);
        EXPECT_TRUE(c.screen->_daubWrongScore.shown);
        EXPECT_EQ(c.screen->_daubWrongScore.targetValue, k.points);
        EXPECT_EQ(c.screen->_daubWrongScore.descriptionText,
                  "<B>" + std::to_string(k.misses) + "</B><size=80%> X -50 pts")
            << k.misses << " misses taking " << k.points;
        EXPECT_EQ(c.screen->_finalScore.targetValue, std::max(0, k.total));
        EXPECT_EQ(c.screen->score, std::max(0, k.total));
    }
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
