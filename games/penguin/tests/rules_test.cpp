// The settings record, the mode draws, the scores and the blizzard, worked out by hand.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/value.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/penguin/rules/config.h"
#include "games/penguin/rules/levels.h"
#include "games/penguin/rules/modes.h"
#include "games/penguin/world/input_handler.h"

namespace Tivra3PrimeGlaciby {
namespace {

// Checks the rules by building settings from small JSON records and comparing what they resolve
// to, or what the draws, scores, blizzard clock and standings make of plain inputs, with figures
// worked out by hand. A test instance of the platform is put in place before each test and taken
// away after it. Where a draw is random, a second generator with the same seed repeats the
// expected calls in order, so a draw added, dropped or moved in the rules shows up as a mismatch.
struct PenguinRules : ::testing::Test {
    void SetUp() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    void TearDown() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }

    // The join record goes in at construction and the start record is applied after it, with the
    // shipped tuning filling what neither settles. These tests pass the mode through the first and
    // the numbers through the second. The caller owns the result.
    std::unique_ptr<GameDataLocker> Config(const std::string& join, const std::string& start) {
        auto c = std::make_unique<GameDataLocker>(tivra::ParseJson(join));
        c->SetDefaults(tivra::ParseJson(start), ShippedTuning());
        return c;
    }
};

// A start value of -1 and a missing key end alike, on the tuning's figure: ICEDT is given as -1,
// the blow time is not given at all.
TEST_F(PenguinRules, StartValuesKeepTheirsAndMinusOneTakesTheTuning) {
    auto c = Config("{}", R"({"ICECT": 2.5, "ICEDT": -1})");
    EXPECT_DOUBLE_EQ(c->IceBlockCrackTime.Get(), 2.5);
    EXPECT_DOUBLE_EQ(c->IceBlockDecayTime.Get(), double(1.125f));
    EXPECT_DOUBLE_EQ(c->OrcaBlowTime.Get(), double(3.5f));
    EXPECT_EQ(c->ScorePerRescuedFollower.Get(), 25);
    EXPECT_EQ(c->ScorePerExtractedFollower.Get(), 5);
    EXPECT_EQ(c->ScoreLostPerSecond.Get(), 1);
    EXPECT_EQ(c->MinFinishLineRow.Get(), 100);
    EXPECT_EQ(c->MaxFinishLineRow.Get(), 150);
}

// 0 to 3 name a mode; 4, -1 and a missing key all fall back to Infinite, so a stray number can't
// index past a table.
TEST_F(PenguinRules, TheModeNumberResolvesBeforeAnythingIndexesByIt) {
    const std::pair<const char*, GameModeKind> cases[] = {{R"({"GM": 0})", GameModeKind::Infinite},
                                                          {R"({"GM": 1})", GameModeKind::Dash},
                                                          {R"({"GM": 2})", GameModeKind::LastManStanding},
                                                          {R"({"GM": 3})", GameModeKind::InfiniteDash},
                                                          {R"({"GM": 4})", GameModeKind::Infinite},
                                                          {R"({"GM": -1})", GameModeKind::Infinite},
                                                          {"{}", GameModeKind::Infinite}};
    for (const auto& [join, mode] : cases) {
        EXPECT_EQ(Config(join, "{}")->Mode(), mode) << join;
    }
}

TEST_F(PenguinRules, ANegativeTimeScoreLossPlaysItsDefault) {
    // Below 0 the dash's time score would grow while the penguin dawdles; -1, which asks others for the tuning,
    // has none to ask here.
    const std::pair<const char*, int> cases[] = {
        {R"({"TS": -5})", 1}, {R"({"TS": -1})", 1}, {R"({"TS": 0})", 0}, {R"({"TS": 3})", 3}, {"{}", 1}};
    for (const auto& [start, ts] : cases) {
        // 0 is a real setting and must not be taken for a missing one: it makes time cost nothing.
        EXPECT_EQ(Config(R"({"GM": 1})", start)->ScoreLostPerSecond.Get(), ts) << start;
    }
}

TEST_F(PenguinRules, InvertedPairsAreOrderedBeforeTheyAreDrawn) {
    // Each pair is swapped rather than clamped, so 150 and -40 become -40 and 150. Only -1 asks
    // for the tuning; other negative rows are kept.
    auto c = Config("{}", R"({"MINFLR": 150, "MAXFLR": -40, "MINMOS": 5, "MAXMOS": 1, "MINTST": 9, "MAXTST": 3})");
    EXPECT_EQ(c->MinFinishLineRow.Get(), -40);
    EXPECT_EQ(c->MaxFinishLineRow.Get(), 150);
    EXPECT_DOUBLE_EQ(c->MinMovingObstacleSpeed.Get(), 1);
    EXPECT_DOUBLE_EQ(c->MaxTrainSpawnTime.Get(), 9);
    // A finish row drawn between them is a multiple of 5 in that range, never the huge value an inverted span
    // gives.
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        Tivra3PrimeRandom rnd(seed);
        auto dash = Config(R"({"GM": 1})", R"({"MINFLR": 150, "MAXFLR": 100})");
        const ModeDraws d = DrawModeFeatures(rnd, *dash, ShippedTuning());
        EXPECT_GE(d.finishLineRow, 100);
        EXPECT_LT(d.finishLineRow, 150);
        EXPECT_EQ(d.finishLineRow % 5, 0);
    }
}

TEST_F(PenguinRules, TheDashFinishRowIsAMultipleOfFiveRoundedDown) {
    for (uint32_t seed : {5u, 6u, 7u}) {
        Tivra3PrimeRandom rnd(seed);
        Tivra3PrimeRandom copy(seed);
        auto dash = Config(R"({"GM": 1})", "{}");
        const ModeDraws d = DrawModeFeatures(rnd, *dash, ShippedTuning());
        // In a dash the finish row is the generator's first draw, so one call on the copy repeats
        // it. Integer division does the rounding: a draw of 137 gives 27 * 5 = 135.
        EXPECT_EQ(d.finishLineRow, copy.GetNextRange(100, 150) / 5 * 5);
    }
    Tivra3PrimeRandom rnd(8);
    // 100 and 101 both round down to 100, so the result doesn't depend on the seed.
    auto dash = Config(R"({"GM": 1})", R"({"MINFLR": 100, "MAXFLR": 101})");
    EXPECT_EQ(DrawModeFeatures(rnd, *dash, ShippedTuning()).finishLineRow, 100);
}

TEST_F(PenguinRules, ThePromoTicketAndTheEggDrawInOrder) {
    // Rate 0: one draw is still made, and no ticket.
    {
        Tivra3PrimeRandom rnd(21), copy(21);
        auto c = Config("{}", R"({"TKT": 1, "TKTSR": 0, "ESR": 0})");
        const ModeDraws d = DrawModeFeatures(rnd, *c, ShippedTuning());
        EXPECT_FALSE(d.promoTicketSpawned);
        EXPECT_FALSE(d.eggSpawned);
        // The ticket's roll, then the egg's. A failed roll draws no row after it.
        copy.GetNextRange(0, 100);
        copy.GetNextRange(0, 100);
        // Equal next values show that both generators made the same number of draws.
        EXPECT_EQ(rnd.GetNext(), copy.GetNext());
    }
    // Rate 1 is clamped to 99 in 100; the egg then lies at 25 to 49 and the nests 75 to 99 rows on.
    {
        Tivra3PrimeRandom rnd(22), copy(22);
        auto c = Config("{}", R"({"TKT": 1, "TKTSR": 1, "ESR": 1})");
        const ModeDraws d = DrawModeFeatures(rnd, *c, ShippedTuning());
        const int r = copy.GetNextRange(0, 100);
        // The roll runs from 0 to 99, so even at the full rate a roll of 99 gives no ticket, and
        // then no ticket row is drawn either.
        ASSERT_EQ(d.promoTicketSpawned, r < 99);
        if (d.promoTicketSpawned) {
            EXPECT_EQ(d.promoTicketRow, copy.GetNextRange(60, 75));
        }
        // The egg's own roll. Its value isn't needed, but skipping it would put the two row draws
        // below out of step.
        copy.GetNextRange(0, 100);
        EXPECT_EQ(d.eggRow, copy.GetNextRange(25, 50));
        EXPECT_EQ(d.nestRow, d.eggRow + copy.GetNextRange(75, 100));
    }
    // A rate is a fraction turned into a percentage and held within 0 to 99: 3 would be 300 and
    // comes back as 99.
    EXPECT_FLOAT_EQ(ChancePercent(0.5), 50.0f);
    EXPECT_FLOAT_EQ(ChancePercent(3), 99.0f);
    EXPECT_FLOAT_EQ(ChancePercent(-1), 0.0f);
}

TEST_F(PenguinRules, InfiniteScoresCountOnlyACashOut) {
    // 40 rows and one rescued follower at 25 make 65. A follower still following earns the smaller
    // 5, as in the next case.
    const InfiniteGameScore rescued(40, 0, 1, true, 25, 5);
    EXPECT_EQ(rescued.TotalScore, 65);
    ASSERT_EQ(rescued.SubScores.size(), 3u);
    EXPECT_EQ(rescued.SubScores[1].description, "0x5");
    EXPECT_EQ(rescued.SubScores[2].description, "1x25");
    EXPECT_EQ(rescued.SubScores[2].value, 25);
    const InfiniteGameScore following(40, 1, 0, true, 25, 5);
    EXPECT_EQ(following.TotalScore, 45);
    EXPECT_EQ(following.SubScores[1].value, 5);
    const InfiniteGameScore crashed(120, 0, 1, false, 25, 5);
    EXPECT_EQ(crashed.TotalScore, 0);
    ASSERT_EQ(crashed.SubScores.size(), 4u);
    EXPECT_EQ(crashed.SubScores[3].name, "CRASHOUT");
    // The crash line takes back all that was earned, 120 + 25 = 145, which brings the total to 0.
    EXPECT_EQ(crashed.SubScores[3].value, -145);
    const InfiniteGameScore nothing(0, 0, 0, false, 25, 5);
    // With nothing to take back the line is worth 0, yet it is still listed, so a crash has four
    // lines.
    EXPECT_EQ(nothing.CrashOutScore, 0);
    EXPECT_EQ(nothing.SubScores.size(), 4u);
}

TEST_F(PenguinRules, DashTimeScoreCountsTenthsInSinglePrecision) {
    // Time, distance, won, loss and expected total. A win starts from 1000 and loses the loss for
    // each tenth of a second: 40 s is 400 tenths, so 600 + 100 = 700. Halves go to the even
    // number: 12.25 s leaves 877.5, which counts as 878, and 12.75 s leaves 872.5, which counts as
    // 872. A lost dash keeps only its distance.
    const std::tuple<float, int, bool, int, int> cases[] = {
        {12.25f, 100, true, 1, 878 + 100}, {12.75f, 100, true, 1, 872 + 100}, {100.0f, 120, true, 1, 120},
        {40.0f, 100, true, 1, 700},        {33.0f, 100, true, 0, 1100},       {9.0f, 80, false, 1, 80}};
    for (const auto& [time, distance, won, ts, total] : cases) {
        const DashGameScore s(time, distance, won, ts);
        EXPECT_EQ(s.TotalScore, total) << time;
    }
    const DashGameScore lost(9.0f, 80, false, 1);
    EXPECT_EQ(lost.SubScores[0].name, "TIME SCORE");
    EXPECT_EQ(lost.SubScores[0].value, 0);
    EXPECT_EQ(lost.SubScores[1].value, 80);
    EXPECT_EQ(DashGameScore(12.25f, 0, true, 1).TimeScore, 878);
}

TEST_F(PenguinRules, TheBlizzardGrantsLessAndCapsLowerAlongItsRamp) {
    TimeoutManager b(TimeoutManager::Settings{});
    b.StartTimer(0);
    b.HandleLocalPlayerCharacterPositionUpdate(0, 0);
    EXPECT_DOUBLE_EQ(b.TimeRemainingSeconds(0), 12);
    EXPECT_DOUBLE_EQ(b.TimeRemainingSeconds(5), 7);
    b.HandleLocalPlayerCharacterPositionUpdate(1, 5);
    // Five seconds have run off the 12, and the new row grants 3.5: 7 + 3.5 = 10.5.
    EXPECT_DOUBLE_EQ(b.TimeRemainingSeconds(5), 10.5);
    // Row 162: half way along the ramp, a cap of 6.25 s, 2 s a row.
    b.HandleLocalPlayerCharacterPositionUpdate(162, 5);
    // The ramp runs from row 12 to row 312, so row 162 is 150 of its 300 rows in. The cap also
    // cuts time already held: the 10.5 s left drop to 6.25.
    EXPECT_DOUBLE_EQ(b.Cap(), 6.25);
    EXPECT_DOUBLE_EQ(b.TimeRemainingSeconds(5), 6.25);
    b.HandleLocalPlayerCharacterPositionUpdate(163, 9);
    // Four seconds later 6.25 has become 2.25. One row further along the ramp the grant is 0.01 s
    // smaller, 1.99, and the sum stays below the cap.
    EXPECT_NEAR(b.TimeRemainingSeconds(9), 2.25 + 1.99, 1e-9);
    // Each row back is an eighth of the cap; eight or more the whole of it.
    b.SetPenalty(2);
    EXPECT_NEAR(b.TimeRemainingSeconds(9), 2.25 + 1.99 - b.Cap() / 4, 1e-9);
    b.SetPenalty(12);
    EXPECT_LE(b.TimeRemainingSeconds(9), 0.0);
    EXPECT_DOUBLE_EQ(b.Progress(312), 1.0);
    // A ramp of no rows is a step, never a division by zero.
    TimeoutManager::Settings step;
    step.rampLength = 0;
    TimeoutManager s(step);
    EXPECT_DOUBLE_EQ(s.Progress(12), 0.0);
    EXPECT_DOUBLE_EQ(s.Progress(13), 1.0);
}

TEST_F(PenguinRules, StandingsRankAnnounceFinishersAndFillTheCut) {
    Standings st;
    // Ids, scores and names run in parallel, followed by the number of places in the cut.
    RoundView round{{"a", "b", "c"}, {120, 150, 150}, {"Ann", "Bo", "Cy"}, 2};
    Standings::Update u = st.Apply(round, "a", 100, false);
    ASSERT_TRUE(u.rank);
    EXPECT_EQ(*u.rank, std::make_pair(3, 3));
    // Rivals past the finish row of 100 are announced, one to a line; the local player's own 120
    // is not. Two finishers fill both places, so the local player has missed the cut.
    EXPECT_EQ(u.toast, "Bo has finished!\nCy has finished!");
    EXPECT_TRUE(u.startMissedCut);
    // Once the cut is missed no later update is read.
    EXPECT_FALSE(st.Apply(round, "a", 100, false).rank);

    Standings one;
    RoundView first{{"a", "b", "c"}, {50, 160, 20}, {"Ann", "Bo", "Cy"}, 2};
    u = one.Apply(first, "a", 100, false);
    EXPECT_EQ(*u.rank, std::make_pair(2, 3));
    EXPECT_EQ(u.toast, "Bo has finished!");
    EXPECT_FALSE(u.startMissedCut);
    // Bo was announced by the update before and isn't named again, but still counts towards the
    // cut, which Cy now fills.
    first.scores = {60, 160, 1100};
    u = one.Apply(first, "a", 100, false);
    EXPECT_EQ(u.toast, "Cy has finished!");
    EXPECT_TRUE(u.startMissedCut);

    // A final score of exactly the finish row is not a finish; after the local finish a close rival shows "?".
    Standings dash;
    RoundView tie{{"a", "b"}, {150, 999}, {"Ann", "Bo"}, 1};
    EXPECT_TRUE(dash.Apply(tie, "a", 999, false).toast.empty());
    RoundView close{{"a", "b", "c"}, {700, 710, 600}, {"Ann", "Bo", "Cy"}, 1};
    // A rival 10 points away is close enough for the question mark; at 11, below, the rank stands.
    EXPECT_TRUE(dash.Apply(close, "a", 999, true).questionMark);
    close.scores = {700, 711, 600};
    EXPECT_FALSE(dash.Apply(close, "a", 999, true).questionMark);
    // An id that isn't in the round gets no rank.
    EXPECT_FALSE(dash.Apply(close, "zz", 999, false).rank);
}

TEST_F(PenguinRules, StartColumnsZigZagAndWrapPastTwelvePlayers) {
    std::vector<int> columns;
    for (int i = 0; i < 14; ++i) {
        columns.push_back(StartColumnFor(i));
    }
    // From column 6 the starts step out by turns to the left and right. Index 12 would reach
    // column 12 and index 13 column -1; they wrap to 0 and 11, so columns are shared from the
    // thirteenth player on.
    EXPECT_EQ(columns, (std::vector<int>{6, 5, 7, 4, 8, 3, 9, 2, 10, 1, 11, 0, 0, 11}));
    EXPECT_EQ(StartColumnFor(-1), 6);
}

TEST_F(PenguinRules, SwipesTiltTheForwardAxisTenDegrees) {
    EXPECT_EQ(InputHandler::GetSwipeDirection({0, 1}), (Dir{0, 1}));
    EXPECT_EQ(InputHandler::GetSwipeDirection({0, -1}), (Dir{0, -1}));
    // Almost level, this lies about 84 degrees from the screen's up and 74 from the tilted axis,
    // well past the 45 where forward turns to sideways.
    EXPECT_EQ(InputHandler::GetSwipeDirection({1, 0.1f}), (Dir{1, 0}));
    EXPECT_EQ(InputHandler::GetSwipeDirection({-1, 0}), (Dir{-1, 0}));
    // 40 degrees left of the screen's up is 50 from the tilted axis: sideways; 30 degrees right is forward.
    EXPECT_EQ(InputHandler::GetSwipeDirection({-0.6428f, 0.7660f}), (Dir{-1, 0}));
    EXPECT_EQ(InputHandler::GetSwipeDirection({0.5f, 0.866f}), (Dir{0, 1}));
    // A swipe of no length points nowhere and gives the zero step.
    EXPECT_EQ(InputHandler::GetSwipeDirection({0, 0}), (Dir{0, 0}));
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
