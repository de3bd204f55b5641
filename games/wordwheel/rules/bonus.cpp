/*
 * Runs the bonus round's letter choice. Beforehand, the cells of the given letters are fetched one
 * letter at a time; on entry the player picks free consonants, then free vowels, against a timer.
 * Each pick is looked up in the puzzle and spends one choice. When the choices or the time run
 * out, the letters found are handed to the letter display state, which becomes the current state.
 * Given and chosen letters are also gathered in one list that decides whether the puzzle is
 * already complete.
 */
#include <algorithm>

#include "games/wordwheel/rules/model.h"

namespace RotawordTivra3Prime::Model {

BonusRoundState::BonusRoundState(StateMachine& machine, const tivra::Value& startRecord) : TickedTimedState(machine) {
    _bonusPuzzleDuration.Set(RecordSeconds(startRecord, Constants::BONUS_ROUND_TIME_OVERRIDE,
                                           machine.Model().GetSettings().BONUS_PUZZLE_TMER.Get()));
}

// Starts a chain: FetchBonusRoundIndices takes one letter off the queue and asks for its cells,
// and the answer in OnFetchLetterIndices asks for the next. The callback is kept until the queue
// is empty.
void BonusRoundState::FetchPuzzleMostFrequentLetters(std::function<void()> onFetchCompleted) {
    _mostFrequentLetters.assign(Constants::MOST_FREQUENT_LETTERS().begin(), Constants::MOST_FREQUENT_LETTERS().end());
    _callback = std::move(onFetchCompleted);
    FetchBonusRoundIndices();
}

void BonusRoundState::FetchBonusRoundIndices() {
    if (_mostFrequentLetters.empty()) {
        if (_callback) {
            // The callback is moved out and the member cleared before the call, so it runs once
            // and may itself start another fetch without its new callback being wiped.
            auto callback = std::move(_callback);
            _callback = nullptr;
            callback();
        }
        return;
    }
    std::string letter = _mostFrequentLetters.front();
    // The letter leaves the queue before the request, because the answer comes back into this
    // method and would otherwise ask for the same letter again.
    _mostFrequentLetters.pop_front();
    if (Constants::IsVowel(letter)) {
        _usedVowels.push_back(letter);
    }
    Model().Puzzle()->FetchBonusRoundIndices(
        letter[0], [this](const std::vector<int>& cells, char l) { OnFetchLetterIndices(cells, l); });
}

void BonusRoundState::OnFetchLetterIndices(const std::vector<int>& cells, char letter) {
    FetchBonusRoundIndices();
    if (!cells.empty()) {
        _lettersInPuzzle.push_back({std::string(1, letter), cells});
    }
}

void BonusRoundState::EnterState() {
    if (IsOnRetry) {
        HandleRetryBonusRound();
        return;
    }
    HandleDefaultBonusRound();
}

// A retry goes straight back to the letter display, which restarts the solve with the time that was left.
void BonusRoundState::HandleRetryBonusRound() {
    Model().GetStateMachine().EnterState(Model().GetLetterDisplayState());
}

void BonusRoundState::HandleDefaultBonusRound() {
    GameModel& model = Model();
    GameModes mode = model.CurrentGameMode();
    _freeConsonants.Set(model.GetSettings().FREE_CONSONANTS_BONUS_ROUND.Get());
    _freeVowels.Set(model.GetSettings().FREE_VOWELS_BONUS_ROUND.Get());
    model.Dispatch(DisableTurnOptionsEvent(mode));
    model.Dispatch(HideSolvePuzzleOptionsEvent());
    model.Dispatch(ShowKeyboardEvent(mode, KeyboardType::Alphabetical, false));
    // Only consonants that weren't given are offered at first. Vowels join later through
    // AddVowels, which is what makes the player spend the consonants before them.
    _lettersToEnable.clear();
    const auto& given = Constants::MOST_FREQUENT_LETTERS();
    for (const std::string& l : Constants::CONSONANTS()) {
        if (std::find(given.begin(), given.end(), l) == given.end()) {
            _lettersToEnable.push_back(l);
        }
    }
    model.Dispatch(VisibilityChangeTurnOptionsEvent(mode, false));
    model.Dispatch(EnableKeyboardLettersEvent(_lettersToEnable, _usedVowels));
    model.Dispatch(MessageChangeEvent(RotawordMessageType::BONUS_ROUND_STATE_MESSAGE));
    model.Dispatch(MessageVisibilityEvent(true));
    model.Dispatch(HintVisibilityEvent(true, true));
}

void BonusRoundState::ExitState() {
    // Cleared so that the first tick after another entry shows the timer again.
    _onTickStarted = false;
    Model().Dispatch(VisibilityChangeHudTimerEvent(false));
}

// One tick counts as 1000 in the event, so 30 ticks left are sent as 30000. The time goes out
// before the timer is first shown, so it doesn't appear with an old value.
void BonusRoundState::OnTick(int ticksLeft) {
    GameModel& model = Model();
    model.Dispatch(TimeChangeEvent(ticksLeft * 1000, _bonusPuzzleDuration.Get(), model.CurrentGameMode()));
    if (!_onTickStarted) {
        _onTickStarted = true;
        model.Dispatch(VisibilityChangeHudTimerEvent(true));
    }
}

// A picked letter is taken off the offered list at once, before the answer, so the next keyboard
// update can't offer it again.
void BonusRoundState::CheckLetter(const std::string& letter) {
    auto found = std::find(_lettersToEnable.begin(), _lettersToEnable.end(), letter);
    if (found != _lettersToEnable.end()) {
        _lettersToEnable.erase(found);
    }
    Model().Puzzle()->FetchBonusRoundIndices(
        letter[0], [this](const std::vector<int>& cells, char l) { OnFetchComplete(cells, l); });
}

// A pick costs a choice whether or not the puzzle contains it; only a letter with cells is kept
// for the reveal. With 3 consonants and 1 vowel free, the third consonant switches the keyboard to
// vowels and the vowel then ends the selection.
void BonusRoundState::OnFetchComplete(const std::vector<int>& cells, char letter) {
    GameModel& model = Model();
    std::string text(1, letter);
    if (Constants::IsVowel(text)) {
        _freeVowels.Decrement();
    } else {
        _freeConsonants.Decrement();
    }
    if (!cells.empty()) {
        _threeConsonantsOneVowelInPuzzle.push_back({text, cells});
        _lettersInPuzzle.push_back({text, cells});
    }
    model.Dispatch(DisplayBonusPuzzleUsedLettersEvent(text, !cells.empty()));
    if (_freeConsonants.Get() > 0) {
        model.Dispatch(EnableKeyboardLettersEvent(_lettersToEnable, _usedVowels));
    } else if (_freeVowels.Get() > 0) {
        AddVowels();
        // Unpicked consonants are still in the list, so the vowels have to be filtered out of it
        // for this keyboard.
        std::vector<std::string> vowels;
        for (const std::string& l : _lettersToEnable) {
            if (Constants::IsVowel(l)) {
                vowels.push_back(l);
            }
        }
        model.Dispatch(EnableKeyboardLettersEvent(vowels, _usedVowels));
    }
    bool choiceLeft = _freeConsonants.Get() > 0 || _freeVowels.Get() > 0;
    if (choiceLeft) {
        // The answer can arrive after the timer has already moved the game on. The letters are
        // then handed over again, so that this late one is included.
        if (model.GetStateMachine().GetCurrentState() != this) {
            Reveal4Letters();
        }
        return;
    }
    // Stopped before the reveal, so the time-out doesn't go through the same ending a second time.
    StopTimer();
    model.Dispatch(VisibilityChangeHudTimerEvent(false));
    model.Dispatch(HideKeyboardEvent());
    model.Dispatch(MessageVisibilityEvent(false));
    Reveal4Letters();
}

void BonusRoundState::OnTimerDone() {
    GameModel& model = Model();
    model.Dispatch(HideKeyboardEvent());
    model.Dispatch(MessageVisibilityEvent(false));
    AddVowels();
    Reveal4Letters();
}

// Reached both from the last consonant and from the time-out, so the flag keeps the vowels from
// being added twice. Given vowels are removed again, since they have already been played.
void BonusRoundState::AddVowels() {
    if (_areVowelsAdded) {
        return;
    }
    _areVowelsAdded = true;
    _lettersToEnable.insert(_lettersToEnable.end(), Constants::VOWELS().begin(), Constants::VOWELS().end());
    const auto& given = Constants::MOST_FREQUENT_LETTERS();
    std::erase_if(_lettersToEnable,
                  [&given](const std::string& l) { return std::find(given.begin(), given.end(), l) != given.end(); });
}

void BonusRoundState::Reveal4Letters() {
    GameModel& model = Model();
    _isFinishedSelecting4Letters = true;
    LetterDisplayState& display = model.GetLetterDisplayState();
    // The display's letters are cleared and rebuilt from the full list, which lets this method run
    // twice without doubling any.
    display.ClearBonusLetters();
    for (const auto& [letter, cells] : _threeConsonantsOneVowelInPuzzle) {
        display.AddBonusLetterToReveal(letter, cells);
    }
    // Settled before the state change, so the flag is already right when the display state is
    // entered.
    CheckBonusPuzzleComplete();
    model.GetStateMachine().EnterState(display);
}

// Compares the number of '$' cells in the masked puzzle with the cells covered by given and chosen
// letters. Letters covering 4, 3, 3 and 2 cells complete a puzzle with 12 such cells. The flag is
// only ever set here, not cleared.
void BonusRoundState::CheckBonusPuzzleComplete() {
    int cells = int(std::count(_maskedBonusPuzzle.begin(), _maskedBonusPuzzle.end(), '$'));
    int found = 0;
    for (const auto& entry : _lettersInPuzzle) {
        found += int(entry.second.size());
    }
    if (cells == found) {
        _isBonusPuzzleComplete = true;
    }
}

}  // namespace RotawordTivra3Prime::Model
