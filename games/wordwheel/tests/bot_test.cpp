// The bot, switched on, plays a whole game through the same input messages as a player.

#include <gtest/gtest.h>

#include "games/wordwheel/tests/wordwheel_fixture.h"

namespace RotawordTivra3Prime::Model::testing {
namespace {

class WordWheelBot : public WordWheelFixture {
protected:
    void StartWithBot(AIMode mode, int gm = 0) {
        tivra::Value record = tivra::Value::MakeObject();
        record["Seed"] = "12345";
        record["M"] = Phrases::BuildDataBlock(main, "PLACE");
        record["B"] = Phrases::BuildDataBlock("HARBOR", "PLACE");
        aiMode = mode;
        StartGame(gm, record);
    }
    void BeforeStart() override { model->ActivateAI(aiMode); }

    // Consonants B, S, Y, T, R, N: six distinct.
    const std::string main = "A BUSY TRAIN STATION";
    AIMode aiMode = AIMode::None;
};

TEST_F(WordWheelBot, TheShippedOptionsKeepItOff) {
    EXPECT_FALSE(RotawordDebugOptions::GetRotawordDebugOptions().ActivateAI);
    EXPECT_EQ(RotawordDebugOptions::GetRotawordDebugOptions().ModeAI, AIMode::None);
    EXPECT_FALSE(RotawordDebugOptions::GetRotawordDebugOptions().IsConsoleActive);
    StartGame(0, tivra::Value::MakeObject());
    EXPECT_EQ(model->GetStateMachine().GetAIGameData().Mode, AIMode::None);
    EXPECT_EQ(dynamic_cast<AIPlayerInputState*>(&model->GetPlayerInputState()), nullptr);
}

TEST_F(WordWheelBot, MaxScorePlansItsSpinsAndSolvesTheMainPuzzle) {
    StartWithBot(AIMode::MaxScore);
    PlayToEnd(300000);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    const AIGameData& data = model->GetStateMachine().GetAIGameData();
    // One spin a distinct consonant and one a turn it can afford to lose.
    EXPECT_EQ(data.PrecomputedSpinEvents.size(), 6u + 6u);
    EXPECT_EQ(data.OrderedConsonantOcurrences.front(), (std::pair<char, int>{'T', 3}));
    EXPECT_TRUE(model->GetScoreReport().MainPuzzleSolved());
    EXPECT_FALSE(model->GetScoreReport().BonusPuzzleSolved());
    ScoreModel& score = model->GetScoreModel();
    EXPECT_GT(score.Score(), 0);
    EXPECT_GT(score.SpeedScore(), 0);
    EXPECT_EQ(sdk->submissions[0].score, score.Score() + score.SpeedScore());
    EXPECT_TRUE(words->errors.empty());
}

TEST_F(WordWheelBot, AverageScoreCallsInFrequencyOrderAndSolvesByTheLastTurn) {
    StartWithBot(AIMode::AverageScore, 3);
    PlayToEnd(300000);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_TRUE(model->GetScoreReport().MainPuzzleSolved());
    // R S T N are found; L C D M G F miss and cost six of the seven turns, and the bot solves on the last.
    EXPECT_EQ(model->GetStateMachine().GetAIGameData().CurrentLetterSelection, 10);
    EXPECT_EQ(model->GetScoreModel().Turns(), 1);
    // The daily score counts solved puzzles.
    EXPECT_EQ(sdk->submissions[0].score, 1000);
}

}  // namespace
}  // namespace RotawordTivra3Prime::Model::testing
