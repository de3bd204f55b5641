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

// A buzz-in whose solve time runs out costs the round's one attempt: the message goes 2 s later, the rest of the
// board shows at once and the round scores nothing. The next round starts 11.5 s after that score; left alone it
// shows a cell every 3 s, each letter cell once, and ends unsolved a second after its last.
TEST_F(WordWheelTossUp, ASolveThatRunsOutEndsTheRoundAndARoundLeftAloneRevealsEveryCellOnce) {
    const std::string second = "A TEAPOT";
    tivra::Value record = tivra::Value::MakeObject();
    record["TUR"] = "2";
    record["LT"] = "3";
    record["R1"] = Phrases::BuildDataBlock("ORANGE JUICE", "FOOD & DRINK");
    record["R2"] = Phrases::BuildDataBlock(second, "THING");
    StartGame(2, record);
    Stamped<RevealBoardLetterEvent> reveals;
    Stamped<TossUpPuzzleCompleteEvent> completes;
    Stamped<VisibilityChangeMainRoundCompleteEvent> nextRounds;
    Stamped<MessageVisibilityEvent> messages;
    reveals.Listen(*runtime);
    completes.Listen(*runtime);
    nextRounds.Listen(*runtime);
    messages.Listen(*runtime);

    int open = Await(turns, 0);
    At(open + 500, std::make_shared<SolveInputMessage>());
    ASSERT_EQ(Current(), &model->GetSolveState());
    // Ticks at 1, 2 and 3 s report the 3 s limit down; it runs out a tick later.
    const int out = open + 500 + 4000;
    ASSERT_EQ(Await(completes, 0), out + 1701);
    ASSERT_FALSE(bonusMessages.seen.empty());
    EXPECT_EQ(bonusMessages.seen.back().first, out);
    EXPECT_EQ(bonusMessages.seen.back().second.MessageType, RotawordMessageType::TIMES_UP_MESSAGE);
    const TossUpPuzzleCompleteEvent& lost = completes.seen[0].second;
    EXPECT_FALSE(lost.IsPuzzleSolved);
    EXPECT_FALSE(lost.IsFinalRound);
    EXPECT_EQ(lost.TotalScore, 0);
    size_t immediate = 0;
    for (const auto& [t, e] : reveals.seen) {
        if (e.RevealImmediately) {
            EXPECT_EQ(t, reveals.seen.back().first);
            ++immediate;
        }
    }
    EXPECT_GT(immediate, 0u);

    ASSERT_EQ(Await(nextRounds, 0), completes.seen[0].first + 11500);
    // The times-up message left the strip 2 s after it came, and nothing brought it back.
    ASSERT_FALSE(messages.seen.empty());
    EXPECT_FALSE(messages.seen.back().second.Visible);
    EXPECT_EQ(messages.seen.back().first, out + 2000);

    size_t roundStart = reveals.seen.size();
    PlayToEnd(200000);
    ASSERT_EQ(completes.seen.size(), 2u);
    EXPECT_TRUE(completes.seen[1].second.IsFinalRound);
    std::vector<int> cells;
    int last = -1;
    for (size_t i = roundStart; i < reveals.seen.size(); ++i) {
        const auto& [t, e] = reveals.seen[i];
        ASSERT_EQ(e.OcurrenceIndexes.size(), 1u);
        int cell = e.OcurrenceIndexes[0];
        EXPECT_EQ(e.Letter, std::string(1, second[size_t(cell)]));
        EXPECT_FALSE(e.RevealImmediately);
        if (last >= 0) {
            EXPECT_EQ(t - last, 3000) << "reveal " << i - roundStart;
        }
        last = t;
        cells.push_back(cell);
    }
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<int>{0, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(completes.seen[1].first - last, 1000);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_EQ(sdk->submissions[0].score, 0);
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
