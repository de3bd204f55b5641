#pragma once
// The word-wheel model's settings (values in the SDK's value store, made at component initialisation), its fixed
// times and names, the letter sets and the wheel's 24 wedges.

#include <memory>
#include <string>
#include <vector>

#include "framework/core/data_locker_type.h"
#include "games/wordwheel/rules/events.h"
#include "legacy/frame_pump.h"

namespace RotawordTivra3Prime::Model {

using TivProto::DataLockerInt;
using TivProto::DataLockerString;

// One wedge of the wheel: its label and what landing on it means.
class WheelOptionVO {
public:
    WheelOptionVO(const std::string& option, WheelOptionType type) : _option(option), _optionType(int32_t(type)) {}
    std::string Option() const { return _option.Get(); }
    WheelOptionType OptionType() const { return WheelOptionType(_optionType.Get()); }

private:
    DataLockerString _option;
    DataLockerInt _optionType;
};

namespace Constants {

enum class LetterSelection { VOWEL = 0, CONSONANT = 1 };

// Game time runs this much faster while the player holds the speed-up.
constexpr Tivra3PrimeLegacy::RationalNumber SPEED_UP_TIME_SCALE{3, 1};

// Keys and names.
constexpr const char* DEFAULT_MAIN_PUZZLE = "JOGGING STROLLER";
constexpr const char* DIFFICULTY = "D";
constexpr const char* TOTAL_TIME_OVERRIDE = "T";
constexpr const char* BONUS_ROUND_TIME_OVERRIDE = "BT";
constexpr const char* GUESS_TIME_OVERRIDE = "GT";
constexpr const char* SPINNING_TIME_OVERRIDE = "ST";
constexpr const char* SOLVE_TIME_OVERRIDE = "LT";
constexpr const char* TOSS_UP_TOTAL_ROUNDS_SR_KEY = "TUR";
constexpr const char* DYNAMIC_KEYBOARD_MODE_KEY_SUFFIX = "_DynamicKeyboardMode";
constexpr const char* DEFAULT_KEYBOARD_KEY_SUFFIX = "_DefaultKeyboard";
constexpr const char* BLIP_SOUND_NAME = "sfx_timer_blip";
constexpr int TRIGGER_BLIP_TIME_IN_SECONDS = 5;

// Clock.
constexpr int ONE_SECOND = 1000;
constexpr int QUARTER_OF_A_SECOND = 250;
constexpr int SPEED_BONUS_DURATION = 200000;
constexpr int INTRO_DURATION = 3400;
constexpr int FULL_OPTIONS_TIMER = 10000;
constexpr int LETTER_APPEARANCES_TIMER = 600;
constexpr int kWaitingDuration = 2000000000;

// Toss-up.
constexpr int TOSS_UP_RANDOM_LETTERS_TO_FETCH = 3;
constexpr int TOSS_UP_MIN_LETTERS_READY_TO_REVEAL = 2;
constexpr int TOSS_UP_REVEAL_LETTER_TIMER = 2000;
constexpr int TOSS_UP_MAX_TOTAL_ROUNDS = 3;

// Bot.
constexpr int AI_INPUT_DELAY = 1000;
constexpr int AI_INPUT_DELAY_DURING_SOLVE = 300;

// Board.
constexpr int BOARD_DELAY_BETWEEN_CELLS_INITIALIZATION = 38;
constexpr int BOARD_CELL_EMPTY_DURATION = 17;
constexpr int BOARD_MAIN_ROUND_CELL_REVEAL_DURATION = 1350;
constexpr int BOARD_BONUS_ROUND_CELL_REVEAL_DURATION = 700;
constexpr int BOARD_DELAY_BETWEEN_REVEALED_LETTERS = 500;
constexpr int BOARD_UNUSED_LETTER_SCORE_DISPLAY_DURATION = 100;
constexpr int DELAY_BETWEEN_BONUS_USED_LETTER_TRAY_AND_INITIALIZING_CELLS = 300;

// Keyboard.
constexpr int WRONG_KEY_SELECTED_DURATION = 2500;
constexpr int CORRECT_KEY_SELECTED_DURATION = 2000;
constexpr int MOVE_SELECTED_KEY_FROM_CENTER_TO_USED_LETTERS_DURATION = 333;
constexpr int MOVE_SELECTED_KEY_TO_CENTER_DURATION = 250;
constexpr int MOVE_TO_USED_LETTERS_DELAY = 166;
constexpr int HIDE_KEYBOARD_DELAY = 166;
constexpr int KEYBOARD_SLIDE_OUT_DURATION = 250;
constexpr int SELECTED_KEY_COMPLETE_DURATION = 500;

// Turn options.
constexpr int DELAY_BEFORE_ENABLING_TURN_OPTIONS = 1000;
constexpr int DELAY_BEFORE_PLAYING_VOWEL_BUTTON_INTRO = 10;
constexpr int DELAY_BEFORE_PLAYING_SPIN_BUTTON_INTRO = 167;
constexpr int DELAY_BEFORE_PLAYING_SOLVE_BUTTON_INTRO = 334;

// Messages.
constexpr int MESSAGE_VISIBLE_DURATION = 2000;
constexpr int DELAY_BETWEEN_KEY_CORRECTNESS_AND_SHOW_MESSAGE = 833;

// Puzzle complete.
constexpr int DURATION_BETWEEN_MAIN_PUZZLE_COMPLETE_AND_SCORE_UPDATE = 6500;
constexpr int SCORE_UPDATE_DURATION_AFTER_MAIN_PUZZLE_COMPLETE = 1000;
constexpr int DURATION_BETWEEN_MAIN_ROUND_COMPLETE_AND_CONTINUE_TO_BONUS_ROUND_SIGNAL = 11500;
constexpr int DURATION_BETWEEN_BONUS_PUZZLE_COMPLETE_AND_RESULTS_SCREEN = 11000;
constexpr int DURATION_BETWEEN_QUICKSOLVE_PUZZLE_COMPLETE_AND_SCORE_UPDATE = 9500;
constexpr int DURATION_BETWEEN_QUICK_SOLVE_COMPLETE_AND_CONTINUE_TO_BONUS_ROUND_SIGNAL = 14000;
constexpr int FLOATING_SCORE_LERP_DURATION = 2000;
constexpr int DURATION_BETWEEN_QUICKSOLVE_PUZZLECOMPLETE_AND_FLOATING_SCORE_DISPLAY = 9000;
constexpr int GUESS_WEDGE_SHOW_DURATION = 1000;
constexpr int GUESS_WEDGE_HIDE_DURATION = 200;
constexpr int DURATION_BETWEEN_TOSS_UP_PUZZLE_COMPLETE_AND_SCORE_UPDATE = 6500;
constexpr int DURATION_BETWEEN_TOSS_UP_COMPLETE_AND_NEXT_PUZZLE_SIGNAL = 11500;
constexpr int DURATION_BETWEEN_TOSS_UP_PUZZLE_COMPLETE_AND_RESULTS_SCREEN = 11000;

// Daily.
constexpr int SCORE_PER_PUZZLE_DAILY = 1000;

const std::vector<std::string>& CONSONANTS();
const std::vector<std::string>& VOWELS();
const std::vector<std::string>& MOST_FREQUENT_LETTERS();
bool IsVowel(const std::string& letter);

}  // namespace Constants

// The protected settings, made with their defaults when the model initialises and dropped with it.
struct Settings {
    DataLockerInt TOTAL_TIME{120};
    DataLockerInt STARTING_SCORE_BONUS_POINTS{5000};
    DataLockerInt STARTING_SCORE_BONUS_POINTS_TOSS_UP{10000};
    DataLockerInt TURNS{7};
    DataLockerInt TOSS_UP_TURNS{1};
    DataLockerInt LETTER_SELECTION_TIMER{15000};
    DataLockerInt SOLVE_PUZZLE_TIMER{30000};
    DataLockerInt BONUS_PUZZLE_TMER{30000};
    DataLockerInt VOWEL_COST{250};
    DataLockerInt REDUCE_SPEED_BONUS_EACH_SECOND{25};
    DataLockerInt FREE_CONSONANTS_BONUS_ROUND{3};
    DataLockerInt FREE_VOWELS_BONUS_ROUND{1};
    DataLockerInt BONUS_PUZZLE_COMPLETE_AMOUNT{1000};
    DataLockerInt QUICK_SOLVE_BONUS_PER_NON_REVEALED_CONSONANT{1000};
    // Set from the start record's "TUR" when a toss-up game is set up.
    std::unique_ptr<DataLockerInt> TOSS_UP_TOTAL_ROUNDS;
    std::vector<std::unique_ptr<WheelOptionVO>> WEDGES;

    Settings();
    int TossUpTotalRounds() const { return TOSS_UP_TOTAL_ROUNDS ? TOSS_UP_TOTAL_ROUNDS->Get() : 0; }
    std::vector<WheelOptionView> WedgeViews() const;
};

namespace Constants {

// The settings with their defaults and the wheel's wedges, made when the model's components are initialised.
std::unique_ptr<Settings> InitializeDatalockerValues();
// Drops the settings and the wedges when the model goes; nothing reads them afterwards.
void ClearDataLockerValues(std::unique_ptr<Settings>& settings);

}  // namespace Constants

}  // namespace RotawordTivra3Prime::Model

struct RotawordConstants {
    static constexpr int VOWEL_COST = 250;
};
