// The game's analytics record: the choices made during the game and the result at its end.
#include <gtest/gtest.h>

#include "games/bingo/world/game_analytics.h"

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoAnalytics, ChoicesCountOnlyWhenThePlayerMakesThemAndTheResultFollowsTheReport) {
    GameAnalytics analytics;
    // Read through a constant view, so that a look at a missing key adds nothing to the record.
    const tivra::Value& data = analytics.data;
    // The settings the game starts with are recorded but not counted; a counter that never grew is absent.
    analytics.RecordMenuLanguageChange("English", true);
    analytics.RecordCardsLanguageChange("English", true);
    analytics.RecordCardsLanguageVariationChange("Female", true);
    EXPECT_EQ(data["CardsLanguage"].StringOr(""), "English");
    EXPECT_EQ(data.Find("CardsLanguage_ChangedAmount"), nullptr);
    EXPECT_EQ(data.Find("MenuLanguage_ChangedAmount"), nullptr);
    // Two changes of the cards' language count two; the voice and the rules' pages count their own.
    analytics.RecordCardsLanguageChange("Spanish", false);
    analytics.RecordCardsLanguageChange("English", false);
    analytics.RecordCardsLanguageVariationChange("Male", false);
    analytics.RecordHowToPlayScreen();
    analytics.RecordInfoScreenOpen();
    analytics.RecordInfoScreenOpen();
    EXPECT_EQ(data["CardsLanguage"].StringOr(""), "English");
    EXPECT_EQ(data["CardsLanguage_ChangedAmount"].IntOr(0), 2);
    EXPECT_EQ(data["CardsVOStyle"].StringOr(""), "Male");
    EXPECT_EQ(data["CardsVOStyle_ChangedAmount"].IntOr(0), 1);
    EXPECT_EQ(data["HowToPlay_Opened"].IntOr(0), 1);
    EXPECT_EQ(data["InfoScreen_Opened"].IntOr(0), 2);
    EXPECT_EQ(data.Find("MenuLanguage_ChangedAmount"), nullptr);

    // A game that timed out below 0: no seconds left, and the total recorded as 0, as it is submitted.
    ScoreReport report;
    report.EndGameBy = "Timeout";
    report.DaubsCount = 3;
    report.BadDaubsPenaltyScore = -150;
    analytics.RecordGameResult(-30, report);
    EXPECT_EQ(data["EndGameCondition"].StringOr(""), "Timeout");
    EXPECT_EQ(data["TimeRemainingSeconds"].DoubleOr(-1), 0);
    EXPECT_EQ(data["Score_TotalScore"].IntOr(-1), 0);
    EXPECT_EQ(data["Count_Daub"].IntOr(0), 3);
    EXPECT_EQ(data["Score_DaubPenaltyScore"].IntOr(0), -150);
    // What was recorded during the game stays in the record.
    EXPECT_EQ(data["CardsLanguage_ChangedAmount"].IntOr(0), 2);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
