/*
 * Defines the messages that pass between the word-wheel model and its views, in both directions.
 * Each event or input type fixes its number at compile time through its base or its own ID, and
 * carries a payload set by its constructor. Payload strings and lists are held by value, so a
 * message stays usable after the sender's own data changes or is destroyed. Constructors store
 * what they are given without checking it, so ranges, matching lists and sensible totals are the
 * sender's duty. MessageText turns one of these payloads, a message type with its data, into
 * display text.
 */
#pragma once
// The word-wheel model's vocabulary with its views: numbered events the model dispatches through the legacy
// runtime's hub (100001 to 100050), numbered input messages the views send through its queue (100001 to 100010),
// the enumerations their payloads use, the message line's texts and the fixed string table.

#include <string>
#include <vector>

#include "legacy/event_hub.h"
#include "legacy/game_input.h"

namespace RotawordTivra3Prime::Model {

// A mode travels inside many payloads so that a receiver can tell which game's display is
// addressed. Being a scoped enum, it cannot be swapped by accident with a neighbouring int or bool
// argument.
enum class GameModes { Classic = 0, QuickSolve = 1, TossUp = 2, Daily = 3 };
enum class ERoundType { MAIN_ROUND = 0, BONUS_ROUND = 1 };
enum class TurnOption { Spin = 0, BuyVowel = 1, SolvePuzzle = 2 };
// WheelOptionVO stores this as a 32-bit integer and casts it back, so the numbers must stay stable
// between writing and reading. The wheel built in Settings uses Money and Bankrupt but has no
// LoseATurn wedge.
enum class WheelOptionType { Money = 0, LoseATurn = 1, Bankrupt = 2 };
enum class KeyboardType { Alphabetical = 0, QWERTY = 1, Vowel = 2 };
enum class SolvePuzzleOption { Backspace = 0, GiveUp = 1, Cancel = 2, Submit = 3 };
enum class ArrowDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

// Having a value here does not give a type any wording: MessageText covers 14 of these 23 and
// returns empty text for the others, such as FIRST_SPIN_MESSAGE and MAIN_ROUND_MESSAGE. A new type
// needs a case there as well if it is to show something.
enum class RotawordMessageType {
    FIRST_SPIN_MESSAGE = 0,
    SELECT_VOWEL_MESSAGE = 1,
    SELECT_CONSONANT_MESSAGE = 2,
    FULL_OPTIONS_MESSAGE = 3,
    SPIN_SOLVE_OPTIONS_MESSAGE = 4,
    TIMES_UP_MESSAGE = 5,
    CANCEL_MESSAGE = 6,
    CANCEL_MESSAGE_TOSS_UP = 7,
    SPIN_ACTION_MESSAGE = 8,
    MAIN_ROUND_MESSAGE = 9,
    BONUS_ROUND_MESSAGE = 10,
    LETTER_DISPLAY_BONUS = 11,
    LETTER_DISPLAY_VOWEL = 12,
    LETTER_DISPLAY_NORMAL = 13,
    LETTER_NOT_PRESENT = 14,
    SOLVE_PUZZLE_OPTIONS = 15,
    BUY_VOWEL_SOLVE_OPTIONS = 16,
    PUZZLE_INCORRECT = 17,
    PUZZLE_INCORRECT_TOSS_UP = 18,
    BONUS_ROUND_STATE_MESSAGE = 19,
    NO_MORE_VOWELS_LEFT = 20,
    NO_MORE_CONSONANTS_LEFT = 21,
    TIMES_UP_BONUS_MESSAGE = 22,
};

// The message line's text for a type and its data; a type that is never sent reads as the empty text.
std::string MessageText(RotawordMessageType type, const std::vector<std::string>& data);

namespace EventConstants {
// The base of the range, carried by no event struct below. The ids after it run without gaps from
// 100001 to 100050, so a new event needs a number past the last one or it will share an id with an
// existing event.
constexpr int GAME_EVENTS = 100000;
constexpr int START_INTRO = 100001;
constexpr int INTRO_COMPLETE = 100002;
constexpr int UPDATE_SCORE = 100003;
constexpr int ENABLE_TURN_OPTIONS = 100004;
constexpr int VISIBILITY_CHANGE_TURN_OPTIONS = 100005;
constexpr int DISABLE_TURN_OPTIONS = 100006;
constexpr int INIT_WHEEL = 100007;
constexpr int SPIN_WHEEL = 100008;
constexpr int SHOW_WHEEL = 100009;
constexpr int HIDE_WHEEL = 100010;
constexpr int RESET_SPIN_WHEEL = 100011;
constexpr int COMPLETE_SPIN_WHEEL = 100012;
constexpr int ENABLE_KEYBOARD_LETTERS = 100013;
constexpr int SHOW_KEYBOARD = 100014;
constexpr int HIDE_KEYBOARD = 100015;
constexpr int KEY_SELECTED_CORRECTNESS = 100016;
constexpr int INIT_BOARD = 100017;
constexpr int REVEAL_BOARD_LETTER = 100018;
constexpr int HIGHLIGHT_BOARD_CELL = 100019;
constexpr int CLEAR_BOARD_CELL = 100020;
constexpr int HINT_CHANGE = 100021;
constexpr int MESSAGE_CHANGE = 100022;
constexpr int HINT_VISIBILITY = 100023;
constexpr int MESSAGE_VISIBILITY = 100024;
// Carried by VisibilityChangeMainUsedLettersEvent, whose name follows a different word order;
// search by this constant to find both ends.
constexpr int VISIBILITY_CHANGE_USED_LETTERS_MAIN_PUZZLE = 100025;
constexpr int DISPLAY_USED_LETTERS_FOR_BONUS_PUZZLE = 100026;
constexpr int VISIBILITY_CHANGE_USED_LETTERS_BONUS_PUZZLE = 100027;
constexpr int SPEED_UP_LETTER_REVEAL = 100028;
constexpr int ENABLE_SOLVE_PUZZLE_OPTIONS = 100029;
constexpr int SHOW_SOLVE_PUZZLE_OPTIONS = 100030;
constexpr int HIDE_SOLVE_PUZZLE_OPTIONS = 100031;
constexpr int SOLVE_FAILED_PUZZLE_OPTIONS = 100032;
constexpr int TURN_CHANGE = 100033;
constexpr int ROUND_TYPE_CHANGE = 100034;
constexpr int TIME_CHANGE = 100035;
// The event that carries this id is UpdateSpeedBonusEvent.
constexpr int SPEED_BONUS_CHANGE = 100036;
constexpr int VISIBILITY_CHANGE_HUD_TIMER = 100037;
constexpr int PUZZLE_ROUND_COMPLETE = 100038;
// The event that carries this id is VisibilityChangeMainRoundCompleteEvent.
constexpr int VISIBILITY_CHANGE_CHANGE_PUZZLE = 100039;
constexpr int NO_MORE_CONSONANTS = 100040;
constexpr int NO_MORE_VOWELS = 100041;
constexpr int ENABLE_SPEED_UP = 100042;
constexpr int INITIALIZE_LETTERS_LEFT = 100043;
constexpr int QUICK_SOLVE_PUZZLE_ROUND_COMPLETE = 100044;
constexpr int TOSS_UP_PUZZLE_ROUND_COMPLETE = 100045;
constexpr int UNUSED_LETTER_SCORE_DISPLAY = 100046;
constexpr int GAME_PHASE_ACHIEVED = 100047;
constexpr int TOSS_UP_SOLVE_FAILED = 100048;
constexpr int INIT_MOCK_DATASAFE = 100049;
constexpr int DAILY_PUZZLE_ROUND_COMPLETE = 100050;
}  // namespace EventConstants
namespace GameInputEventConstants {
// Input numbers overlap the event numbers: 100001 is START_INTRO as an event and
// SPIN_WHEEL_INPUT_EVENT as an input. A bare number is therefore ambiguous, and code that logs or
// compares ids must know which kind of message it holds.
constexpr int INPUT_EVENTS = 100000;
constexpr int SPIN_WHEEL_INPUT_EVENT = 100001;
constexpr int BUY_VOWEL_INPUT_EVENT = 100002;
constexpr int SOLVE_PUZZLE_INPUT_EVENT = 100003;
constexpr int LETTER_SELECTED_INPUT_EVENT = 100004;
constexpr int BACKSPACE_INPUT_EVENT = 100005;
constexpr int CANCEL_INPUT_EVENT = 100006;
constexpr int GIVE_UP_INPUT_EVENT = 100007;
constexpr int SUBMIT_INPUT_EVENT = 100008;
constexpr int CUSTOM_CELL_HIGHLIGHT_INPUT_EVENT = 100009;
constexpr int ARROW_NAVIGATION_INPUT_EVENT = 100010;
}  // namespace GameInputEventConstants

// Putting the id in the template argument ties it to the type, so a sender cannot supply a wrong
// number when constructing an event.
template <int Id>
using GameEvent = Tivra3PrimeLegacy::NumberedEvent<Id>;

// A plain copy of one wedge, filled by Settings::WedgeViews, so that receivers can read the label
// and kind without holding the protected WheelOptionVO. WedgeViews fills it with a braced list, so
// the member order matters.
struct WheelOptionView {
    std::string Option;
    WheelOptionType OptionType;
};

struct StartIntroEvent : GameEvent<EventConstants::START_INTRO> {
    explicit StartIntroEvent(int d) : introDuration(d) {}
    int introDuration;
};
struct IntroCompleteEvent : GameEvent<EventConstants::INTRO_COMPLETE> {};
struct UpdateScoreEvent : GameEvent<EventConstants::UPDATE_SCORE> {
    // Both arguments are ints, so swapping score and cash compiles silently and shows each value
    // in the other's place.
    UpdateScoreEvent(int score, int cash) : Score(score), Cash(cash) {}
    int Score, Cash;
};
struct EnableTurnOptionsEvent : GameEvent<EventConstants::ENABLE_TURN_OPTIONS> {
    // The list is taken by value and then moved: a temporary costs no copy, while a named list is
    // copied and the sender keeps its own.
    EnableTurnOptionsEvent(std::vector<TurnOption> options, GameModes mode)
        : Options(std::move(options)), GameMode(mode) {}
    std::vector<TurnOption> Options;
    GameModes GameMode;
};
struct VisibilityChangeTurnOptionsEvent : GameEvent<EventConstants::VISIBILITY_CHANGE_TURN_OPTIONS> {
    // The mode comes first in the call although Visible is declared first. A swapped call does not
    // compile, because GameModes does not convert to bool.
    VisibilityChangeTurnOptionsEvent(GameModes mode, bool visible) : Visible(visible), GameMode(mode) {}
    bool Visible;
    GameModes GameMode;
};
struct DisableTurnOptionsEvent : GameEvent<EventConstants::DISABLE_TURN_OPTIONS> {
    explicit DisableTurnOptionsEvent(GameModes mode) : GameMode(mode) {}
    GameModes GameMode;
};
struct InitWheelEvent : GameEvent<EventConstants::INIT_WHEEL> {
    // Expects the wedges in wheel order, as WedgeViews returns them, because the other wheel
    // events refer to wedges by index alone.
    explicit InitWheelEvent(std::vector<WheelOptionView> options) : WheelOptions(std::move(options)) {}
    std::vector<WheelOptionView> WheelOptions;
};
struct SpinWheelEvent : GameEvent<EventConstants::SPIN_WHEEL> {
    // Steps, duration and end index are three bare ints, so their order is the only protection
    // against a mix-up. The event does not check that the steps actually lead to the end index;
    // the sender has to work out a consistent set.
    SpinWheelEvent(int steps, int duration, int endIndex) : Steps(steps), Duration(duration), EndIndex(endIndex) {}
    int Steps, Duration, EndIndex;
};
struct ShowWheelEvent : GameEvent<EventConstants::SHOW_WHEEL> {
    explicit ShowWheelEvent(int startIndex) : StartIndex(startIndex) {}
    int StartIndex;
};
struct HideWheelEvent : GameEvent<EventConstants::HIDE_WHEEL> {};
struct ResetSpinWheelEvent : GameEvent<EventConstants::RESET_SPIN_WHEEL> {
    // Takes the start index ahead of the same three values as SpinWheelEvent. Code changed from
    // one event to the other must add the new argument at the front, not at the end.
    ResetSpinWheelEvent(int startIndex, int steps, int duration, int endIndex)
        : StartIndex(startIndex), Steps(steps), Duration(duration), EndIndex(endIndex) {}
    int StartIndex, Steps, Duration, EndIndex;
};
struct CompleteSpinWheelEvent : GameEvent<EventConstants::COMPLETE_SPIN_WHEEL> {
    explicit CompleteSpinWheelEvent(int endIndex) : EndIndex(endIndex) {}
    int EndIndex;
};
struct EnableKeyboardLettersEvent : GameEvent<EventConstants::ENABLE_KEYBOARD_LETTERS> {
    // Two lists of the same type stand side by side, so a swapped call compiles. Nothing removes
    // used vowels from the letters to enable; if the two must not overlap, the sender has to see
    // to it.
    EnableKeyboardLettersEvent(std::vector<std::string> letters, std::vector<std::string> usedVowels)
        : LettersToEnable(std::move(letters)), UsedVowels(std::move(usedVowels)) {}
    std::vector<std::string> LettersToEnable, UsedVowels;
};
struct ShowKeyboardEvent : GameEvent<EventConstants::SHOW_KEYBOARD> {
    // The mode, the keyboard layout and the override flag travel together, so a receiver can
    // decide on a layout from this one message without asking the model.
    ShowKeyboardEvent(GameModes mode, KeyboardType type, bool overrideUserSettings)
        : TargetGameMode(mode), Type(type), OverrideUserSettings(overrideUserSettings) {}
    GameModes TargetGameMode;
    KeyboardType Type;
    bool OverrideUserSettings;
};
struct HideKeyboardEvent : GameEvent<EventConstants::HIDE_KEYBOARD> {};
struct KeySelectedCorrectnessEvent : GameEvent<EventConstants::KEY_SELECTED_CORRECTNESS> {
    // Gathers the whole outcome of one letter choice in a single event, so receivers see the
    // letter, its count, the cash and the remaining letters as one consistent set. IsCorrect is
    // stored separately from Ocurrences and is not derived from it; the sender must keep the two
    // in agreement.
    KeySelectedCorrectnessEvent(GameModes mode, std::string letter, int occurrences, bool isCorrect, int cashEarned,
                                std::string correctMessage, int remainingLettersCount, int usedLettersScore)
        : TargetGameMode(mode),
          LetterSelected(std::move(letter)),
          Ocurrences(occurrences),
          IsCorrect(isCorrect),
          CashEarned(cashEarned),
          CorrectMessage(std::move(correctMessage)),
          RemainingLettersCount(remainingLettersCount),
          UsedLettersScore(usedLettersScore) {}
    GameModes TargetGameMode;
    std::string LetterSelected;
    int Ocurrences;
    bool IsCorrect;
    int CashEarned;
    std::string CorrectMessage;
    int RemainingLettersCount;
    int UsedLettersScore;
};
struct InitBoardEvent : GameEvent<EventConstants::INIT_BOARD> {
    // The text is stored exactly as given. Masking has to be done before the event is built, since
    // the constructor hides nothing.
    InitBoardEvent(std::string masked, bool isBonus) : MaskedPuzzle(std::move(masked)), IsBonusPuzzle(isBonus) {}
    std::string MaskedPuzzle;
    bool IsBonusPuzzle;
};
struct RevealBoardLetterEvent : GameEvent<EventConstants::REVEAL_BOARD_LETTER> {
    // One event covers one letter at any number of positions, so a letter that occurs three times
    // needs one event with three indexes. The last three arguments are all bools; check their
    // order at each call, because the compiler cannot tell them apart.
    RevealBoardLetterEvent(bool isMain, std::string letter, std::vector<int> indexes, bool isSolving, bool wedge,
                           bool immediately)
        : IsMainPuzzle(isMain),
          Letter(std::move(letter)),
          OcurrenceIndexes(std::move(indexes)),
          IsSolving(isSolving),
          ShowGuessWedge(wedge),
          RevealImmediately(immediately) {}
    bool IsMainPuzzle;
    std::string Letter;
    std::vector<int> OcurrenceIndexes;
    bool IsSolving, ShowGuessWedge, RevealImmediately;
};
struct HighlightBoardCellEvent : GameEvent<EventConstants::HIGHLIGHT_BOARD_CELL> {
    // Carries a bare index with no range check and no flag for "no cell", so any such meaning has
    // to be agreed between sender and receiver.
    explicit HighlightBoardCellEvent(int index) : Index(index) {}
    int Index;
};
struct ClearBoardCellEvent : GameEvent<EventConstants::CLEAR_BOARD_CELL> {
    explicit ClearBoardCellEvent(int index) : Index(index) {}
    int Index;
};
struct HintChangeEvent : GameEvent<EventConstants::HINT_CHANGE> {
    explicit HintChangeEvent(std::string hint) : Hint(std::move(hint)) {}
    std::string Hint;
};
struct MessageChangeEvent : GameEvent<EventConstants::MESSAGE_CHANGE> {
    // The meaning of each data entry depends on the type. SELECT_CONSONANT_MESSAGE reads the
    // amount from entry 0, while LETTER_DISPLAY_NORMAL reads a count from entry 1 and a letter
    // from entry 2. Leaving the data out suits fixed sentences such as TIMES_UP_MESSAGE.
    explicit MessageChangeEvent(RotawordMessageType type, std::vector<std::string> data = {})
        : MessageType(type), MessageData(std::move(data)) {}
    RotawordMessageType MessageType;
    std::vector<std::string> MessageData;
};
struct HintVisibilityEvent : GameEvent<EventConstants::HINT_VISIBILITY> {
    // Because skipIntro defaults to false, a caller that passes only the visibility asks for the
    // intro not to be skipped.
    explicit HintVisibilityEvent(bool visible, bool skipIntro = false) : Visible(visible), SkipIntro(skipIntro) {}
    bool Visible, SkipIntro;
};
struct MessageVisibilityEvent : GameEvent<EventConstants::MESSAGE_VISIBILITY> {
    explicit MessageVisibilityEvent(bool visible) : Visible(visible) {}
    bool Visible;
};
struct VisibilityChangeMainUsedLettersEvent : GameEvent<EventConstants::VISIBILITY_CHANGE_USED_LETTERS_MAIN_PUZZLE> {
    VisibilityChangeMainUsedLettersEvent(GameModes mode, bool visible) : TargetGameMode(mode), Visible(visible) {}
    GameModes TargetGameMode;
    bool Visible;
};
struct DisplayBonusPuzzleUsedLettersEvent : GameEvent<EventConstants::DISPLAY_USED_LETTERS_FOR_BONUS_PUZZLE> {
    // Whether the letter is in the puzzle is decided by the sender and passed along, so the
    // receiver needs no access to the solution.
    DisplayBonusPuzzleUsedLettersEvent(std::string letter, bool inPuzzle)
        : Letter(std::move(letter)), IsLetterInPuzzle(inPuzzle) {}
    std::string Letter;
    bool IsLetterInPuzzle;
};
struct VisibilityChangeBonusUsedLettersEvent : GameEvent<EventConstants::VISIBILITY_CHANGE_USED_LETTERS_BONUS_PUZZLE> {
    explicit VisibilityChangeBonusUsedLettersEvent(bool visible) : Visible(visible) {}
    bool Visible;
};
// SPEED_UP_LETTER_REVEAL's id is reserved and carried by no event.
struct EnableSolvePuzzleOptionsEvent : GameEvent<EventConstants::ENABLE_SOLVE_PUZZLE_OPTIONS> {
    // Has the same payload as ShowSolvePuzzleOptionsEvent but a different id: enabling and showing
    // are separate messages, and sending one does not imply the other.
    explicit EnableSolvePuzzleOptionsEvent(std::vector<SolvePuzzleOption> options) : Options(std::move(options)) {}
    std::vector<SolvePuzzleOption> Options;
};
struct ShowSolvePuzzleOptionsEvent : GameEvent<EventConstants::SHOW_SOLVE_PUZZLE_OPTIONS> {
    explicit ShowSolvePuzzleOptionsEvent(std::vector<SolvePuzzleOption> options) : Options(std::move(options)) {}
    std::vector<SolvePuzzleOption> Options;
};
struct HideSolvePuzzleOptionsEvent : GameEvent<EventConstants::HIDE_SOLVE_PUZZLE_OPTIONS> {};
struct SolveFailedPuzzleOptionsEvent : GameEvent<EventConstants::SOLVE_FAILED_PUZZLE_OPTIONS> {};
struct TurnChangeEvent : GameEvent<EventConstants::TURN_CHANGE> {
    explicit TurnChangeEvent(int turns) : Turns(turns) {}
    int Turns;
};
struct RoundTypeChangeEvent : GameEvent<EventConstants::ROUND_TYPE_CHANGE> {
    // The short form stands for Classic mode with round 0. Games in another mode, or with numbered
    // rounds, must use the three-argument form, or receivers will read them as Classic.
    explicit RoundTypeChangeEvent(ERoundType roundType) : gameMode(GameModes::Classic), roundType(roundType) {}
    RoundTypeChangeEvent(GameModes mode, ERoundType roundType, int round)
        : gameMode(mode), roundType(roundType), currentRound(round) {}
    GameModes gameMode;
    ERoundType roundType;
    int currentRound = 0;
};
struct TimeChangeEvent : GameEvent<EventConstants::TIME_CHANGE> {
    // Time and Duration are both ints and carry no unit, so sender and receiver must agree on one;
    // only the mode argument is protected against being swapped.
    TimeChangeEvent(int time, int duration, GameModes mode) : Time(time), Duration(duration), GameMode(mode) {}
    int Time, Duration;
    GameModes GameMode;
};
struct UpdateSpeedBonusEvent : GameEvent<EventConstants::SPEED_BONUS_CHANGE> {
    explicit UpdateSpeedBonusEvent(int bonus) : SpeedBonus(bonus) {}
    int SpeedBonus;
};
struct VisibilityChangeHudTimerEvent : GameEvent<EventConstants::VISIBILITY_CHANGE_HUD_TIMER> {
    explicit VisibilityChangeHudTimerEvent(bool visible) : Visible(visible) {}
    bool Visible;
};
// Derives from IEvent directly and writes out its own id, which lets QuickSolvePuzzleCompleteEvent
// inherit the payload and answer another number.
struct PuzzleCompleteEvent : Tivra3PrimeLegacy::IEvent {
    static constexpr int ID = EventConstants::PUZZLE_ROUND_COMPLETE;
    // TotalScore is passed in and not added up here, so the sender must supply a total that fits
    // the parts. The two closing bools can be swapped without a compile error.
    PuzzleCompleteEvent(int score, int speedScore, int totalScore, bool isBonus, bool solved)
        : Score(score),
          SpeedScore(speedScore),
          TotalScore(totalScore),
          IsBonusPuzzle(isBonus),
          IsPuzzleSolved(solved) {}
    int GetEventTypeInt() const override { return ID; }
    int Score, SpeedScore, TotalScore;
    bool IsBonusPuzzle, IsPuzzleSolved;
};
struct VisibilityChangeMainRoundCompleteEvent : GameEvent<EventConstants::VISIBILITY_CHANGE_CHANGE_PUZZLE> {};
struct NoMoreConsonantsEvent : GameEvent<EventConstants::NO_MORE_CONSONANTS> {};
struct NoMoreVowelsEvent : GameEvent<EventConstants::NO_MORE_VOWELS> {};
struct EnableSpeedUpEvent : GameEvent<EventConstants::ENABLE_SPEED_UP> {};
// Sets the starting count and the bonus score that belongs to it; neither is calculated from the
// other here.
struct InitializeLettersLeftEvent : GameEvent<EventConstants::INITIALIZE_LETTERS_LEFT> {
    InitializeLettersLeftEvent(int count, int score) : InitialLetterCount(count), InitialLetterBonusScore(score) {}
    int InitialLetterCount, InitialLetterBonusScore;
};
// Derives from the puzzle-complete event but answers its own id.
struct QuickSolvePuzzleCompleteEvent : PuzzleCompleteEvent {
    // Hides the base's ID instead of replacing it: PuzzleCompleteEvent::ID is still 100038, while
    // this type's is 100044. Through a base reference, use GetEventTypeInt, which is virtual and
    // gives 100044; reading ID there gives the base's number.
    static constexpr int ID = EventConstants::QUICK_SOLVE_PUZZLE_ROUND_COMPLETE;
    // The letters-left score is third, ahead of the total, so the arguments do not line up with
    // the base constructor. With 1000, 200, 300, 1500 the base receives 1000, 200 and 1500, and
    // 300 goes to LettersLeftScore.
    QuickSolvePuzzleCompleteEvent(int score, int speedScore, int lettersLeftScore, int totalScore, bool isBonus,
                                  bool solved)
        : PuzzleCompleteEvent(score, speedScore, totalScore, isBonus, solved), LettersLeftScore(lettersLeftScore) {}
    int GetEventTypeInt() const override { return ID; }
    int LettersLeftScore;
};
// Not related to PuzzleCompleteEvent by inheritance, so code that takes a PuzzleCompleteEvent
// reference cannot receive it. It adds the round number and a final-round flag; the flag is set by
// the sender and not worked out from the round.
struct TossUpPuzzleCompleteEvent : GameEvent<EventConstants::TOSS_UP_PUZZLE_ROUND_COMPLETE> {
    TossUpPuzzleCompleteEvent(int score, int speedScore, int totalScore, bool solved, bool isFinal, int round)
        : Score(score),
          SpeedScore(speedScore),
          TotalScore(totalScore),
          IsPuzzleSolved(solved),
          IsFinalRound(isFinal),
          CurrentRound(round) {}
    int Score, SpeedScore, TotalScore;
    bool IsPuzzleSolved, IsFinalRound;
    int CurrentRound;
};
struct UnusedLetterScoreDisplayEvent : GameEvent<EventConstants::UNUSED_LETTER_SCORE_DISPLAY> {
    // Describes a single letter, so showing scores for several unused letters takes one event for
    // each.
    UnusedLetterScoreDisplayEvent(int index, int score) : LetterIndex(index), Score(score) {}
    int LetterIndex, Score;
};
struct GamePhaseAchieved : GameEvent<EventConstants::GAME_PHASE_ACHIEVED> {};
struct TossUpSolveFailedEvent : GameEvent<EventConstants::TOSS_UP_SOLVE_FAILED> {};
struct InitMockDatasafeEvent : GameEvent<EventConstants::INIT_MOCK_DATASAFE> {};
struct DailyPuzzleCompleteEvent : GameEvent<EventConstants::DAILY_PUZZLE_ROUND_COMPLETE> {
    // Like the toss-up event it stands apart from PuzzleCompleteEvent, and it has no bonus flag. A
    // change to the shared score fields has to be repeated here by hand.
    DailyPuzzleCompleteEvent(int score, int speedScore, int totalScore, bool solved)
        : Score(score), SpeedScore(speedScore), TotalScore(totalScore), IsPuzzleSolved(solved) {}
    int Score, SpeedScore, TotalScore;
    bool IsPuzzleSolved;
};
// Outside the game's range; nothing raises or hears it.
struct TapGameEvent : GameEvent<100> {
    int X = 0, Y = 0;
};

// Input messages from the views (and the bot).
template <int Id>
using GameInput = Tivra3PrimeLegacy::NumberedInput<Id>;

// The inputs without members say only that an action was requested; whatever the action depends on
// has to come from the model's own state when the input is handled.
struct SpinInputMessage : GameInput<GameInputEventConstants::SPIN_WHEEL_INPUT_EVENT> {};
struct BuyVowelInputMessage : GameInput<GameInputEventConstants::BUY_VOWEL_INPUT_EVENT> {};
struct SolveInputMessage : GameInput<GameInputEventConstants::SOLVE_PUZZLE_INPUT_EVENT> {};
struct LetterSelectedInputMessage : GameInput<GameInputEventConstants::LETTER_SELECTED_INPUT_EVENT> {
    // Accepts any string, including an empty or lower-case one. IsVowel recognises capitals only,
    // so a sender should pass "E" and not "e".
    LetterSelectedInputMessage(std::string letter, int index) : Letter(std::move(letter)), Index(index) {}
    // Adds the letter to the text form, giving for example "LetterSelectedInputMessage T"; the
    // index is left out.
    std::string ToString() const override { return "LetterSelectedInputMessage " + Letter; }
    std::string Letter;
    int Index;
};
struct BackspaceInputMessage : GameInput<GameInputEventConstants::BACKSPACE_INPUT_EVENT> {};
struct CancelInputMessage : GameInput<GameInputEventConstants::CANCEL_INPUT_EVENT> {};
struct GiveUpInputMessage : GameInput<GameInputEventConstants::GIVE_UP_INPUT_EVENT> {};
struct SubmitInputMessage : GameInput<GameInputEventConstants::SUBMIT_INPUT_EVENT> {};
struct CustomCellHighlightInputMessage : GameInput<GameInputEventConstants::CUSTOM_CELL_HIGHLIGHT_INPUT_EVENT> {
    explicit CustomCellHighlightInputMessage(int index) : Index(index) {}
    int Index;
};
struct ArrowNavigationInputMessage : GameInput<GameInputEventConstants::ARROW_NAVIGATION_INPUT_EVENT> {
    // The direction is a plain int, so a sender has to cast the enum value, for example 2 for Up,
    // and out-of-range numbers are not rejected.
    ArrowNavigationInputMessage(int direction, int indexAfterUpOrDown)
        : ArrowDirection(direction), IndexAfterUpOrDown(indexAfterUpOrDown) {}
    // This member has the same name as the ArrowDirection enum and hides it inside the struct;
    // code in here that needs the enum must write Model::ArrowDirection.
    int ArrowDirection;
    int IndexAfterUpOrDown;
};

}  // namespace RotawordTivra3Prime::Model

// Fixed texts of the game.
struct RotawordStringTable {
    // These texts are separate from MessageText, even where a name matches a message type:
    // FULL_OPTIONS_MESSAGE has wording here, yet MessageText returns empty text for that type.
    static constexpr const char* START_MESSAGE = "Start by tapping SPIN to Spin the Wheel.";
    static constexpr const char* SPIN_ACTION_MESSAGE = "...SPINNING...";
    static constexpr const char* FULL_OPTIONS_MESSAGE = "You may Spin, Buy a Vowel or Solve";
    static constexpr const char* NO_SPING_OPTIONS_MESSAGE = "You may Buy a Vowel or Solve";
    static constexpr const char* MAIN_ROUND_MESSAGE = "MAIN ROUND";
    static constexpr const char* BONUS_ROUND_MESSAGE = "BONUS ROUND";
    static constexpr const char* QUICK_SOLVE_MESSAGE = "QUICK SOLVE";
    // The trailing space lets a round number follow directly, as in "ROUND 2". Convert to
    // std::string before joining, because adding an int to this pointer would move it along the
    // text instead.
    static constexpr const char* TOSS_UP_MESSAGE_PREFIX = "ROUND ";
    static constexpr const char* ABORT_POPUP_TITLE = "End Early?";
    static constexpr const char* ABORT_POPUP_DESCRIPTION =
        "Pause not supported; the turn timer is still running in the background. Would you like to exit the game?";
    static constexpr const char* QUICK_SOLVE_PUZZLE_CORRECT_MESSAGE = "Puzzle solved!";
    static constexpr const char* QUICK_SOLVE_PUZZLE_INCORRECT_MESSAGE = "Main round over!";
    // Has the same wording as the quick-solve text but its own entry, so either mode can be
    // reworded without touching the other.
    static constexpr const char* TOSS_UP_PUZZLE_CORRECT_MESSAGE = "Puzzle solved!";
    static constexpr const char* TOSS_UP_PUZZLE_INCORRECT_MESSAGE = "Round over!";
};
