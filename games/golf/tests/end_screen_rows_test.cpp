// The end screen's card for each mode: one hole item by item, a course hole by hole, speed golf against par times,
// putting by putts, the modes that show no card, and the golfer's reaction to the result.
#include <gtest/gtest.h>

#include <cmath>

#include <limits>
#include <stdexcept>

#include "games/golf/flow/golf_scoring.h"
#include "games/golf/ui/end_screen_rows.h"
#include "games/golf/ui/score_text.h"
#include "games/golf/ui/shot_report_summary.h"

namespace Tivra3PrimeGolf {
namespace {

// Builds a finished hole with as many default shots as strokes; the shots' number is what counts
// as strokes taken. The total is the caller's to give: strokesTakenPoints is worked out here but
// not added to it, so a test that checks sums must set totalPoints itself.
PlayerHoleData Hole(int index, int par, int strokes, int total = 0) {
    PlayerHoleData hole;
    hole.holeIndex = index;
    hole.par = par;
    hole.shots.resize(size_t(strokes));
    hole.complete = true;
    hole.totalPoints = total;
    hole.strokesTakenPoints = GolfScoring::StrokesVersusParPoints(strokes, par);
    return hole;
}

// The total is the sum of the holes' totalPoints, so a hole left at its default of 0 adds nothing
// whatever its items hold. The loop reads score.holes because the parameter has been moved from by
// then.
GameScore Score(EGameMode mode, std::vector<PlayerHoleData> holes) {
    GameScore score;
    score.mode = mode;
    score.holes = std::move(holes);
    for (const PlayerHoleData& hole : score.holes) {
        score.totalScore += hole.totalPoints;
    }
    return score;
}

// Adds up the rows as the card would show them, to be held against the score's own total: a row
// dropped or counted twice shows up as a difference.
int Sum(const EndScreenLayout& layout) {
    int sum = 0;
    for (const EndScreenRow& row : layout.rows) {
        sum += row.points;
    }
    return sum;
}

// The facts leave the number of holes unset, which gives the single-hole card. Each case changes
// one hole and reads the rows by position: the strokes first, then the drive, the green, and the
// drive's bonus last, though the bonus is filled in before the green here.
TEST(GolfEndScreenRows, OneHoleShowsItsItemsThatScoredAndTheyAddUpToTheHole) {
    PlayerHoleData hole = Hole(0, 4, 4);
    hole.drivePoints = hole.driveDistYards = 251;
    hole.driveBonusPoints = 200;
    hole.driveBonusSurface = ESurfaceType::Fairway;
    hole.onGreenPoints = 147;
    hole.onGreenFeetToPin = 63.2f;
    // The total is put together from the same four parts the rows should show, 598 points on top
    // of those for the strokes, so the sum check below covers every row.
    hole.totalPoints = hole.strokesTakenPoints + 251 + 200 + 147;
    EndScreenFacts facts;
    facts.surfaceName = [](ESurfaceType) { return std::string("Fairway"); };
    const EndScreenLayout par = EndScreenRows::Prepare(Score(EGameMode::Standard, {hole}), facts);
    EXPECT_EQ(par.mode, EEndScreenMode::Standard_SingleHole);
    EXPECT_FALSE(par.bypass);
    ASSERT_EQ(par.rows.size(), 4u);
    // The result's name in the success ramp's colour for par (its second step).
    EXPECT_EQ(par.rows[0].caption, "<color=#FFFFFF>Par</color>");
    EXPECT_EQ(par.rows[0].detail, "<size=120%><b><color=#6cd8ff>4</color> / 4</b></size> Strokes")
        << "no over or under part at par";
    EXPECT_EQ(par.rows[1].caption, "Drive");
    EXPECT_EQ(par.rows[1].detail, "251 yds");
    EXPECT_EQ(par.rows[2].detail, "63 ft to pin");
    EXPECT_EQ(par.rows[3].caption, "Drive Onto Fairway");
    EXPECT_EQ(Sum(par), hole.totalPoints);
    EXPECT_EQ(par.reaction, EEndReaction::Par);

    // A bogey with nothing else: the strokes row alone, in the over colour.
    PlayerHoleData bogey = Hole(0, 4, 5);
    // With no drive, green or bonus points the total is the strokes' points alone, and the items
    // that scored nothing must leave no row behind.
    bogey.totalPoints = bogey.strokesTakenPoints;
    const EndScreenLayout over = EndScreenRows::Prepare(Score(EGameMode::Standard, {bogey}), facts);
    ASSERT_EQ(over.rows.size(), 1u);
    EXPECT_EQ(over.rows[0].detail,
              "<size=120%><b><color=#ff6514>5</color> / 4</b></size> Strokes, <color=#ff6514>1 over Par</color>");
    EXPECT_EQ(over.rows[0].caption, "<color=#FF7A59>Bogey</color>") << "held at the ramp's foot";
    // Holed from off the green: the chip-in row with its run, in place of the green's.
    PlayerHoleData chip = Hole(0, 4, 3);
    // The green's points stay at 0, so the second row can only be the chip-in's. Its run of 14.2
    // ft is 4.73 yards, written as 4: the fraction is dropped, not rounded.
    chip.chipInBonusPoints = 300;
    chip.chipInRunDistance = 14.2;
    chip.totalPoints = chip.strokesTakenPoints + 300;
    const EndScreenLayout chipIn = EndScreenRows::Prepare(Score(EGameMode::Standard, {chip}), facts);
    ASSERT_EQ(chipIn.rows.size(), 2u);
    EXPECT_EQ(chipIn.rows[1].caption, "Chip In");
    EXPECT_EQ(chipIn.rows[1].detail, "4 yds Run") << "14.2 ft, loosely in the biggest unit";
    EXPECT_EQ(Sum(chipIn), chip.totalPoints);
    PlayerHoleData ace = Hole(0, 3, 1);
    // The first 15 characters are exactly the opening colour tag, so this checks the colour and
    // leaves the result's name open.
    EXPECT_EQ(EndScreenRows::Prepare(Score(EGameMode::Standard, {ace}), facts).rows[0].caption.substr(0, 15),
              "<color=#FF6BD6>")
        << "an ace takes the ramp's top";
    EXPECT_EQ(over.reaction, EEndReaction::OverPar);

    // Two strokes on a par 4 would be an eagle with points of its own. The abort outranks it: the
    // row says Quit, carries 0 points, and the golfer reacts as to a failure.
    GameScore quit = Score(EGameMode::Standard, {Hole(0, 4, 2)});
    quit.endgameType = EEndgameType::Abort;
    const EndScreenLayout early = EndScreenRows::Prepare(quit, facts);
    EXPECT_EQ(early.rows[0].caption, "<color=#ff6514>Quit</color>");
    EXPECT_EQ(early.rows[0].points, 0);
    EXPECT_EQ(early.reaction, EEndReaction::Fail);

    // An end type the card has no words for fails loudly, in every card that names one.
    GameScore odd = Score(EGameMode::Standard, {Hole(0, 4, 4)});
    // Here the unknown end type sits on the whole score, which is where the single-hole card looks
    // for it; the loop below puts one on a hole instead.
    odd.endgameType = EEndgameType(7);
    EXPECT_THROW(EndScreenRows::Prepare(odd, facts), std::out_of_range);
    EndScreenFacts course;
    course.numberOfHoles = 2;
    for (EGameMode mode : {EGameMode::Standard, EGameMode::SpeedGolf}) {
        GameScore holes = Score(mode, {Hole(0, 4, 4), Hole(1, 4, 4)});
        // Only the second hole is given the unknown type, so the throw shows that the card reads
        // the end type hole by hole and not just from the first hole or the score.
        holes.holes[1].endgameType = EEndgameType(9);
        EXPECT_THROW(EndScreenRows::Prepare(holes, course), std::out_of_range) << int(mode);
    }
}

TEST(GolfEndScreenRows, ACourseShowsAHoleARowAndReactsToItsTotalAgainstPar) {
    EndScreenFacts facts;
    facts.numberOfHoles = 3;
    facts.holeName = [](const PlayerHoleData& h) { return "Green " + std::to_string(h.holeIndex); };
    // Strokes are 4 + 4 + 5 = 13 against a par of 4 + 3 + 5 = 12, hence the one over that the
    // reaction is checked for.
    const GameScore course =
        Score(EGameMode::Standard, {Hole(0, 4, 4, 10300), Hole(1, 3, 4, 8100), Hole(2, 5, 5, 10500)});
    const EndScreenLayout layout = EndScreenRows::Prepare(course, facts);
    EXPECT_EQ(layout.mode, EEndScreenMode::Standard_MultiHole);
    ASSERT_EQ(layout.rows.size(), 3u);
    EXPECT_EQ(layout.rows[1].caption, "Green 1");
    EXPECT_EQ(layout.rows[1].points, 8100);
    EXPECT_EQ(Sum(layout), course.totalScore);
    EXPECT_EQ(layout.reaction, EEndReaction::OverPar) << "one over in all";

    GameScore withQuit = course;
    withQuit.holes[2].endgameType = EEndgameType::Walkoff;
    // Two shots on the par 4 bring the course to 11 strokes against 12, which would be under par.
    // One hole ended early is still enough to make the reaction Fail.
    withQuit.holes[0].shots.resize(2);  // even an eagle elsewhere
    EXPECT_EQ(EndScreenRows::Prepare(withQuit, facts).reaction, EEndReaction::Fail);
    // A hole ended early in the ramp's first colour; a finished one names its result in its own.
    // Each on two lines where the name has two words.
    EXPECT_EQ(EndScreenRows::Prepare(withQuit, facts).rows[2].detail, "<color=#FF7A59>Max<br>Strokes</color>");
    // A finished hole's result is in italics; the one ended early above is not.
    EXPECT_EQ(layout.rows[0].detail, "<i><color=#FFFFFF>Par</color></i>");
    GameScore doubled = course;
    // Only the shots are resized, while strokesTakenPoints still holds the value for four strokes.
    // The name must therefore come from the number of shots against par.
    doubled.holes[1].shots.resize(5);  // two over its par of 3
    EXPECT_EQ(EndScreenRows::Prepare(doubled, facts).rows[1].detail, "<i><color=#FF7A59>Double<br>Bogey</color></i>");
}

TEST(GolfEndScreenRows, SpeedGolfWritesEachHolesTimeAgainstItsParTime) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The text is a sign, minutes, two-digit seconds and hundredths. Zero takes the plus, 75.5 s
    // becomes 1:15.50, and a huge error is held at 99:59.99 so the text cannot outgrow its place.
    for (const Case& c :
         {Case{-5.25f, "-0:05.25s"}, Case{0, "+0:00.00s"}, Case{75.5f, "+1:15.50s"}, Case{1e9f, "+99:59.99s"}}) {
        EXPECT_EQ(EndScreenRows::TimeErrorText(c.seconds), c.text) << c.seconds;
    }
    PlayerHoleData fast = Hole(0, 3, 3, 11000);
    // A negative error means quicker than the par time. The three strokes equal the par of 3, so
    // the UnderPar reaction below cannot come from the strokes.
    fast.parTimeError = -5.25f;
    fast.timeTaken = 40;
    const EndScreenLayout layout = EndScreenRows::Prepare(Score(EGameMode::SpeedGolf, {fast}), {});
    EXPECT_EQ(layout.mode, EEndScreenMode::SpeedGolf);
    ASSERT_EQ(layout.rows.size(), 1u);
    EXPECT_EQ(layout.rows[0].detail, "<i>-0:05.25s</i> against par time");
    EXPECT_EQ(layout.reaction, EEndReaction::UnderPar);
}

TEST(GolfEndScreenRows, PuttingShowsAPuttARowAndTheQuickModesShowNoCard) {
    // Each shot stands for one putt of the sequence, matched by index: shot 0 with the 6 ft putt,
    // shot 1 with the 14 ft one. The unfinished putt keeps its row though it scored nothing,
    // unlike the items of a single hole.
    PlayerHoleData green = Hole(0, 2, 2);
    green.shots[0].complete = true;
    green.shots[0].puttingGreenHoled = true;
    green.shots[0].puttingGreenPoints = 1500;
    green.shots[1].complete = false;
    green.totalPoints = 1500;
    EndScreenFacts facts;
    facts.puttSequence = {{.distanceFt = 6}, {.distanceFt = 14}};
    const EndScreenLayout layout = EndScreenRows::Prepare(Score(EGameMode::PuttingGreen, {green}), facts);
    ASSERT_EQ(layout.rows.size(), 2u);
    // Each putt's length in its difficulty's colour; holed in the success ramp's top, unfinished in its foot.
    EXPECT_EQ(layout.rows[0].caption, "Putt 1  <size=80%><color=#7BE07A>6.0 ft</color>");
    EXPECT_EQ(layout.rows[0].detail, "<b><color=#FF6BD6>HOLED</color></b>");
    EXPECT_EQ(layout.rows[1].detail, "<color=#FF7A59>INCOMPLETE</color>");
    // The reaction goes by the average over the putts: 1500 points over two putts.
    EXPECT_EQ(layout.reaction, EEndReaction::Fail) << "750 a putt";
    for (EGameMode mode : {EGameMode::DailyPutt, EGameMode::TurboDrive, EGameMode::TurboPutt}) {
        EXPECT_TRUE(EndScreenRows::Prepare(Score(mode, {green}), facts).bypass) << int(mode);
    }
    const EndScreenLayout hybrid = EndScreenRows::Prepare(Score(EGameMode::Hybrid, {Hole(0, 4, 4, 10000)}), facts);
    EXPECT_TRUE(hybrid.rows.empty()) << "the hybrid card has the total alone";
    EXPECT_FALSE(hybrid.bypass);
    // There are no holes, so the reaction can rest on the total alone; it is still worked out
    // although this mode shows no card. The pair 10000 and 9995 pins the edge of UnderPar closely,
    // the other totals just fall inside their bands.
    GameScore turbo = Score(EGameMode::TurboDrive, {});
    for (const auto& [total, reaction] : std::vector<std::pair<int, EEndReaction>>{{10000, EEndReaction::UnderPar},
                                                                                   {9995, EEndReaction::Par},
                                                                                   {8000, EEndReaction::OverPar},
                                                                                   {5000, EEndReaction::Fail}}) {
        turbo.totalScore = total;
        EXPECT_EQ(EndScreenRows::Prepare(turbo, facts).reaction, reaction) << total;
    }
}

TEST(GolfShotReport, WritesAPuttsLengthInFeetAndInchesWithoutTheCup) {
    struct Case {
        float metres;
        const char* text;
    };
    // 3.0 m is about 118.1 in, yet 9 ft 6 in is 114: the missing four inches or so are the cup's,
    // after rounding to whole inches. Feet and inches are padded to two characters, so the text
    // keeps its width. Not-a-number gives the same one inch as zero.
    for (const Case& c :
         {Case{3.0f, " 9<size=80%>ft</size>  6<size=80%>in</size>"},
          Case{0, " 0<size=80%>ft</size>  1<size=80%>in</size>"},  // at least an inch
          Case{0.12f, " 0<size=80%>ft</size>  1<size=80%>in</size>"},
          Case{10.0f, "32<size=80%>ft</size>  6<size=80%>in</size>"},
          Case{std::numeric_limits<float>::quiet_NaN(), " 0<size=80%>ft</size>  1<size=80%>in</size>"}}) {
        EXPECT_EQ(ShotReportSummary::PuttLength(c.metres), c.text) << c.metres;
    }
}

TEST(GolfScoreText, MonospacesEachGroupOfTheScoreAndWritesTheTimeLeft) {
    // The commas stay outside the tags and so keep their natural width. The first group is not
    // padded, later ones keep their three digits, and a minus sign also stands outside.
    EXPECT_EQ(ScoreText::Points(12345), "<mspace=40>12</mspace>,<mspace=40>345</mspace>");
    EXPECT_EQ(ScoreText::Points(0), "<mspace=40>0</mspace>");
    // The count-up ticks faster for a bigger gain, each gap jittered by up to 0.01 s either way.
    EXPECT_FLOAT_EQ(ScoreText::CountupInterval(0), 0.12f);
    EXPECT_FLOAT_EQ(ScoreText::CountupInterval(2500), 0.085f);
    EXPECT_FLOAT_EQ(ScoreText::CountupInterval(90000), 0.05f);
    // A gain of 0 gives the 0.12 s gap, and the draw shifts it across the 0.02 s spread: 0 gives
    // 10 + 0.12 - 0.01, 1 gives 10 + 0.12 + 0.01. A draw that is not a number counts as the
    // middle, without jitter.
    EXPECT_NEAR(ScoreText::NextCountupTick(10, 0, 0.02f, 0), 10.11, 1e-6);
    EXPECT_NEAR(ScoreText::NextCountupTick(10, 0, 0.02f, 1), 10.13, 1e-6);
    EXPECT_NEAR(ScoreText::NextCountupTick(10, 0, 0.02f, std::nanf("")), 10.12, 1e-6);
    EXPECT_EQ(ScoreText::Points(1000000), "<mspace=40>1</mspace>,<mspace=40>000</mspace>,<mspace=40>000</mspace>");
    EXPECT_EQ(ScoreText::Points(-340), "-<mspace=40>340</mspace>");
    // Seconds are rounded up, so 61.2 s reads 1:02 and zero is not shown while time remains.
    // Negative and infinite times both read 0:00.
    EXPECT_EQ(ScoreText::TimeLeft(61.2), "<mspace=40>1</mspace>:<mspace=40>02</mspace>");
    EXPECT_EQ(ScoreText::TimeLeft(-3), "<mspace=40>0</mspace>:<mspace=40>00</mspace>");
    EXPECT_EQ(ScoreText::TimeLeft(std::numeric_limits<double>::infinity()),
              "<mspace=40>0</mspace>:<mspace=40>00</mspace>");
    // 1,000 to 3,500 over the count: halfway shows 2,250; past the end the target.
    EXPECT_EQ(ScoreText::CountUp(1000, 3500, 0.5f), 2250);
    EXPECT_EQ(ScoreText::CountUp(1000, 3500, 1.7f), 3500);
    // Progress that is not a number gives the target, so a broken count still ends on the right
    // score.
    EXPECT_EQ(ScoreText::CountUp(1000, 3500, std::numeric_limits<float>::quiet_NaN()), 3500);
}

}  // namespace
}  // namespace Tivra3PrimeGolf
