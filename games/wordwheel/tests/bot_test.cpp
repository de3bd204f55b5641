// The bot, switched on, plays a whole game through the same input messages as a player.

#include <gtest/gtest.h>

#include "games/wordwheel/tests/wordwheel_fixture.h"
#include "games/wordwheel/world/seed_categorizer.h"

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
    Stamped<KeySelectedCorrectnessEvent> calls;
    calls.Listen(*runtime);
    PlayToEnd(300000);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    const AIGameData& data = model->GetStateMachine().GetAIGameData();
    // One spin a distinct consonant and one a turn it can afford to lose.
    EXPECT_EQ(data.PrecomputedSpinEvents.size(), 6u + 6u);
    EXPECT_EQ(data.OrderedConsonantOcurrences.front(), (std::pair<char, int>{'T', 3}));
    // The spin ranked first has the highest value; each call spends its spin's rank on the consonant of that rank,
    // and spins ranked past the puzzle's six consonants call one it lacks.
    int best = 0;
    for (const auto& [spin, value] : data.UnorderedScoreValues) {
        best = std::max(best, value);
    }
    for (size_t k = 0; k < data.OrderedScoreIndices.size(); ++k) {
        if (data.OrderedScoreIndices[k] == 0) {
            EXPECT_EQ(data.UnorderedScoreValues[k].second, best);
        }
    }
    ASSERT_GE(calls.seen.size(), size_t(data.CurrentLetterSelection));
    ASSERT_GE(data.CurrentLetterSelection, 6);
    for (int i = 0; i < data.CurrentLetterSelection; ++i) {
        const KeySelectedCorrectnessEvent& call = calls.seen[size_t(i)].second;
        int rank = data.OrderedScoreIndices[size_t(i)];
        if (rank < 6) {
            EXPECT_EQ(call.LetterSelected, std::string(1, data.OrderedConsonantOcurrences[size_t(rank)].first));
            EXPECT_TRUE(call.IsCorrect);
        } else {
            EXPECT_EQ(main.find(call.LetterSelected), std::string::npos) << call.LetterSelected;
            EXPECT_FALSE(call.IsCorrect);
        }
    }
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

// The categorizer plays each game of a seed to its end in a launch of its own: the score it logs is the total that
// a bot game launched on that seed makes, the same on every run, and nothing reaches the host.
class WordWheelSeedCategorizer : public WordWheelBot {
protected:
    void ExpectTheBotsScore(int seed) {
        auto* categorizer = scene->CreateObject("Categorizer")->AddComponent<SeedCategorizerComponent>();
        categorizer->_randomGamesCount = 2;
        categorizer->_seed = seed;
        categorizer->TestGame();
        EXPECT_TRUE(sdk->submissions.empty());
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            if (line.text.starts_with("START SEED") || line.text.starts_with("Seed : ")) {
                lines.push_back(line.text);
            }
        }

        aiMode = AIMode::MaxScore;
        tivra::Value record = tivra::Value::MakeObject();
        record["Seed"] = std::to_string(seed);
        StartGame(0, record);
        PlayToEnd(600000);
        ASSERT_EQ(sdk->submissions.size(), 1u);
        int total = model->GetScoreModel().TotalScore();
        EXPECT_TRUE(model->GetScoreReport().MainPuzzleSolved());
        EXPECT_EQ(sdk->submissions[0].score, total);

        std::string start = "START SEED ANALIZER Seed :" + std::to_string(seed);
        std::string done = "Seed : " + std::to_string(seed) + ", score:  " + std::to_string(total);
        EXPECT_EQ(lines, (std::vector<std::string>{start, done, start, done}));
        EXPECT_TRUE(words->errors.empty());
    }
};

TEST_F(WordWheelSeedCategorizer, ASeedScoresWhatTheBotMakesOnIt) {
    ExpectTheBotsScore(12345);
}

TEST_F(WordWheelSeedCategorizer, AnotherSeedScoresItsOwnGame) {
    ExpectTheBotsScore(777);
}

}  // namespace
}  // namespace RotawordTivra3Prime::Model::testing
