// The scores screen after a game, through the host's side of the protocol: its lines count up one after another to
// the values sent with the score, check marks light for the filled categories, coins for the lines earned, and a
// best the count passes gets its crown; a touch skips to the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "games/common/appkit/audio_manager.h"
#include "games/common/testing/launch_helpers.h"
#include "games/slotsdice/tests/pieces.h"
#include "games/slotsdice/ui/scores_screen.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/world/analytics.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/testing/player.h"

TIVRA_DECLARE_GAME(slotsdice);

namespace Tivra3PrimeSlotsDice::testing {
namespace {

using tivra::Value;
using Tivra3PrimeCommon::Testing::Find;
using Tivra3PrimeCommon::Testing::Record;

constexpr const char* kGame = "slotsdicetivra3prime";

struct SuccessHaptics : Tivra3PrimeAPI::Tivra3PrimeHaptics {
    bool AreHapticsSupported() override { return true; }
    void Initialize() override {}
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) override {
        successes += type == Tivra3PrimeAPI::Tivra3VibrationType::Success;
    }
    int successes = 0;
};

struct Scores : ::testing::Test {
    void SetUp() override {
        Tivra3PrimeCommon::Testing::RegisterOnce(kGame, &RegisterGame_slotsdice);
        player.Boot();
    }
    void TearDown() override {
        if (SystemManager* root = Root(); root && root->m_vibrationManager) {
            root->m_vibrationManager->haptics = nullptr;
        }
    }
    SystemManager* Root() { return Find<SystemManager>(); }
    IngameScoresState* State() {
        SystemManager* root = Root();
        auto* controller = root ? dynamic_cast<IngameController*>(root->GetAppState()) : nullptr;
        return controller ? dynamic_cast<IngameScoresState*>(controller->IngameStateMachine().CurrentState()) : nullptr;
    }
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& Store() {
        return Tivra3PrimeAPI::Tivra3Prime::Instance()->GetSafeDataLocker();
    }
    // One hand ("HC" 1) locked into the sum on its first spin, with today's and the all-time best as given; returns
    // once the scores screen is up.
    void PlayOneHand(int daily, int allTime) {
        player.Launch(kGame, Record({}), Value());
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(30);
        // Seen the rules before: PLAY starts at once.
        Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage().SetInt("openedInstructions_Default", 1);
        ASSERT_TRUE(player.Tap("PLAY"));
        ASSERT_NE(player.Until("startGame", 5), nullptr);
        Value answer = Value::MakeObject();
        answer["startRecord"] = Record({{"Seed", 9}, {"HC", "1"}});
        answer["scores"] = Record({{"daily", daily}, {"allTime", allTime}});
        player.Send("startGameReady", player.Seal(tivra::ToJson(answer)));
        player.Step(30);
        ASSERT_TRUE(player.Tap("Start now"));
        for (int i = 0; i < 600 && !(Root()->rules && Root()->rules->subState == SubState::Lock); ++i) {
            player.Step(1);
        }
        haptics.successes = 0;
        Root()->m_vibrationManager->haptics = &haptics;
        ASSERT_TRUE(TapPiece(player, "SUM"));
        for (int i = 0; i < 1200 && !State(); ++i) {
            player.Step(1);
        }
        ASSERT_NE(State(), nullptr) << "the scores screen never came";
        // The vibrations of play and of its end are not the screen's.
        haptics.successes = 0;
    }
    std::string Shown(int line) { return Find<SlotsScreens>()->ScoresUI()->Values()[size_t(line)]->Text(); }
    int SubScore(const Value& record, const std::string& name) {
        for (const Value& s : record["expandedResults"]["subScores"].AsArray()) {
            if (s["name"].AsString() == name) {
                return int(s["value"].AsInt());
            }
        }
        return -1;
    }

    Tivra3PrimeAPI::Testing::Player player;
    SuccessHaptics haptics;
};

// A record's counts start from nothing and add up, a whole count by one and a measure by its amount; a set value
// replaces what was there.
TEST(Analytics, ARecordsCountsStartFromNothingAndAddUp) {
    AnalyticsData data;
    data.IncrementIntData("HowToPlay");
    data.IncrementIntData("HowToPlay");
    data.IncrementFloatData("Seconds", 1.5f);
    data.IncrementFloatData("Seconds", 0.25f);
    data.SetData("Score_FinalScore", 120);
    data.SetData("Score_FinalScore", 340);
    EXPECT_EQ(data.m_data["HowToPlay"].AsInt(), 2);
    EXPECT_DOUBLE_EQ(data.m_data["Seconds"].AsDouble(), 1.75);
    EXPECT_EQ(data.m_data["Score_FinalScore"].AsInt(), 340);
}

TEST_F(Scores, TheLinesCountUpInOrderToTheScoreSentLightingTheSumsCheckAndCrowningTheBestItPasses) {
    PlayOneHand(10, 1000000);
    const Value record = player.Score();
    const int score = int(record["score"].AsInt());
    ASSERT_GT(score, 10);
    const int lower = Root()->rules->CellValue(int(ScoreType::Sum));
    EXPECT_EQ(SubScore(record, "LOWER\nSHEET"), lower);
    EXPECT_EQ(SubScore(record, "UPPER\nSHEET"), 0);
    IngameScoresState& state = *State();
    YatzyIngameScoresUIContainer& ui = *Find<SlotsScreens>()->ScoresUI();
    // The frame each line first showed a value other than 0, and the sounds heard while counting.
    std::vector<int> started(7, -1);
    int lowerCheckAt = -1;
    bool ticked = false, majorTicked = false;
    auto* audio = Root()->m_audioManager.TryGet();
    ASSERT_NE(audio, nullptr);
    int frame = 0;
    for (; frame < 900 && state.m_currentScoreDisplay != CurrentScoreDisplay::Complete; ++frame) {
        player.Step(1);
        for (int line = 0; line < 7; ++line) {
            if (started[size_t(line)] < 0 && Shown(line) != "0") {
                started[size_t(line)] = frame;
            }
        }
        if (lowerCheckAt < 0 && ui.m_lowerSheetNoPairsToggles[0]->ActiveInHierarchy()) {
            lowerCheckAt = frame;
        }
        if (state.m_currentScoreDisplay == CurrentScoreDisplay::LowerSheet) {
            ticked = ticked || audio->IsSoundPlaying("Score_Ticker");
        }
        majorTicked = majorTicked || audio->IsSoundPlaying("Score_Major_Ticker");
    }
    ASSERT_EQ(state.m_currentScoreDisplay, CurrentScoreDisplay::Complete);
    // Eight pauses of half a second (the seven lines and the one before the end) and the two counts of a second.
    EXPECT_NEAR(frame / 60.0, 8 * 0.5 + 2, 0.3);
    EXPECT_EQ(Shown(1), tivra::Format("{0:N0}", lower));
    EXPECT_EQ(Shown(6), tivra::Format("{0:N0}", score)) << "the final line counts to the score sent";
    for (int line : {0, 2, 3, 4, 5}) {
        EXPECT_EQ(started[size_t(line)], -1) << "line " << line << " is worth 0";
    }
    EXPECT_GE(lowerCheckAt, 0);
    EXPECT_LT(lowerCheckAt, started[1]) << "the check mark lights in the line's pause, before its count";
    EXPECT_LT(started[1], started[6]);
    EXPECT_FALSE(ui.m_lowerSheetNoPairsToggles[1]->ActiveInHierarchy()) << "one category filled, one mark";
    EXPECT_FALSE(ui.m_upperSheetToggles[0]->ActiveInHierarchy());
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(majorTicked);
    // No line earned its coin: the sheets are not full and no bonus was paid.
    for (const auto& coin : ui.m_completionCoins) {
        EXPECT_FALSE(coin->ActiveInHierarchy());
    }
    // Today's best was passed: its label follows the count, turns yellow and wears the crown, once vibrated.
    EXPECT_EQ(ui.m_bestTodayValue->Text(), tivra::Format("{0:N0}", score));
    EXPECT_GT(ui.m_bestTodayValue->color.r - ui.m_bestTodayValue->color.b, 0.5f);
    EXPECT_TRUE(ui.m_DHSCrown->ActiveInHierarchy());
    EXPECT_EQ(ui.m_bestAllTimeValue->Text(), "1,000,000");
    EXPECT_FALSE(ui.m_ATHSCrown->ActiveInHierarchy());
    EXPECT_EQ(haptics.successes, 1);
    EXPECT_FALSE(player.Find("Game Complete").IsNull());
    ASSERT_FALSE(player.Find("CONTINUE")["control"].StringOr("").empty());
    // The exit, as its button calls it: the buttons go inert at once, then the host takes the screen back (and the
    // scene, with the card, goes).
    state.ExitButtonPressed();
    EXPECT_FALSE(ui.m_exitButton->interactable);
    EXPECT_FALSE(ui.m_playAgainButton->interactable);
    player.Step(5);
    EXPECT_FALSE(player.Called("returnToContainer").empty());
}

TEST_F(Scores, ATouchHeldFromTheEndOfPlaySkipsToEveryValueWithTheVibrationButNoCrown) {
    PlayOneHand(10, 20);
    const int score = int(player.Score()["score"].AsInt());
    IngameScoresState& state = *State();
    ASSERT_NE(state.m_currentScoreDisplay, CurrentScoreDisplay::Complete);
    player.Session().Touch("down", 20, 20);
    player.Step(2);
    EXPECT_EQ(state.m_currentScoreDisplay, CurrentScoreDisplay::Complete);
    EXPECT_FALSE(state.m_runScore);
    YatzyIngameScoresUIContainer& ui = *Find<SlotsScreens>()->ScoresUI();
    EXPECT_EQ(Shown(6), tivra::Format("{0:N0}", score));
    EXPECT_EQ(Shown(1), tivra::Format("{0:N0}", Root()->rules->CellValue(int(ScoreType::Sum))));
    EXPECT_TRUE(ui.m_lowerSheetNoPairsToggles[0]->ActiveInHierarchy());
    // Both bests were passed: each shows the score, with one vibration between them and no crown.
    EXPECT_EQ(ui.m_bestTodayValue->Text(), tivra::Format("{0:N0}", score));
    EXPECT_EQ(ui.m_bestAllTimeValue->Text(), tivra::Format("{0:N0}", score));
    EXPECT_FALSE(ui.m_DHSCrown->ActiveInHierarchy());
    EXPECT_FALSE(ui.m_ATHSCrown->ActiveInHierarchy());
    EXPECT_EQ(haptics.successes, 2);
    player.Session().Touch("up", 20, 20);
    player.Step(30);
    EXPECT_EQ(Shown(6), tivra::Format("{0:N0}", score)) << "a skip stays at the end";
}

TEST_F(Scores, ATutorialGamesCountLeavesTheHiddenBestsAloneWithNoVibrationOrCrown) {
    PlayOneHand(10, 20);
    // Played as a tutorial: the bests stand hidden, and the count passing them gives nothing.
    Root()->DataConfig->TUT.Set(2);
    IngameScoresState& state = *State();
    YatzyIngameScoresUIContainer& ui = *Find<SlotsScreens>()->ScoresUI();
    const std::string today = ui.m_bestTodayValue->Text();
    for (int i = 0; i < 900 && state.m_currentScoreDisplay != CurrentScoreDisplay::Complete; ++i) {
        player.Step(1);
    }
    ASSERT_EQ(state.m_currentScoreDisplay, CurrentScoreDisplay::Complete);
    EXPECT_EQ(haptics.successes, 0);
    EXPECT_FALSE(ui.m_DHSCrown->ActiveInHierarchy());
    EXPECT_FALSE(ui.m_ATHSCrown->ActiveInHierarchy());
    EXPECT_EQ(ui.m_bestTodayValue->Text(), today);
}

}  // namespace
}  // namespace Tivra3PrimeSlotsDice::testing
