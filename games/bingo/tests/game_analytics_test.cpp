// The game's analytics record: the choices made during the game and the result at its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/debug/tivra3prime_test.h"
#include "games/bingo/world/game_analytics.h"

namespace Tivra3PrimeLoteria {
namespace {

// The test SDK with an analytics queue that keeps what it is given.
struct AnalyticsSdk : TivProto::Tivra3PrimeTest {
    struct Queue : Tivra3PrimeAPI::Tivra3PrimeAnalytics {
        std::vector<std::pair<std::string, tivra::Value>> queued;
        void QueueEvent(const std::string& name, tivra::Value event) override { queued.emplace_back(name, event); }
        void QueueGenericEvent(const std::string&, tivra::Value) override {}
    } analytics;
    Tivra3PrimeAPI::Tivra3PrimeAnalytics& GetAnalytics() override { return analytics; }
};

TEST(BingoAnalytics, ChoicesCountOnlyWhenThePlayerMakesThemAndTheResultFollowsTheReport) {
    auto sdk = std::make_shared<AnalyticsSdk>();
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk);
    struct Uninstall {
        ~Uninstall() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
    } uninstall;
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
    report.DaubsCount.Set(3);
    report.BadDaubsPenaltyScore.Set(-150);
    analytics.RecordGameResult(-30, report);
    EXPECT_EQ(data["EndGameCondition"].StringOr(""), "Timeout");
    EXPECT_EQ(data["TimeRemainingSeconds"].DoubleOr(-1), 0);
    EXPECT_EQ(data["Score_TotalScore"].IntOr(-1), 0);
    EXPECT_EQ(data["Count_Daub"].IntOr(0), 3);
    EXPECT_EQ(data["Score_DaubPenaltyScore"].IntOr(0), -150);
    // What was recorded during the game stays in the record, which is queued once as the game's summary.
    EXPECT_EQ(data["CardsLanguage_ChangedAmount"].IntOr(0), 2);
    ASSERT_EQ(sdk->analytics.queued.size(), 1u);
    EXPECT_EQ(sdk->analytics.queued[0].first, "game_summary");
    EXPECT_EQ(sdk->analytics.queued[0].second["Score_TotalScore"].IntOr(-1), 0);
    EXPECT_EQ(sdk->analytics.queued[0].second["CardsVOStyle"].StringOr(""), "Male");
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
