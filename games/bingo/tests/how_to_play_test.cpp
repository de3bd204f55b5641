// The rules' pages kept for a layout, the page they open at, and the points pages' texts from the tuning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/bingo/ui/how_to_play.h"

namespace Tivra3PrimeLoteria {
namespace {

using enum EHoToPlayPageConstrain;

// The second argument is the number of boards. The fixed results for Mobile (hidden at both
// counts) and Desktop (shown at both) mean the platform condition takes the mobile side in this
// test, so the combined rows turn on the board count or on Desktop alone. With SingleBoard |
// Mobile, one board meets both conditions and hides the page; three boards fail the first, so it
// stays.
TEST(BingoHowToPlay, APageIsLeftOutOnlyWhereEveryConditionItNamesHolds) {
    struct Case {
        EHoToPlayPageConstrain hideFor;
        bool hiddenWithOne, hiddenWithThree;
    };
    const Case cases[] = {
        {None, false, false},
        {SingleBoard, true, false},
        {Mobile, true, true},
        {SingleBoard | Mobile, true, false},
        {MultiBoard, false, true},
        {Desktop, false, false},
        {SingleBoard | Desktop, false, false},
    };
    for (const Case& c : cases) {
        // The cases share the same two checks, so the flags' number in the trace tells which row
        // failed.
        SCOPED_TRACE(int(c.hideFor));
        EXPECT_EQ(HowToPlay::IsHidden({.HideFor = c.hideFor}, 1), c.hiddenWithOne);
        EXPECT_EQ(HowToPlay::IsHidden({.HideFor = c.hideFor}, 3), c.hiddenWithThree);
    }
}

TEST(BingoHowToPlay, APlayerWhoHasSeenOnlyTheOtherLayoutsPagesOpensAtTheLastPageMarkedForThisOne) {
    // Results are indexes from 0. Index 5 carries MultiBoard together with Mobile, and three
    // boards must still open at 3: the mark has to equal the layout, as a test of the single bit
    // would give 5. Index 1 is there to show that the last match wins over the first.
    const std::vector<HowToPlayPage> pages = {{},
                                              {.FocusFor = MultiBoard},
                                              {},
                                              {.FocusFor = MultiBoard},
                                              {.FocusFor = SingleBoard},
                                              {.FocusFor = MultiBoard | Mobile}};
    // Seen the one-board pages, now with three boards: the last page marked for several boards alone.
    EXPECT_EQ(HowToPlay::OpeningPage(pages, 3, true, false), 3);
    // Seen the pages of several boards, now with one: the one-board page.
    EXPECT_EQ(HowToPlay::OpeningPage(pages, 1, false, true), 4);
    // Both seen, or neither: the first page.
    EXPECT_EQ(HowToPlay::OpeningPage(pages, 3, true, true), 0);
    EXPECT_EQ(HowToPlay::OpeningPage(pages, 3, false, false), 0);
    // No page marked for the layout: the first.
    EXPECT_EQ(HowToPlay::OpeningPage({{}, {.FocusFor = SingleBoard}}, 2, true, false), 0);
}

TEST(BingoHowToPlay, ThePointsPagesWriteTheTuningsValuesAndItsStreakRanges) {
    GameTuning tuning;
    tuning.ScoreDaub = 100;
    tuning.ScoreBonusTimeDaub = 150;
    tuning.ScoreWrongDaub = -50;
    tuning.SkipScore = 50;
    tuning.SkipTimeBonusMultiplier = 100;
    tuning.SkipPenaltyScore = -25;
    tuning.ScoreBingo = 500;
    tuning.ScoreBlackout = 1000;
    tuning.ScoreBonusTimeBlackout = 100;
    // Each pair is the top of a streak range and its score; a range starts one above the top
    // before it. Tops 3, 6, 50 and 99 thus give 1 - 3, 4 - 6, 7 - 50 and 51 upwards.
    tuning.StreakScores = {{3, 250}, {6, 500}, {50, 750}, {99, 1000}};
    HTPScoreGetterSetter texts;
    // Only the range pattern gets a real text. Other keys come back in brackets, so the expected
    // strings show which key was asked for and depend on no translation.
    texts.Write(tuning, false, [](const std::string& key) {
        return key == "rules_point_range" ? std::string("{0} to {1}") : "[" + key + "]";
    });
    // The upper figure equals the plain daub plus its time bonus, 100 + 150 = 250; the skip's
    // range below fits the same way, 50 + 100 = 150.
    EXPECT_EQ(texts.MatchTextMin, "100 pts to 250 pts");
    EXPECT_EQ(texts.WrongMatch, "-50 pts");
    EXPECT_EQ(texts.CorrectSkipMin, "50 pts to 150 pts");
    EXPECT_EQ(texts.MissedMatch, "-25 pts");
    EXPECT_EQ(texts.Buena, "500 pts");
    EXPECT_EQ(texts.LoteriaScore, "1000 pts") << "plain decimal, no separators";
    EXPECT_EQ(texts.FirstCount, "1 - 3 Buenas");
    EXPECT_EQ(texts.SecondCount, "4 - 6 Buenas");
    EXPECT_EQ(texts.ThirdCount, "7 - 50 Buenas") << "a range of exactly fifty still shows its top";
    // This range's top is 99, above fifty, so it is written open-ended.
    EXPECT_EQ(texts.FourthCount, "51 + Buenas");
    EXPECT_EQ(texts.FifthCount, "") << "a range the tuning lacks";
    EXPECT_EQ(texts.FirstScore, "250 [rules_point_each]");
    EXPECT_EQ(texts.TimeBonus, "[rules_time_bonus] <color=#ffd85f><b>100 pts</b></color> [rules_time_bonus_2]");
    // The perfect bonuses are not set above, so they are read from the tuning and a change of its
    // defaults does not break the test.
    EXPECT_EQ(texts.PerfectOneBoard, std::to_string(tuning.GetPerfectScoreBonus(1)) + " pts");
    EXPECT_EQ(texts.PerfectThreeBoard, std::to_string(tuning.GetPerfectScoreBonus(3)) + " pts");
    // The partner brand's own sentence.
    texts.Write(tuning, true, [](const std::string& key) { return "[" + key + "]"; });
    // The bracketed key and its space are exactly 22 characters, so the rest of the sentence is
    // left unchecked here.
    EXPECT_EQ(texts.TimeBonus.substr(0, 22), "[rules_time_bonus_zw] ");
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
