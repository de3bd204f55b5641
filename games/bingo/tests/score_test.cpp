/*
 * Plays scores by hand through daubs, misses, skips, streaks and game ends, and checks the points
 * returned, the report kept beside them and the run's total. ScoreFixture holds what the scores
 * share: one run state, one tuning and one list of reported totals, with each score getting a
 * configuration of its own. The return value is the nominal change, while the report and the total
 * show what was really gained or lost, and the two differ when a total stops at 0. The last two
 * tests need no score: they look up sound keys, grades, streak levels and board settings directly.
 */
#include "games/bingo/tests/rules_fixture.h"

namespace Tivra3PrimeLoteria {
namespace {

// Declare it before the scores it makes: they refer to its state, tuning and configurations and
// call back into its list, so they must be destroyed first.
struct ScoreFixture {
    TestSdk sdk;
    DataLockerState state;
    // One configuration a score made, each with or without "NEGATIVESCORE"; the scores read them as they play.
    std::vector<std::unique_ptr<DataLockerConfig>> configs;
    // Filled by the callback of every score made here and not cleared by Make, so a test with two
    // scores sees both their totals in order.
    std::vector<int> reported;
    // The two bands are fixed here so the streak sums below don't move with the shipped tuning;
    // the other figures stay the shipped ones.
    GameTuning tuning = [] {
        GameTuning t = ShippedGameTuning();
        t.StreakScores = {{2, 10}, {4, 20}};
        return t;
    }();
    // Writes the start into the shared total, so making a second score also restarts the total for
    // the first one.
    std::unique_ptr<Score> Make(bool negative, int start = 0) {
        state.TotalScore.Set(start);
        // Held by pointer, so a configuration keeps its address when the vector grows under an
        // earlier score.
        configs.push_back(MakeConfig({}, {{"NEGATIVESCORE", negative ? 1 : 0}}));
        return std::make_unique<Score>(
            state, *configs.back(), [this](int total) { reported.push_back(total); }, tuning, 1);
    }
};

// A daub is worth 100, plus up to 100 for speed. With 2.6 s left of 3 the reaction took 0.4 s,
// inside the 0.5 s window, so 200; with 1.5 s left it is half of the bonus, so 150.
TEST(BingoScore, SpeedBonusFollowsTheReactionTime) {
    ScoreFixture f;
    struct Case {
        float timeLeft, totalTime, perfectTime;
        int points;
    };
    // Within the perfect window the whole bonus; after it the share of time left; no window, always the share.
    for (const Case& c : {Case{2.6f, 3, 0.5f, 200}, Case{1.5f, 3, 0.5f, 150}, Case{1.5f, 3, 0, 150}, Case{0, 1, 0, 100},
                          Case{3, 3, 0, 200}}) {
        auto s = f.Make(false);
        EXPECT_EQ(s->OnCellMatch(c.timeLeft, c.totalTime, c.perfectTime, false), c.points) << c.timeLeft;
    }
    // Only power-up daubs count for the daub-time figures, and the "fastest" one holds the slowest.
    auto s = f.Make(false);
    s->OnCellMatch(0, 1, 0, true);
    s->OnCellMatch(0.75f, 1, 0, true);
    // This daub took 2.5 s, longer than the other two, so the figures below would change if it
    // counted. Without it the times are 1 s and 0.25 s: the largest is 1 and the mean 0.625.
    s->OnCellMatch(0.5f, 3, 0, false);
    EXPECT_FLOAT_EQ(s->Report().FastestDaubTime, 1.0f);
    EXPECT_FLOAT_EQ(s->Report().AverageDaubTime, 0.625f);
}

TEST(BingoScore, PenaltiesRecordWhatWasLostUnlessTheScoreMayGoNegative) {
    ScoreFixture f;
    auto kept = f.Make(false, 30);
    // The full -50 comes back although only 30 could be taken; the report holds the -30 really
    // lost.
    EXPECT_EQ(kept->OnCellMiss(), -50);
    EXPECT_EQ(kept->Report().BadDaubsPenaltyScore, -30);
    EXPECT_EQ(f.state.TotalScore.Get(), 0);
    auto negative = f.Make(true, 30);
    EXPECT_EQ(negative->OnCellMiss(), -50);
    EXPECT_EQ(negative->Report().BadDaubsPenaltyScore, -50);
    EXPECT_EQ(f.state.TotalScore.Get(), -20);
    // Each new total goes to the input telemetry as the run state holds it.
    EXPECT_EQ(f.reported, (std::vector<int>{0, -20}));
}

TEST(BingoScore, TheReportsCountsAndPointsAreHeldInTheValueStore) {
    ScoreFixture f;
    // Starting at 100 leaves room for the whole penalty, so the points recorded for the miss equal
    // the tuning's figure and are not cut short at 0.
    auto s = f.Make(false, 100);
    s->OnCellMatch(0, 1, 0, false);
    s->OnCellMiss();
    s->OnSkippedCard(true, 0, 0, 0, true);
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetSafeDataLocker();
    const ScoreReport& r = s->Report();
    // The -1 passed along equals none of the values expected here, so getting it back would fail
    // the check.
    EXPECT_EQ(store.GetInt(r.DaubsCount.slot, -1), 1);
    EXPECT_EQ(store.GetInt(r.DaubsScore.slot, -1), f.tuning.ScoreDaub);
    EXPECT_EQ(store.GetInt(r.BadDaubsCount.slot, -1), 1);
    EXPECT_EQ(store.GetInt(r.BadDaubsPenaltyScore.slot, -1), f.tuning.ScoreWrongDaub);
    EXPECT_EQ(store.GetInt(r.CanGetPerfectGame.slot, -1), 0);
    // The report reads the store, not its plain copy.
    ScoreReport copy = r;
    EXPECT_EQ(copy.DaubsCount.Get(), 1) << "a copy reads the same stored values";
    // Changing the slot directly separates the two readings: Get follows the store to 7, while
    // UnprotectedValue still has the 1 left by the daub.
    store.SetInt(r.DaubsCount.slot, 7);
    EXPECT_EQ(r.DaubsCount.Get(), 7);
    EXPECT_EQ(r.DaubsCount.UnprotectedValue(), 1);
}

TEST(BingoScore, APenaltyRowsCountLineShowsOnlyWhereItMatchesThePointsTaken) {
    ScoreFixture f;
    struct Case {
        bool negative;
        int start, misses;
        bool countShown;
    };
    // At a total of 0 eight misses take nothing; from 50 two misses take 50; from 200 or with a negative score
    // they take what they count.
    for (const Case& c :
         {Case{false, 0, 8, false}, Case{false, 50, 2, false}, Case{false, 200, 2, true}, Case{true, 0, 2, true}}) {
        auto s = f.Make(c.negative, c.start);
        for (int i = 0; i < c.misses; ++i) {
            s->OnCellMiss();
        }
        const ScoreReport& r = s->Report();
        // The count line holds only if count times points each gives the points recorded. From 50,
        // two misses make -100 against -50 taken, so it is hidden; from 200 both are -100, so it
        // shows.
        EXPECT_EQ(ScoreReport::CountMatchesPoints(r.BadDaubsCount, f.tuning.ScoreWrongDaub, r.BadDaubsPenaltyScore),
                  c.countShown)
            << c.start << " " << c.misses << " took " << r.BadDaubsPenaltyScore;
    }
    // Nought times -100 does equal 0, so a count of zero has to be refused separately from the
    // multiplication.
    EXPECT_FALSE(ScoreReport::CountMatchesPoints(0, -100, 0)) << "no count of nought";
}

TEST(BingoScore, WrongSkipRowShowsWheneverItCostPoints) {
    ScoreFixture f;
    // Without a negative score a wrong skip is not counted, yet its points are lost: its row must show.
    auto s = f.Make(false, 250);
    EXPECT_EQ(s->OnSkippedCard(true, 0, 5, 0, false), -100);
    EXPECT_EQ(s->Report().BadSkipCount, 0);
    EXPECT_EQ(s->Report().BadSkipPenaltyScore, -100);
    // The row can't depend on the count alone: here the count is 0 and only the -100 points call
    // for it.
    EXPECT_TRUE(s->Report().ShowsWrongSkipRow());
    EXPECT_FALSE(s->Report().CanGetPerfectGame);
    EXPECT_EQ(s->GetSubScores()[5].value, -100);
    // At 0 nothing is lost, and the row stays hidden.
    auto none = f.Make(false, 0);
    none->OnSkippedCard(true, 0, 5, 0, false);
    EXPECT_FALSE(none->Report().ShowsWrongSkipRow());
    // With a negative score allowed the skip is counted even from a total of 0, where the score
    // before it lost nothing.
    auto counted = f.Make(true, 0);
    counted->OnSkippedCard(true, 0, 5, 0, false);
    EXPECT_EQ(counted->Report().BadSkipCount, 1);
    EXPECT_TRUE(counted->Report().ShowsWrongSkipRow());
}

// Each band's count is the last place it covers, and each buena of the streak earns its own band's
// points. In a streak of 6, places 1 and 2 give 10 each, 3 and 4 give 20 each, and 5 and 6, past
// the last band, keep the 20. A streak of one earns nothing.
TEST(BingoScore, StreaksSumTheirBands) {
    ScoreFixture f;
    auto s = f.Make(false);
    EXPECT_EQ(s->OnBuenaStreak(1), 0);
    EXPECT_EQ(s->OnBuenaStreak(3), 10 + 10 + 20);
    EXPECT_EQ(s->OnBuenaStreak(6), 10 + 10 + 20 + 20 + 20 + 20);
    // Each streak adds its length less one, so the lengths 1, 3 and 6 add 0, 2 and 5.
    EXPECT_EQ(s->Report().ComboBuenaCount, 2 + 5);
    EXPECT_EQ(s->Report().MaxStreakCount, 6);
    EXPECT_EQ(f.state.TotalScore.Get(), 40 + 100);
}

TEST(BingoScore, PerfectGameAndBlackoutTimeBonus) {
    ScoreFixture f;
    struct Case {
        EEndgameType end;
        bool daub, miss;
        int bonus;
    };
    // The bonus needs all three: a blackout, at least one daub and no miss. Each of the other rows
    // breaks just one of them.
    for (const Case& c : {Case{EEndgameType::Blackout, true, false, 2000},
                          Case{EEndgameType::Blackout, false, false, 0}, Case{EEndgameType::Blackout, true, true, 0},
                          Case{EEndgameType::Timeout, true, false, 0}, Case{EEndgameType::NoCards, true, false, 0}}) {
        auto s = f.Make(false, 100);
        if (c.daub) {
            s->OnCellMatch(0, 5, 0, false);
        }
        if (c.miss) {
            s->OnCellMiss();
        }
        s->SetEndGameType(c.end);
        EXPECT_EQ(s->CheckPerfectScore(c.end, 1), c.bonus) << EndgameTypeName(c.end);
        EXPECT_EQ(s->Report().EndGameBy, EndgameTypeName(c.end));
    }
    auto s = f.Make(false);
    // Negative time left counts as 0, both in the points and in the report, so it can't take
    // points away.
    EXPECT_EQ(s->OnEndGameByBlackoutTimeBonus(-3), 0);
    EXPECT_EQ(s->Report().BlackoutTime, 0);
    EXPECT_EQ(s->OnEndGameByBlackoutTimeBonus(42), 4200);
    EXPECT_EQ(s->GetSubScores()[9].description, "42s x 100 pts");
}

TEST(BingoScore, TheExpandedResultsAreNoStatsAndTheElevenSubScoresAndTimesReadAsMinutesAndSeconds) {
    ScoreFixture f;
    auto s = f.Make(false);
    s->OnCellMatch(0, 5, 0, false);
    const ExpandedResults results = s->GetExpandedResults();
    EXPECT_TRUE(results.stats.empty());
    ASSERT_EQ(results.subScores.size(), 11u);
    EXPECT_EQ(results.subScores[0].name, "MATCHES");
    // The daub was made with no time left, so the row holds the plain 100 without a speed bonus.
    EXPECT_EQ(results.subScores[0].value, 100);
    EXPECT_EQ(results.subScores[10].name, "PERFECT\nGAME");
    struct Case {
        float time;
        const char* text;
    };
    // Fractions are cut off, not rounded, so 59.99 stays "59s" and never reads "60s". Seconds have
    // two digits, minutes are not padded and are left out below one: 125.5 is 2 x 60 + 5, so
    // "2m05s".
    for (const Case& c : {Case{0, "00s"}, Case{5.9f, "05s"}, Case{59.99f, "59s"}, Case{60, "1m00s"},
                          Case{125.5f, "2m05s"}, Case{754, "12m34s"}}) {
        EXPECT_EQ(Score::IntToTimeString(c.time), c.text) << c.time;
    }
}

TEST(BingoTuning, ADaubsOrSkipsSoundFollowsItsGradeAndTheGoodOnesInARow) {
    const GlobalConfig& keys = ShippedGlobalConfig();
    struct Case {
        EDaubType daub;
        int inRow;
        const char* key;
    };
    // Good and Okay share one ladder of keys, held between 1 and 4: a count of 0 takes the first
    // and 9 the last. The other grades have a single key.
    for (const Case& c : {Case{EDaubType::Perfect, 3, "SoundPerfectDaub"}, Case{EDaubType::Good, 0, "SoundGoodDaub_1"},
                          Case{EDaubType::Okay, 1, "SoundGoodDaub_1"}, Case{EDaubType::Good, 2, "SoundGoodDaub_2"},
                          Case{EDaubType::Good, 3, "SoundGoodDaub_3"}, Case{EDaubType::Good, 9, "SoundGoodDaub_4"},
                          Case{EDaubType::Wrong, 2, "SoundWrongCard"}, Case{EDaubType::Miss, 0, "SoundWrongCard"},
                          Case{EDaubType::Late, 4, "SoundLateDaub"}}) {
        EXPECT_EQ(keys.SoundDaub(c.daub, c.inRow), c.key) << c.inRow;
    }
    EXPECT_EQ(keys.SoundSkip(ESkipType::Fast, 2), "SoundPerfectSkip");
    EXPECT_EQ(keys.SoundSkip(ESkipType::Slow, 0), "SoundGoodSkip_1");
    EXPECT_EQ(keys.SoundSkip(ESkipType::Okay, 4), "SoundGoodSkip_4");
    // The skip ladder has one step more than the daub ladder, so 7 ends at 5 here.
    EXPECT_EQ(keys.SoundSkip(ESkipType::Okay, 7), "SoundGoodSkip_5");
    EXPECT_EQ(keys.SoundSkip(ESkipType::Miss, 3), "SoundWrongSkip");
    EXPECT_THROW(keys.SoundDaub(EDaubType(9), 0), std::out_of_range);
    EXPECT_THROW(keys.SoundSkip(ESkipType(-1), 0), std::out_of_range);
    // The caller counts one, two, three and "let's go", and nothing after.
    EXPECT_EQ(keys.CountdownVoice(1), "one");
    EXPECT_EQ(keys.CountdownVoice(4), "lets_go");
    EXPECT_EQ(keys.CountdownVoice(5), "");
}

TEST(BingoTuning, GradesAndLookups) {
    // The first figure is the time left, not the time taken: 1.9 of 2 is a reaction of 0.1 s,
    // inside the 0.3 s window. Outside it the share left decides: a half is Good, a quarter only
    // Okay.
    EXPECT_EQ(GetDaubType(1.9f, 2, 0.3f), EDaubType::Perfect);
    EXPECT_EQ(GetDaubType(1.0f, 2, 0.3f), EDaubType::Good);
    EXPECT_EQ(GetDaubType(0.5f, 2, 0.3f), EDaubType::Okay);
    EXPECT_EQ(GetSkipType(0, 2, 0), ESkipType::Slow);
    // The window is 3 s, longer than the whole 2 s, so even a daub with nothing left is Perfect:
    // the window goes before the share.
    EXPECT_EQ(GetDaubType(0, 2, 3), EDaubType::Perfect);
    GameTuning t = ShippedGameTuning();
    t.StreakScores = {{2, 1}, {4, 2}, {8, 3}};
    // A band includes its own count, so 2 is still level 0 and 3 is level 1; counts past the last
    // band, such as 20, stay at the last level.
    for (auto [count, level] : std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {20, 2}}) {
        EXPECT_EQ(t.GetStreakLevel(count), level) << count;
    }
    t.ConfigBoard_2.Daud1PerfectTimeInSec = 1;
    t.ConfigBoard_2.Daud2PerfectTimeInSec = 2;
    t.ConfigBoard_2.Daub3PerfectTimeInSec = 3;
    // The second argument starts at nought and wraps round the three figures: 1 reads the second,
    // 2 the third and 3 the first again.
    EXPECT_EQ(t.GetDaubPerfectTime(2, 1), 2);
    EXPECT_EQ(t.GetDaubPerfectTime(2, 2), 3);
    EXPECT_EQ(t.GetDaubPerfectTime(2, 3), 1);
    t.ConfigBoard_1.SkipPerfectTimeInSec = 1.2f;
    t.ConfigBoard_1.SkipPerfectWithAllDaubsTimeInSec = 0.4f;
    EXPECT_FLOAT_EQ(t.GetSkipPerfectTime(1, true), 1.2f);
    EXPECT_THROW(t.GetBoardTuning(4), std::out_of_range);
    // A board's colours come from its place's config whatever the number of boards: the third place reads the
    // three-board config.
    t.ConfigBoard_3.ColorPalette.DefaultColor = tivra::Color(0.1f, 0.2f, 0.3f, 1);
    // Palettes are asked for by place, from nought, while the board tuning is asked for by number
    // of boards, from one. That is why 3 throws here and 4 throws there.
    EXPECT_EQ(t.GetBoardPalette(2).DefaultColor.b, 0.3f);
    EXPECT_THROW(t.GetBoardPalette(3), std::out_of_range);
    const GameTuning& shipped = ShippedGameTuning();
    for (int i = 0; i < 3; ++i) {
        const BoardColorPalette& p = shipped.GetBoardPalette(i);
        EXPECT_FLOAT_EQ(p.HideColor.r, p.DefaultColor.r * 0.5f) << "behind, a board is half as bright";
    }
    EXPECT_FALSE(shipped.GetBoardPalette(0).DefaultColor.g == shipped.GetBoardPalette(1).DefaultColor.g);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
