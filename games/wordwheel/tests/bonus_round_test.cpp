// The bonus round after a main puzzle lost to the clock: the choice of three consonants and a vowel, its time
// running out, the reveal, and the solve with its retries.

#include <gtest/gtest.h>

#include <algorithm>

#include "games/wordwheel/tests/wordwheel_fixture.h"

namespace RotawordTivra3Prime::Model::testing {
namespace {

class WordWheelBonusRound : public WordWheelFixture {
protected:
    // Every main-round turn runs out (a second each), so the bonus round follows with nothing won.
    void Begin(const std::string& bonus, const char* selectionSeconds = nullptr) {
        tivra::Value record = tivra::Value::MakeObject();
        record["ST"] = "1";
        record["M"] = Phrases::BuildDataBlock("A PIECE OF CAKE", "PHRASE");
        record["B"] = Phrases::BuildDataBlock(bonus, "THING");
        if (selectionSeconds) {
            record["BT"] = selectionSeconds;
        }
        StartGame(0, record);
        letters.Listen(*runtime);
        times.Listen(*runtime);
        used.Listen(*runtime);
    }
    // The game time the choice of letters opens at.
    int AwaitChoice() {
        while (Current() != &model->GetBonusRoundState() && sdk->submissions.empty()) {
            Frame(20);
        }
        return Time();
    }
    // The first countdown report at or after t.
    int FirstTimeFrom(int t) {
        for (const auto& [at, e] : times.seen) {
            if (at >= t) {
                return e.Time;
            }
        }
        return -1;
    }
    static bool Has(const std::vector<std::string>& keys, const char* key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    Stamped<EnableKeyboardLettersEvent> letters;
    Stamped<TimeChangeEvent> times;
    Stamped<DisplayBonusPuzzleUsedLettersEvent> used;
};

// A phrase of given letters only: four choices not in it, and the reveal completes it without a solve.
TEST_F(WordWheelBonusRound, APhraseTheGivenLettersCoverIsWonWithoutASolve) {
    Begin("STREET");
    int choice = AwaitChoice();
    ASSERT_EQ(Current(), &model->GetBonusRoundState());
    // Sixteen consonants are offered first; E is given, so it never is.
    const auto& keys = letters.seen.back().second.LettersToEnable;
    EXPECT_EQ(keys.size(), 16u);
    EXPECT_FALSE(Has(keys, "R"));
    EXPECT_FALSE(Has(keys, "A"));
    At(choice + 500, Letter('Z'));
    At(choice + 1000, Letter('Q'));
    At(choice + 1500, Letter('X'));
    // The consonants used up, only the vowels less the given E are offered.
    EXPECT_EQ(letters.seen.back().second.LettersToEnable, (std::vector<std::string>{"A", "I", "O", "U"}));
    At(choice + 2000, Letter('I'));
    PlayToEnd();
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_TRUE(solves.seen.empty()) << "no solve was offered";
    EXPECT_EQ(sdk->submissions[0].score, 1000);
    EXPECT_EQ(SubScore("BONUS\nROUND"), 1000);
    ASSERT_EQ(used.seen.size(), 4u);
    for (const auto& [t, e] : used.seen) {
        EXPECT_FALSE(e.IsLetterInPuzzle) << e.Letter;
    }
}

// The choice's time runs out after one consonant: the other choices are lost, the vowels join the solve's keys, and
// each wrong solution returns to the solve with the time that was left, a second less for every later one.
TEST_F(WordWheelBonusRound, TheChoiceRunsOutAndEachWrongSolutionRetriesWithLessTime) {
    const std::string bonus = "BAKE SALE";
    Begin(bonus, "3");
    int choice = AwaitChoice();
    At(choice + 500, Letter('B'));
    // Three ticks report the 3 s, and the choice ends a tick later.
    int first = Await(solves, 0);
    ASSERT_GT(first, choice + 4000);
    ASSERT_EQ(used.seen.size(), 1u);
    EXPECT_TRUE(used.seen[0].second.IsLetterInPuzzle);
    const auto& keys = letters.seen.back().second.LettersToEnable;
    EXPECT_TRUE(Has(keys, "A"));
    EXPECT_TRUE(Has(keys, "K"));
    EXPECT_FALSE(Has(keys, "E"));
    EXPECT_FALSE(Has(keys, "B"));
    // The cells left: A, K and A.
    const auto hidden = Hidden(bonus, "RSTLNEB");
    ASSERT_EQ(hidden.size(), 3u);
    auto answerWrong = [&](int start, int submitAfter) {
        int k = 1;
        for (auto [cell, letter] : hidden) {
            At(start + 100 * k++, Letter('Z', cell));
        }
        At(start + submitAfter, std::make_shared<SubmitInputMessage>());
    };
    answerWrong(first, 2500);
    int second = Await(solves, 1);
    ASSERT_GT(second, 0);
    answerWrong(second, 1500);
    int third = Await(solves, 2);
    ASSERT_GT(third, 0);
    At(third + 1500, std::make_shared<GiveUpInputMessage>());
    PlayToEnd();
    EXPECT_EQ(FirstTimeFrom(first), 30000);
    EXPECT_EQ(FirstTimeFrom(second), 29000);
    EXPECT_EQ(FirstTimeFrom(third), 28000);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_EQ(SubScore("BONUS\nROUND"), 0);
}

}  // namespace
}  // namespace RotawordTivra3Prime::Model::testing
