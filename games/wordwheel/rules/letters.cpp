/*
 * Takes a called letter from the key press to its revealed cells. Selection records the letter,
 * stops the countdown, pauses the speed bonus and asks the puzzle; the answer changes the score at
 * once, while the message, the reveal and the next state follow through chained waits. Selection
 * hands the letter, the completion flag and the exit delay to the display, which reads them on
 * entry and when its timer ends. The display also serves the bonus round, with a queue of letters
 * in place of a single one.
 */
#include <algorithm>

#include "games/wordwheel/rules/model.h"

namespace RotawordTivra3Prime::Model {

namespace {

// Keeps the order of the input: {A, E, I} without {E} gives {A, I}. With nothing used the result
// is a full copy.
std::vector<std::string> Without(const std::vector<std::string>& letters, const std::vector<std::string>& used) {
    std::vector<std::string> left;
    for (const std::string& l : letters) {
        if (std::find(used.begin(), used.end(), l) == used.end()) {
            left.push_back(l);
        }
    }
    return left;
}

}  // namespace

LetterSelectionState::LetterSelectionState(StateMachine& machine, const tivra::Value& startRecord)
    : TickedTimedState(machine) {
    // Settled once, at construction, from the start record's override and the value in the
    // settings. The result serves both as the countdown's length and as the total in the time
    // events.
    _letterSelectionTimer.Set(RecordSeconds(startRecord, Constants::GUESS_TIME_OVERRIDE,
                                            machine.Model().GetSettings().LETTER_SELECTION_TIMER.Get()));
}

void LetterSelectionState::EnterState() {
    GameModel& model = Model();
    GameModes mode = model.CurrentGameMode();
    // A latch for the life of the object: later visits skip the event because the used letters are
    // already on show.
    if (!_isUsedLettersForMainPuzzleShown) {
        _isUsedLettersForMainPuzzleShown = true;
        model.Dispatch(VisibilityChangeMainUsedLettersEvent(mode, true));
    }
    bool consonant = _letterSelection == Constants::LetterSelection::CONSONANT;
    if (consonant) {
        model.Dispatch(
            MessageChangeEvent(RotawordMessageType::SELECT_CONSONANT_MESSAGE, {std::to_string(_cash.Get())}));
        model.Dispatch(ShowKeyboardEvent(mode, KeyboardType::Alphabetical, false));
    } else {
        model.Dispatch(MessageChangeEvent(RotawordMessageType::SELECT_VOWEL_MESSAGE));
        model.Dispatch(ShowKeyboardEvent(mode, KeyboardType::Vowel, true));
    }
    model.Dispatch(MessageVisibilityEvent(true));
    // The letters on offer come from the list that matches the choice, less those called before.
    // The used vowels go along in both cases, even while a consonant is being chosen.
    model.Dispatch(EnableKeyboardLettersEvent(
        consonant ? Without(Constants::CONSONANTS(), _usedConsonants) : Without(Constants::VOWELS(), _usedVowels),
        _usedVowels));
    // Lets the speed bonus run down while a letter is being chosen. Resume has no effect on a
    // timer that is inactive or already scheduled.
    model.GetBonusTimer().Resume();
}

void LetterSelectionState::ExitState() {
    // Makes the first tick of the next visit show the timer again.
    _onTickStarted = false;
    // A called letter has already paused this timer. Pause ignores a timer that is not scheduled,
    // so this second call does not overwrite the saved remainder.
    Model().GetBonusTimer().Pause();
    Model().Dispatch(VisibilityChangeHudTimerEvent(false));
}

void LetterSelectionState::OnTick(int ticksLeft) {
    GameModel& model = Model();
    // Turns ticks into milliseconds on the basis of one second per tick, so the time shown depends
    // on the tick length staying at 1000.
    model.Dispatch(TimeChangeEvent(ticksLeft * 1000, _letterSelectionTimer.Get(), model.CurrentGameMode()));
    // The timer becomes visible after the first time event, so it appears with a current value and
    // not the one left from an earlier visit.
    if (!_onTickStarted) {
        _onTickStarted = true;
        model.Dispatch(VisibilityChangeHudTimerEvent(true));
    }
}

void LetterSelectionState::OnTimerDone() {
    GameModel& model = Model();
    model.GetBonusTimer().Pause();
    model.Dispatch(HideKeyboardEvent());
    model.Dispatch(TimeChangeEvent(0, _letterSelectionTimer.Get(), model.CurrentGameMode()));
    ScoreModel& score = model.GetScoreModel();
    // The turn is taken off before the event is built, so the event carries the new count.
    score.ReduceTurn();
    model.Dispatch(TurnChangeEvent(score.Turns()));
    model.Dispatch(MessageChangeEvent(RotawordMessageType::TIMES_UP_MESSAGE));
    model.HideMessageThenNextTurn();
}

void LetterSelectionState::AddUseLetters(const std::string& letter) {
    GameModel& model = Model();
    model.Dispatch(MessageVisibilityEvent(false));
    model.Dispatch(VisibilityChangeHudTimerEvent(false));
    (Constants::IsVowel(letter) ? _usedVowels : _usedConsonants).push_back(letter);
    _currentLetter = letter;
    // Without this the countdown could run out while the answer is awaited and cost a turn for a
    // letter that was called in time.
    StopTimer();
    model.GetBonusTimer().Pause();
    // The letter is copied into the callback, as the caller's string may be gone by the time the
    // answer arrives.
    model.Puzzle()->FetchLetterIndices(
        letter[0], [this, letter](const std::vector<int>& cells) { OnLetterIndices(letter, cells); });
}

// Books the answer and prepares what follows. The score and the key feedback change at once; a hit
// and a miss each leave a message, a delay and an action behind, and the two waits at the end play
// them out in that order.
void LetterSelectionState::OnLetterIndices(const std::string& letter, const std::vector<int>& cells) {
    GameModel& model = Model();
    GameModes mode = model.CurrentGameMode();
    ScoreModel& score = model.GetScoreModel();
    model.Dispatch(EnableSpeedUpEvent());
    _messageChangeEvent.reset();
    int n = int(cells.size());
    bool vowel = Constants::IsVowel(letter);
    if (n > 0) {
        OnCorrectLetterSelectedImpl(letter, cells);
        LetterDisplayState& display = model.GetLetterDisplayState();
        display.SetLetter(letter, cells);
        // A consonant worth 300 found in 3 cells adds 900; a vowel adds the set amount once,
        // however many cells it fills.
        int amount = vowel ? _cash.Get() : _cash.Get() * n;
        score.AddToBaseScore(amount);
        _messageChangeEvent = std::make_unique<MessageChangeEvent>(
            vowel ? RotawordMessageType::LETTER_DISPLAY_VOWEL : RotawordMessageType::LETTER_DISPLAY_NORMAL,
            std::vector<std::string>{std::to_string(amount), std::to_string(n), letter});
        TurnOptions& options = model.GetTurnOptions();
        if (_letterSelection == Constants::LetterSelection::CONSONANT) {
            display.SetVowel(false);
            _consonantsIndices.insert(_consonantsIndices.end(), cells.begin(), cells.end());
            // Asks about the consonant cells found so far, not just this letter's. The callback
            // can raise the flag but not lower it, so an answer of false leaves an earlier success
            // in place.
            model.Puzzle()->FetchConsonantsComplete(_consonantsIndices, [&options](bool complete) {
                if (complete) {
                    options.AllConsonantsFound(true);
                }
            });
        } else {
            display.SetVowel(true);
            _vowelsIndices.insert(_vowelsIndices.end(), cells.begin(), cells.end());
            model.Puzzle()->FetchVowelsComplete(_vowelsIndices, [&options](bool complete) {
                if (complete) {
                    options.AllVowelsFound(true);
                }
            });
        }
        model.Dispatch(KeySelectedCorrectnessEvent(mode, letter, n, true, amount, amount >= 0 ? "Great!" : "",
                                                   score.LettersLeftCount(), score.LettersLeftBonus()));
        // The new cells must already be in the lists here. With 12 '$' cells in the mask, 8
        // consonant and 4 vowel cells complete the puzzle; the letter that brings the last of them
        // marks it complete before the display is entered.
        int cellsToFind = int(std::count(_maskedMainPuzzle.begin(), _maskedMainPuzzle.end(), '$'));
        if (cellsToFind == int(_consonantsIndices.size() + _vowelsIndices.size())) {
            _isMainPuzzleComplete = true;
        }
        display.SetMainPuzzleComplete(_isMainPuzzleComplete);
        _onLetterSelectedActionWakeUp = Constants::CORRECT_KEY_SELECTED_DURATION;
        _onLetterSelectedAction = [this] { EnterDisplay(); };
    } else {
        _messageChangeEvent =
            std::make_unique<MessageChangeEvent>(RotawordMessageType::LETTER_NOT_PRESENT, std::vector{letter});
        // A missed vowel still costs its price, while a missed consonant costs just the turn. The
        // cash is updated here because a miss does not pass through the letter display, which does
        // it after a hit.
        if (_letterSelection == Constants::LetterSelection::VOWEL) {
            score.AddToBaseScore(-model.GetSettings().VOWEL_COST.Get());
            model.GetTurnOptions().OnCashUpdate(score.Score());
        }
        model.Dispatch(KeySelectedCorrectnessEvent(mode, letter, 0, false, vowel ? _cash.Get() : 0, "",
                                                   score.LettersLeftCount(), score.LettersLeftBonus()));
        _onLetterSelectedActionWakeUp = 3000;
        // The turn is taken after the message has been shown. With no turn left this action enters
        // no state itself.
        _onLetterSelectedAction = [&model] {
            model.Dispatch(MessageVisibilityEvent(false));
            ScoreModel& s = model.GetScoreModel();
            s.ReduceTurn();
            model.Dispatch(TurnChangeEvent(s.Turns()));
            if (s.Turns() >= 1) {
                model.GetStateMachine().EnterState(model.GetPlayerInputState());
            }
        };
    }
    // The first wait leaves the key feedback on show by itself. The second starts when the message
    // appears, so a miss takes this delay plus 3000 in total.
    model.Wait(Constants::DELAY_BETWEEN_KEY_CORRECTNESS_AND_SHOW_MESSAGE, [this, &model] {
        if (_messageChangeEvent) {
            model.Dispatch(*_messageChangeEvent);
        }
        model.Dispatch(MessageVisibilityEvent(true));
        model.Wait(_onLetterSelectedActionWakeUp, _onLetterSelectedAction);
    });
}

void LetterSelectionState::EnterDisplay() {
    GameModel& model = Model();
    const TurnOptions& options = model.GetTurnOptions();
    // Worked out here, after both waits, so that completeness answers arriving in the meantime
    // still count.
    bool announce = (options.AllConsonantsFound() && !_isNoMoreConsonantsEventSent) ||
                    (options.AllVowelsFound() && !_isNoMoreVowelEventSent);
    LetterDisplayState& display = model.GetLetterDisplayState();
    // The announcement goes out 500 after the reveal ends, so an exit delay of 2500 gives it 2000
    // before the turn choice is entered.
    display.SetDelayOnExit(announce ? 2500 : 0);
    model.GetStateMachine().EnterState(display);
}

std::vector<std::string> LetterSelectionState::GetAllAvailableLetters() const {
    std::vector<std::string> all = Constants::VOWELS();
    all.insert(all.end(), Constants::CONSONANTS().begin(), Constants::CONSONANTS().end());
    std::vector<std::string> used = _usedVowels;
    used.insert(used.end(), _usedConsonants.begin(), _usedConsonants.end());
    return Without(all, used);
}

// Does nothing while cells are still missing. The solved flag is set before the change of state,
// so it is in place when the completion state's entry code runs.
void LetterSelectionState::EnterPuzzleCompleteState() {
    if (!_isMainPuzzleComplete) {
        return;
    }
    GameModel& model = Model();
    model.GetPuzzleCompleteState().IsMainPuzzleSolved(true);
    model.GetStateMachine().EnterState(model.GetPuzzleCompleteState());
}

// Announces that a kind of letter has run out, once per kind. If both kinds are found by the time
// of one call, both announcements go out in it, the one for vowels last. A completed puzzle gets
// neither.
void LetterSelectionState::CheckAllVowelsOrAllConsonantsFound() {
    if (_isMainPuzzleComplete) {
        return;
    }
    GameModel& model = Model();
    const TurnOptions& options = model.GetTurnOptions();
    auto showProgress = [&model] {
        model.Dispatch(MessageVisibilityEvent(true));
        model.Schedule(Constants::MESSAGE_VISIBLE_DURATION, [&model] {
            if (model.IsPlaying()) {
                model.Dispatch(MessageVisibilityEvent(false));
            }
        });
    };
    if (options.AllConsonantsFound() && !_isNoMoreConsonantsEventSent) {
        model.Dispatch(MessageChangeEvent(RotawordMessageType::NO_MORE_CONSONANTS_LEFT));
        model.Dispatch(NoMoreConsonantsEvent());
        showProgress();
        _isNoMoreConsonantsEventSent = true;
    }
    if (options.AllVowelsFound() && !_isNoMoreVowelEventSent) {
        model.Dispatch(MessageChangeEvent(RotawordMessageType::NO_MORE_VOWELS_LEFT));
        model.Dispatch(NoMoreVowelsEvent());
        showProgress();
        _isNoMoreVowelEventSent = true;
    }
}

// Reveals.

void LetterDisplayState::EnterState() {
    GameModel& model = Model();
    if (model.IsBonusPuzzle()) {
        // From here _duration is also the running offset for the reveals. With letters of 2 and 1
        // cells and a delay d per cell, the first reveal starts at 1, the second at 2d + 201, and
        // the state lasts 3d + 401.
        _duration = _bonusLettersToReveal.empty() ? 100 : 1;
        if (model.GetBonusRoundState().IsOnRetry) {
            return;
        }
        for (const auto& [letter, cells] : _bonusLettersToReveal) {
            RevealBoardLetterEvent reveal(false, letter, cells, false, false, false);
            // The event is copied into the callback because the loop's own object is gone by then.
            // The IsPlaying check drops reveals that come due after play has stopped.
            model.Schedule(_duration, [&model, reveal] {
                if (model.IsPlaying()) {
                    model.Dispatch(reveal);
                }
            });
            _duration += int(cells.size()) * Constants::BOARD_DELAY_BETWEEN_REVEALED_LETTERS + 200;
        }
        return;
    }
    if (_letterIndices.empty()) {
        return;
    }
    _amountOfAppearances = int(_letterIndices.size());
    // The state has to last at least as long as the reveal: 3 cells take three times the delay per
    // cell, plus 850 at the end.
    _duration = _amountOfAppearances * Constants::BOARD_DELAY_BETWEEN_REVEALED_LETTERS + 850;
    model.Dispatch(RevealBoardLetterEvent(true, _letter, _letterIndices, false, false, false));
}

void LetterDisplayState::OnTimerDone() {
    GameModel& model = Model();
    if (model.IsBonusPuzzle()) {
        BonusRoundState& bonus = model.GetBonusRoundState();
        // The order of the tests matters: the free letters must be finished before the puzzle can
        // go to solving or to completion.
        if (!bonus.IsFinishedSelecting4Letters()) {
            model.GetStateMachine().EnterState(bonus);
        } else if (!bonus.IsBonusPuzzleComplete()) {
            model.GetSolveState().StartSolvingPuzzle(bonus.GetLettersToEnable());
        } else {
            // The bonus is booked before the completion state is entered, so the score is final
            // for its entry code.
            model.GetScoreModel().BonusPuzzleCompleted(ScoreUtils::GetSolveBonusScorePoints(model.GetSettings()));
            model.GetPuzzleCompleteState().IsBonusPuzzleSolved(true);
            model.GetStateMachine().EnterState(model.GetPuzzleCompleteState());
        }
        return;
    }
    model.Dispatch(MessageVisibilityEvent(false));
    LetterSelectionState& selection = model.GetLetterSelectionState();
    if (_isMainPuzzleComplete) {
        model.Dispatch(GamePhaseAchieved());
        model.Wait(500, [&selection] { selection.EnterPuzzleCompleteState(); });
        return;
    }
    // Comes before the return to the turn choice, so that the options there start from the cash
    // after this letter.
    model.GetTurnOptions().OnCashUpdate(model.GetScoreModel().Score());
    model.Schedule(500, [&model, &selection] {
        if (model.IsPlaying()) {
            selection.CheckAllVowelsOrAllConsonantsFound();
        }
    });
    // The wait leaves room for the announcement scheduled above; without one the turn choice
    // follows at once.
    if (_delayOnExit >= 1) {
        model.Wait(_delayOnExit, [&model] { model.GetStateMachine().EnterState(model.GetPlayerInputState()); });
    } else {
        model.GetStateMachine().EnterState(model.GetPlayerInputState());
    }
}

}  // namespace RotawordTivra3Prime::Model
