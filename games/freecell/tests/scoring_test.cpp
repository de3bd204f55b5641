// The score factor of the extra cells, the points left at a win, the time bonus and the sub-scores.

#include <gtest/gtest.h>

#include "games/freecell/tests/rules_fixture.h"

namespace Tivra3PrimeSolitaireFreecell {
namespace {

TEST(FreecellScore, TimeBonusCases) {
    TestSdk sdk;
    DataLockerConfig config(tivra::Value::MakeObject());
    config.OverrideStartRecordDefaults(tivra::Value::MakeObject());
    struct Case {
        bool won;
        int uncovered, total;
        double seconds;
        int bonus;
    };
    const Case cases[] = {
        {true, 44, 44, 123.9, 738},  // the whole seconds left times 6
        {false, 11, 44, 100, 150},   // a quarter of the cards uncovered
        {false, 30, 44, 0, 0},       // out of time
        {false, 0, 0, 100, 0},       // nothing to uncover: no share
        {true, -4, -4, 50, 300},     // a won game counts every card uncovered
    };
    for (const Case& c : cases) {
        const GameScore score(1, c.uncovered, c.total, c.seconds, 6000, c.won, config);
        EXPECT_EQ(score.TimeBonus, c.bonus) << c.seconds;
        EXPECT_EQ(score.TotalScore, 6000 + c.bonus);
    }
    const GameScore score(0.8f, 30, 44, 65.4, 1200, false, config);
    const auto subs = GetSubScores(score);
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0].name, "GAME\nSCORE");
    EXPECT_EQ(subs[0].value, 1200);
    EXPECT_EQ(subs[1].name, "TIME BONUS");
    EXPECT_EQ(subs[1].description, "1:05 x 30/44 x 6");
    EXPECT_EQ(subs[1].value, score.TimeBonus);
}

struct FreecellScoring : RulesTest {};

TEST_F(FreecellScoring, AwardsFollowTheCellFactorAndRoundTowardsZero) {
    // Two extra cells: the factor starts at 3/3 and opening one makes it 2/3.
    GameLogicTestAccess::Arrange(*game, {{C(2, 8), C(3, 7)}, {C(0, 0)}, {C(1, 0)}, {C(3, 5)}}, {-1, -1, -1, -1, -1, -1},
                                 {0, 0, 0, 0}, 2);
    EXPECT_EQ(game->CellDivisor, 3);
    game->ProcessPointerUp(Place::Cell(4), PointerInfo{}, {});
    EXPECT_EQ(game->CellMultiplier, 2);
    EXPECT_TRUE(game->hasUnlockedACell);
    EXPECT_EQ(output.messages.back(), "-20% points");
    Tap(C(0, 0));
    Settle();
    EXPECT_EQ(game->MoveScore(), 133) << "200 x 2/3, truncated";
    // Taken back at the current factor: -200 x 2/3 is -133, not -134.
    game->Undo(PointerInfo{});
    Settle();
    EXPECT_EQ(game->MoveScore(), 0);
    // Undoing the unlock itself restores the factor for later awards.
    game->ProcessPointerUp(Place::Cell(5), PointerInfo{}, {});
    EXPECT_EQ(game->CellMultiplier, 1);
    game->Undo(PointerInfo{});
    EXPECT_EQ(game->CellMultiplier, 2);
    EXPECT_TRUE(game->CellAt(5).IsLocked());
    EXPECT_TRUE(game->hasUnlockedACell) << "never cleared";
}

TEST_F(FreecellScoring, ASolvedBoardEarnsEveryPointLeftAndFreezesTheScore) {
    // Everything home but three Kings in cells and the King of Spades that covers its Queen.
    GameLogicTestAccess::Arrange(*game, {{}, {}, {}, {}, {}, {}, {C(3, 11), C(3, 12)}},
                                 {C(0, 12), C(1, 12), C(2, 12), -1}, {12, 12, 12, 11});
    ASSERT_FALSE(game->GameEnded);
    GameLogicTestAccess::SetScore(*game, 5000);
    Drop(C(3, 12), Place::Column(0));
    // Solved at the first board check, with every card still away from home.
    ASSERT_EQ(output.gameOvers, 1);
    EXPECT_TRUE(game->GameWon);
    const int atEnd = game->MoveScore();
    // The Queen of Spades uncovered (50), then four Kings and the Queen not yet home.
    EXPECT_EQ(atEnd, 5000 + 50 + 5 * 50);
    const GameScore score = game->ComputeScore();
    EXPECT_EQ(score.MoveScore, atEnd);
    EXPECT_EQ(score.TimeBonus, 300 * 6);
    // The cards carried home afterwards land without adding to what was submitted.
    Settle();
    while (game->CollectNextCardForWin()) {
        Settle();
    }
    EXPECT_EQ(game->MoveScore(), atEnd);
    EXPECT_EQ(output.lastReportedScore, atEnd);
    EXPECT_EQ(output.gameOvers, 1);
}

}  // namespace
}  // namespace Tivra3PrimeSolitaireFreecell
