// The message line's texts and how the model's events reach their listeners.

#include <gtest/gtest.h>

#include "games/wordwheel/tests/wordwheel_fixture.h"

namespace RotawordTivra3Prime::Model::testing {
namespace {

// Checks message texts through MessageText alone, which needs no running game, and then event
// delivery through a fixture with a runtime. In the letter rows the second string is the count and
// the third the letter: a count of 1 gives "is one T", and 2 gives "are 2 T's". The first string
// does not appear in those texts.
TEST(WordWheelMessages, EachTypeComposesItsTextAndTheOnesNeverSentAreEmpty) {
    using T = RotawordMessageType;
    const struct {
        T type;
        std::vector<std::string> data;
        const char* text;
    } cases[] = {
        {T::LETTER_DISPLAY_VOWEL, {"0", "1", "A"}, "Yes, there is one A. Your cost is $250."},
        {T::LETTER_DISPLAY_VOWEL, {"0", "3", "E"}, "Yes, there are 3 E's. Your cost is $250."},
        {T::LETTER_DISPLAY_NORMAL, {"600", "2", "T"}, "There are 2 T's"},
        {T::LETTER_DISPLAY_NORMAL, {"300", "1", "T"}, "There is one T"},
        {T::LETTER_NOT_PRESENT, {"Q"}, "Sorry, there are no Q's. You lose a turn."},
        {T::SELECT_CONSONANT_MESSAGE, {"650"}, "For $650, select a consonant"},
        {T::PUZZLE_INCORRECT_TOSS_UP, {}, "Incorrect solution."},
        {T::CANCEL_MESSAGE, {}, "Cancel Solve Puzzle. You lose a turn"},
        {T::TIMES_UP_BONUS_MESSAGE, {}, "Sorry, you ran out of time."},
        {T::FIRST_SPIN_MESSAGE, {}, ""},
        {T::FULL_OPTIONS_MESSAGE, {}, ""},
        {T::SPIN_ACTION_MESSAGE, {}, ""},
        {T::BUY_VOWEL_SOLVE_OPTIONS, {}, ""},
    };
    for (const auto& c : cases) {
        // The cast prints the type's number, which tells apart the rows that share an empty text.
        EXPECT_EQ(MessageText(c.type, c.data), c.text) << int(c.type);
    }
}

class WordWheelEvents : public WordWheelFixture {};

// A quick solve's completion answers its own id: the listeners of a classic completion never hear it.
TEST_F(WordWheelEvents, AQuickSolveCompletionReachesOnlyItsOwnListeners) {
    StartGame(1, tivra::Value::MakeObject());
    Stamped<PuzzleCompleteEvent> classic;
    Stamped<QuickSolvePuzzleCompleteEvent> quick;
    // Both listen on the same runtime before the dispatch, so an empty classic list means the
    // event was not delivered there.
    classic.Listen(*runtime);
    quick.Listen(*runtime);
    // The third and fourth arguments are the letters-left score and the total. The test passes in
    // 3300 (100 + 200 + 3000) itself, so this checks that the values arrive, not how they are
    // added up.
    runtime->DispatchEvent(QuickSolvePuzzleCompleteEvent(100, 200, 3000, 3300, false, true));
    ASSERT_EQ(quick.seen.size(), 1u);
    EXPECT_EQ(quick.seen[0].second.LettersLeftScore, 3000);
    EXPECT_EQ(quick.seen[0].second.TotalScore, 3300);
    EXPECT_TRUE(classic.seen.empty());
}

}  // namespace
}  // namespace RotawordTivra3Prime::Model::testing
