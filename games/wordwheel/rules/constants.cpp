/*
 * Supplies the letter sets, the 24-wedge wheel and the message line's wording for the word-wheel
 * model. The wheel is built once, inside the Settings constructor, into protected wedge objects;
 * WedgeViews later unpacks them into plain copies for an event payload. Settings therefore has to
 * be created before wedges are read, and clearing it destroys the wedges as well. The letter sets
 * and MessageText need no Settings, so they work before it exists and after it has gone.
 */
#include "games/wordwheel/rules/constants.h"

#include <algorithm>

namespace RotawordTivra3Prime::Model {

namespace Constants {

// The list is built on the first call and then shared, so the returned reference stays valid and
// callers must not expect a private copy. With VOWELS it splits the alphabet 21 to 5, with Y
// counted here.
const std::vector<std::string>& CONSONANTS() {
    static const std::vector<std::string> kLetters = {"B", "C", "D", "F", "G", "H", "J", "K", "L", "M", "N",
                                                      "P", "Q", "R", "S", "T", "V", "W", "X", "Y", "Z"};
    return kLetters;
}
const std::vector<std::string>& VOWELS() {
    static const std::vector<std::string> kLetters = {"A", "E", "I", "O", "U"};
    return kLetters;
}
const std::vector<std::string>& MOST_FREQUENT_LETTERS() {
    static const std::vector<std::string> kLetters = {"R", "S", "T", "L", "N", "E"};
    return kLetters;
}
bool IsVowel(const std::string& letter) {
    // Looks at the first character only and is case-sensitive: "E" and "EX" give true, "e" and ""
    // give false. The empty test must come first because letter[0] of an empty string is the
    // terminator, not a letter.
    return !letter.empty() && std::string("AEIOU").find(letter[0]) != std::string::npos;
}

}  // namespace Constants

Settings::Settings() {
    // Array order becomes wedge order, so an index into WEDGES names a position on the wheel: 0 is
    // "500", 4 and 18 are Bankrupt, 17 is "1000". Inserting or moving a row shifts the later
    // indexes. A money wedge holds its amount only as label text.
    const std::pair<const char*, WheelOptionType> wedges[24] = {
        {"500", WheelOptionType::Money},         {"700", WheelOptionType::Money},
        {"600", WheelOptionType::Money},         {"650", WheelOptionType::Money},
        {"Bankrupt", WheelOptionType::Bankrupt}, {"600", WheelOptionType::Money},
        {"500", WheelOptionType::Money},         {"550", WheelOptionType::Money},
        {"600", WheelOptionType::Money},         {"500", WheelOptionType::Money},
        {"700", WheelOptionType::Money},         {"500", WheelOptionType::Money},
        {"650", WheelOptionType::Money},         {"600", WheelOptionType::Money},
        {"700", WheelOptionType::Money},         {"600", WheelOptionType::Money},
        {"500", WheelOptionType::Money},         {"1000", WheelOptionType::Money},
        {"Bankrupt", WheelOptionType::Bankrupt}, {"900", WheelOptionType::Money},
        {"500", WheelOptionType::Money},         {"650", WheelOptionType::Money},
        {"500", WheelOptionType::Money},         {"800", WheelOptionType::Money},
    };
    for (const auto& [label, type] : wedges) {
        WEDGES.push_back(std::make_unique<WheelOptionVO>(label, type));
    }
}

namespace Constants {

std::unique_ptr<Settings> InitializeDatalockerValues() {
    return std::make_unique<Settings>();
}

void ClearDataLockerValues(std::unique_ptr<Settings>& settings) {
    // The pointer is taken by reference so that the caller's own copy becomes null; a second call
    // then does nothing.
    settings.reset();
}

}  // namespace Constants

std::vector<WheelOptionView> Settings::WedgeViews() const {
    std::vector<WheelOptionView> views;
    for (const auto& wedge : WEDGES) {
        views.push_back({wedge->Option(), wedge->OptionType()});
    }
    return views;
}

std::string MessageText(RotawordMessageType type, const std::vector<std::string>& data) {
    // A missing entry reads as empty text, so short data leaves a gap in the sentence instead of
    // reading past the end.
    auto at = [&](size_t i) { return i < data.size() ? data[i] : std::string(); };
    auto plural = [&] {
        try {
            // The count arrives as text. "3" gives the plural; "1", "0" and negative numbers give
            // the singular. Empty, non-numeric or too large text makes stoi throw, which also ends
            // in the singular.
            return std::stoi(at(1)) >= 2;
        } catch (const std::exception&) {
            return false;
        }
    };
    switch (type) {
        case RotawordMessageType::SELECT_VOWEL_MESSAGE:
            return "Choose a vowel to buy.";
        case RotawordMessageType::SELECT_CONSONANT_MESSAGE:
            return "For $" + at(0) + ", select a consonant";
        case RotawordMessageType::TIMES_UP_MESSAGE:
            return "Time's up! You lose a turn";
        case RotawordMessageType::CANCEL_MESSAGE:
            return "Cancel Solve Puzzle. You lose a turn";
        case RotawordMessageType::CANCEL_MESSAGE_TOSS_UP:
            return "Cancel Solve Puzzle.";
        case RotawordMessageType::LETTER_DISPLAY_VOWEL:
            // Entry 1 is the count and entry 2 the letter: "2" and "E" give "Yes, there are 2
            // E's." The price is literal text, so changing the vowel cost in Settings does not
            // change this sentence.
            return plural() ? "Yes, there are " + at(1) + " " + at(2) + "'s. Your cost is $250."
                            : "Yes, there is one " + at(2) + ". Your cost is $250.";
        case RotawordMessageType::LETTER_DISPLAY_NORMAL:
            return plural() ? "There are " + at(1) + " " + at(2) + "'s" : "There is one " + at(2);
        case RotawordMessageType::LETTER_NOT_PRESENT:
            // Here the letter is entry 0, unlike the two letter-display cases above, which read it
            // from entry 2.
            return "Sorry, there are no " + at(0) + "'s. You lose a turn.";
        case RotawordMessageType::PUZZLE_INCORRECT:
            return "Incorrect solution. You lose a turn";
        case RotawordMessageType::PUZZLE_INCORRECT_TOSS_UP:
            return "Incorrect solution.";
        case RotawordMessageType::BONUS_ROUND_STATE_MESSAGE:
            return "Please select 3 consonants and 1 vowel";
        case RotawordMessageType::NO_MORE_VOWELS_LEFT:
            return "Only consonants remain in the puzzle.";
        case RotawordMessageType::NO_MORE_CONSONANTS_LEFT:
            return "Only vowels remain in the puzzle.";
        case RotawordMessageType::TIMES_UP_BONUS_MESSAGE:
            return "Sorry, you ran out of time.";
        default:
            return "";
    }
}

}  // namespace RotawordTivra3Prime::Model
