// The final score: time bonus, completion, daily total, clamping and the sub-score lines.

#include "games/pyramid/tests/rules_fixture.h"

namespace Tivra3PrimeStonerise {
namespace {

using ScoringTest = RulesFixture;

// Sets the counters and the clock by hand, ends the game and checks the score record that GameOver
// hands to the output. The time bonus is whole seconds left x matched share of 28 x 6, and only a
// completed game adds 500. Each case starts a new game because a finished one ignores a second
// end, while the clock is shared and keeps its last setting.
TEST_F(ScoringTest, FullClearanceWithTimeLeftAndPaidRedraws) {
    Start();
    game->PyramidCardsMatched = 28;
    game->MoveScore = 700;
    game->ReshuffleScore = -150;
    clock.remaining = 100.8f;
    game->GameOver(true, false);
    // 100.8 s counts as 100, so 100 x 28/28 x 6 = 600.
    EXPECT_EQ(output.score.TimeBonus, 600);
    EXPECT_EQ(output.score.CompletionBonus, 500);
    EXPECT_EQ(output.score.ReshuffleCost, -150);
    // Derived from the cost: 150 at 50 a redraw.
    EXPECT_EQ(output.score.reshuffles, 3);
    EXPECT_EQ(output.score.totalMatches, 14);
    EXPECT_EQ(output.score.TotalScore, 600 + 700 - 150 + 500);
    // 240 - 100.8 = 139.2, cut to 139.
    EXPECT_EQ(output.score.GameDuration, 139);
    EXPECT_TRUE(clock.stopped);
    game->GameOver(false, true);
    EXPECT_EQ(output.gameOvers, 1) << "a second end is ignored";
}

TEST_F(ScoringTest, LossesAndQuitsKeepTheirShareOfTheClock) {
    Start();
    game->PyramidCardsMatched = 14;
    game->MoveScore = 350;
    clock.remaining = 60.9f;
    game->GameOver(false, true);
    EXPECT_TRUE(output.aborted);
    EXPECT_EQ(output.score.TimeRemainingSeconds, 60);
    // 60 x 14/28 x 6 = 180, and with 350 for the moves the total is 530.
    EXPECT_EQ(output.score.TimeBonus, 180);
    EXPECT_EQ(output.score.CompletionBonus, 0);
    EXPECT_EQ(output.score.TotalScore, 530);
    const auto subs = GetSubScores(output.score, config);
    ASSERT_EQ(subs.size(), 6u);
    EXPECT_EQ(subs[0].name, "MATCH SCORE");
    EXPECT_EQ(subs[0].description, "7 x 50 pts");
    EXPECT_EQ(subs[5].description, "1:00 x 14/28 x 6");
    EXPECT_EQ(GetStats(output.score)[0].value, "14");
    EXPECT_EQ(output.stored["FirstTime"], 0);
}

TEST_F(ScoringTest, DailyTotalsAndTheFloorAtZero) {
    Start(7, tivra::ParseJson(R"({"DAILYSCORE": "12345"})"));
    game->MoveScore = 200;
    game->GameOver(true, false);
    EXPECT_EQ(output.score.TotalScore, 12345) << "a completed daily game submits the fixed total";

    Start(7, tivra::ParseJson(R"({"DAILYSCORE": "12345"})"));
    game->MoveScore = 200;
    clock.remaining = 0;
    game->GameOver(false, false);
    EXPECT_EQ(output.score.TotalScore, 200);

    Start();
    game->ReshuffleScore = -50;
    game->GameOver(false, false);
    // The sum is -50, which is raised to 0.
    EXPECT_EQ(output.score.TotalScore, 0);
    clock.remaining = 65;
    // The score can be computed again after the end and reads the clock anew; the seconds are
    // padded to two digits.
    EXPECT_EQ(GetSubScores(game->ComputeScore(), config)[5].description, "1:05 x 0/28 x 6");
}

}  // namespace
}  // namespace Tivra3PrimeStonerise
