// The rules by hand arithmetic: the settings record and its bad values, what kicks are worth, the score record, the
// schedule's draws, the wind, the pull and needle, and the kick's flight to the goal plane.
#include <gtest/gtest.h>

#include <stdexcept>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/fieldgoal/rules/config.h"
#include "games/fieldgoal/rules/kick_flight.h"
#include "games/fieldgoal/rules/kick_pull.h"
#include "games/fieldgoal/rules/kick_schedule.h"
#include "games/fieldgoal/rules/scoring.h"
#include "games/fieldgoal/rules/tuning.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

// The configuration's values live in the SDK's store.
struct FieldGoalRules : ::testing::Test {
    // Each test gets a new store and TearDown drops it, so a setting written by one test can't
    // leak into the next. The store must be in place before a DataLockerConfig is built.
    void SetUp() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    void TearDown() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

// An empty list gives an empty object, not null. When a key is listed twice, the later entry wins.
tivra::Value Record(std::initializer_list<std::pair<const char*, tivra::Value>> entries) {
    tivra::Value v = tivra::Value::MakeObject();
    for (const auto& [key, value] : entries) {
        v[key] = value;
    }
    return v;
}

// The join record goes in through the constructor, before the start record is applied. An empty
// string from ApplyStartRecord means success. The check here is an EXPECT, so a refused record
// marks the test failed but still returns the config and lets the test go on.
DataLockerConfig Applied(const tivra::Value& start, const tivra::Value& join = tivra::Value::MakeObject()) {
    DataLockerConfig config(join);
    EXPECT_EQ(config.ApplyStartRecord(start), "");
    return config;
}

TEST_F(FieldGoalRules, ConfigStartRecordDefaultsAndModes) {
    DataLockerConfig c = Applied(tivra::Value::MakeObject());
    EXPECT_EQ(c.GameTime.Get(), 120);
    EXPECT_EQ(c.KickCount.Get(), 16);
    EXPECT_EQ(c.StrikeLimit.Get(), 5);
    EXPECT_EQ(c.PauseTimeLimit.Get(), 60);
    EXPECT_EQ(c.FirstShotYards.Get(), 20);
    EXPECT_EQ(c.FreeSecondsBeforeFirstKick.Get(), 6);
    EXPECT_EQ(c.ScorePerSecondRemaining.Get(), 10);
    EXPECT_EQ(c.SkinName.Get(), "ZW");
    // Mode numbers outside the known ones fall back to Standard: 7 for "GM" here, 2 for "PM" on
    // the next line.
    EXPECT_EQ(Applied(Record({{"GM", 7}, {"PM", 2}})).GameMode(), EGameMode::Standard);
    EXPECT_EQ(Applied(Record({{"PM", 2}})).ProgressionMode(), EProgressionMode::Standard);
    EXPECT_EQ(Applied(Record({{"GM", 3}})).GameMode(), EGameMode::Turbo);
    EXPECT_EQ(Applied(Record({{"T", 60}})).GameTime.Get(), 60);
    // The skin is read from the join record, so "SK" goes in Applied's second argument, with an
    // empty start record.
    EXPECT_TRUE(Applied(Record({}), Record({{"SK", "PN"}})).IsPnSkin());
}

// Values no game can play take their default; a clock longer than a day ends the launch.
TEST_F(FieldGoalRules, ConfigBadRecordValuesTakeTheirDefaultOrEndTheLaunch) {
    // Zero and negative values aren't bad for every key. "T" refuses 0, while "KC" keeps 0, which
    // means kicks without a limit, and "SL" keeps -4. "FSY" refuses 5 and 200 but takes 110.
    const struct {
        const char* key;
        tivra::Value value;
        double expected;
    } cases[] = {{"T", "soon", 120},  {"T", -5, 120},       {"T", 0, 120},    {"FSY", 5, 20},
                 {"FSY", 200, 20},    {"FSY", 110, 110},    {"PT", -3, 60},   {"KC", 2000000000, 16},
                 {"KC", 0, 0},        {"SL", -4, -4},       {"FSBFK", -1, 6}, {"STEPBACK", -5, 5},
                 {"PKRK", 999999, 3}, {"DKFSBFK", 1e12, 20}};
    for (const auto& c : cases) {
        DataLockerConfig config = Applied(Record({{c.key, c.value}}));
        // The key picks the getter to compare. The last branch takes whatever key is left, so a
        // row with a new key needs its own branch here, or it is checked against the daily kick's
        // free seconds.
        const double got = std::string(c.key) == "T"          ? config.GameTime.Get()
                           : std::string(c.key) == "FSY"      ? config.FirstShotYards.Get()
                           : std::string(c.key) == "PT"       ? config.PauseTimeLimit.Get()
                           : std::string(c.key) == "KC"       ? config.KickCount.Get()
                           : std::string(c.key) == "SL"       ? config.StrikeLimit.Get()
                           : std::string(c.key) == "FSBFK"    ? config.FreeSecondsBeforeFirstKick.Get()
                           : std::string(c.key) == "STEPBACK" ? config.ShotMadeYardsIncrement.Get()
                           : std::string(c.key) == "PKRK"     ? config.PigeonKillRewardKicks.Get()
                                                              : config.DailyKickFreeSecondsBeforeFirstKick.Get();
        EXPECT_EQ(got, c.expected) << c.key;
    }
    // Applied can't be used here because it expects success. 1e9 seconds is far beyond a day's
    // 86400, so the returned text must not be empty.
    DataLockerConfig tooLong;
    EXPECT_NE(tooLong.ApplyStartRecord(Record({{"T", 1e9}})), "");
}

// The numbers match the configuration's defaults: 16 kicks, 5 strikes and a first shot from 20
// yards. The clock and scores stay at 0, which the sums in the tests below count on.
GameState Fresh() {
    GameState s;
    s.SetKickCount(16);
    s.SetStrikeLimit(5);
    s.SetCurrentShotYards(20);
    return s;
}

// The run state's properties announce what they now hold: a clock below 0 as 0, and a miss its strike and the
// streak it broke, in the order the rules write them.
TEST_F(FieldGoalRules, StateAnnouncesEachWriteWithTheValueReadBack) {
    // All four callbacks write to one list, so the test checks the order between different
    // properties as well as their values. Times are cut to whole seconds.
    struct Heard : GameStateEvents {
        std::vector<std::string> lines;
        void TimeRemainingChanged(float v) override { lines.push_back("time " + std::to_string(int(v))); }
        void StrikesChanged(int v) override { lines.push_back("strikes " + std::to_string(v)); }
        void CurrentStreakChanged(int v) override { lines.push_back("streak " + std::to_string(v)); }
        void KickIndexChanged(int v) override { lines.push_back("kick " + std::to_string(v)); }
    } heard;
    GameState s = Fresh();
    // The listener is attached after Fresh has made its writes, so the list starts with the clock.
    s.events = &heard;
    s.SetTimeRemaining(-3);
    EXPECT_EQ(s.TimeRemaining(), 0);
    s.SetCurrentStreak(2);
    Announcements out;
    ScoreMissedKick(s, false, out);
    // ScoreMissedKick leaves the kick index alone. The caller moves it on, which is why "kick 1"
    // comes last, after the strike and the broken streak.
    s.SetKickIndex(s.KickIndex() + 1);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"time 0", "streak 2", "strikes 1", "streak 0", "kick 1"}));
    heard.lines.clear();
    s.Reset();
    EXPECT_TRUE(heard.lines.empty()) << "a new game's state is quiet";
    EXPECT_EQ(s.events, &heard) << "and keeps its listener";
}

// The amounts fit ten points a yard over the shot's yards plus 10: from 20 yards (20 + 10) * 10 =
// 300, from 25 yards 350. The longest kick counts the same extra 10, so 25 is recorded as 35.
TEST_F(FieldGoalRules, ScoringMadeKicksPayDistanceStreakAndBonuses) {
    const GameTuning tuning;
    GameState s = Fresh();
    Announcements first = ScoreMadeKick(s, tuning, {});
    // The size is asserted before indexing, since a missing announcement would otherwise be read
    // past the end.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].callout, ECalloutType::KickMade);
    EXPECT_EQ(first[0].intensity, 1);
    EXPECT_EQ(first[0].value, 300);
    // A first make has no streak behind it, so there are no streak points and no second flyoff.
    EXPECT_EQ(first[0].secondaryFlyoff, EFlyoffType::_INVALID);
    EXPECT_EQ(s.ShotScore, 300);
    EXPECT_EQ(s.StreakScore, 0);
    // The second in a row, from 25 yards, doubled: 350 and 100 shown as 700 and 200, the doubles as bonus.
    s.SetCurrentShotYards(25);
    // The make is announced first, then the clean kick, then the dead centre. Doubling covers the
    // shot and streak points, but the clean kick still pays a plain 100.
    Announcements second = ScoreMadeKick(s, tuning, {.doubleScore = true, .cleanKick = true, .deadCenter = true});
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].value, 700);
    EXPECT_EQ(second[0].secondaryValue, 200);
    EXPECT_EQ(second[0].secondaryFlyoff, EFlyoffType::StreakPoints);
    EXPECT_EQ(second[1].callout, ECalloutType::CleanKick);
    EXPECT_EQ(second[1].value, 100);
    EXPECT_EQ(second[2].callout, ECalloutType::DeadCenter);
    // The shot and streak totals keep the undoubled amounts: 300 + 350 = 650, and 100. The doubled
    // part goes to the bonus with the clean kick and dead centre, so no point is counted twice.
    EXPECT_EQ(s.ShotScore, 650);
    EXPECT_EQ(s.StreakScore, 100);
    EXPECT_EQ(s.BonusPoints, 350 + 100 + 100 + 100);
    EXPECT_EQ(s.DeadCenters, 1);
    EXPECT_EQ(s.LongestStreak, 2);
    EXPECT_EQ(s.LongestKick, 35);
    // No kick is worth less than 50; a daily kick is worth 1000 and nothing more.
    GameState close = Fresh();
    // At ten points a yard, -8 would give (-8 + 10) * 10 = 20, which the floor lifts to 50.
    close.SetCurrentShotYards(-8);
    ScoreMadeKick(close, tuning, {});
    EXPECT_EQ(close.ShotScore, 50);
    GameState daily = Fresh();
    // The clean kick flag is set on purpose: a daily kick must ignore it, so only one announcement
    // comes out. The kick isn't added to KicksMade either.
    Announcements d = ScoreMadeKick(daily, tuning, {.dailyKick = true, .cleanKick = true});
    EXPECT_EQ(daily.ShotScore, 1000);
    EXPECT_EQ(daily.KicksMade, 0);
    EXPECT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].intensity, 10);
}

// Every row of the streak table writes its banner from both of its arguments, the yards and the streak, so that no
// make (the first included) shows a blank or partial banner.
TEST_F(FieldGoalRules, TuningEveryStreakRowNamesTheYardsAndTheStreak) {
    const std::vector<StreakData>& rows = ShippedTuning().StreakDatas;
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The yards are passed as a float, so a row must format them without decimals: 42.0f has
        // to read "42 YARDS".
        const std::string text = tivra::Format(rows[i].Text, 42.0f, 7);
        EXPECT_NE(text.find("42 YARDS"), std::string::npos) << i << ": " << text;
        EXPECT_NE(text.find("x7"), std::string::npos) << i << ": " << text;
        EXPECT_FALSE(rows[i].Sound.empty()) << i;
    }
}

TEST_F(FieldGoalRules, ScoringMissesCostAStrikeUnlessTheBirdWasHit) {
    GameState s = Fresh();
    s.SetCurrentStreak(3);
    Announcements out;
    // With the bird hit, the miss returns a mulligan, announces nothing and keeps the streak of 3.
    // It adds no strike either, or the five plain misses below would end on 6.
    EXPECT_EQ(ScoreMissedKick(s, true, out), EAdvanceShotType::ShotMissedMulligan);
    EXPECT_EQ(s.CurrentStreak(), 3);
    EXPECT_TRUE(out.empty());
    for (int miss = 1; miss <= 4; ++miss) {
        EXPECT_EQ(ScoreMissedKick(s, false, out), EAdvanceShotType::ShotMissed);
    }
    // Four misses stay under the limit of 5. The fifth reaches it and ends the game, and its
    // announcement carries the strike count as its intensity.
    EXPECT_EQ(ScoreMissedKick(s, false, out), EAdvanceShotType::ShotMissedGameOver);
    EXPECT_EQ(s.Strikes(), 5);
    EXPECT_EQ(out.back().callout, ECalloutType::Strike);
    EXPECT_EQ(out.back().intensity, 5);
    // A strike limit of 0 means no limit, so a sixth strike doesn't end the game.
    s.SetStrikeLimit(0);
    EXPECT_EQ(ScoreMissedKick(s, false, out), EAdvanceShotType::ShotMissed);
}

TEST_F(FieldGoalRules, ScoringScoreRecordPaysTheTimeBonusOnlyForKicksRunOut) {
    DataLockerConfig config = Applied(tivra::Value::MakeObject());
    GameState s = Fresh();
    s.ShotScore = 600;
    s.StreakScore = 100;
    s.BonusPoints = 50;
    s.KicksMade = 2;
    s.SetTimeRemaining(12.34f);
    GameScore score = ComputeScore(s, config, EEndgameType::OutOfKicks);
    // 12.34 s at 10 points a second is 123.4, cut to 123. The total is then 600 + 100 + 50 + 123 =
    // 873.
    EXPECT_EQ(score.TimeScore, 123);
    EXPECT_EQ(score.TotalScore, 873);
    EXPECT_FALSE(score.CompletedAllKicks);
    ExpandedResults r = PopulateExpandedResults(score, config, 0);
    ASSERT_EQ(r.subScores.size(), 4u);
    // The time row comes last and shows the clock to one decimal place, while the score is worked
    // out from the full 12.34.
    EXPECT_EQ(r.subScores[3].description, "12.3s X 10");
    EXPECT_EQ(r.stats[0].first, "Longest Kick");
    GameState late = Fresh();
    late.SetTimeRemaining(30);
    // 30 seconds are left, so the 0 comes from the way the game ended and not from an empty clock.
    EXPECT_EQ(ComputeScore(late, config, EEndgameType::OutOfTime).TimeScore, 0);
    DataLockerConfig survival = Applied(Record({{"GM", 1}}));
    // Survival pays no time bonus even when the kicks run out. Its results leave out the time row,
    // giving three rows, and show the extensions passed as the third argument.
    GameScore s2 = ComputeScore(late, survival, EEndgameType::OutOfKicks);
    EXPECT_EQ(s2.TimeScore, 0);
    ExpandedResults sr = PopulateExpandedResults(s2, survival, 2);
    EXPECT_EQ(sr.subScores.size(), 3u);
    EXPECT_EQ(sr.stats[1].first, "TIME EXTENSIONS");
    EXPECT_EQ(sr.stats[1].second, "2");
    DataLockerConfig daily = Applied(tivra::Value::MakeObject(), Record({{"DAILYKICK", 1}}));
    GameState made = Fresh();
    made.ShotScore = 1000;
    made.BonusPoints = 50;
    // The 50 bonus points are there to show that a daily kick's total leaves them out.
    EXPECT_EQ(ComputeScore(made, daily, EEndgameType::OutOfKicks).TotalScore, 1000);
}

// The results count a row for as long as its value asks: 0.25 s for nothing, 4 s from 20000 on.
TEST_F(FieldGoalRules, ResultsCountUpTimeRisesWithTheRowsValueBetweenItsEnds) {
    // Between the ends the time rises in a straight line: 10000 is half of 20000, so 0.25 + 3.75 /
    // 2 = 2.125 s. Negative values and values above 20000 are held at the ends.
    const std::vector<std::pair<int, float>> cases = {
        {-50, 0.25f}, {0, 0.25f}, {10000, 2.125f}, {20000, 4}, {90000, 4}};
    for (const auto& [value, seconds] : cases) {
        EXPECT_FLOAT_EQ(ScoreToCountUpTime(value), seconds) << value;
    }
}

TEST_F(FieldGoalRules, ScoringPowerupsAndTheBirdChangeTheRunState) {
    const GameTuning tuning;
    DataLockerConfig unlimited = Applied(Record({{"KC", 0}}));
    GameState s = Fresh();
    s.SetKickCount(0);
    // More kicks only for a game that counts them.
    EXPECT_TRUE(ApplyPowerup(s, unlimited, tuning, EPowerupType::ExtraKicks, false).empty());
    EXPECT_EQ(s.KickCount(), 0);
    ApplyPowerup(s, unlimited, tuning, EPowerupType::FreePoints, true);
    EXPECT_EQ(s.BonusPoints, 1000);
    // Each extension is worth a second less than the one before. The clock starts at 0, so three
    // of them leave 10 + 9 + 8 = 27 s.
    for (int i = 0; i < 3; ++i) {
        ApplyPowerup(s, unlimited, tuning, EPowerupType::SurvivalExtension, false);
    }
    EXPECT_FLOAT_EQ(s.TimeRemaining(), 10 + 9 + 8);
    DataLockerConfig standard = Applied(tivra::Value::MakeObject());
    GameState bird = Fresh();
    bird.SetStrikes(2);
    Announcements rewards = PigeonExplodedRewards(bird, standard, false);
    // The bird adds the default reward of 3 kicks to the 16 and 30 s to an empty clock, and it
    // wipes both strikes. The strikes are announced last.
    EXPECT_EQ(bird.KickCount(), 19);
    EXPECT_FLOAT_EQ(bird.TimeRemaining(), 30);
    EXPECT_EQ(bird.Strikes(), 0);
    EXPECT_EQ(bird.PigeonsExploded, 1);
    EXPECT_EQ(rewards.back().callout, ECalloutType::ExtraStrikes);
}

std::vector<KickSpec> Schedule(const DataLockerConfig& config, uint32_t seed, uint32_t secondarySeed) {
    // Both generators are made anew on each call, so a result depends on the config and two seeds
    // alone. The first seed drives wind and power-ups, the second the card order, so the two can
    // be varied apart.
    Tivra3PrimeRandom main(seed), secondary(secondarySeed);
    return PopulateGameState(config, ShippedTuning(), ShippedPowerupLibrary(), main, secondary);
}

TEST_F(FieldGoalRules, ScheduleSameSeedSameKicksWhateverThePresentationDraws) {
    DataLockerConfig config = Applied(tivra::Value::MakeObject());
    const auto a = Schedule(config, 7, 7), b = Schedule(config, 7, 7);
    ASSERT_EQ(a.size(), 128u);
    int offered = 0;
    int firstOffer = -1;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Wind, b[i].Wind);
        EXPECT_EQ(a[i].PowerupType, b[i].PowerupType);
        // The limit of 35 mph holds for each axis, not for the combined wind, which can be
        // stronger. The extra 0.01 allows for rounding in the unit conversion.
        EXPECT_LE(std::fabs(MetersPerSecondToMilesPerHour(a[i].Wind.x)), 35.01f);
        EXPECT_LE(std::fabs(MetersPerSecondToMilesPerHour(a[i].Wind.z)), 35.01f);
        if (a[i].PowerupType != EPowerupType::_INVALID) {
            offered += 1;
            // The -1 stands for no offer yet, so only the first index is kept. The checks after
            // the loop want that first offer within the first four kicks.
            firstOffer = firstOffer < 0 ? int(i) : firstOffer;
            EXPECT_NE(a[i].PowerupType, EPowerupType::DoubleBall);
        }
    }
    EXPECT_GT(offered, 10);
    EXPECT_GE(firstOffer, 0);
    EXPECT_LE(firstOffer, 3);
    // Another card order leaves the kicks' wind and power-ups as they were.
    const auto c = Schedule(config, 7, 99);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Wind, c[i].Wind);
        EXPECT_EQ(a[i].PowerupType, c[i].PowerupType);
    }
    // A game past the schedule wraps round.
    EXPECT_EQ(&KickAt(a, 130), &KickAt(a, 2));
}

TEST_F(FieldGoalRules, ScheduleAroundTheWorldSpotsAndOverrides) {
    const auto spots = Schedule(Applied(Record({{"PM", 1}})), 11, 11);
    for (const KickSpec& k : spots) {
        EXPECT_EQ(std::fmod(k.ShotYards, 5.0f), 0.0f);
        EXPECT_GE(k.ShotYards, 15);
    }
    // Both keys of the "YO" curve hold 30, so it is flat and each kick must be from 30 yards,
    // whatever the seed draws.
    for (const KickSpec& k : Schedule(Applied(Record({{"PM", 1}, {"YO", "0,30;1,30"}})), 11, 11)) {
        EXPECT_EQ(k.ShotYards, 30);
    }
    // "DKWO" has a single key, which makes the wind a constant 5 mph. Its direction is left open,
    // so the check takes the length of x and z together.
    const auto daily = Schedule(Applied(Record({{"PM", 1}, {"DKWO", "0,5"}}), Record({{"DAILYKICK", 1}})), 5, 5);
    for (const KickSpec& k : daily) {
        EXPECT_NEAR(MetersPerSecondToMilesPerHour(std::hypot(k.Wind.x, k.Wind.z)), 5, 1e-3f);
        EXPECT_EQ(k.PowerupType, EPowerupType::_INVALID);
    }
}

TEST_F(FieldGoalRules, ScheduleDailyCurveTextIsReadTheSameEverywhere) {
    ASSERT_TRUE(AnimationCurveFromString("0,5"));
    // One key makes a constant curve, so the time asked for doesn't matter.
    EXPECT_EQ(AnimationCurveFromString("0,5")->Evaluate(0.7f), 5);
    EXPECT_FALSE(AnimationCurveFromString("0,20;1,x"));
    EXPECT_FALSE(AnimationCurveFromString("0,20;1,3,0,0,Sideways,1,1"));
    EXPECT_FALSE(AnimationCurveFromString(" "));
    // Commas never stand for decimal points: "0,5" is two numbers, "0.5" one.
    auto line = AnimationCurveFromString("0,10,0;1,20,0");
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->Evaluate(0.5f), 15, 1e-4f);
    auto weighted = AnimationCurveFromString("0,0,0,0,out,0,0.9;1,1,0,0,none,0,0");
    ASSERT_TRUE(weighted);
    EXPECT_EQ(weighted->Keys()[0].weightedMode, tivra::WeightedMode::Out);
    // An unweighted curve with flat ends gives 3 * 0.09 - 2 * 0.027 = 0.216 at 0.3. A value under
    // 0.2 therefore shows that the 0.9 weight was really used, not just parsed.
    EXPECT_LT(weighted->Evaluate(0.3f), 0.2f);
}

TEST_F(FieldGoalRules, WindHeadwindIsCappedBySpotAndNothingElse) {
    const GameTuning tuning;
    const KickSpec head{.Wind = {3, 0, -30}};
    // Winds are in metres per second, the caps in miles per hour. A headwind of 30 m/s is about 67
    // mph, so it is cut to 50 mph at 0, to 10 at 50 and to nothing at 100.
    EXPECT_NEAR(KickWind(head, 0, tuning).z, -MilesPerHourToMetersPerSecond(50), 1e-5f);
    EXPECT_NEAR(KickWind(head, 50, tuning).z, -MilesPerHourToMetersPerSecond(10), 1e-5f);
    EXPECT_EQ(KickWind(head, 100, tuning).z, 0);
    EXPECT_EQ(KickWind(head, 100, tuning).x, 3);
    const KickSpec tail{.Wind = {0, 0, 40}};
    // A wind with positive z is a tailwind and passes uncapped, even at 40 m/s, about 89 mph.
    EXPECT_EQ(KickWind(tail, 100, tuning).z, 40);
}

TEST_F(FieldGoalRules, PullStraightDownIsValidAndTheNeedleRestsOnTheCentreOnce) {
    const GameTuning& tuning = ShippedTuning();
    KickPull pull;
    pull.Begin(-1);
    // The pointer has the same x as the area, so the angle is 0, and 0.5 * 600 = 300 makes the
    // pull a full 1.
    PullFrame f{.pointer = {270, 300}, .area = {270, 600}, .maxPullRatio = 0.5f, .shotYards = 20, .dt = 1.0f / 60};
    EXPECT_TRUE(pull.Step(f, tuning));
    EXPECT_TRUE(pull.valid);
    EXPECT_FLOAT_EQ(pull.pullAmount, 1);
    EXPECT_NEAR(pull.angle, 0, 1e-4f);
    int zeros = 0;
    bool crossedBack = false;
    float previous = pull.needle;
    for (int frame = 0; frame < 400; ++frame) {
        pull.Step(f, tuning);
        // The comparison with 0 is exact on purpose. A needle moved by a sixtieth of a second at a
        // time would mostly jump over the centre, so the pull has to rest it there for a frame.
        zeros += pull.needle == 0 ? 1 : 0;
        // This catches the needle past 0.5 and already falling, which proves that it turned round.
        // It must run before previous is overwritten.
        crossedBack = crossedBack || (previous > 0.5f && pull.needle < previous);
        previous = pull.needle;
    }
    // To and fro: the centre once on every pass.
    EXPECT_TRUE(crossedBack);
    EXPECT_GE(zeros, 4);
    // Sideways past the hard limit the pull is no pull, and its needle time starts again.
    f.pointer = {600, 580};
    // Step still returns true for a pull that is no longer valid, so callers have to look at valid
    // as well.
    EXPECT_TRUE(pull.Step(f, tuning));
    EXPECT_FALSE(pull.valid);
    EXPECT_EQ(pull.dragTimeAccum, 0);
}

TEST_F(FieldGoalRules, FlightCrossingsAreJudgedAtTheEdgesAndTheCentre) {
    // The plane is centred at 13.05 m and is 20 m high, so its lower edge, the bar, is at 3.05 m.
    // Local coordinates run from -0.5 to 0.5 across the 5.64 m width.
    GoalPlaneFrame plane{.position = {0, 13.05f, 10}, .scale = {5.64f, 20, 1}};
    auto crossing = CrossGoalPlane(plane, {1, 5, 9}, {1, 5, 11});
    ASSERT_TRUE(crossing);
    EXPECT_NEAR(crossing->z, 10, 1e-5f);
    EXPECT_FALSE(CrossGoalPlane(plane, {1, 5, 8}, {1, 5, 9}));
    // A ball passing the plane from behind counts as a crossing too.
    EXPECT_TRUE(CrossGoalPlane(plane, {1, 5, 11}, {1, 5, 9}));
    EXPECT_TRUE(IsGood({0.5f, -0.5f, 0}));
    // The posts and the bar count as good at exactly 0.5, but there is no upper edge, so a height
    // of 100 still passes.
    EXPECT_TRUE(IsGood({-0.5f, 100, 0}));
    EXPECT_FALSE(IsGood({0.5001f, 0, 0}));
    EXPECT_FALSE(IsGood({0, -0.5001f, 0}));
    // 0.05 of the 5.64 m width is about 0.28 m to either side of the centre, the edge included.
    EXPECT_TRUE(IsDeadCenter({0.05f, 0, 0}));
    EXPECT_FALSE(IsDeadCenter({0.0501f, 0, 0}));
    // A projection's text form names its category, its time and where it resolved; no category past the last.
    const ProjectBallResult far{EProjectBallCategory::FarLeft, 1.25f, {-3.5f, 2, 45.72f}};
    EXPECT_EQ(far.ToString(), "ProjectBallResult(FarLeft t:1.25 p:(-3.50, 2.00, 45.72))");
    EXPECT_THROW(CategoryName(EProjectBallCategory(8)), std::out_of_range);
}

// Only a full, clean pull carries the longest kick over the bar; the shortest kick goes with a modest pull.
TEST_F(FieldGoalRules, FlightAFullCleanPullCarriesTheLongestKick) {
    const GameTuning& tuning = ShippedTuning();
    // Shoots straight in still air from 0.2 m above the ground. The goal stands 10 yards beyond
    // the given yards, so 110 means a flight of 120 yards.
    auto clears = [&](float yards, float pull, float needle) {
        const float distance = YardsToMeters(yards + 10);
        GoalPlaneFrame plane{.position = {0, 3.05f + 10, distance}, .scale = {5.64f, 20, 1}};
        const Launch launch = LaunchOf(ShotParams(pull, 0, needle), yards, 0, tuning);
        ProjectBallResult r = ProjectBall({0, 0.2f, 0}, launch.velocity, {0, 0, 0}, plane, {});
        return r.Result == EProjectBallCategory::Good;
    };
    EXPECT_TRUE(clears(110, 1, 0));
    // The margins at 110 yards are thin: 7% less pull, or a needle 0.15 off centre, is enough to
    // miss. At 20 yards a pull of 0.9 with the needle 0.1 off still scores.
    EXPECT_FALSE(clears(110, 0.93f, 0));
    EXPECT_FALSE(clears(110, 1, 0.15f));
    EXPECT_TRUE(clears(20, 0.9f, 0.1f));
    EXPECT_FALSE(clears(20, 0, 0));
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
