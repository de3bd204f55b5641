/*
 * Checks the final score record, the configuration that feeds it and the variants chosen by start
 * keys, first on hand-built values and then on whole games. PlaySeed deals a seeded game and lets
 * the greedy player drive it through the fixture's Tap, Drag and TapDeck, running the clock down
 * as it goes. The record that the game passes to the recorder at its end is then compared with
 * sums worked out by hand.
 */
#include <cmath>

#include "games/klondike/tests/greedy_player.h"
#include "games/klondike/tests/rules_fixture.h"

namespace Tivra3PrimeKlondike {
namespace {

TEST(KlondikeScore, TimeBonusIsSinglePrecision) {
    // Without the fixture a test has to install its own SDK, and before the config, which keeps
    // its values in the SDK's store.
    TestSdk sdk;
    DataLockerConfig config(tivra::Value::MakeObject());
    config.OverrideStartRecordDefaults(tivra::Value::MakeObject());
    struct Case {
        int cards;
        float left;
        int seconds;
        int bonus;
    };
    // Seconds are rounded up, 125.3 to 126, and the bonus is their share by cards out of 52, cut
    // to a whole number: 30 * 13 / 52 = 7.5 gives 7. For 37 cards and 156 seconds exact arithmetic
    // gives 111, but in single precision the result falls just short and is cut to 110.
    for (const Case& c : {Case{52, 125.3f, 126, 126}, Case{37, 156, 156, 110}, Case{13, 30, 30, 7}, Case{20, 0, 0, 0},
                          Case{0, 200, 200, 0}}) {
        SCOPED_TRACE(c.cards);
        GameScore s(c.cards, c.left, 1000, -20, false, 3, 300, config);
        EXPECT_EQ(s.TimeRemainingSeconds, c.seconds);
        EXPECT_EQ(s.TimeBonus, c.bonus);
        EXPECT_EQ(s.TotalScore, 1000 - 20 + c.bonus);
        EXPECT_EQ(s.GameDuration, 300 - c.seconds);
    }
}

TEST(KlondikeScore, SubScoresNameTheirParts) {
    TestSdk sdk;
    DataLockerConfig config(tivra::Value::MakeObject());
    config.OverrideStartRecordDefaults(tivra::Value::MakeObject());
    GameScore s(52, 125.3f, 1610, -20, true, 3, 300, config);
    auto subs = GetSubScores(s, config);
    ASSERT_EQ(subs.size(), 3u);
    EXPECT_EQ(subs[0].name, "BASE SCORE");
    EXPECT_EQ(subs[0].value, 1610);
    EXPECT_EQ(subs[1].name, "REDRAW PENALTY");
    EXPECT_EQ(subs[1].value, -20);
    EXPECT_EQ(subs[2].name, "TIME BONUS");
    // 126 seconds are shown as minutes and seconds, 2 * 60 + 6.
    EXPECT_EQ(subs[2].description, "2:06 x 52/52");
    EXPECT_EQ(subs[2].value, 126);
    tivra::Value record = tivra::Value::MakeObject();
    // The score still holds its bonus of 126, but with SPSR at 0 the time line is left out: the
    // list follows the config, not the value.
    record["SPSR"] = 0;
    config.OverrideStartRecordDefaults(record);
    EXPECT_EQ(GetSubScores(s, config).size(), 2u);
}

TEST(KlondikeConfig, DefaultsKeysAndConversions) {
    TestSdk sdk;
    DataLockerConfig c(tivra::Value::MakeObject());
    c.OverrideStartRecordDefaults(tivra::Value::MakeObject());
    EXPECT_EQ(c.MaxTimeSeconds, 300);
    EXPECT_EQ(c.PauseTime, 300);
    EXPECT_EQ(c.PauseLimit, 99999);
    EXPECT_EQ(c.CardsPerFlip, 3);
    EXPECT_EQ(c.StackCount, 7);
    EXPECT_EQ(c.FreeReDeals, 2);
    EXPECT_EQ(c.ScorePerNewDeck, -20);
    EXPECT_EQ(c.ScoreForOpen, 10);
    EXPECT_EQ(c.ScorePerSecondRemaining, 1);
    // One suit adds up to 290 points, so the four foundations are worth 1160. A rank past the king
    // scores 0.
    const int points[13] = {50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 5, 5, 5};
    for (int r = 0; r < 13; ++r) {
        EXPECT_EQ(c.GetScoreForFoundationCard(r), points[r]);
    }
    EXPECT_EQ(c.GetScoreForFoundationCard(13), 0);

    tivra::Value join = tivra::Value::MakeObject();
    join["RULES"] = "2";
    join["SKIPSTART"] = 1;
    join["CI"] = "bad";
    join["T"] = 60;  // a start key in the join record is not read from there
    tivra::Value start = tivra::Value::MakeObject();
    start["T"] = "600";
    start["PT"] = 12.5;
    start["ST"] = 2;
    start["D"] = "one";
    start["SC"] = 7.0;
    DataLockerConfig d(join);
    // Before the start record is applied, the time stays at its default although the join record
    // has a T.
    EXPECT_EQ(d.MaxTimeSeconds, 300);
    d.OverrideStartRecordDefaults(start);
    // Numbers given as text are converted, "2" to 2 and "600" to 600, while "bad" and "one" leave
    // the defaults of 0 and 3.
    EXPECT_EQ(d.DisplayRules, 2);
    EXPECT_TRUE(d.SkipStartScreen);
    EXPECT_EQ(d.ColorIndex, 0) << "a value that fails to convert keeps the default";
    EXPECT_EQ(d.MaxTimeSeconds, 600);
    EXPECT_EQ(d.PauseTime, 12.5);
    EXPECT_FALSE(d.ShowTableau) << "only 1 is true";
    EXPECT_EQ(d.CardsPerFlip, 3);
    EXPECT_EQ(d.StackCount, 7);
}

struct KlondikeVariants : RulesFixture {};

TEST_F(KlondikeVariants, Predicates) {
    struct Case {
        const char* key;
        int value;
        bool queens, ace, one, three;
    };
    // A draw of three is the default, yet Is3CardDraw is false in the first three cases, which do
    // not set D. FA counts as the ace variant at 1 but not at 2.
    for (const Case& c : {Case{"PPS", 12, true, false, false, false}, Case{"FA", 2, false, false, false, false},
                          Case{"FA", 1, false, true, false, false}, Case{"D", 1, false, false, true, false},
                          Case{"D", 3, false, false, false, true}}) {
        SCOPED_TRACE(std::string(c.key) + std::to_string(c.value));
        config = DataLockerConfig(tivra::Value::MakeObject());
        tivra::Value record = tivra::Value::MakeObject();
        record[c.key] = c.value;
        Start(4, record);
        EXPECT_EQ(game->IsQueensOnly(), c.queens);
        EXPECT_EQ(game->IsAceInTheHole(), c.ace);
        EXPECT_EQ(game->Is1CardDraw(), c.one);
        EXPECT_EQ(game->Is3CardDraw(), c.three);
    }
}

// Plays seeds with the greedy player until one is won, and checks the final record by hand arithmetic.
struct KlondikeGame : RulesFixture {
    // Returns whether the game was won. Recorder and clock are reset as well, so a lost seed
    // leaves no game over or spent time behind for the next.
    bool PlaySeed(uint32_t seed, const tivra::Value& record) {
        config = DataLockerConfig(tivra::Value::MakeObject());
        output = RecordingOutput();
        clock = ManualClock();
        Start(seed, record);
        Deal();
        return PlayGreedy(*game, [&](const GreedyMove& m) {
            // Each move costs 0.4 of a second, down to 0. The time is taken off before the move,
            // so the value the game scores on a winning move is still on the clock when the test
            // reads it.
            clock.remaining = std::max(0.0f, clock.remaining - 0.4f);
            switch (m.kind) {
                case GreedyMove::Kind::Tap:
                    Tap(m.card);
                    break;
                case GreedyMove::Kind::Drag:
                    Drag(m.card, m.target);
                    break;
                case GreedyMove::Kind::Deck:
                    TapDeck();
                    break;
                default:
                    break;
            }
        });
    }
};

TEST_F(KlondikeGame, WonGamesScoreTheirWholeBase) {
    struct Case {
        const char* key;
        int value;
        int base;
    };
    // A full base is 1160 foundation points and 45 reveals of 10: 21 face-down column cards and 24
    // in the stock. FA 1 gives 240 less, the worth of four aces (200) and four reveals. PPS 12
    // gives 60 less, four kings (20) and four reveals.
    for (const Case& c : {Case{"SO", 10, 1610}, Case{"FA", 1, 1370}, Case{"PPS", 12, 1550}, Case{"D", 1, 1610}}) {
        SCOPED_TRACE(c.key);
        tivra::Value record = tivra::Value::MakeObject();
        record[c.key] = c.value;
        uint32_t seed = 1;
        // Seeds are tried in order up to 399, so the same seed is found in each run as long as
        // rules and player stay the same.
        while (seed < 400 && !PlaySeed(seed, record)) {
            ++seed;
        }
        ASSERT_LT(seed, 400u) << "no seed was won";
        ASSERT_EQ(output.gameOvers, 1);
        const GameScore& s = output.score;
        EXPECT_TRUE(s.WonGame);
        EXPECT_EQ(s.MoveScore, c.base);
        const int seconds = int(std::ceil(clock.remaining));
        EXPECT_EQ(s.TimeRemainingSeconds, seconds);
        EXPECT_EQ(s.TimeBonus, seconds) << "a won game gets every card: one point a second";
        EXPECT_EQ(s.TotalScore, c.base + s.ShuffleScore + seconds);
        EXPECT_EQ(s.ShuffleScore, game->ReshuffleScore);
        EXPECT_EQ(s.Redeals, game->Redeals());
        EXPECT_LE(s.ShuffleScore, 0);
        // With PPS 12 a win takes 48 cards, yet the time bonus above is not cut to 48/52 of the
        // seconds.
        EXPECT_EQ(s.CardsCompleted, c.key == std::string("PPS") ? 48 : 52);
        EXPECT_TRUE(clock.stopped);
        EXPECT_FALSE(output.aborted);
    }
}

TEST_F(KlondikeGame, TimeOutAndEndingEarly) {
    Start(9);
    Deal();
    clock.remaining = 0;
    game->GameOver(false, false);
    EXPECT_EQ(output.score.TimeBonus, 0);
    EXPECT_FALSE(output.aborted);
    EXPECT_EQ(output.score.TotalScore, game->MoveScore + game->ReshuffleScore);
    // The second call claims a win, but the game is over already, so it must not be reported
    // again.
    game->GameOver(true, false);
    EXPECT_EQ(output.gameOvers, 1) << "a game ends once";

    output = RecordingOutput();
    clock = ManualClock();
    Start(9);
    Deal();
    clock.remaining = 30;
    game->GameOver(false, true);
    EXPECT_TRUE(output.aborted);
    // A game ended early keeps a bonus for the time left, in proportion to the cards on the
    // foundations: 13 of them with 30 seconds would give 7.
    EXPECT_EQ(output.score.TimeBonus, game->FoundationCount * 30 / 52);
}

}  // namespace
}  // namespace Tivra3PrimeKlondike
