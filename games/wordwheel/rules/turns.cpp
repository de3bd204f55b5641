/*
 * Runs a standard round from set-up through the turn choice to the wheel. InitializationState
 * fetches the masked puzzle, gives it to the board and to the states that need it, and schedules a
 * task that starts play or, in the bonus round, the letter display. PlayerInputState offers what
 * TurnOptions allows and lets the speed bonus run while the player decides. WheelRotatingState
 * draws its wedge on entry, so the spin merely plays out a settled result, then passes the cash to
 * LetterSelectionState.
 */
#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/rules/tuning.h"

namespace RotawordTivra3Prime::Model {

// Puzzle set-up.

WaitForPuzzleInitializationTask::WaitForPuzzleInitializationTask(StateMachine& stateMachine, bool isBonusPuzzle)
    : HalvexTaskBase(stateMachine.Model().Scheduler()), _stateMachine(stateMachine), _isBonusPuzzle(isBonusPuzzle) {}

void WaitForPuzzleInitializationTask::Run() {
    GameModel& model = _stateMachine.Model();
    // The game may have ended between scheduling and waking.
    if (!model.IsPlaying()) {
        return;
    }
    if (_isBonusPuzzle) {
        _stateMachine.EnterState(model.GetLetterDisplayState());
    } else {
        // Started before PlayerInputState is entered, since that state's entry schedules a Resume
        // of this timer. The bonus round goes on without starting it.
        model.GetBonusTimer().StartTimer();
        _stateMachine.EnterState(model.GetPlayerInputState());
    }
}

// The board lays its cells out one every 38 ms; play starts once the last is down.
void InitializationState::ScheduleWaitForPuzzleInitialization(const std::string& maskedPuzzle, bool isBonusPuzzle) {
    GameModel& model = Model();
    // At 38 ms a cell, 50 cells give 1900 - 21 = 1879 ms. An empty puzzle would give -21, which is
    // why the wake-up time below uses at least 0.
    int delay = Constants::BOARD_DELAY_BETWEEN_CELLS_INITIALIZATION * int(maskedPuzzle.size()) - 21;
    // The scheduler is handed a reference, so the task is kept in a member to outlive this call.
    waitForPuzzleInitializationTask = std::make_unique<WaitForPuzzleInitializationTask>(_stateMachine, isBonusPuzzle);
    waitForPuzzleInitializationTask->SetWakeupTime(model.GetCurrentTime() + std::max(delay, 0), false);
    model.Scheduler().AddTask(*waitForPuzzleInitializationTask);
}

void InitializationState::EnterState() {
    GameModel& model = Model();
    // The main puzzle is created here and play then waits for OnIntroComplete. The bonus round
    // uses the puzzle the model already holds and asks for its spaces after the used-letter tray
    // has had time to appear.
    if (!model.IsBonusPuzzle()) {
        _puzzle = std::make_shared<RotawordDataSafePuzzle>();
        _puzzle->Init(model, [this, &model] { model.SetPuzzle(_puzzle); });
    } else {
        GameModes mode = model.CurrentGameMode();
        model.Dispatch(GamePhaseAchieved());
        model.Dispatch(DisableTurnOptionsEvent(mode));
        model.Dispatch(VisibilityChangeTurnOptionsEvent(mode, false));
        model.Dispatch(VisibilityChangeMainRoundCompleteEvent());
        model.Dispatch(RoundTypeChangeEvent(ERoundType::BONUS_ROUND));
        model.Dispatch(VisibilityChangeBonusUsedLettersEvent(true));
        model.Schedule(Constants::DELAY_BETWEEN_BONUS_USED_LETTER_TRAY_AND_INITIALIZING_CELLS, [this, &model] {
            if (model.IsPlaying()) {
                model.Puzzle()->FetchPuzzleSpaces([this](const std::string& spaces) { OnBonusSpaces(spaces); });
            }
        });
    }
    model.Dispatch(VisibilityChangeHudTimerEvent(false));
}

void InitializationState::OnIntroComplete() {
    Model().Puzzle()->FetchPuzzleSpaces([this](const std::string& spaces) { OnFetchPuzzleSpacesComplete(spaces); });
}

void InitializationState::OnFetchPuzzleSpacesComplete(const std::string& puzzleSpaces) {
    GameModel& model = Model();
    model.Puzzle()->FetchHint([this, &model](const std::string& hint) {
        OnPuzzleInitializedImpl();
        model.Dispatch(HintChangeEvent(hint));
        model.Dispatch(HintVisibilityEvent(true));
    });
    model.Dispatch(InitBoardEvent(puzzleSpaces, false));
    model.GetSolveState().SetPuzzleSpaces(puzzleSpaces);
    model.GetLetterSelectionState().SetMaskedMainPuzzle(puzzleSpaces);
    // Timed from the moment the board is sent, with no wait for the hint, unlike the toss-up
    // set-up.
    ScheduleWaitForPuzzleInitialization(puzzleSpaces, false);
}

void InitializationState::OnBonusSpaces(const std::string& spaces) {
    GameModel& model = Model();
    model.Puzzle()->FetchHint([&model](const std::string& hint) {
        model.Dispatch(HintChangeEvent(hint));
        model.Dispatch(HintVisibilityEvent(true));
    });
    model.GetBonusRoundState().SetMaskedBonusPuzzle(spaces);
    model.GetSolveState().SetMaskedBonusPuzzle(spaces);
    model.Dispatch(InitBoardEvent(spaces, true));
    // Queued before the scheduled task enters LetterDisplayState, which then has its letters
    // ready.
    for (const auto& [letter, cells] : model.GetBonusRoundState().GetLettersAlreadyInPuzzle()) {
        model.GetLetterDisplayState().AddBonusLetterToReveal(letter, cells);
    }
    ScheduleWaitForPuzzleInitialization(spaces, true);
}

// Turn options.

std::vector<TurnOption> TurnOptions::GetValidOptions() const {
    if (_gameMode == GameModes::TossUp) {
        return {TurnOption::SolvePuzzle};
    }
    std::vector<TurnOption> options;
    // A vowel needs both the cash to pay for it and a vowel still to be found.
    if (_currentCash >= RotawordConstants::VOWEL_COST && !AllVowelsFound()) {
        options.push_back(TurnOption::BuyVowel);
    }
    // The list is never empty: before the first spin Spin is always offered, even with every
    // consonant found, and after it SolvePuzzle is.
    if (!AllConsonantsFound() || !_firstSpinDone) {
        options.push_back(TurnOption::Spin);
    }
    if (_firstSpinDone) {
        options.push_back(TurnOption::SolvePuzzle);
    }
    return options;
}

// The wheel.

WheelRotatingState::WheelRotatingState(StateMachine& machine) : SingleTimedState(machine) {
    // Keeps the wheel positions of the money wedges, so a spin can land on no other kind. The
    // settings must be in place before this state is made.
    const auto& wedges = machine.Model().GetSettings().WEDGES;
    for (size_t i = 0; i < wedges.size(); ++i) {
        if (wedges[i]->OptionType() == WheelOptionType::Money) {
            _wedges.push_back(int(i));
        }
    }
}

void WheelRotatingState::EnterState() {
    GameModel& model = Model();
    model.GetTurnOptions().OnFirstSpin();
    int k = model.Random().GetNextRange(0, int32_t(_wedges.size()));
    int end = _wedges[size_t(k)];
    _endIndex.Set(end);
    // Wedges forward from the resting place to the target. From 20 to 3 this is -17, which wraps
    // to 7; landing on the same wedge gives 0 and wraps to 24, a full extra turn.
    int b = end - _currentIndex;
    if (b <= 0) {
        b += Tuning::kWedgeCount;
    }
    _steps = Tuning::kWedgeCount + b;
    // 1500 / 24 is cut to 62 ms a wedge, so the 31 steps from 20 to 3 take 1922 ms. Steps run from
    // 25 to 48, or 1550 to 2976 ms, which stays within FIRST_SPIN_DURATION.
    _duration = _steps * Tuning::kSpinWedgeDuration;
    model.Dispatch(SpinWheelEvent(_steps, _duration, end));
}

void WheelRotatingState::ExitState() {
    // The next spin sets out from the wedge this one landed on.
    _currentIndex = _endIndex.Get();
}

void WheelRotatingState::OnTimerDone() {
    GameModel& model = Model();
    int end = _endIndex.Get();
    model.Dispatch(CompleteSpinWheelEvent(end));
    const auto& wedges = model.GetSettings().WEDGES;
    if (end < 0 || end >= int(wedges.size())) {
        DebugLog("WheelRotatingState.OnTimerDone() =>  Something went wrong calculating end index");
        return;
    }
    LetterSelectionState& selection = model.GetLetterSelectionState();
    try {
        size_t used = 0;
        std::string label = wedges[size_t(end)]->Option();
        int value = std::stoi(label, &used);
        // std::stoi stops at the first character that is not a digit, so the whole label must have
        // been used: "500" sets the cash, while "500X" reads 500 but uses 3 of 4 characters and is
        // ignored.
        if (used == label.size()) {
            selection.SetCash(value);
        }
    } catch (const std::exception&) {
        // ignored: a label that is no number leaves the cash as it was.
    }
    // The selection's cash and letter kind are set before it is entered, so its entry sees this
    // spin's values.
    selection.SetLetterSelection(Constants::LetterSelection::CONSONANT);
    model.GetStateMachine().EnterState(selection);
}

void WheelRotatingState::OnTimeReduced(int timeLeft) {
    DebugLog("WheelRotatingState.OnTimeReduced() => timeLeft=" + std::to_string(timeLeft) +
             ", originalDuration=" + std::to_string(_duration));
    int end = _endIndex.Get();
    // Works back from the target, which stays as drawn. With 1000 ms left and target 3, 1000 / 62
    // gives 16 wedges to go, so the wheel restarts from 3 - 16 = -13, wrapped to 11.
    int b = timeLeft / Tuning::kSpinWedgeDuration;
    _currentIndex = end - b;
    if (_currentIndex < 0) {
        _currentIndex += Tuning::kWedgeCount;
    }
    _steps = b;
    _duration = timeLeft;
    DebugLog("WheelRotatingState.OnTimeReduced() => Reset spin: _startIndex=" + std::to_string(_currentIndex) +
             ", _endIndex=" + std::to_string(end) + ", _steps=" + std::to_string(b));
    Model().Dispatch(ResetSpinWheelEvent(_currentIndex, b, timeLeft, end));
}

// The turn choice.

PlayerInputState::PlayerInputState(StateMachine& machine, const tivra::Value& startRecord)
    : TickedTimedState(machine),
      _spinTimer(RecordSeconds(startRecord, Constants::SPINNING_TIME_OVERRIDE, Constants::FULL_OPTIONS_TIMER)) {}

void PlayerInputState::EnterState() {
    GameModel& model = Model();
    GameModes mode = model.CurrentGameMode();
    std::vector<TurnOption> options = model.GetTurnOptions().GetValidOptions();
    // The speed bonus resumes after the same delay that holds back the turn options, so the player
    // doesn't pay for time before a choice can be made. The game may be over by then, hence the
    // check.
    model.Schedule(Constants::DELAY_BEFORE_ENABLING_TURN_OPTIONS, [&model] {
        if (model.IsPlaying()) {
            model.GetBonusTimer().Resume();
        }
    });
    model.Dispatch(VisibilityChangeTurnOptionsEvent(mode, true));
    model.Dispatch(EnableTurnOptionsEvent(options, mode));
    model.Dispatch(GamePhaseAchieved());
}

void PlayerInputState::ExitState() {
    // Keeps the bonus from running down while the wheel turns or a letter is picked.
    Model().GetBonusTimer().Pause();
}

void PlayerInputState::OnTick(int ticksLeft) {
    Model().Dispatch(TimeChangeEvent(ticksLeft * 1000, _spinTimer, Model().CurrentGameMode()));
}

void PlayerInputState::OnTimerDone() {
    GameModel& model = Model();
    // Paused here already, because the time's-up message shows before the next turn begins.
    model.GetBonusTimer().Pause();
    model.Dispatch(TimeChangeEvent(0, _spinTimer, model.CurrentGameMode()));
    ScoreModel& score = model.GetScoreModel();
    score.ReduceTurn();
    // Follows ReduceTurn so that the event carries the new count.
    model.Dispatch(TurnChangeEvent(score.Turns()));
    model.Dispatch(MessageChangeEvent(RotawordMessageType::TIMES_UP_MESSAGE));
    model.Dispatch(MessageVisibilityEvent(true));
    // Moving on is left to this call; the method enters no state itself, which gives the message
    // time to be seen.
    model.HideMessageThenNextTurn();
}

}  // namespace RotawordTivra3Prime::Model
