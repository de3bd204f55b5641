// The final record, its sub-scores, the win check, the automatic finish and the three endings.

#include <gtest/gtest.h>

#include "games/spider/tests/rules_fixture.h"

namespace Tivra3PrimeSpider {
namespace {

using tivra::Value;
using G = GameLogicTestAccess;

constexpr int S(int rank) {
    return 39 + rank - 1;
}
constexpr int H(int rank) {
    return 26 + rank - 1;
}

DataLockerConfig Config(const Value& join = Value::MakeObject(), const Value& start = Value::MakeObject()) {
    DataLockerConfig config(join);
    config.OverrideStartRecordDefaults(start);
    return config;
}

TEST(SpiderScore, TheRecordByHand) {
    TestSdk sdk;
    const DataLockerConfig config = Config();
    // A win with 30 reveals, 200.3 s left and the bonus column never used: 201 + 750 + 600 + 100.
    const GameScore win(200.3f, 30, 6, false, true, config);
    EXPECT_EQ(win.TimeRemainingSeconds, 201);
    EXPECT_EQ(win.TimeBonus, 201);
    EXPECT_EQ(win.BonusColumnScore, 100);
    EXPECT_EQ(win.TotalScore, 1651);
    const std::vector<SubScore> subs = win.GetSubScores();
    ASSERT_EQ(subs.size(), 4u);
    EXPECT_EQ(subs[0].name, "REVEAL");
    EXPECT_EQ(subs[0].description, "30 x 25 pts");
    EXPECT_EQ(subs[1].description, "6 x 100 pts");
    EXPECT_EQ(subs[2].name, "BONUS COLUMN");
    EXPECT_EQ(subs[3].name, "TIME BONUS");
    EXPECT_EQ(subs[3].description, "3:21 x 1 pts");
    // A quit with 10 reveals, 2 sequences and 300.5 s left: a third of 301 seconds.
    const GameScore quit(300.5f, 10, 2, false, false, config);
    EXPECT_EQ(quit.TimeBonus, 100);
    EXPECT_EQ(quit.BonusColumnScore, 0);
    EXPECT_EQ(quit.TotalScore, 550);
    EXPECT_EQ(quit.GetSubScores()[3].description, "5:01 x 0.33 pts");
    // A used bonus column earns nothing; a timeout has no seconds left.
    EXPECT_EQ(GameScore(10, 0, 6, true, true, config).BonusColumnScore, 0);
    EXPECT_EQ(GameScore(0, 4, 1, false, false, config).TotalScore, 200);
}

TEST(SpiderScore, LinesFollowTheConfiguration) {
    TestSdk sdk;
    const GameScore noTime(100, 1, 6, false, true, Config({}, Record({{"TS", 0}})));
    EXPECT_EQ(noTime.TimeBonus, 0);
    EXPECT_EQ(noTime.GetSubScores().size(), 3u);
    EXPECT_EQ(noTime.GetSubScores().back().name, "BONUS COLUMN");
    const GameScore noBonus(100, 1, 6, false, true, Config(Record({{"BSC", 0}})));
    EXPECT_EQ(noBonus.BonusColumnScore, 0);
    ASSERT_EQ(noBonus.GetSubScores().size(), 3u);
    EXPECT_EQ(noBonus.GetSubScores().back().name, "TIME BONUS");
}

struct Ending : ::testing::Test {
    TestSdk sdk;
    RecordingOutput output;
    TestClock clock;
    std::unique_ptr<DataLockerConfig> config;
    std::unique_ptr<GameLogic> game;

    void Make(const Value& start, const Value& join = Value::MakeObject()) {
        config = std::make_unique<DataLockerConfig>(join);
        config->OverrideStartRecordDefaults(start);
        game = std::make_unique<GameLogic>(*config, ShippedGlobalConfig(), output, clock, 5, false);
    }
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) {
            game->Update(1 / 60.0f, 1 / 60.0f);
        }
    }
};

// Two sequences of five cards: one already cleared, the other split over two columns.
TEST_F(Ending, TheLastRunFinishesItself) {
    Make(Record({{"MS", 2}, {"HR", 5}}));
    G::Arrange(*game, {{S(5), S(4)}, {S(3), S(2)}, {S(1)}}, {2, 2, 1});
    EXPECT_FALSE(game->gameEnded);
    G::SetSequences(*game, 1);
    clock.remaining = 99.5f;
    game->UpdateBoardState();
    ASSERT_TRUE(game->gameEnded);
    EXPECT_TRUE(output.lastWon);
    EXPECT_EQ(game->SequenceCount(), 2);
    // The finish gathers the run onto the Five and clears it; its cards give no more points.
    int steps = 0;
    while (game->AutoSolveStep() && steps < 10) {
        ++steps;
    }
    EXPECT_EQ(steps, 1);
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(ColumnLength(*game, col), 0);
    }
    EXPECT_EQ(game->SequenceCount(), 2);
    // 0 reveals, 2 x 100, 100 s x 1, bonus column unused: 400.
    EXPECT_EQ(output.lastScore.TotalScore, 400);
    EXPECT_EQ(output.gameOvers, 1);
}

TEST_F(Ending, ClearingTheLastRunByHandWinsWithoutCountingItTwice) {
    Make(Record({{"MS", 2}, {"HR", 3}}), Record({{"SC", 3}}));
    G::Arrange(*game, {{S(3), S(2)}, {S(1)}, {H(2)}}, {2, 1, 1});
    G::SetSequences(*game, 0);
    // A heart still lies on the board, so nothing is won yet.
    EXPECT_FALSE(game->gameEnded);
    game->ProcessOnBeginDrag(At(*game, 1, 0), At(*game, 1, 0), 0, PointerInfo{});
    game->ProcessOnEndDrag(Place::Card(At(*game, 0, 1)), PointerInfo{});
    // One sequence left and the heart column is one movable card: the clear wins there and then, before the
    // clock runs on for the cleared run's cards to leave, and the last sequence counts once.
    ASSERT_TRUE(game->gameEnded);
    EXPECT_TRUE(output.lastWon);
    EXPECT_EQ(game->SequenceCount(), 2);
    Step(1);
    EXPECT_EQ(game->SequenceCount(), 2);
    EXPECT_EQ(output.gameOvers, 1);
}

TEST_F(Ending, AWinThatClearedEverythingAddsNothing) {
    Make(Record({{"MS", 1}, {"HR", 3}, {"DPQ", 0}}), Record({{"SC", 2}}));
    G::Arrange(*game, {{S(3), S(2)}, {S(1)}}, {2, 1});
    game->ProcessOnBeginDrag(At(*game, 1, 0), At(*game, 1, 0), 0, PointerInfo{});
    game->ProcessOnEndDrag(Place::Card(At(*game, 0, 1)), PointerInfo{});
    EXPECT_EQ(game->SequenceCount(), 1);
    Step(1);
    ASSERT_TRUE(game->gameEnded);
    EXPECT_EQ(game->SequenceCount(), 1);
    EXPECT_FALSE(game->AutoSolveStep());
    EXPECT_EQ(output.lastScore.SequenceCount, 1);
}

TEST_F(Ending, QuitAndTimeoutSubmitOnce) {
    Make(Value::MakeObject());
    G::Arrange(*game, {{S(4), S(3)}}, {1});
    clock.remaining = 300.5f;
    game->GameOver(false, true);
    EXPECT_TRUE(clock.stopped);
    EXPECT_TRUE(output.lastAborted);
    // No sequence: the time bonus share is 0.
    EXPECT_EQ(output.lastScore.TimeBonus, 0);
    EXPECT_EQ(output.lastScore.TotalScore, 0);
    game->GameOver(false, false);
    game->GameOver(true, false);
    EXPECT_EQ(output.gameOvers, 1);
    // Nothing moves or undoes after the end, and no reveal scores.
    game->ProcessOnBeginDrag(At(*game, 0, 1), At(*game, 0, 1), 0, PointerInfo{});
    EXPECT_EQ(game->dragCard, -1);
    EXPECT_FALSE(game->IsAllowedToUndo());
}

}  // namespace
}  // namespace Tivra3PrimeSpider
