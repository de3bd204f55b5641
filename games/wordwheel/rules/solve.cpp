/*
 * Runs the phase in which the player types an answer into the open cells, and the one that closes
 * a puzzle afterwards. `SolveState` moves a cursor over the masked puzzle, records typed letters
 * by cell and sends them to the puzzle store, whose reply arrives in `OnAnswer`. A right answer,
 * giving up or running out of turns leads to `PuzzleCompleteState`, which settles the score,
 * reveals missing letters if unsolved, and then starts the bonus puzzle or ends the game. Both
 * states serve the main and the bonus puzzle, so leftovers of one must be cleared before the next.
 */
#include <algorithm>

#include "games/wordwheel/rules/model.h"

namespace RotawordTivra3Prime::Model {

namespace {

bool Contains(const std::vector<int>& cells, int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

SolveState::SolveState(StateMachine& machine, const tivra::Value& startRecord) : TickedTimedState(machine) {
    _solvePuzzleTimer.Set(RecordSeconds(startRecord, Constants::SOLVE_TIME_OVERRIDE,
                                        machine.Model().GetSettings().SOLVE_PUZZLE_TIMER.Get()));
}

bool SolveState::IsBonus() const {
    return _stateMachine.Model().IsBonusPuzzle();
}

// Cells the player need not type, since their letters are already on the board. The bonus flag is
// tested before the mode, so a bonus puzzle uses the bonus round's letters whatever the mode. The
// result is a copy, which callers may extend without touching the source lists.
std::vector<int> SolveState::RevealedCells() const {
    GameModel& model = _stateMachine.Model();
    if (IsBonus()) {
        std::vector<int> cells;
        for (const auto& [letter, found] : model.GetBonusRoundState().GetLettersAlreadyInPuzzle()) {
            cells.insert(cells.end(), found.begin(), found.end());
        }
        return cells;
    }
    if (model.CurrentGameMode() == GameModes::TossUp) {
        return model.GetTossUpRevealState().GetIndicesRevealed();
    }
    std::vector<int> cells = model.GetLetterSelectionState().GetConsonantsIndices();
    const auto& vowels = model.GetLetterSelectionState().GetVowelsIndices();
    cells.insert(cells.end(), vowels.begin(), vowels.end());
    return cells;
}

void SolveState::StartSolvingPuzzle(const std::vector<std::string>& lettersToEnable) {
    GameModel& model = Model();
    // Kept because a full board switches the letter keys off, and `OnBackspace` needs this list to
    // switch them on again.
    _keysToEnableAtSolveStart = lettersToEnable;
    ResetState();
    CalculateSolveLetterAvailableIndex();
    bool bonus = IsBonus();
    SolvePuzzleOption leave = bonus ? SolvePuzzleOption::GiveUp : SolvePuzzleOption::Cancel;
    model.Dispatch(ShowSolvePuzzleOptionsEvent({SolvePuzzleOption::Submit, SolvePuzzleOption::Backspace, leave}));
    // Submit and Backspace are on show but not enabled yet: one waits for a full board, the other
    // for a first typed letter.
    model.Dispatch(EnableSolvePuzzleOptionsEvent({leave}));
    model.Dispatch(ShowKeyboardEvent(model.CurrentGameMode(), KeyboardType::QWERTY, false));
    model.Dispatch(EnableKeyboardLettersEvent(lettersToEnable, Constants::VOWELS()));
    model.GetStateMachine().EnterState(*this);
}

void SolveState::EnterState() {
    // While this flag is set, `OnTick` and `OnTimerDone` do nothing, so it has to be cleared on
    // each entry for the countdown to count.
    _submitButtonClicked = false;
    _solvePuzzle = true;
    if (!IsBonus()) {
        Model().GetBonusTimer().Resume();
    }
}

void SolveState::ExitState() {
    GameModel& model = Model();
    // Lets the first tick after the next entry show the timer again.
    _onTickStarted = false;
    model.Dispatch(VisibilityChangeHudTimerEvent(false));
    if (!IsBonus()) {
        model.GetBonusTimer().Pause();
    }
    _currentSolveLetterIndex = 0;
}

// A bonus retry goes on with the time that was left instead of a full timer. If the last tick left
// 20000, a wrong first answer gives the retry 20000.
int SolveState::GetDuration() {
    if (IsBonus() && Model().GetBonusRoundState().IsOnRetry) {
        return _bonusPuzzleRemainingTime;
    }
    return _solvePuzzleTimer.Get();
}

// Moves the cursor to the next open cell, searching from its present position to the end and then
// from the start up to it. With four open cells, cell 0 revealed, 2 and 3 typed and the cursor at
// 3, the first loop finds nothing and the second stops at 1. If no cell is open, the board counts
// as filled and Submit is enabled.
void SolveState::CalculateSolveLetterAvailableIndex() {
    GameModel& model = Model();
    bool bonus = IsBonus();
    std::vector<SolvePuzzleOption> options = {bonus ? SolvePuzzleOption::GiveUp : SolvePuzzleOption::Cancel};
    if (!_usedIndicesInSolveState.empty()) {
        options.push_back(SolvePuzzleOption::Backspace);
    }
    model.Dispatch(EnableSolvePuzzleOptionsEvent(options));
    std::vector<int> taken = RevealedCells();
    taken.insert(taken.end(), _usedIndicesInSolveState.begin(), _usedIndicesInSolveState.end());
    const std::string& masked = Masked();
    if (_currentSolveLetterIndex < 0) {
        _currentSolveLetterIndex = 0;
    }
    int found = -1;
    for (int i = _currentSolveLetterIndex; i < int(masked.size()) && found < 0; ++i) {
        // Only a cell masked with '$' can be typed into, and one that is revealed or already typed
        // is passed over.
        if (masked[size_t(i)] == '$' && !Contains(taken, i)) {
            found = i;
        }
    }
    for (int i = 0; i < std::min(_currentSolveLetterIndex, int(masked.size())) && found < 0; ++i) {
        if (masked[size_t(i)] == '$' && !Contains(taken, i)) {
            found = i;
        }
    }
    if (found >= 0) {
        _currentSolveLetterIndex = found;
        model.Dispatch(HighlightBoardCellEvent(found));
        _isPuzzleFilled = false;
        return;
    }
    _isPuzzleFilled = true;
    // An empty list turns the letter keys off, leaving the player to submit, go back or leave.
    model.Dispatch(EnableKeyboardLettersEvent({}, Constants::VOWELS()));
    options.push_back(SolvePuzzleOption::Submit);
    // Sent a second time because the first event went out before it was known that Submit belongs
    // in the list.
    model.Dispatch(EnableSolvePuzzleOptionsEvent(options));
}

// The list is kept in typing order without duplicates, since Backspace takes from its end.
// Retyping cell 3 in [2, 3, 5] gives [2, 5, 3].
void SolveState::AddUsedIndices(int index) {
    auto found = std::find(_usedIndicesInSolveState.begin(), _usedIndicesInSolveState.end(), index);
    if (found != _usedIndicesInSolveState.end()) {
        _usedIndicesInSolveState.erase(found);
    }
    _usedIndicesInSolveState.push_back(index);
}

// Each cell has at most one entry, so a retyped cell replaces its old letter instead of submitting
// two for the same place.
void SolveState::SetLetter(const std::string& letter, int index) {
    auto found = std::find_if(_letters.begin(), _letters.end(), [index](const auto& e) { return e.first == index; });
    if (found != _letters.end()) {
        _letters.erase(found);
    }
    _letters.push_back({index, letter});
}

void SolveState::OnLetterTyped(const std::string& letter, int index) {
    GameModel& model = Model();
    // The cell must be marked as used before the search below, or the search would stop on the
    // same cell again.
    AddUsedIndices(index);
    CalculateSolveLetterAvailableIndex();
    SetLetter(letter, index);
    // True only for consonants in quick solve, the letters that can earn the unused-letter bonus.
    bool wedge = model.CurrentGameMode() == GameModes::QuickSolve && !Constants::IsVowel(letter);
    model.Dispatch(RevealBoardLetterEvent(!model.IsBonusPuzzle(), letter, {index}, true, wedge, false));
}

// Puts the cursor back on the cell typed last and opens that cell again: [1, 4, 6] becomes [1, 4]
// with the cursor at 6. The entry in `_letters` stays until the cell is typed again or the letters
// are reset.
void SolveState::RemoveLastIndex() {
    _isPuzzleFilled = false;
    if (_usedIndicesInSolveState.empty()) {
        return;
    }
    _currentSolveLetterIndex = _usedIndicesInSolveState.back();
    _usedIndicesInSolveState.pop_back();
}

// Called after the last cell has been taken off the list, so Backspace disappears together with
// the last typed letter. Submit is left out because a cell has just been opened.
std::vector<SolvePuzzleOption> SolveState::GetSolvePuzzleOptionsInBackspace() const {
    SolvePuzzleOption leave = IsBonus() ? SolvePuzzleOption::GiveUp : SolvePuzzleOption::Cancel;
    if (_usedIndicesInSolveState.empty()) {
        return {leave};
    }
    return {SolvePuzzleOption::Backspace, leave};
}

void SolveState::OnBackspace() {
    if (_usedIndicesInSolveState.empty()) {
        return;
    }
    GameModel& model = Model();
    // Has to be tested before `RemoveLastIndex`, which clears the flag.
    if (_isPuzzleFilled) {
        model.Dispatch(EnableKeyboardLettersEvent(_keysToEnableAtSolveStart, Constants::VOWELS()));
    }
    // Clears the cell the cursor is leaving, before the cursor moves. With only cell 4 typed and
    // the cursor at 6, cell 6 is cleared, cell 4 is highlighted and only the leave option remains.
    model.Dispatch(ClearBoardCellEvent(_currentSolveLetterIndex));
    RemoveLastIndex();
    model.Dispatch(HighlightBoardCellEvent(_currentSolveLetterIndex));
    model.Dispatch(EnableSolvePuzzleOptionsEvent(GetSolvePuzzleOptionsInBackspace()));
}

// Moves the cursor to a chosen cell and returns whether it moved. Cells that were typed are
// accepted, so a letter can be replaced, while revealed cells and the current one are refused.
bool SolveState::HandleCustomCellHighlight(int index) {
    const std::string& masked = Masked();
    // The range tests come first so that the mask is never indexed outside its length.
    if (index < 0 || index >= int(masked.size()) || index == _currentSolveLetterIndex ||
        Contains(RevealedCells(), index) || masked[size_t(index)] != '$') {
        return false;
    }
    GameModel& model = Model();
    auto typed = std::find_if(_letters.begin(), _letters.end(),
                              [this](const auto& e) { return e.first == _currentSolveLetterIndex; });
    // Both lists are checked because a cell taken back with Backspace leaves the used list but may
    // still have a letter in `_letters`.
    if (Contains(_usedIndicesInSolveState, _currentSolveLetterIndex) && typed != _letters.end()) {
        model.Dispatch(RevealBoardLetterEvent(model.IsBonusPuzzle(), typed->second, {_currentSolveLetterIndex}, true,
                                              false, false));
    } else {
        model.Dispatch(ClearBoardCellEvent(_currentSolveLetterIndex));
    }
    _currentSolveLetterIndex = index;
    model.Dispatch(HighlightBoardCellEvent(index));
    return true;
}

void SolveState::HandleArrowNavigation(int direction, int indexAfterUpOrDown) {
    const std::string& masked = Masked();
    if (direction == int(ArrowDirection::Left) || direction == int(ArrowDirection::Right)) {
        int step = direction == int(ArrowDirection::Left) ? -1 : 1;
        // Steps over cells that cannot be chosen: from 3 going right, with 4 revealed and 5 open,
        // the cursor lands on 5. There is no wrapping, so at either end it stays where it was.
        for (int i = _currentSolveLetterIndex + step; i >= 0 && i < int(masked.size()); i += step) {
            if (HandleCustomCellHighlight(i)) {
                return;
            }
        }
    } else if (indexAfterUpOrDown >= 0 && indexAfterUpOrDown < int(masked.size())) {
        // For up and down the caller has worked out the target, which is tried once and not
        // searched beyond.
        HandleCustomCellHighlight(indexAfterUpOrDown);
    }
}

void SolveState::OnSubmit() {
    Model().Dispatch(HideKeyboardEvent());
    CheckPuzzle();
}

void SolveState::CheckPuzzle() {
    GameModel& model = Model();
    // Set before the query, so that a tick or a timeout arriving while the answer is pending is
    // ignored.
    _submitButtonClicked = true;
    if (!IsBonus()) {
        model.Dispatch(VisibilityChangeHudTimerEvent(false));
        model.GetBonusTimer().Pause();
        StopTimer();
    } else if (model.GetBonusRoundState().IsOnRetry) {
        // Each wrong or right submission during a retry costs 1000 of the remaining time, stopping
        // at 0. The first bonus attempt costs nothing extra.
        _bonusPuzzleRemainingTime = std::max(0, _bonusPuzzleRemainingTime - 1000);
    }
    if (_letters.empty()) {
        // Nothing typed is a wrong answer; the store would be asked about no cell at all.
        OnAnswer(false);
        return;
    }
    // The query gets its own copy, so later changes to `_letters` do not alter what was submitted.
    _lettersToFetch = _letters;
    model.Puzzle()->FetchLettersInSpacesQuery(_lettersToFetch, [this](bool solved) { OnAnswer(solved); });
}

// Receives the verdict, either from the store or directly when nothing was typed. The solved flag
// is stored before the complete state is entered, because that state branches on it at once. A
// wrong answer costs a turn in the main puzzle but not in the bonus round, which is retried on the
// time left.
void SolveState::OnAnswer(bool solved) {
    GameModel& model = Model();
    ScoreModel& score = model.GetScoreModel();
    PuzzleCompleteState& complete = model.GetPuzzleCompleteState();
    if (solved) {
        model.Dispatch(HideSolvePuzzleOptionsEvent());
        if (IsBonus()) {
            score.BonusPuzzleCompleted(ScoreUtils::GetSolveBonusScorePoints(model.GetSettings()));
            complete.IsBonusPuzzleSolved(true);
        } else {
            complete.IsMainPuzzleSolved(true);
        }
        model.GetStateMachine().EnterState(complete);
        return;
    }
    _solvePuzzle = false;
    model.Dispatch(SolveFailedPuzzleOptionsEvent());
    // A wrong answer's letters are dropped: they must not count as solved cells later.
    ResetState();
    if (IsBonus()) {
        for (int cell : _usedIndicesInSolveState) {
            model.Dispatch(ClearBoardCellEvent(cell));
        }
        _usedIndicesInSolveState.clear();
        model.Dispatch(HideKeyboardEvent());
        model.Dispatch(HideSolvePuzzleOptionsEvent());
        // Makes `GetDuration` return the remaining time when solving starts again.
        model.GetBonusRoundState().IsOnRetry = true;
        model.GetStateMachine().EnterState(model.GetBonusRoundState());
        return;
    }
    model.Dispatch(HideSolvePuzzleOptionsEvent());
    // The turn is taken first, so that the event below carries the new count and `ResetSolveState`
    // sees it.
    score.ReduceTurn();
    model.Dispatch(TurnChangeEvent(score.Turns()));
    ResetSolveState();
    StopTimer();
    if (model.CurrentGameMode() == GameModes::TossUp) {
        model.Dispatch(TossUpSolveFailedEvent());
        model.Dispatch(MessageChangeEvent(RotawordMessageType::PUZZLE_INCORRECT_TOSS_UP));
    } else {
        model.Dispatch(MessageChangeEvent(RotawordMessageType::PUZZLE_INCORRECT));
    }
    model.Dispatch(MessageVisibilityEvent(true));
    model.HideMessageThenNextTurn();
}

// Cancelling costs a turn just as a wrong answer does. The board is cleaned before the turn is
// taken, because taking the last one enters the complete state straight away.
void SolveState::OnCancel() {
    GameModel& model = Model();
    ScoreModel& score = model.GetScoreModel();
    ResetSolveState();
    score.ReduceTurn();
    model.Dispatch(TurnChangeEvent(score.Turns()));
    ResetState();
    model.Dispatch(VisibilityChangeHudTimerEvent(false));
    model.GetBonusTimer().Pause();
    StopTimer();
    bool tossUp = model.CurrentGameMode() == GameModes::TossUp;
    model.Dispatch(
        MessageChangeEvent(tossUp ? RotawordMessageType::CANCEL_MESSAGE_TOSS_UP : RotawordMessageType::CANCEL_MESSAGE));
    model.Dispatch(MessageVisibilityEvent(true));
    model.HideMessageThenNextTurn();
}

void SolveState::OnGiveUp() {
    GameModel& model = Model();
    model.Dispatch(HideKeyboardEvent());
    // Marked unsolved first, which makes the complete state fetch the puzzle and reveal the
    // missing letters.
    model.GetPuzzleCompleteState().IsBonusPuzzleSolved(false);
    model.GetStateMachine().EnterState(model.GetPuzzleCompleteState());
}

// Takes the typed letters off the board and hides the input controls. It empties the used list but
// leaves `_letters` alone, which is why callers also use `ResetState`.
void SolveState::ResetSolveState() {
    GameModel& model = Model();
    for (int cell : _usedIndicesInSolveState) {
        model.Dispatch(ClearBoardCellEvent(cell));
    }
    _usedIndicesInSolveState.clear();
    // When a caller has just used up the last turn, the complete state is already entered and the
    // cursor's cell is left as it is.
    if (model.GetScoreModel().Turns() != 0) {
        model.Dispatch(ClearBoardCellEvent(_currentSolveLetterIndex));
    }
    model.Dispatch(HideKeyboardEvent());
    model.Dispatch(HideSolvePuzzleOptionsEvent());
}

void SolveState::OnTick(int ticksLeft) {
    if (_submitButtonClicked) {
        return;
    }
    GameModel& model = Model();
    if (IsBonus()) {
        // Remembered on each tick, 12 ticks as 12000, so that a retry can resume from here.
        _bonusPuzzleRemainingTime = ticksLeft * 1000;
    }
    model.Dispatch(TimeChangeEvent(ticksLeft * 1000, _solvePuzzleTimer.Get(), model.CurrentGameMode()));
    // The time is sent before the timer is first shown, so it does not appear with an old value.
    // The flag keeps the show event to once per entry.
    if (!_onTickStarted) {
        _onTickStarted = true;
        model.Dispatch(VisibilityChangeHudTimerEvent(true));
    }
}

// Running out of time costs a turn in the main puzzle. In the bonus round it ends the attempt for
// good: after the message, the puzzle is marked unsolved and the complete state takes over.
void SolveState::OnTimerDone() {
    if (_submitButtonClicked) {
        return;
    }
    GameModel& model = Model();
    model.Dispatch(TimeChangeEvent(0, _solvePuzzleTimer.Get(), model.CurrentGameMode()));
    if (IsBonus()) {
        model.Dispatch(HideKeyboardEvent());
        model.Dispatch(VisibilityChangeHudTimerEvent(false));
        model.Dispatch(MessageChangeEvent(RotawordMessageType::TIMES_UP_BONUS_MESSAGE));
        model.Dispatch(MessageVisibilityEvent(true));
        model.Wait(Constants::MESSAGE_VISIBLE_DURATION, [&model] {
            model.Dispatch(MessageVisibilityEvent(false));
            model.GetPuzzleCompleteState().IsBonusPuzzleSolved(false);
            model.GetStateMachine().EnterState(model.GetPuzzleCompleteState());
        });
        return;
    }
    ScoreModel& score = model.GetScoreModel();
    model.GetBonusTimer().Pause();
    ResetState();
    score.ReduceTurn();
    ResetSolveState();
    model.Dispatch(TurnChangeEvent(score.Turns()));
    model.Dispatch(MessageChangeEvent(RotawordMessageType::TIMES_UP_MESSAGE));
    model.Dispatch(MessageVisibilityEvent(true));
    model.HideMessageThenNextTurn();
}

// Takes its cells from the letters the player typed, leaving out vowels. Typed T at 2, E at 4 and
// Y at 7 give [2, 7], and an empty letter would count as a consonant too.
std::vector<int> SolveState::GetUnrevealedConsonantIndices() const {
    std::vector<int> cells;
    for (const auto& [cell, letter] : _letters) {
        if (letter.empty() || std::string("aeiouAEIOU").find(letter[0]) == std::string::npos) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// Completing a puzzle.

bool PuzzleCompleteState::IsMainPuzzleSolved() const {
    return _stateMachine.Model().GetScoreReport().MainPuzzleSolved();
}
// Goes through the score model, because this flag can change the total and the new total has to be
// published.
void PuzzleCompleteState::IsMainPuzzleSolved(bool solved) {
    _stateMachine.Model().GetScoreModel().MainPuzzleSolved(solved);
}
bool PuzzleCompleteState::IsBonusPuzzleSolved() const {
    return _stateMachine.Model().GetScoreReport().BonusPuzzleSolved();
}
// Written straight to the report, so setting it publishes no score by itself.
void PuzzleCompleteState::IsBonusPuzzleSolved(bool solved) {
    _stateMachine.Model().GetScoreReport().BonusPuzzleSolved(solved);
}

void PuzzleCompleteState::EnterState() {
    GameModel& model = Model();
    model.Dispatch(HintVisibilityEvent(false, false));
    _revealedIndices.clear();
    _lettersToAutoReveal.clear();
    // Holds the state open while the puzzle is being fetched; the callbacks set the real duration
    // and restart the timer.
    _duration = Constants::kWaitingDuration;
    ScoreModel& score = model.GetScoreModel();
    if (model.IsBonusPuzzle()) {
        if (IsBonusPuzzleSolved()) {
            _duration = 1;
            return;
        }
        for (const auto& [letter, cells] : model.GetBonusRoundState().GetLettersAlreadyInPuzzle()) {
            _revealedIndices.insert(_revealedIndices.end(), cells.begin(), cells.end());
        }
        model.Puzzle()->FetchPuzzle([this](const std::string& puzzle) { OnFetchPuzzleComplete(puzzle); });
        return;
    }
    model.GetBonusTimer().StopTimer();
    model.Dispatch(VisibilityChangeMainUsedLettersEvent(model.CurrentGameMode(), false));
    LetterSelectionState& selection = model.GetLetterSelectionState();
    if (!IsMainPuzzleSolved()) {
        // Zero counts make the letters-left bonus 0, and the next call drops the speed bonus, so
        // an unsolved puzzle keeps neither.
        score.UpdateUsedLetters(0, 0);
        score.SetSpeedBonusMainPuzzleNotSolved();
        _revealedIndices = selection.GetConsonantsIndices();
        const auto& vowels = selection.GetVowelsIndices();
        _revealedIndices.insert(_revealedIndices.end(), vowels.begin(), vowels.end());
    } else if (model.CurrentGameMode() == GameModes::QuickSolve) {
        int revealed = int(selection.GetConsonantsIndices().size());
        int typed = int(model.GetSolveState().GetUnrevealedConsonantIndices().size());
        // Consonants the player had to type were never revealed, so they are the unused ones. With
        // 4 revealed and 3 typed this passes 7 and 4, which leaves 3 to be paid.
        score.UpdateUsedLetters(revealed + typed, revealed);
        DisplayUnusedLetterScores();
    }
    // The state goes on only from this callback, so the bonus round's letters are requested before
    // the main puzzle can finish.
    model.GetBonusRoundState().FetchPuzzleMostFrequentLetters([this] { AutocompleteAndUpdateStateDuration(); });
}

void PuzzleCompleteState::AutocompleteAndUpdateStateDuration() {
    if (IsMainPuzzleSolved()) {
        // Nothing is left to reveal, so the shortest duration lets `OnTimerDone` follow almost at
        // once.
        _duration = 1;
        ResetTimer();
        return;
    }
    Model().Puzzle()->FetchPuzzle([this](const std::string& puzzle) { OnFetchPuzzleComplete(puzzle); });
}

// Shows one floating score for each cell that was paid for, so together they add up to the
// letters-left bonus. Each starts one display duration after the one before: the first at the base
// delay, the third two durations later.
void PuzzleCompleteState::DisplayUnusedLetterScores() {
    GameModel& model = Model();
    std::vector<int> cells = model.GetSolveState().GetUnrevealedConsonantIndices();
    int bonus = model.GetSettings().QUICK_SOLVE_BONUS_PER_NON_REVEALED_CONSONANT.Get();
    for (size_t k = 0; k < cells.size(); ++k) {
        UnusedLetterScoreDisplayEvent event(cells[k], bonus);
        model.Schedule(Constants::DURATION_BETWEEN_QUICKSOLVE_PUZZLECOMPLETE_AND_FLOATING_SCORE_DISPLAY +
                           Constants::BOARD_UNUSED_LETTER_SCORE_DISPLAY_DURATION * int(k),
                       [&model, event] {
                           // Checked when the delay ends, since the game may have stopped in the
                           // meantime.
                           if (model.IsPlaying()) {
                               model.Dispatch(event);
                           }
                       });
    }
}

// Collects the capital letters that are not on the board yet, using positions in the text as cell
// numbers. "AB C" with cell 0 revealed gives B at 1 and C at 3; the space is skipped.
void PuzzleCompleteState::UpdateLettersToAutoReveal(const std::string& puzzle) {
    for (size_t i = 0; i < puzzle.size(); ++i) {
        char c = puzzle[i];
        if (c >= 'A' && c <= 'Z' &&
            std::find(_revealedIndices.begin(), _revealedIndices.end(), int(i)) == _revealedIndices.end()) {
            _lettersToAutoReveal.push_back({int(i), std::string(1, c)});
        }
    }
}

void PuzzleCompleteState::OnFetchPuzzleComplete(const std::string& puzzle) {
    GameModel& model = Model();
    UpdateLettersToAutoReveal(puzzle);
    // Serves as the running delay of the reveals and ends up as the length of the state. Three
    // letters with a step of D appear at 1, 1 + D and 1 + 2D, and the state lasts 1 + 3D, plus
    // 1000 for the main puzzle.
    _duration = 1;
    bool main = !model.IsBonusPuzzle();
    for (const auto& [cell, letter] : _lettersToAutoReveal) {
        RevealBoardLetterEvent reveal(main, letter, {cell}, false, false, false);
        model.Schedule(_duration, [&model, reveal] {
            if (model.IsPlaying()) {
                model.Dispatch(reveal);
            }
        });
        _duration += Constants::BOARD_BONUS_ROUND_CELL_REVEAL_DURATION;
    }
    if (main) {
        _duration += 1000;
    }
    model.Dispatch(EnableSpeedUpEvent());
    // Must come after the loop, when the duration covers all scheduled reveals.
    ResetTimer();
}

void PuzzleCompleteState::OnTimerDone() {
    GameModel& model = Model();
    ScoreModel& score = model.GetScoreModel();
    if (model.IsBonusPuzzle()) {
        model.Dispatch(
            PuzzleCompleteEvent(score.Score(), score.SpeedScore(), score.TotalScore(), true, IsBonusPuzzleSolved()));
        model.Dispatch(EnableSpeedUpEvent());
        model.EndGame(Tivra3PrimeLegacy::GameEndType::COMPLETE);
        // Ending the game may already have moved things on, so the follow-up is scheduled only if
        // play continues and this state is still current.
        if (model.IsPlaying() && model.GetStateMachine().GetCurrentState() == this) {
            model.Wait(Constants::DURATION_BETWEEN_BONUS_PUZZLE_COMPLETE_AND_RESULTS_SCREEN,
                       [&model] { model.Dispatch(GamePhaseAchieved()); });
        }
        return;
    }
    EndMainPuzzle();
}

// Announces the result, then hands over to the bonus puzzle in two waits. The first lasts
// `scoreTime` and the second the rest of `handOver`, so `handOver` counts from the start and must
// not be shorter than `scoreTime`.
void PuzzleCompleteState::EndMainPuzzle() {
    GameModel& model = Model();
    ScoreModel& score = model.GetScoreModel();
    model.Dispatch(GamePhaseAchieved());
    bool solved = IsMainPuzzleSolved();
    int scoreTime = 7500;
    int handOver = Constants::DURATION_BETWEEN_MAIN_ROUND_COMPLETE_AND_CONTINUE_TO_BONUS_ROUND_SIGNAL;
    switch (model.CurrentGameMode()) {
        case GameModes::QuickSolve:
            model.Dispatch(QuickSolvePuzzleCompleteEvent(score.Score(), score.SpeedScore(), score.LettersLeftBonus(),
                                                         score.TotalScore(), false, solved));
            scoreTime = 10500;
            handOver = Constants::DURATION_BETWEEN_QUICK_SOLVE_COMPLETE_AND_CONTINUE_TO_BONUS_ROUND_SIGNAL;
            break;
        case GameModes::Daily:
            // Passes the cash total, which in daily mode follows the classic formula and not the
            // count of solved puzzles.
            model.Dispatch(DailyPuzzleCompleteEvent(score.Score(), score.SpeedScore(), score.TotalCash(), solved));
            break;
        default:
            model.Dispatch(PuzzleCompleteEvent(score.Score(), score.SpeedScore(), score.TotalScore(), false, solved));
            break;
    }
    model.Wait(scoreTime, [&model, scoreTime, handOver] {
        // Adds nothing, but makes the score model publish the current total again.
        model.GetScoreModel().AddToBaseScore(0);
        model.Wait(handOver - scoreTime, [&model] {
            // The same solve state is used for the bonus puzzle, where cells typed in the main one
            // would otherwise be skipped as taken.
            model.GetSolveState().ClearUsedIndices();
            // Set before the initialization state is entered, so that it already finds the bonus
            // puzzle selected.
            model.SetIsBonusPuzzle(true);
            model.GetStateMachine().EnterState(model.GetInitializationState());
        });
    });
    model.Dispatch(EnableSpeedUpEvent());
}

}  // namespace RotawordTivra3Prime::Model
