// The results' words: distances in each format, the strokes-versus-par names, and the expanded results each mode
// submits with its score.

#include <gtest/gtest.h>

#include <stdexcept>

#include "games/golf/flow/golf_text.h"
#include "games/golf/tests/round_driver.h"

namespace Tivra3PrimeGolf::testing {
namespace {

// Checks the golf result wording at two levels. The first tests call GolfText and GolfScoring
// directly with tables of inputs. The later ones start a round, usually play it to its end, and
// compare the stats and sub-score lines that PopulateExpandedResults fills in. PlayedOut is the
// shared path from a Round to those two lists, while the turbo drive test formats a score built by
// hand.
TEST(GolfText, DistancesInEveryFormat) {
    struct Case {
        const GolfText::DistanceFormat& format;
        float feet;
        const char* text;
    };
    // Each format picks its own units and its own text for zero. For example 5.5 ft splits into 5
    // ft and 0.5 * 12 = 6 in, and 0.3 ft is 3.6 in, which reads as 4in. Zero reads "0ft 0in" in
    // the expanded results but is empty on the end screen.
    const Case cases[] = {
        {GolfText::ExpandedResults(), 5.5f, "5ft 6in"},
        {GolfText::ExpandedResults(), 10, "10ft 0in"},
        {GolfText::ExpandedResults(), 0.3f, "0ft 4in"},
        {GolfText::ExpandedResults(), 0, "0ft 0in"},
        {GolfText::EndScreenScoring(), 10, "10<size=80%>ft</size>"},
        {GolfText::EndScreenScoring(), 0, ""},
        {GolfText::EndScreenScoring(), 0.5f, "6<size=80%>in</size>"},
        {GolfText::SingleLoose(), 150, "50 yds"},
        {GolfText::SingleLoose(), 2, "24 in"},
        {GolfText::SingleCompact(), 9, "9ft"},
        {GolfText::ShotSheetDistRemaining(), 1, "12 Inches"},
        {GolfText::ShotSheetDistRemaining(), 3, "3 Feet"},
        {GolfText::ShotSheetDistRemaining(), 0.05f, "1 Inch"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GolfText::GenerateDistanceTextFeet(c.format, c.feet), c.text) << c.feet;
    }
}

TEST(GolfText, TheStrokesVersusParNamesAndTheirPoints) {
    std::string text;
    int points = 0;
    // The number after the score is the hole's par, and a hole in one is worth more on a longer
    // hole: 20000 at par 3 here, 30000 at par 4 below.
    GolfText::StrokesVersusParText_KeyStat(EStrokesVersusPar::HoleInOne, 3, text, points);
    EXPECT_EQ(text, "HOLE IN ONE!");
    EXPECT_EQ(points, 20000);
    GolfText::StrokesVersusParText_Subscore(EStrokesVersusPar::TripleBogeyPlus, 4, text, points);
    EXPECT_EQ(text, "Tpl Bogey +");
    GolfText::StrokesVersusParText(EStrokesVersusPar::DoubleBogey, 4, text, points, true);
    EXPECT_EQ(text, "Double<br>Bogey");
    GolfText::StrokesVersusParText(EStrokesVersusPar::HoleInOne, 4, text, points, false);
    EXPECT_EQ(text, "Hole in One!");
    EXPECT_EQ(points, 30000);
    GolfText::StrokesVersusParText(EStrokesVersusPar::Birdie, 4, text, points, true);
    EXPECT_EQ(text, "Birdie");
    EXPECT_EQ(points, 12000);
    // 9 is no named score, so the lookup must throw rather than hand back stale text and points.
    EXPECT_THROW(GolfText::StrokesVersusParText_KeyStat(EStrokesVersusPar(9), 4, text, points), std::out_of_range);
}

struct Results {
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats;
    std::vector<Tivra3PrimeCommon::SubScore> lines;
};

// A round played to its end (the clock set to `seconds` when given) and the results it submits.
Results PlayedOut(Round& round, double seconds = 0) {
    // The clock goes into the start record before Start; zero leaves the record's own value alone.
    if (seconds > 0) {
        round.startRecord["T"] = tivra::Value(seconds);
    }
    GameController& c = round.Start();
    PlayToEnd(c);
    Results results;
    if (c.Result()) {
        c.PopulateExpandedResults(c.Result()->score, results.stats, results.lines);
    } else {
        // ASSERT_ macros need a void function, so the failure is recorded here and empty lists go
        // back; the callers' size assertions then stop them before they index.
        ADD_FAILURE() << "the round did not end";
    }
    return results;
}

TEST(GolfText, TheEarlyOnBonusByGenerationAndItsTwoWordings) {
    struct Case {
        int gen, parDelta, bonus;
        const char* shown;
        const char* results;
    };
    // The wording depends on the generation as well as the bonus: 400 points read "Early On" in
    // generation 0 but "Green In Regulation" in generation 1, shortened to "Green In Reg" in the
    // expanded results.
    const Case cases[] = {
        {0, -3, 400, "Early On", "Early On"},
        {0, -2, 0, "", ""},
        {1, -4, 800, "Early On", "Early On"},
        {1, -2, 400, "Green In Regulation", "Green In Reg"},
        {1, -1, 0, "", ""},
    };
    for (const Case& k : cases) {
        const int bonus = GolfScoring::CalculateEarlyOnBonusPoints(k.gen, k.parDelta);
        EXPECT_EQ(bonus, k.bonus) << k.gen << " " << k.parDelta;
        EXPECT_EQ(GolfScoring::DetermineEarlyOnString(k.gen, bonus), k.shown) << k.gen << " " << k.parDelta;
        EXPECT_EQ(GolfScoring::DetermineEarlyOnString_ExpandedResults(k.gen, bonus), k.results)
            << k.gen << " " << k.parDelta;
    }
}

TEST(GolfExpandedResults, AHolePlayedOutNamesItsScoreAndItsPoints) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    GameController& c = round.Start();
    PlayToEnd(c);
    ASSERT_TRUE(c.Result());
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats;
    std::vector<Tivra3PrimeCommon::SubScore> lines;
    c.PopulateExpandedResults(c.Result()->score, stats, lines);
    const PlayerHoleData& hole = c.Holes().front();
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].name, "HOLE SCORE:\n PAR " + std::to_string(hole.par));
    std::string expected;
    int points = 0;
    // The expected text and points are worked out from the strokes really taken, so the test does
    // not depend on how well this seed's hole is played.
    GolfText::StrokesVersusParText_KeyStat(GolfScoring::CalcStrokesVersusPar(hole.StrokesTaken(), hole.par), hole.par,
                                           expected, points);
    EXPECT_EQ(stats[0].value, expected);
    EXPECT_EQ(stats[1].name, "PUTTS");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].name, "STROKES");
    EXPECT_EQ(lines[0].value, points);
    EXPECT_EQ(lines[1].name, "DRIVE");
    EXPECT_EQ(lines[1].value, hole.drivePoints);
    EXPECT_EQ(lines[3].name, "ON GREEN");
    int sum = 0;
    for (const auto& line : lines) {
        sum += line.value;
    }
    EXPECT_EQ(sum, hole.totalPoints) << "the lines add up to the hole's points";
}

TEST(GolfExpandedResults, ACourseTimedOutReadsIncompleteAndItsUnplayedHolesScoreNothing) {
    Round round("STANDARD", "Meadowbrook", 3, "3,100", 8);
    const auto [stats, lines] = PlayedOut(round, 20);
    ASSERT_EQ(stats.size(), 2u);
    // rfind with position 0 is a starts-with test, leaving the course's par open.
    EXPECT_EQ(stats[0].name.rfind("COURSE SCORE:\n PAR ", 0), 0u);
    EXPECT_EQ(stats[0].value, "INCOMPLETE");
    EXPECT_EQ(stats[1].name, "PENALTIES");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back().description, "Incomplete");
    EXPECT_EQ(lines.back().value, 0);
}

TEST(GolfExpandedResults, PuttsAreListedByDistanceWithThoseNeverStruckIncomplete) {
    Round round("PUTTING", "Meadowbrook", 1, "3,100", 8);
    const auto [stats, lines] = PlayedOut(round, 12);
    const GameController& c = *round.controller;
    // Unstruck putts get a line too, in the sequence's order, which lets one index pair a line
    // with its putt.
    ASSERT_EQ(lines.size(), c.PuttSequence().size());
    for (size_t j = 0; j < lines.size(); ++j) {
        // nearbyint sends halves to the even number in the default rounding mode, so 12.5 would
        // read "12 ft PUTT".
        EXPECT_EQ(lines[j].name, std::to_string(int(std::nearbyint(c.PuttSequence()[j].distanceFt))) + " ft PUTT");
    }
    EXPECT_EQ(lines.back().description, "Incomplete") << "the clock ran out before the last putt";
    EXPECT_EQ(lines.back().value, 0);
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].name, "PUTTS MADE");
    EXPECT_EQ(stats[1].name, "LONGEST PUTT");
}

TEST(GolfExpandedResults, ATurboDriveNamesItsDistanceToThePin) {
    // The launch comes first: a record's values live in the launch's store, and one made before it reads nothing.
    Round round("TURBODRIVE", "Meadowbrook", 1, "3,100", 8);
    GameController& c = round.Start();
    GameScore score;
    score.mode = EGameMode::TurboDrive;
    PlayerHoleData hole;
    PlayerShotData shot;
    // The closeness is in metres: 27 in is about 0.6858 m, and taking off 0.0001 m leaves about
    // 26.996 in. Rounding up gives 2 ft 3 in, where cutting off the fraction would give 2 ft 2 in.
    shot.turboDriveCloseness = 27 / 39.37008f - 0.0001f;  // 27 inches, rounded up
    shot.turboDrivePoints = 9400;
    hole.shots.push_back(shot);
    score.holes.push_back(hole);
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats;
    std::vector<Tivra3PrimeCommon::SubScore> lines;
    c.PopulateExpandedResults(score, stats, lines);
    EXPECT_TRUE(stats.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name, "DISTANCE\nTO PIN");
    // Feet and inches are each padded to two characters, hence the leading and the double space.
    EXPECT_EQ(lines[0].description, " 2 ft  3 in");
    EXPECT_EQ(lines[0].value, 9400);
    score.holes[0].shots[0].turboDriveOOB = 2;
    // The lists still hold the first call's entries, so finding the new text at index 0 also shows
    // that a call replaces old lines instead of appending.
    c.PopulateExpandedResults(score, stats, lines);
    EXPECT_EQ(lines[0].description, "WATER HAZARD");
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
