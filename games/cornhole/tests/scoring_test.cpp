// A turn's tally, combo, multiplier and points, each case worked out by hand from the table: boarded 100, holed 300,
// double bagger 100, bully 100, feed -300, opponent's hole -300, opponent's feed 100, bump 20; positive events times
// max(1, combo / 2 + 1 / 2), penalties as they stand, the round floored at 0 and the total too.

#include <gtest/gtest.h>

#include "framework/debug/tivra3prime_test.h"
#include "games/cornhole/rules/scoring.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole {
namespace {

using S = EScoreState;
using O = EOwner;

struct Case {
    const char* what;
    O turn;
    std::vector<BagScoreFacts> now;
    std::vector<S> before;
    int roundBefore;
    int combo;
    float multiplier;
    int added;
};

BagScoreFacts Bag(O owner, S state, bool bumped = false) {
    BagScoreFacts b;
    b.owner = owner;
    b.state = state;
    b.hasBeenBumped = bumped;
    return b;
}

// The run state's values live in the SDK's value store.
struct TestSdk {
    TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    ~TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

TEST(CornholeScoring, TurnsWorkedByHand) {
    TestSdk sdk;
    const std::vector<Case> cases = {
        // First throw of a round on the board: boarded 1, combo 1, x1.
        {"boarded", O::Player, {Bag(O::Player, S::Board)}, {}, 0, 1, 1, 100},
        // In, pushing a board bag of its own in too: holed 2, double 1, combo 3, x2: 2x300x2 + 100x2 = 1,400.
        {"double bagger", O::Player, {Bag(O::Player, S::Holed), Bag(O::Player, S::Holed)}, {S::Board}, 0, 3, 2, 1400},
        // An opponent bag knocked off, the thrown bag stays on: bully 1, boarded 1, combo 2, x1.5: 150 + 150.
        {"bully", O::Player, {Bag(O::Opponent, S::Floored), Bag(O::Player, S::Board)}, {S::Board}, 0, 2, 1.5f, 300},
        // The opponent holes its bag with the round at 200: -300 floored at the round's 0.
        {"opponent's hole floored", O::Opponent, {Bag(O::Opponent, S::Holed)}, {}, 200, 0, 1, -200},
        // The opponent knocks a player bag in: player holed 1, opponent feed 1, combo 2, x1.5: 450 + 150.
        {"fed by the opponent",
         O::Opponent,
         {Bag(O::Player, S::Holed), Bag(O::Opponent, S::Board)},
         {S::Board},
         0,
         2,
         1.5f,
         600},
        // The player knocks an opponent bag in: feed -300 and no opponent hole on top (its count less the feed).
        {"player feeds",
         O::Player,
         {Bag(O::Opponent, S::Holed), Bag(O::Player, S::Floored)},
         {S::Board},
         500,
         0,
         1,
         -300},
        // A bumped opponent bag still on the board, and the thrown bag on: bump 1, boarded 1, combo 2: 30 + 150.
        {"bump", O::Player, {Bag(O::Opponent, S::Board, true), Bag(O::Player, S::Board)}, {S::Board}, 0, 2, 1.5f, 180},
        // The opponent knocks the player's bag off: unboarded -100 unmultiplied.
        {"unboarded",
         O::Opponent,
         {Bag(O::Player, S::Floored), Bag(O::Opponent, S::Board)},
         {S::Board},
         300,
         0,
         1,
         -100},
        // Out of the hole is no move the rules know: nothing counts.
        {"bad transition", O::Player, {Bag(O::Player, S::Board)}, {S::Holed}, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        DataLockerState state;
        state.RoundScores.Resize(2);
        state.RoundScores.Set(1, c.roundBefore);
        state.TotalScore.Set(c.roundBefore + 50);
        std::vector<std::string> bad;
        TurnScoreBlob blob = AggregateScoringEvents(c.now, c.before.empty() ? nullptr : &c.before, c.turn,
                                                    [&](const std::string& text) { bad.push_back(text); });
        ApplyCombo(blob);
        std::vector<int> reported;
        ScoreTurn(blob, ShippedGameTuning(), state, 1, [&](int total) { reported.push_back(total); });
        EXPECT_EQ(blob.comboCounter, c.combo) << c.what;
        EXPECT_EQ(blob.multiplier, c.multiplier) << c.what;
        EXPECT_EQ(blob.scoreAccum, c.added) << c.what;
        EXPECT_EQ(state.RoundScores.Get(1), c.roundBefore + c.added) << c.what;
        EXPECT_EQ(state.RoundScores.Get(0), 0) << c.what;
        EXPECT_EQ(state.TotalScore.Get(), std::max(0, c.roundBefore + 50 + c.added)) << c.what;
        if (std::string(c.what) == "bad transition") {
            ASSERT_EQ(bad.size(), 1u);
            EXPECT_EQ(bad[0], "UpdateScore.Bad Bag Transition: Player  turn: Player state Holed -> Board");
        } else {
            EXPECT_TRUE(bad.empty()) << c.what;
        }
        if (c.added != 0) {
            EXPECT_EQ(reported.back(), state.TotalScore.Get()) << c.what;
        }
    }
}

// Multi-baggers come in the player's own turn only; the total never drops below 0 even when a round would.
TEST(CornholeScoring, BaggersAndFloors) {
    TestSdk sdk;
    std::vector<BagScoreFacts> four(4, Bag(O::Player, S::Holed));
    TurnScoreBlob mine = AggregateScoringEvents(four, nullptr, O::Player, nullptr);
    EXPECT_EQ(mine.playerQuadBaggerCount, 1);
    EXPECT_EQ(mine.playerAssistCount, 4);
    TurnScoreBlob theirs = AggregateScoringEvents(four, nullptr, O::Opponent, nullptr);
    EXPECT_EQ(theirs.playerQuadBaggerCount + theirs.playerDoubleBaggerCount, 0);
    EXPECT_EQ(theirs.opponentFeedCount, 4);

    DataLockerState state;
    state.RoundScores.Resize(2);
    state.RoundScores.Set(0, 0);
    state.TotalScore.Set(0);
    EXPECT_EQ(ProcessScoringBlob(EScoringEventType::OpponentHoled, 1, 1, ShippedGameTuning(), state, 0), 0);
    EXPECT_EQ(state.TotalScore.Get(), 0);
    // Penalties take no multiplier: two feeds at x3 are -600.
    state.RoundScores.Set(0, 1000);
    EXPECT_EQ(ProcessScoringBlob(EScoringEventType::PlayerFeed, 2, 3, ShippedGameTuning(), state, 0), -600);

    ExpandedResults results;
    TurnScoreBlob big;
    big.scoreAccum = 1400;
    big.multiplier = 2;
    results.Accumulate(big);
    auto stats = results.Stats();
    EXPECT_EQ(stats[0].first, "BIGGEST\nPLAY");
    EXPECT_EQ(stats[0].second, "1,400");
    EXPECT_EQ(stats[1].second, "2.0");
}

}  // namespace
}  // namespace Tivra3PrimeCornhole
