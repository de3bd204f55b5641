/*
 * Plays toss-up rounds, in which hidden letters turn up one by one until the puzzle is solved or
 * none are left. TossUpLettersToRevealBag keeps a short queue of letters with their cells,
 * refilled by puzzle queries that answer through callbacks. TossUpInitializationState lays out the
 * board and hands the mask to TossUpRevealState, which enters itself again to reveal the next
 * letter. TossUpPuzzleCompleteState then books the score and clears the per-round data, because
 * the states and the bag are reused. Where the bag runs short, a waiting flag is set instead of
 * moving on.
 */
#include <algorithm>

#include "games/wordwheel/rules/model.h"

namespace RotawordTivra3Prime::Model {

// The bag of letters to reveal.

TossUpLettersToRevealBag::TossUpLettersToRevealBag(GameModel& model) : _gameModel(model) {
    Reset();
}

void TossUpLettersToRevealBag::Reset() {
    // Forgetting the last query lets the new round's first one go out at once instead of being
    // taken for a repeat.
    _lastFetchId.clear();
    // Drawing letters erases them from this list, so each round needs a full copy again.
    _alphabet = Constants::CONSONANTS();
    _alphabet.insert(_alphabet.end(), Constants::VOWELS().begin(), Constants::VOWELS().end());
    _lettersToReveal.clear();
    _lettersAlreadyFetchedWithMultipleOccurrences.clear();
}

void TossUpLettersToRevealBag::StartFetchingLettersToReveal() {
    // Each reveal calls this, often while a query is still out; the flag keeps a second chain of
    // queries from starting beside the first.
    if (!_isFetching) {
        _isFetching = true;
        FetchLettersToReveal();
    }
}

// Loops by way of the callback: each reply queues what it found and calls this again, until two
// letters are queued or the alphabet has run out.
void TossUpLettersToRevealBag::FetchLettersToReveal() {
    GameModel& model = _gameModel;
    bool revealing = model.GetStateMachine().GetCurrentState() == &model.GetTossUpRevealState();
    // Two queued letters match the most that TossUpRevealState::OnTimerDone asks for. An empty
    // alphabet also ends the loop, since near the end of a puzzle there may be fewer than two left
    // to find.
    if (_lettersToReveal.size() > 1 || _alphabet.empty()) {
        // Cleared before the model is told, so that a StartFetchingLettersToReveal call made in
        // response is not turned away.
        _isFetching = false;
        if (revealing) {
            model.GetBonusTimer().Resume();
        }
        model.OnTossUpBagLettersAvailable();
        return;
    }
    // Stops the speed bonus from running down while the player waits for a query; the timer
    // resumes once the bag is filled. Outside the reveals the timer is left alone.
    if (revealing) {
        model.GetBonusTimer().Pause();
    }
    std::vector<std::string> letters = ChooseRandomLettersToFetch();
    std::string id;
    for (const std::string& l : letters) {
        id += l;
    }
    // Holds its own copy of the letters, because it may run after this method has returned. For
    // the same reason it checks that the game is still on when it runs, not when it is made.
    auto ask = [this, &model, letters] {
        if (!model.IsPlaying()) {
            return;
        }
        model.Puzzle()->FetchMultipleLettersIndices(
            letters, [this](const LetterCells& found) { OnFetchMultipleLettersIndicesComplete(found); });
    };
    // Repeats arise late in a round: if E is the sole letter left and still has cells to show,
    // each draw gives the id "E" again, and the query is put off by 100.
    if (id == _lastFetchId) {
        // The facade holds one query a block and path at a time.
        model.Schedule(100, ask);
    } else {
        ask();
    }
    _lastFetchId = id;
}

std::vector<std::string> TossUpLettersToRevealBag::ChooseRandomLettersToFetch() {
    std::vector<std::string> chosen;
    while (int(chosen.size()) < Constants::TOSS_UP_RANDOM_LETTERS_TO_FETCH && !_alphabet.empty()) {
        // k is used as an index, so the upper bound must be exclusive. Erasing the drawn letter
        // keeps it from coming up twice in one batch.
        int k = _gameModel.Random().GetNextRange(0, int32_t(_alphabet.size()));
        chosen.push_back(_alphabet[size_t(k)]);
        _alphabet.erase(_alphabet.begin() + k);
    }
    return chosen;
}

// A letter with no cell is dropped for the round and one with a single cell is queued as it is. A
// letter with several is queued one random cell at a time, so that a single reveal doesn't show
// them all.
void TossUpLettersToRevealBag::OnFetchMultipleLettersIndicesComplete(const LetterCells& found) {
    for (const auto& [letter, cells] : found) {
        if (cells.size() == 1) {
            _lettersToReveal.push_back({letter, cells});
            continue;
        }
        if (cells.empty()) {
            continue;
        }
        // A repeat query returns all the letter's cells again, including those already queued, so
        // the stored list and not the reply says what is left. With E at 3, 7 and 12, drawing r =
        // 1 queues 7 and keeps 3 and 12; the next reply for E draws from those two.
        auto stored = std::find_if(_lettersAlreadyFetchedWithMultipleOccurrences.begin(),
                                   _lettersAlreadyFetchedWithMultipleOccurrences.end(),
                                   [&letter](const auto& e) { return e.first == letter; });
        if (stored == _lettersAlreadyFetchedWithMultipleOccurrences.end()) {
            _lettersAlreadyFetchedWithMultipleOccurrences.push_back({letter, cells});
            // push_back may move the vector's storage, so the iterator is taken again.
            stored = _lettersAlreadyFetchedWithMultipleOccurrences.end() - 1;
        }
        int r = _gameModel.Random().GetNextRange(0, int32_t(stored->second.size()));
        _lettersToReveal.push_back({letter, {stored->second[size_t(r)]}});
        stored->second.erase(stored->second.begin() + r);
        if (!stored->second.empty()) {
            // Drawing took the letter out of the alphabet; putting it back lets a later batch pick
            // up its remaining cells.
            _alphabet.push_back(letter);
        } else {
            _lettersAlreadyFetchedWithMultipleOccurrences.erase(stored);
            // letter belongs to the reply, not to the entry just erased, so it can still be used
            // here.
            std::erase(_alphabet, letter);
        }
    }
    FetchLettersToReveal();
}

std::pair<std::string, std::vector<int>> TossUpLettersToRevealBag::ConsumeLetterToReveal() {
    if (_lettersToReveal.empty()) {
        // The empty pair has no cells, which is how TossUpRevealState::EnterState tells that there
        // is nothing to show.
        return {};
    }
    auto next = _lettersToReveal.front();
    _lettersToReveal.pop_front();
    return next;
}

// A round's set-up.

void TossUpInitializationState::EnterState() {
    GameModel& model = Model();
    _maskedPuzzle.clear();
    _isWaitingForAvailableLetters = false;
    _isHintFetchComplete = false;
    _isWaitingForHintFetch = false;
    // Round 1 makes the puzzle object and then waits for OnIntroComplete. Later rounds have no
    // intro to wait for, so they announce themselves and ask for the spaces straight away.
    if (model.CurrentTossUpRound() == 1) {
        _puzzle = std::make_shared<RotawordDataSafePuzzle>();
        _puzzle->Init(model, [this, &model] { model.SetPuzzle(_puzzle); });
        model.GetTossUpLettersToRevealBag().StartFetchingLettersToReveal();
    } else {
        ScoreModel& score = model.GetScoreModel();
        model.Dispatch(GamePhaseAchieved());
        model.Dispatch(VisibilityChangeMainRoundCompleteEvent());
        model.Dispatch(RoundTypeChangeEvent(GameModes::TossUp, ERoundType::MAIN_ROUND, model.CurrentTossUpRound()));
        model.Dispatch(TurnChangeEvent(score.Turns()));
        model.Dispatch(UpdateSpeedBonusEvent(score.SpeedScore()));
        model.Puzzle()->FetchPuzzleSpaces([this](const std::string& spaces) { OnFetchPuzzleSpacesComplete(spaces); });
    }
    model.Dispatch(VisibilityChangeHudTimerEvent(false));
}

void TossUpInitializationState::OnIntroComplete() {
    GameModel& model = Model();
    if (model.GetTossUpLettersToRevealBag().GetNumberOfLettersToReveal() >=
        Constants::TOSS_UP_MIN_LETTERS_READY_TO_REVEAL) {
        model.Puzzle()->FetchPuzzleSpaces([this](const std::string& spaces) { OnFetchPuzzleSpacesComplete(spaces); });
    } else {
        _isWaitingForAvailableLetters = true;
    }
}

void TossUpInitializationState::OnFetchPuzzleSpacesComplete(const std::string& maskedPuzzle) {
    GameModel& model = Model();
    _maskedPuzzle = maskedPuzzle;
    model.Puzzle()->FetchHint([this](const std::string& hint) { OnFetchHintComplete(hint); });
    model.Dispatch(InitBoardEvent(maskedPuzzle, false));
    model.GetSolveState().SetPuzzleSpaces(maskedPuzzle);
    // The wait grows with the board: at 38 ms a cell, 50 cells give 1900 + 979 = 2879 ms. The hint
    // query runs alongside it.
    model.Wait(Constants::BOARD_DELAY_BETWEEN_CELLS_INITIALIZATION * int(maskedPuzzle.size()) + 979,
               [this] { OnPuzzleInitialized(); });
}

// The board has laid its cells out: the reveals start once the category is in too.
void TossUpInitializationState::OnPuzzleInitialized() {
    TransitionToRevealState();
}

void TossUpInitializationState::OnFetchHintComplete(const std::string& hint) {
    GameModel& model = Model();
    // Set before the transition is tried again, or TransitionToRevealState would go back to
    // waiting.
    _isHintFetchComplete = true;
    model.Dispatch(HintChangeEvent(hint));
    model.Dispatch(HintVisibilityEvent(true));
    if (_isWaitingForHintFetch) {
        _isWaitingForHintFetch = false;
        TransitionToRevealState();
    }
}

void TossUpInitializationState::TransitionToRevealState() {
    // Both the board's wait and the hint's reply lead here, and the later of the two gets through.
    // If the board is first, the flag makes OnFetchHintComplete call again; if the hint is first,
    // the board's call finds it done.
    if (!_isHintFetchComplete) {
        _isWaitingForHintFetch = true;
        return;
    }
    GameModel& model = Model();
    model.GetBonusTimer().StartTimer();
    // Must come before the state is entered: with a total still at 0, the first reveal would
    // already count as the last and end the round.
    model.GetTossUpRevealState().SetMaskedPuzzle(_maskedPuzzle);
    model.GetStateMachine().EnterState(model.GetTossUpRevealState());
}

// Reveals.

void TossUpRevealState::Reset() {
    _totalLettersInPuzzle = 0;
    _numberOfLettersRevealed = 0;
    _allLettersRevealed = false;
    _maskedPuzzle.clear();
    _isWaitingForAvailableLetters = false;
    _indicesRevealed.clear();
}

void TossUpRevealState::SetMaskedPuzzle(const std::string& masked) {
    _maskedPuzzle = masked;
    // Each '$' in the mask is one hidden letter. The count is added, not set, so Reset must run
    // between rounds: without it, 10 letters followed by 12 would give 22 and the round would not
    // end when its last letter showed.
    _totalLettersInPuzzle += int(std::count(masked.begin(), masked.end(), '$'));
}

void TossUpRevealState::EnterState() {
    GameModel& model = Model();
    GameModes mode = model.CurrentGameMode();
    auto [letter, cells] = model.GetTossUpLettersToRevealBag().ConsumeLetterToReveal();
    if (!cells.empty()) {
        // The bag queues one cell per entry, so cells[0] is the whole reveal and the count below
        // goes up by one.
        _indicesRevealed.push_back(cells[0]);
        model.Dispatch(RevealBoardLetterEvent(true, letter, cells, false, false, false));
        ++_numberOfLettersRevealed;
    }
    CheckAllLettersRevealed();
    if (_allLettersRevealed) {
        model.Dispatch(DisableTurnOptionsEvent(mode));
        model.Dispatch(VisibilityChangeTurnOptionsEvent(mode, false));
        // The getter returns a more general type, but this state is for toss-up games, where the
        // object must be a TossUpPuzzleCompleteState.
        auto* complete = dynamic_cast<TossUpPuzzleCompleteState*>(&model.GetPuzzleCompleteState());
        complete->AllLettersAutoRevealed(true);
        model.GetStateMachine().EnterState(*complete);
        return;
    }
    model.Dispatch(VisibilityChangeTurnOptionsEvent(mode, true));
    model.Dispatch(EnableTurnOptionsEvent(model.GetTurnOptions().GetValidOptions(), mode));
    // One letter has just been used, so the bag is topped up while this reveal's timer runs.
    model.GetTossUpLettersToRevealBag().StartFetchingLettersToReveal();
}

void TossUpRevealState::CheckAllLettersRevealed() {
    if (_numberOfLettersRevealed >= _totalLettersInPuzzle) {
        _allLettersRevealed = true;
    }
}

void TossUpRevealState::OnTick(int ticksLeft) {
    Model().Dispatch(TimeChangeEvent(ticksLeft * 1000, GetDuration(), Model().CurrentGameMode()));
}

void TossUpRevealState::OnTimerDone() {
    GameModel& model = Model();
    model.Dispatch(TimeChangeEvent(0, GetDuration(), model.CurrentGameMode()));
    if (_allLettersRevealed) {
        return;
    }
    // Asks for two letters but no more than remain: with 11 of 12 shown, one is enough, and
    // insisting on two would stall the round before its last letter.
    int needed = std::min(_totalLettersInPuzzle - _numberOfLettersRevealed, 2);
    if (model.GetTossUpLettersToRevealBag().GetNumberOfLettersToReveal() >= needed) {
        model.GetStateMachine().EnterState(*this);
    } else {
        _isWaitingForAvailableLetters = true;
    }
}

// A round's end.

void TossUpPuzzleCompleteState::EnterState() {
    GameModel& model = Model();
    model.Dispatch(HintVisibilityEvent(false, false));
    _revealedIndices.clear();
    _lettersToAutoReveal.clear();
    // Holds the state open while the solution is fetched; the two quicker endings below replace it
    // at once.
    _duration = Constants::kWaitingDuration;
    model.GetBonusTimer().StopTimer();
    if (!IsMainPuzzleSolved()) {
        model.GetScoreModel().SetSpeedBonusMainPuzzleNotSolved();
        const auto& revealed = model.GetTossUpRevealState().GetIndicesRevealed();
        _revealedIndices.insert(_revealedIndices.end(), revealed.begin(), revealed.end());
    }
    if (_allLetttersAutoRevealed) {
        _duration = 1000;
    } else if (IsMainPuzzleSolved()) {
        _duration = 1;
    } else {
        model.Puzzle()->FetchPuzzle([this](const std::string& solution) { OnFetchPuzzleComplete(solution); });
    }
}

void TossUpPuzzleCompleteState::OnFetchPuzzleComplete(const std::string& solution) {
    GameModel& model = Model();
    for (size_t i = 0; i < solution.size(); ++i) {
        char c = solution[i];
        // A position in the solution is also the board's cell index. Spaces and punctuation are
        // skipped, as are cells the reveals have already shown.
        if (c >= 'A' && c <= 'Z' &&
            std::find(_revealedIndices.begin(), _revealedIndices.end(), int(i)) == _revealedIndices.end()) {
            model.Dispatch(RevealBoardLetterEvent(true, std::string(1, c), {int(i)}, false, false, true));
        }
    }
    _duration = 1701;
    // The timer started with the waiting duration, so changing _duration alone would not shorten
    // or lengthen the wait in progress.
    ResetTimer();
}

void TossUpPuzzleCompleteState::OnTimerDone() {
    GameModel& model = Model();
    ScoreModel& score = model.GetScoreModel();
    int round = model.CurrentTossUpRound();
    bool final = round == model.GetSettings().TossUpTotalRounds();
    // Sent before the round's score is booked, because the event adds the speed score to the total
    // itself: 3000 and 500 are reported as 3500.
    model.Dispatch(TossUpPuzzleCompleteEvent(score.Score(), score.SpeedScore(), score.Score() + score.SpeedScore(),
                                             IsMainPuzzleSolved(), final, round));
    score.AddTossUpRoundScore();
    model.Dispatch(EnableSpeedUpEvent());
    // Left true, it would make the next unsolved round skip fetching and showing its solution.
    _allLetttersAutoRevealed = false;
    if (final) {
        score.AddToBaseScore(0);
        model.EndGame(Tivra3PrimeLegacy::GameEndType::COMPLETE);
        // EndGame may have stopped play or changed the state, and then the results signal must not
        // be queued from here.
        if (model.IsPlaying() && model.GetStateMachine().GetCurrentState() == this) {
            model.Wait(Constants::DURATION_BETWEEN_TOSS_UP_PUZZLE_COMPLETE_AND_RESULTS_SCREEN,
                       [&model] { model.Dispatch(GamePhaseAchieved()); });
        }
        return;
    }
    model.MoveToNextTossUpRound();
    model.GetTossUpLettersToRevealBag().Reset();
    // Starts filling the bag now, so the next round's letters can arrive during the pause that
    // follows.
    model.GetTossUpLettersToRevealBag().StartFetchingLettersToReveal();
    model.Wait(7500, [this, &model] {
        model.GetScoreModel().AddToBaseScore(0);
        // The two waits add up to the full constant, which therefore must not be below 7500.
        model.Wait(Constants::DURATION_BETWEEN_TOSS_UP_COMPLETE_AND_NEXT_PUZZLE_SIGNAL - 7500, [this, &model] {
            model.GetSolveState().ClearUsedIndices();
            // Cleared this late because the completion event and the entry code read it for the
            // round just ended.
            IsMainPuzzleSolved(false);
            model.GetTossUpRevealState().Reset();
            model.GetScoreModel().TossUpRoundReset();
            if (model.GetTossUpLettersToRevealBag().GetNumberOfLettersToReveal() >=
                Constants::TOSS_UP_MIN_LETTERS_READY_TO_REVEAL) {
                model.GetStateMachine().EnterState(model.GetInitializationState());
            } else {
                _isWaitingForAvailableLetters = true;
            }
        });
    });
}

}  // namespace RotawordTivra3Prime::Model
