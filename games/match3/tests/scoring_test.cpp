// Scores as a move earns them: the turbo mode's extra time for a move that scored well, graded against the
// same scaled thresholds as the cascade messages, and the multiplier applied after the level's scaling.

#include <gtest/gtest.h>

#include "games/match3/rules/context.h"
#include "games/match3/tests/match3_fixture.h"

namespace Tivra3PrimeMatch3 {
namespace {

class CauseGA : public GameAction {
public:
    std::string GetName() const override { return "Cause"; }
    int GetDuration() override { return 0; }
};

class ScoringTest : public testing::Match3Fixture {};

TEST_F(ScoringTest, AWellScoredTurboMoveEarnsTheTimeOfItsGrade) {
    struct Case {
        const char* extra;  // "ETM", seconds per grade
        int multiplier;
        int moveTotal;
        int earned;  // ms
    } cases[] = {
        {"1.5,2.5,3.5", 1, 74, 0},     {"1.5,2.5,3.5", 1, 75, 1500}, {"1.5,2.5,3.5", 1, 100, 2500},
        {"1.5,2.5,3.5", 1, 125, 3500}, {"1.5,2.5,3.5", 2, 149, 0},   {"1.5,2.5,3.5", 2, 150, 1500},
        {"1.5,2.5,3.5", 2, 250, 3500}, {"0,0,0", 1, 200, 0},         {"0.0015,1,2", 1, 80, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        // No time for the score thresholds, so only the move's grade adds time.
        StartGame({{"GM", "2"}}, {{"ETM", c.extra}, {"ETT", "0"}});
        PlayUntil(5000);
        ScoreModel& score = Score();
        ModelTimer& clock = model->GetModelTimer();
        score.ScoreMultiplier(c.multiplier);
        score.IncrementScore(c.moveTotal, ScoreUpdateSource::Gem);
        score.OnIdleBoardBeforeGameOverAttempt();
        EXPECT_EQ(clock.TotalExtraTime, c.earned) << c.extra << " " << c.multiplier << " " << c.moveTotal;
        // The move's total is cleared whether or not it earned time: a further 60 points is a move of 60.
        score.IncrementScore(60, ScoreUpdateSource::Gem);
        score.OnIdleBoardBeforeGameOverAttempt();
        EXPECT_EQ(clock.TotalExtraTime, c.earned) << c.extra << " " << c.multiplier << " " << c.moveTotal;
        TearDown();
    }
    SetUp();
}

TEST_F(ScoringTest, TheMultiplierDoublesWhatTheLevelHasScaled) {
    struct Case {
        int multiplier;
        int pieces;
        int points;
    } cases[] = {{1, 3, 15}, {2, 3, 30}, {3, 3, 45}, {2, 5, 90}, {1, 4, 30}};
    for (const Case& c : cases) {
        SetUp();
        StartGame({}, {});
        WaitIdle();
        ScoreModel& score = Score();
        // To level 2 at the next resting board.
        score.DebugAddScore(500);
        GameActionPerformer::Perform<GeneralPurposeGA>(0, 1, nullptr);
        PlayUntil(Time() + 200);
        ASSERT_EQ(Play()._levelCompleteDetector->GetCurrentLevel(), 2);
        score.ScoreMultiplier(c.multiplier);
        EXPECT_FLOAT_EQ(score.GetTotalScoreMultiplier(), 1.5f * float(c.multiplier));
        CauseGA swap;
        int before = score.GetScore();
        score.OnMatch(&swap, c.pieces);
        EXPECT_EQ(score.GetScore() - before, c.points) << c.multiplier << " x " << c.pieces;
        ScoreReport& report = score.GetScoreReport();
        EXPECT_EQ(report.BaseScore() + report.PowerUpsScore() + report.CombosScore(), score.GetScore());
        TearDown();
    }
    SetUp();
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
