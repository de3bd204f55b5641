#pragma once
// The word-wheel model's vocabulary with its views: numbered events the model dispatches through the legacy
// runtime's hub (100001 to 100050), numbered input messages the views send through its queue (100001 to 100010),
// the enumerations their payloads use, the message line's texts and the fixed string table.

#include <string>
#include <vector>

#include "legacy/event_hub.h"
#include "legacy/game_input.h"

namespace RotawordTivra3Prime::Model {

enum class GameModes { Classic = 0, QuickSolve = 1, TossUp = 2, Daily = 3 };
enum class ERoundType { MAIN_ROUND = 0, BONUS_ROUND = 1 };
enum class TurnOption { Spin = 0, BuyVowel = 1, SolvePuzzle = 2 };
enum class WheelOptionType { Money = 0, LoseATurn = 1, Bankrupt = 2 };
enum class KeyboardType { Alphabetical = 0, QWERTY = 1, Vowel = 2 };
enum class SolvePuzzleOption { Backspace = 0, GiveUp = 1, Cancel = 2, Submit = 3 };
enum class ArrowDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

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
constexpr int GAME_EVENTS = 100000;
}
namespace GameInputEventConstants {
constexpr int INPUT_EVENTS = 100000;
}

template <int Id>
class GameEvent : public Tivra3PrimeLegacy::IEvent {
public:
    static constexpr int ID = Id;
    int GetEventTypeInt() const override { return Id; }
};

struct WheelOptionView {
    std::string Option;
    WheelOptionType OptionType;
};

struct StartIntroEvent : GameEvent<100001> {
    explicit StartIntroEvent(int d) : introDuration(d) {}
    int introDuration;
};
struct IntroCompleteEvent : GameEvent<100002> {};
struct UpdateScoreEvent : GameEvent<100003> {
    UpdateScoreEvent(int score, int cash) : Score(score), Cash(cash) {}
    int Score, Cash;
};
struct EnableTurnOptionsEvent : GameEvent<100004> {
    EnableTurnOptionsEvent(std::vector<TurnOption> options, GameModes mode)
        : Options(std::move(options)), GameMode(mode) {}
    std::vector<TurnOption> Options;
    GameModes GameMode;
};
struct VisibilityChangeTurnOptionsEvent : GameEvent<100005> {
    VisibilityChangeTurnOptionsEvent(GameModes mode, bool visible) : Visible(visible), GameMode(mode) {}
    bool Visible;
    GameModes GameMode;
};
struct DisableTurnOptionsEvent : GameEvent<100006> {
    explicit DisableTurnOptionsEvent(GameModes mode) : GameMode(mode) {}
    GameModes GameMode;
};
struct InitWheelEvent : GameEvent<100007> {
    explicit InitWheelEvent(std::vector<WheelOptionView> options) : WheelOptions(std::move(options)) {}
    std::vector<WheelOptionView> WheelOptions;
};
struct SpinWheelEvent : GameEvent<100008> {
    SpinWheelEvent(int steps, int duration, int endIndex) : Steps(steps), Duration(duration), EndIndex(endIndex) {}
    int Steps, Duration, EndIndex;
};
struct ShowWheelEvent : GameEvent<100009> {
    explicit ShowWheelEvent(int startIndex) : StartIndex(startIndex) {}
    int StartIndex;
};
struct HideWheelEvent : GameEvent<100010> {};
struct ResetSpinWheelEvent : GameEvent<100011> {
    ResetSpinWheelEvent(int startIndex, int steps, int duration, int endIndex)
        : StartIndex(startIndex), Steps(steps), Duration(duration), EndIndex(endIndex) {}
    int StartIndex, Steps, Duration, EndIndex;
};
struct CompleteSpinWheelEvent : GameEvent<100012> {
    explicit CompleteSpinWheelEvent(int endIndex) : EndIndex(endIndex) {}
    int EndIndex;
};
struct EnableKeyboardLettersEvent : GameEvent<100013> {
    EnableKeyboardLettersEvent(std::vector<std::string> letters, std::vector<std::string> usedVowels)
        : LettersToEnable(std::move(letters)), UsedVowels(std::move(usedVowels)) {}
    std::vector<std::string> LettersToEnable, UsedVowels;
};
struct ShowKeyboardEvent : GameEvent<100014> {
    ShowKeyboardEvent(GameModes mode, KeyboardType type, bool overrideUserSettings)
        : TargetGameMode(mode), Type(type), OverrideUserSettings(overrideUserSettings) {}
    GameModes TargetGameMode;
    KeyboardType Type;
    bool OverrideUserSettings;
};
struct HideKeyboardEvent : GameEvent<100015> {};
struct KeySelectedCorrectnessEvent : GameEvent<100016> {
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
struct InitBoardEvent : GameEvent<100017> {
    InitBoardEvent(std::string masked, bool isBonus) : MaskedPuzzle(std::move(masked)), IsBonusPuzzle(isBonus) {}
    std::string MaskedPuzzle;
    bool IsBonusPuzzle;
};
struct RevealBoardLetterEvent : GameEvent<100018> {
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
struct HighlightBoardCellEvent : GameEvent<100019> {
    explicit HighlightBoardCellEvent(int index) : Index(index) {}
    int Index;
};
struct ClearBoardCellEvent : GameEvent<100020> {
    explicit ClearBoardCellEvent(int index) : Index(index) {}
    int Index;
};
struct HintChangeEvent : GameEvent<100021> {
    explicit HintChangeEvent(std::string hint) : Hint(std::move(hint)) {}
    std::string Hint;
};
struct MessageChangeEvent : GameEvent<100022> {
    explicit MessageChangeEvent(RotawordMessageType type, std::vector<std::string> data = {})
        : MessageType(type), MessageData(std::move(data)) {}
    RotawordMessageType MessageType;
    std::vector<std::string> MessageData;
};
struct HintVisibilityEvent : GameEvent<100023> {
    explicit HintVisibilityEvent(bool visible, bool skipIntro = false) : Visible(visible), SkipIntro(skipIntro) {}
    bool Visible, SkipIntro;
};
struct MessageVisibilityEvent : GameEvent<100024> {
    explicit MessageVisibilityEvent(bool visible) : Visible(visible) {}
    bool Visible;
};
struct VisibilityChangeMainUsedLettersEvent : GameEvent<100025> {
    VisibilityChangeMainUsedLettersEvent(GameModes mode, bool visible) : TargetGameMode(mode), Visible(visible) {}
    GameModes TargetGameMode;
    bool Visible;
};
struct DisplayBonusPuzzleUsedLettersEvent : GameEvent<100026> {
    DisplayBonusPuzzleUsedLettersEvent(std::string letter, bool inPuzzle)
        : Letter(std::move(letter)), IsLetterInPuzzle(inPuzzle) {}
    std::string Letter;
    bool IsLetterInPuzzle;
};
struct VisibilityChangeBonusUsedLettersEvent : GameEvent<100027> {
    explicit VisibilityChangeBonusUsedLettersEvent(bool visible) : Visible(visible) {}
    bool Visible;
};
// 100028 is reserved and carried by no event.
struct EnableSolvePuzzleOptionsEvent : GameEvent<100029> {
    explicit EnableSolvePuzzleOptionsEvent(std::vector<SolvePuzzleOption> options) : Options(std::move(options)) {}
    std::vector<SolvePuzzleOption> Options;
};
struct ShowSolvePuzzleOptionsEvent : GameEvent<100030> {
    explicit ShowSolvePuzzleOptionsEvent(std::vector<SolvePuzzleOption> options) : Options(std::move(options)) {}
    std::vector<SolvePuzzleOption> Options;
};
struct HideSolvePuzzleOptionsEvent : GameEvent<100031> {};
struct SolveFailedPuzzleOptionsEvent : GameEvent<100032> {};
struct TurnChangeEvent : GameEvent<100033> {
    explicit TurnChangeEvent(int turns) : Turns(turns) {}
    int Turns;
};
struct RoundTypeChangeEvent : GameEvent<100034> {
    explicit RoundTypeChangeEvent(ERoundType roundType) : gameMode(GameModes::Classic), roundType(roundType) {}
    RoundTypeChangeEvent(GameModes mode, ERoundType roundType, int round)
        : gameMode(mode), roundType(roundType), currentRound(round) {}
    GameModes gameMode;
    ERoundType roundType;
    int currentRound = 0;
};
struct TimeChangeEvent : GameEvent<100035> {
    TimeChangeEvent(int time, int duration, GameModes mode) : Time(time), Duration(duration), GameMode(mode) {}
    int Time, Duration;
    GameModes GameMode;
};
struct UpdateSpeedBonusEvent : GameEvent<100036> {
    explicit UpdateSpeedBonusEvent(int bonus) : SpeedBonus(bonus) {}
    int SpeedBonus;
};
struct VisibilityChangeHudTimerEvent : GameEvent<100037> {
    explicit VisibilityChangeHudTimerEvent(bool visible) : Visible(visible) {}
    bool Visible;
};
struct PuzzleCompleteEvent : Tivra3PrimeLegacy::IEvent {
    static constexpr int ID = 100038;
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
struct VisibilityChangeMainRoundCompleteEvent : GameEvent<100039> {};
struct NoMoreConsonantsEvent : GameEvent<100040> {};
struct NoMoreVowelsEvent : GameEvent<100041> {};
struct EnableSpeedUpEvent : GameEvent<100042> {};
struct InitializeLettersLeftEvent : GameEvent<100043> {
    InitializeLettersLeftEvent(int count, int score) : InitialLetterCount(count), InitialLetterBonusScore(score) {}
    int InitialLetterCount, InitialLetterBonusScore;
};
// Derives from the puzzle-complete event but answers its own id.
struct QuickSolvePuzzleCompleteEvent : PuzzleCompleteEvent {
    static constexpr int ID = 100044;
    QuickSolvePuzzleCompleteEvent(int score, int speedScore, int lettersLeftScore, int totalScore, bool isBonus,
                                  bool solved)
        : PuzzleCompleteEvent(score, speedScore, totalScore, isBonus, solved), LettersLeftScore(lettersLeftScore) {}
    int GetEventTypeInt() const override { return ID; }
    int LettersLeftScore;
};
struct TossUpPuzzleCompleteEvent : GameEvent<100045> {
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
struct UnusedLetterScoreDisplayEvent : GameEvent<100046> {
    UnusedLetterScoreDisplayEvent(int index, int score) : LetterIndex(index), Score(score) {}
    int LetterIndex, Score;
};
struct GamePhaseAchieved : GameEvent<100047> {};
struct TossUpSolveFailedEvent : GameEvent<100048> {};
struct InitMockDatasafeEvent : GameEvent<100049> {};
struct DailyPuzzleCompleteEvent : GameEvent<100050> {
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
class GameInput : public Tivra3PrimeLegacy::InputMessage {
public:
    static constexpr int ID = Id;
    GameInput() : InputMessage(Id) {}
};

struct SpinInputMessage : GameInput<100001> {};
struct BuyVowelInputMessage : GameInput<100002> {};
struct SolveInputMessage : GameInput<100003> {};
struct LetterSelectedInputMessage : GameInput<100004> {
    LetterSelectedInputMessage(std::string letter, int index) : Letter(std::move(letter)), Index(index) {}
    std::string ToString() const override { return "LetterSelectedInputMessage " + Letter; }
    std::string Letter;
    int Index;
};
struct BackspaceInputMessage : GameInput<100005> {};
struct CancelInputMessage : GameInput<100006> {};
struct GiveUpInputMessage : GameInput<100007> {};
struct SubmitInputMessage : GameInput<100008> {};
struct CustomCellHighlightInputMessage : GameInput<100009> {
    explicit CustomCellHighlightInputMessage(int index) : Index(index) {}
    int Index;
};
struct ArrowNavigationInputMessage : GameInput<100010> {
    ArrowNavigationInputMessage(int direction, int indexAfterUpOrDown)
        : ArrowDirection(direction), IndexAfterUpOrDown(indexAfterUpOrDown) {}
    int ArrowDirection;
    int IndexAfterUpOrDown;
};

}  // namespace RotawordTivra3Prime::Model

// Fixed texts of the game.
struct RotawordStringTable {
    static constexpr const char* START_MESSAGE = "Start by tapping SPIN to Spin the Wheel.";
    static constexpr const char* SPIN_ACTION_MESSAGE = "...SPINNING...";
    static constexpr const char* FULL_OPTIONS_MESSAGE = "You may Spin, Buy a Vowel or Solve";
    static constexpr const char* NO_SPING_OPTIONS_MESSAGE = "You may Buy a Vowel or Solve";
    static constexpr const char* MAIN_ROUND_MESSAGE = "MAIN ROUND";
    static constexpr const char* BONUS_ROUND_MESSAGE = "BONUS ROUND";
    static constexpr const char* QUICK_SOLVE_MESSAGE = "QUICK SOLVE";
    static constexpr const char* TOSS_UP_MESSAGE_PREFIX = "ROUND ";
    static constexpr const char* ABORT_POPUP_TITLE = "End Early?";
    static constexpr const char* ABORT_POPUP_DESCRIPTION =
        "Pause not supported; the turn timer is still running in the background. Would you like to exit the game?";
    static constexpr const char* QUICK_SOLVE_PUZZLE_CORRECT_MESSAGE = "Puzzle solved!";
    static constexpr const char* QUICK_SOLVE_PUZZLE_INCORRECT_MESSAGE = "Main round over!";
    static constexpr const char* TOSS_UP_PUZZLE_CORRECT_MESSAGE = "Puzzle solved!";
    static constexpr const char* TOSS_UP_PUZZLE_INCORRECT_MESSAGE = "Round over!";
};
