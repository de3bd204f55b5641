// Three toss-up rounds: the first solved while its letters appear, the second answered wrong, the third left to
// reveal itself.

#include <gtest/gtest.h>

#include "games/wordwheel/tests/wordwheel_fixture.h"

namespace RotawordTivra3Prime::Model::testing {
namespace {

class WordWheelTossUp : public WordWheelFixture {};

TEST_F(WordWheelTossUp, ThreeRoundsScoreTheSpeedLeftOfTheOneSolved) {
    const std::string first = "A TREASURE MAP";
    tivra::Value record = tivra::Value::MakeObject();
    record["TUR"] = "3";
    record["R1"] = Phrases::BuildDataBlock(first, "THING");
    record["R2"] = Phrases::BuildDataBlock("ORANGE JUICE", "FOOD & DRINK");
    record["R3"] = Phrases::BuildDataBlock("A TEAPOT", "THING");
    StartGame(2, record);

    // Round 1: the speed bonus starts with the first reveal and falls 25 every 250 ms; the solve goes in 5.1 s
    // later. The bag's look-up at the second reveal holds the bonus to the end of that frame (under 100 ms), so
    // 20 ticks have passed.
    int start = Await(turns, 0);
    ASSERT_GT(start, 3400);
    EXPECT_EQ(turns.seen[0].second.Options, std::vector<TurnOption>{TurnOption::SolvePuzzle});
    At(start + 2000, std::make_shared<SolveInputMessage>());
    ASSERT_EQ(Current(), &model->GetSolveState());
    std::string shown;
    int k = 1;
    const auto& revealed = model->GetTossUpRevealState().GetIndicesRevealed();
    for (size_t i = 0; i < first.size(); ++i) {
        bool isShown = std::find(revealed.begin(), revealed.end(), int(i)) != revealed.end();
        if (first[i] >= 'A' && first[i] <= 'Z' && !isShown) {
            At(start + 2000 + 100 * k++, Letter(first[i], int(i)));
        }
    }
    At(start + 5100, std::make_shared<SubmitInputMessage>());
    int roundOne = 10000 - 25 * 20;

    // Round 2: a wrong answer costs the round's one attempt.
    size_t seen = turns.seen.size();
    int second = Await(turns, seen);
    ASSERT_GT(second, start + 11500);
    EXPECT_EQ(model->CurrentTossUpRound(), 2);
    At(second + 1000, std::make_shared<SolveInputMessage>());
    At(second + 1100, Letter('Z', 0));
    At(second + 1200, std::make_shared<SubmitInputMessage>());

    // Round 3 reveals itself to the end.
    PlayToEnd(400000);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_EQ(model->CurrentTossUpRound(), 3);
    EXPECT_EQ(sdk->submissions[0].score, roundOne);
    EXPECT_EQ(SubScore("ROUND 1"), roundOne);
    EXPECT_EQ(SubScore("ROUND 2"), 0);
    EXPECT_EQ(SubScore("ROUND 3"), 0);
    EXPECT_TRUE(words->errors.empty());
}

TEST_F(WordWheelTossUp, TheRoundCountIsClampedAndDefaultsToThree) {
    const std::pair<const char*, int> cases[] = {{"5", 3}, {"0", 1}, {"1", 1}, {"2", 2}, {"-4", 1}, {"x", 3}, {"", 3}};
    for (auto [text, rounds] : cases) {
        TearDown();
        SetUp();
        tivra::Value record = tivra::Value::MakeObject();
        if (*text) {
            record["TUR"] = text;
        }
        StartGame(2, record);
        EXPECT_EQ(model->GetSettings().TossUpTotalRounds(), rounds) << text;
    }
}

}  // namespace
}  // namespace RotawordTivra3Prime::Model::testing
