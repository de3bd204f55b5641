/*
 * The state machine keeps one of these states current and drives it: it calls EnterState, then
 * reads GetDuration to start the countdown, so a state that works out its own duration must do so
 * in EnterState. A state prepares its successor through setters before entering it, as letter
 * selection does with SetLetter on the letter display. The state objects are reached through the
 * model and used again on later visits, so fields such as the used letters carry over between
 * turns. The bot's classes derive from the player's states and differ in the virtual methods they
 * override.
 */
#pragma once
// The states of play: puzzle set-up, turn choice and spin, letter calls and reveals, solving and completion,
// the bonus round, the toss-up rounds, and the bot's variants of the player's states.

#include <deque>
#include <map>
#include <memory>

#include "engine/core/value.h"
#include "games/wordwheel/rules/puzzle.h"
#include "games/wordwheel/rules/states.h"
#include "sdk/api/tivra3prime_random.h"

namespace RotawordTivra3Prime::Model {

// Collects the facts about a turn that GetValidOptions can draw on. The letter states keep them
// current: the cash after a reveal or a missed vowel, and the two found flags from the puzzle's
// completeness callbacks.
class TurnOptions {
public:
    explicit TurnOptions(GameModes mode) : _gameMode(mode) {}
    std::vector<TurnOption> GetValidOptions() const;
    bool IsFirstSpinDone() const { return _firstSpinDone; }
    // Sets a latch: no method of this class puts the flag back to false, so a fresh start takes a
    // new object.
    void OnFirstSpin() { _firstSpinDone = true; }
    // Takes the new total, not a change. The letter states pass the score model's Score(), so a
    // drop from 800 to 550 is reported as 550.
    void OnCashUpdate(int cash) { _currentCash = cash; }
    int CurrentCash() const { return _currentCash; }
    bool AllConsonantsFound() const { return _allConsonantsFound; }
    // Told apart from the getter of the same name by its argument. The puzzle callbacks that call
    // it hold a reference to this object, so it must outlive a pending fetch.
    void AllConsonantsFound(bool found) { _allConsonantsFound = found; }
    bool AllVowelsFound() const { return _allVowelsFound; }
    void AllVowelsFound(bool found) { _allVowelsFound = found; }

private:
    bool _firstSpinDone = false;
    bool _allConsonantsFound = false;
    bool _allVowelsFound = false;
    int _currentCash = 0;
    // Set by the constructor and without a setter, so a change of mode takes another object.
    GameModes _gameMode;
};

// Starts play on a puzzle once the board has laid its cells out: the turn choice for the main puzzle, the letter
// display for the bonus puzzle.
class WaitForPuzzleInitializationTask : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    WaitForPuzzleInitializationTask(StateMachine& stateMachine, bool isBonusPuzzle);
    void Run() override;

private:
    // Held by reference, so the machine must outlive the task.
    StateMachine& _stateMachine;
    bool _isBonusPuzzle;
};

class InitializationState : public State {
public:
    using State::State;
    const char* Name() const override { return "InitializationState"; }
    void EnterState() override;
    void ExitState() override {}
    // Virtual, like the spaces callback below, because the toss-up set-up replaces both steps
    // while it can still use the puzzle pointer and the scheduling helpers of this class.
    virtual void OnIntroComplete();
    virtual void OnFetchPuzzleSpacesComplete(const std::string& puzzleSpaces);
    // An empty hook rather than a pure virtual one, so the player's state needs no override; the
    // bot's set-up supplies one.
    virtual void OnPuzzleInitializedImpl() {}

protected:
    std::shared_ptr<RotawordPuzzle> _puzzle;
    // Owned by the state, since a scheduled task has to stay alive until it has run. Assigning a
    // new task destroys the old one.
    std::unique_ptr<WaitForPuzzleInitializationTask> waitForPuzzleInitializationTask;
    void OnBonusSpaces(const std::string& spaces);
    void ScheduleWaitForPuzzleInitialization(const std::string& maskedPuzzle, bool isBonusPuzzle);
};

// A single countdown whose length is the member _duration. The value has to be ready when
// EnterState returns, because the timer is started from it right after that or after the state's
// start delay; with the initial 0 the timer would be due at once.
class WheelRotatingState : public SingleTimedState {
public:
    explicit WheelRotatingState(StateMachine& machine);
    const char* Name() const override { return "WheelRotatingState"; }
    void EnterState() override;
    void ExitState() override;
    int GetDuration() override { return _duration; }
    void OnTimerDone() override;
    // Called with the time still left when time away shortens the countdown without ending it:
    // with 3000 left and 1000 away it gets 2000. If the absence covers the rest, OnTimerDone is
    // called instead.
    void OnTimeReduced(int timeLeft) override;
    int EndIndex() const { return _endIndex.Get(); }
    int CurrentIndex() const { return _currentIndex; }

protected:
    int _currentIndex = 0;
    int _steps = 0;
    int _duration = 0;
    DataLockerInt _endIndex{0};
    std::vector<int> _wedges;
};

// A ticked countdown around the choice of the next action. Letter selection comes back here after
// a miss while turns remain, and the letter display after a reveal that leaves the main puzzle
// open.
class PlayerInputState : public TickedTimedState {
public:
    PlayerInputState(StateMachine& machine, const tivra::Value& startRecord);
    const char* Name() const override { return "PlayerInputState"; }
    void EnterState() override;
    void ExitState() override;
    int GetDuration() override { return _spinTimer; }
    // With a duration that is a multiple of the tick, the last value passed in is 1. Zero arrives
    // as OnTimerDone, so a display that has to show zero must be updated there.
    void OnTick(int ticksLeft) override;
    void OnTimerDone() override;

protected:
    // Has no initial value here, so the constructor must set it before the machine asks for
    // GetDuration.
    int _spinTimer;
};

// Handles a letter call. AddUseLetters stops the countdown and asks the puzzle where the letter
// is, OnLetterIndices scores the answer, and a delayed action then leads to the letter display on
// a hit, or takes a turn on a miss and goes back to the turn choice if one is left. Used letters
// and found cells add up over the visits.
class LetterSelectionState : public TickedTimedState {
public:
    LetterSelectionState(StateMachine& machine, const tivra::Value& startRecord);
    const char* Name() const override { return "LetterSelectionState"; }
    void EnterState() override;
    void ExitState() override;
    int GetDuration() override { return _letterSelectionTimer; }
    void OnTick(int ticksLeft) override;
    void OnTimerDone() override;
    // Called on a hit, before the score changes and before the display state gets the letter, so
    // an override sees the figures from before the payout.
    virtual void OnCorrectLetterSelectedImpl(const std::string& letter, const std::vector<int>& letterIndices) {}

    // Must be set before the state is entered: EnterState picks the message, the keyboard and the
    // enabled letters from it. The answer's cells are also filed by it, while the payout goes by
    // the letter itself, so the two have to agree.
    void SetLetterSelection(Constants::LetterSelection selection) { _letterSelection = selection; }
    // What a hit is worth. A consonant counts it once per cell, a vowel once in total, and the
    // amount may be negative: at -250, a vowel found in 4 cells takes 250 off the score, not 1000.
    void SetCash(int cash) { _cash.Set(cash); }
    int Cash() const { return _cash.Get(); }
    // Needs one '$' for each cell the player has to find, because the completion test counts those
    // characters.
    void SetMaskedMainPuzzle(const std::string& masked) { _maskedMainPuzzle = masked; }
    // The letter must not be empty, as its first character is what the puzzle is asked for. It is
    // marked as used before the answer comes, so a miss uses it up as well.
    void AddUseLetters(const std::string& letter);
    std::vector<std::string> GetAllAvailableLetters() const;
    const std::vector<int>& GetConsonantsIndices() const { return _consonantsIndices; }
    const std::vector<int>& GetVowelsIndices() const { return _vowelsIndices; }
    void EnterPuzzleCompleteState();
    void CheckAllVowelsOrAllConsonantsFound();
    bool IsNoMoreConsonantsEventSent() const { return _isNoMoreConsonantsEventSent; }
    bool IsNoMoreVowelEventSent() const { return _isNoMoreVowelEventSent; }

protected:
    std::vector<std::string> _usedVowels;
    std::vector<std::string> _usedConsonants;
    // Cells found so far, consonants here and vowels below. Their combined size is compared with
    // the number of '$' cells, so a cell may be entered once; calling the same letter again would
    // count its cells twice.
    std::vector<int> _consonantsIndices;
    std::vector<int> _vowelsIndices;
    std::string _maskedMainPuzzle;
    Constants::LetterSelection _letterSelection = Constants::LetterSelection::CONSONANT;
    DataLockerInt _cash{0};
    std::string _currentLetter;
    bool _isUsedLettersForMainPuzzleShown = false;
    // Latches for the two announcements. EnterDisplay reads them to decide on the longer exit
    // delay, and CheckAllVowelsOrAllConsonantsFound sets them after sending, so setting them
    // earlier would lose both the message and the pause for it.
    bool _isNoMoreConsonantsEventSent = false;
    bool _isNoMoreVowelEventSent = false;
    DataLockerInt _letterSelectionTimer{0};
    // Turns true when the found cells match the mask. It then opens the way through
    // EnterPuzzleCompleteState and keeps the messages about letters running out from being sent.
    bool _isMainPuzzleComplete = false;
    // The step to take after the result message, with its delay in the next field. OnLetterIndices
    // sets both on a hit and on a miss before it starts the first wait, since the nested wait
    // reads them later.
    std::function<void()> _onLetterSelectedAction;
    int _onLetterSelectedActionWakeUp = 0;
    // Holds the result message while the key feedback is on show; the next letter's answer
    // replaces it.
    std::unique_ptr<MessageChangeEvent> _messageChangeEvent;

    void OnLetterIndices(const std::string& letter, const std::vector<int>& cells);
    void EnterDisplay();
};

// Serves the main and the bonus puzzle by different paths: the one letter given by SetLetter, or a
// queue of letters shown one after another. EnterState stretches the countdown to fit the reveals,
// and OnTimerDone picks the next state from how far the puzzle has come.
class LetterDisplayState : public SingleTimedState {
public:
    using SingleTimedState::SingleTimedState;
    const char* Name() const override { return "LetterDisplayState"; }
    void EnterState() override;
    void ExitState() override {}
    int GetDuration() override { return _duration; }
    void OnTimerDone() override;
    void OnTimeReduced(int) override {}

    void SetLetter(const std::string& letter, const std::vector<int>& letterIndices) {
        _letter = letter;
        _letterIndices = letterIndices;
    }
    void SetVowel(bool vowel) { _isVowel = vowel; }
    void SetMainPuzzleComplete(bool complete) { _isMainPuzzleComplete = complete; }
    // Extra wait between the end of a reveal and the next turn choice. The value stays until it is
    // set again, so letter selection sets it on each entry, to 0 when there is nothing to
    // announce.
    void SetDelayOnExit(int delay) { _delayOnExit = delay; }
    // Adds to a queue that neither entering nor leaving this state empties. ClearBonusLetters has
    // to be called before a new set is queued, or the old letters would be revealed again.
    void AddBonusLetterToReveal(const std::string& letter, const std::vector<int>& letterIndices) {
        _bonusLettersToReveal.push_back({letter, letterIndices});
    }
    void ClearBonusLetters() { _bonusLettersToReveal.clear(); }

private:
    bool _isVowel = false;
    std::string _letter;
    std::vector<int> _letterIndices;
    int _amountOfAppearances = 0;
    int _duration = 0;
    bool _isMainPuzzleComplete = false;
    int _delayOnExit = 0;
    LetterCells _bonusLettersToReveal;
};

// Holds an attempt at the whole puzzle as pairs of cell index and letter, beside the masks of the
// main and the bonus puzzle. The letter display starts it for the bonus puzzle through
// StartSolvingPuzzle rather than entering it directly, so the keys to enable arrive with the call.
class SolveState : public TickedTimedState {
public:
    SolveState(StateMachine& machine, const tivra::Value& startRecord);
    const char* Name() const override { return "SolveState"; }
    void EnterState() override;
    void ExitState() override;
    int GetDuration() override;
    void OnTick(int ticksLeft) override;
    void OnTimerDone() override;

    void StartSolvingPuzzle(const std::vector<std::string>& lettersToEnable);
    void SetLetter(const std::string& letter, int index);
    void AddUsedIndices(int index);
    void RemoveLastIndex();
    void CalculateSolveLetterAvailableIndex();
    std::vector<SolvePuzzleOption> GetSolvePuzzleOptionsInBackspace() const;
    void CheckPuzzle();
    bool HandleCustomCellHighlight(int index);
    void HandleArrowNavigation(int direction, int indexAfterUpOrDown);
    // Clears the entries alone. The used cell indices are a separate list with its own
    // ClearUsedIndices, so clearing one can leave the two out of step.
    void ResetState() { _letters.clear(); }
    void ResetSolveState();
    void ClearUsedIndices() { _usedIndicesInSolveState.clear(); }
    std::vector<int> GetUnrevealedConsonantIndices() const;
    void SetPuzzleSpaces(const std::string& masked) { _maskedPuzzle = masked; }
    void SetMaskedBonusPuzzle(const std::string& masked) { _maskedBonusPuzzle = masked; }

    // Input handling, routed by the model while this state is current.
    void OnLetterTyped(const std::string& letter, int index);
    void OnBackspace();
    void OnCancel();
    void OnGiveUp();
    void OnSubmit();

    bool IsPuzzleFilled() const { return _isPuzzleFilled; }
    int CurrentSolveLetterIndex() const { return _currentSolveLetterIndex; }
    const std::vector<std::string>& GetKeysToEnableAtSolveStart() const { return _keysToEnableAtSolveStart; }
    const std::vector<std::pair<int, std::string>>& Entries() const { return _letters; }

protected:
    std::vector<std::pair<int, std::string>> _letters;
    // The entries last sent for checking.
    std::vector<std::pair<int, std::string>> _lettersToFetch;
    bool _submitButtonClicked = false;
    bool _solvePuzzle = true;
    std::vector<int> _usedIndicesInSolveState;
    // Starts at -1, which cannot index a cell, so it has to be checked before it is used as an
    // index.
    int _currentSolveLetterIndex = -1;
    std::string _maskedBonusPuzzle;
    std::string _maskedPuzzle;
    bool _isPuzzleFilled = false;
    std::vector<std::string> _keysToEnableAtSolveStart;
    DataLockerInt _solvePuzzleTimer{0};
    int _bonusPuzzleRemainingTime = 0;

    bool IsBonus() const;
    // Chosen anew on each call, so the same code can serve both puzzles. The reference leads to a
    // member and shows a mask that is set later.
    const std::string& Masked() const { return IsBonus() ? _maskedBonusPuzzle : _maskedPuzzle; }
    std::vector<int> RevealedCells() const;
    void OnAnswer(bool solved);
};

// Ends a main or bonus puzzle. Callers set the matching solved flag before they enter it, as
// letter selection does after the last cell and the letter display after a bonus puzzle completed
// by its reveals.
class PuzzleCompleteState : public SingleTimedState {
public:
    using SingleTimedState::SingleTimedState;
    const char* Name() const override { return "PuzzleCompleteState"; }
    void EnterState() override;
    void ExitState() override {}
    int GetDuration() override { return _duration; }
    // Doing nothing here keeps the countdown at full length after time away. It also leaves the
    // model's reduced time untouched, to be taken from a later state that does consume it.
    void ConsumeReducedTime(int) override {}
    void OnTimerDone() override;
    void OnTimeReduced(int) override {}
    virtual void OnFetchPuzzleComplete(const std::string& puzzle);

    bool IsMainPuzzleSolved() const;
    void IsMainPuzzleSolved(bool solved);
    bool IsBonusPuzzleSolved() const;
    void IsBonusPuzzleSolved(bool solved);

protected:
    std::vector<int> _revealedIndices;
    std::vector<std::pair<int, std::string>> _lettersToAutoReveal;
    // Read when the timer starts. A change made while the timer runs has no effect on it until
    // ResetTimer, because the timer keeps its own wake-up time.
    int _duration = Constants::kWaitingDuration;

    void UpdateLettersToAutoReveal(const std::string& puzzle);
    void DisplayUnusedLetterScores();
    void AutocompleteAndUpdateStateDuration();
    void EndMainPuzzle();
};

// Works in a loop with the letter display: while IsFinishedSelecting4Letters is false, the end of
// a reveal comes back here. After that the display moves on to solving with GetLettersToEnable, or
// straight to completion if IsBonusPuzzleComplete holds.
class BonusRoundState : public TickedTimedState {
public:
    BonusRoundState(StateMachine& machine, const tivra::Value& startRecord);
    const char* Name() const override { return "BonusRoundState"; }
    void EnterState() override;
    void ExitState() override;
    int GetDuration() override { return _bonusPuzzleDuration.Get(); }
    void OnTick(int ticksLeft) override;
    void OnTimerDone() override;

    void FetchPuzzleMostFrequentLetters(std::function<void()> onFetchCompleted);
    void CheckLetter(const std::string& letter);
    const LetterCells& GetLettersAlreadyInPuzzle() const { return _lettersInPuzzle; }
    const std::vector<std::string>& GetLettersToEnable() const { return _lettersToEnable; }
    bool IsFinishedSelecting4Letters() const { return _isFinishedSelecting4Letters; }
    bool IsBonusPuzzleComplete() const { return _isBonusPuzzleComplete; }
    void SetMaskedBonusPuzzle(const std::string& masked) { _maskedBonusPuzzle = masked; }
    // While true, the letter display schedules no bonus reveals on entry, and its short countdown
    // passes control on almost at once.
    bool IsOnRetry = false;

private:
    LetterCells _lettersInPuzzle;
    LetterCells _threeConsonantsOneVowelInPuzzle;
    std::vector<std::string> _lettersToEnable;
    DataLockerInt _freeConsonants{0};
    DataLockerInt _freeVowels{0};
    bool _areVowelsAdded = false;
    std::vector<std::string> _usedVowels;
    DataLockerInt _bonusPuzzleDuration{0};
    bool _isFinishedSelecting4Letters = false;
    bool _isBonusPuzzleComplete = false;
    std::string _maskedBonusPuzzle;
    std::deque<std::string> _mostFrequentLetters;
    std::function<void()> _callback;

    void HandleDefaultBonusRound();
    void HandleRetryBonusRound();
    void AddVowels();
    void Reveal4Letters();
    void CheckBonusPuzzleComplete();
    void FetchBonusRoundIndices();
    void OnFetchLetterIndices(const std::vector<int>& cells, char letter);
    void OnFetchComplete(const std::vector<int>& cells, char letter);
};

// Toss-up.

class TossUpLettersToRevealBag {
public:
    explicit TossUpLettersToRevealBag(GameModel& model);
    void Reset();
    void StartFetchingLettersToReveal();
    // Returns the letter and its cells by value, so the caller's copy does not depend on the
    // queue.
    std::pair<std::string, std::vector<int>> ConsumeLetterToReveal();
    // Counts queue entries, not cells: a letter queued with three cells counts as one.
    int GetNumberOfLettersToReveal() const { return int(_lettersToReveal.size()); }

private:
    // Held by reference, so the bag must not outlive the model.
    GameModel& _gameModel;
    std::vector<std::string> _alphabet;
    std::deque<std::pair<std::string, std::vector<int>>> _lettersToReveal;
    std::vector<std::pair<std::string, std::vector<int>>> _lettersAlreadyFetchedWithMultipleOccurrences;
    bool _isFetching = false;
    std::string _lastFetchId;

    void FetchLettersToReveal();
    std::vector<std::string> ChooseRandomLettersToFetch();
    void OnFetchMultipleLettersIndicesComplete(const LetterCells& found);
};

// Replaces two steps of the base set-up and adds flags for the parts that finish on their own
// time, the letters to reveal and the hint. The mask is a member so that it is still at hand when
// those later callbacks run.
class TossUpInitializationState : public InitializationState {
public:
    using InitializationState::InitializationState;
    const char* Name() const override { return "TossUpInitializationState"; }
    void EnterState() override;
    void ExitState() override {}
    void OnIntroComplete() override;
    void OnFetchPuzzleSpacesComplete(const std::string& maskedPuzzle) override;
    bool IsWaitingForAvailableLetters() const { return _isWaitingForAvailableLetters; }
    void IsWaitingForAvailableLetters(bool waiting) { _isWaitingForAvailableLetters = waiting; }

private:
    bool _isWaitingForAvailableLetters = false;
    bool _isHintFetchComplete = false;
    bool _isWaitingForHintFetch = false;
    std::string _maskedPuzzle;
    void OnPuzzleInitialized();
    void OnFetchHintComplete(const std::string& hint);
    void TransitionToRevealState();
};

class TossUpRevealState : public TickedTimedState {
public:
    using TickedTimedState::TickedTimedState;
    const char* Name() const override { return "TossUpRevealState"; }
    void EnterState() override;
    void ExitState() override {}
    // A fixed total that does not depend on how many letters are hidden, so running out of letters
    // and running out of time are separate events.
    int GetDuration() override { return Constants::TOSS_UP_REVEAL_LETTER_TIMER; }
    void OnTick(int ticksLeft) override;
    void OnTimerDone() override;
    void Reset();
    void SetMaskedPuzzle(const std::string& masked);
    // The reference follows later reveals; a caller that needs a snapshot has to copy it.
    const std::vector<int>& GetIndicesRevealed() const { return _indicesRevealed; }
    void CheckAllLettersRevealed();
    bool IsWaitingForAvailableLetters() const { return _isWaitingForAvailableLetters; }
    void IsWaitingForAvailableLetters(bool waiting) { _isWaitingForAvailableLetters = waiting; }

private:
    int _totalLettersInPuzzle = 0;
    int _numberOfLettersRevealed = 0;
    bool _allLettersRevealed = false;
    std::string _maskedPuzzle;
    bool _isWaitingForAvailableLetters = false;
    std::vector<int> _indicesRevealed;
};

// Inherits the empty ConsumeReducedTime, so time away does not shorten this state either.
class TossUpPuzzleCompleteState : public PuzzleCompleteState {
public:
    using PuzzleCompleteState::PuzzleCompleteState;
    const char* Name() const override { return "TossUpPuzzleCompleteState"; }
    void EnterState() override;
    void OnFetchPuzzleComplete(const std::string& solution) override;
    void OnTimerDone() override;
    void AllLettersAutoRevealed(bool value) { _allLetttersAutoRevealed = value; }
    bool IsWaitingForAvailableLetters() const { return _isWaitingForAvailableLetters; }
    void IsWaitingForAvailableLetters(bool waiting) { _isWaitingForAvailableLetters = waiting; }

private:
    bool _isWaitingForAvailableLetters = false;
    bool _allLetttersAutoRevealed = false;
};

// The bot: the same input messages as a player, sent from scheduled tasks.

// Decides between a spin and a solve once the turn choice has waited its delay.
class AIPlayerInputTask : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    AIPlayerInputTask(StateMachine& stateMachine, State& state);
    void Run() override;

private:
    StateMachine& _stateMachine;
    // Held by reference. The state that makes the task also owns it, so the reference stays good
    // for the task's life.
    State& _state;
    // The model's puzzle as the state was entered: the model takes a new one only in the states that set a puzzle
    // up, and Run acts only while the machine is still in the state that made this task.
    RotawordPuzzle* _puzzle = nullptr;
};

// Calls the consonant the bot's mode picks for this call.
class AILetterSelectionInputTask : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    AILetterSelectionInputTask(StateMachine& stateMachine, State& state);
    void Run() override;

private:
    StateMachine& _stateMachine;
    State& _state;
    // The model's puzzle as the state was entered: the model takes a new one only in the states that set a puzzle
    // up, and Run acts only while the machine is still in the state that made this task.
    RotawordPuzzle* _puzzle = nullptr;
    std::string _letterSelected;
    // A reference has to be bound in the constructor, so the generator must exist before the task
    // is made.
    Tivra3PrimeAPI::Tivra3PrimeRandom& _random;
};

// Sends one prepared input message: a typed letter, the submission or the give-up.
class AISolveInputTask : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    AISolveInputTask(StateMachine& stateMachine, std::shared_ptr<Tivra3PrimeLegacy::InputMessage> inputMessage);
    void Run() override;

private:
    StateMachine& _stateMachine;
    std::shared_ptr<Tivra3PrimeLegacy::InputMessage> _inputMessage;
};

class AIInitializationState : public InitializationState {
public:
    using InitializationState::InitializationState;
    const char* Name() const override { return "AIInitializationState"; }
    void OnPuzzleInitializedImpl() override;

private:
    std::vector<int> _validWedgesIndices;
    // The launch's seeded generator, taken when the puzzle is known; the SDK instance outlives the game's states.
    Tivra3PrimeAPI::Tivra3PrimeRandom* _random = nullptr;
};

class AIWheelRotatingState : public WheelRotatingState {
public:
    using WheelRotatingState::WheelRotatingState;
    const char* Name() const override { return "AIWheelRotatingState"; }
    void EnterState() override;
};

// Keeps the countdown and timeout of the player's state, so they still apply if the task does not
// act.
class AIPlayerInputState : public PlayerInputState {
public:
    using PlayerInputState::PlayerInputState;
    const char* Name() const override { return "AIPlayerInputState"; }
    void EnterState() override;

private:
    std::unique_ptr<AIPlayerInputTask> inputTask;
};

class AILetterSelectionState : public LetterSelectionState {
public:
    using LetterSelectionState::LetterSelectionState;
    const char* Name() const override { return "AILetterSelectionState"; }
    void EnterState() override;
    // Runs inside the base's handling of a hit, which goes on afterwards. An override that entered
    // another state would still be followed by the base's own delayed move to the letter display.
    void OnCorrectLetterSelectedImpl(const std::string& letter, const std::vector<int>& letterIndices) override;

private:
    std::unique_ptr<AILetterSelectionInputTask> inputTask;
};

class AISolveState : public SolveState {
public:
    using SolveState::SolveState;
    const char* Name() const override { return "AISolveState"; }
    void EnterState() override;

private:
    // Pointers keep the tasks at fixed addresses when the vector grows, which matters while the
    // scheduler is working with them.
    std::vector<std::unique_ptr<AISolveInputTask>> inputTasks;
    void ScheduleInput(int delay, std::shared_ptr<Tivra3PrimeLegacy::InputMessage> inputMessage);
};

// The debug options; fixed in this system, so the bot never plays in a shipped game.
struct RotawordDebugOptions {
    static RotawordDebugOptions& GetRotawordDebugOptions();
    bool IsConsoleActive = false;
    bool ActivateAI = false;
    std::string MainRoundPuzzle, MainRoundHint, BonusRoundHint, BonusRoundPuzzle;
    AIMode ModeAI = AIMode::None;
};

}  // namespace RotawordTivra3Prime::Model
