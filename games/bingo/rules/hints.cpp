/*
 * Counts what the player leaves undone and shows one hint tooltip at a time. Game events raise the
 * counters; TryCounter compares a counter with its tuned threshold, sets it back and passes the
 * hint to ShowHint, which applies the limits on games played, successes and showings. The player
 * doing the hinted thing counts as a success and asks HideCurrentHint to close the tooltip. All of
 * them share the current hint, whose type goes back to _INVALID on closing. The host supplies the
 * game's state, the stored numbers and the tooltip itself.
 */
#include "games/bingo/rules/hints.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.h"
#include "games/bingo/rules/bingo_rules.h"

namespace Tivra3PrimeLoteria {

// These names become part of the stored keys built by ShownHintKey, so renaming one loses the flag
// saved under the old name.
const char* HintTypeName(EHintType type) {
    switch (type) {
        case EHintType::Buena:
            return "Buena";
        case EHintType::Skip:
            return "Skip";
        case EHintType::SkipAfterDaub:
            return "SkipAfterDaub";
        case EHintType::SwipeBoard:
            return "SwipeBoard";
        case EHintType::DaubCardFromHistory:
            return "DaubCardFromHistory";
        case EHintType::PowerUp:
            return "PowerUp";
        case EHintType::Streak:
            return "Streak";
        case EHintType::_NUM:
            return "_NUM";
        default:
            return "_INVALID";
    }
}

namespace {
// Throws for any amount other than 1 to 3, so a further board amount needs its own field and case
// here.
int ByBoards(const HintGameConstrainByMode& c, int boardAmount) {
    switch (boardAmount) {
        case 1:
            return c.ConstrainBoard1;
        case 2:
            return c.ConstrainBoard2;
        case 3:
            return c.ConstrainBoard3;
        default:
            throw std::out_of_range("boardAmount");
    }
}
}  // namespace

int HintTuning::GetMinGameToShowHint(int boardAmount) const {
    return ByBoards(MinGamesToShowHint, boardAmount);
}
int HintTuning::GetMaxGameToShowHint(int boardAmount) const {
    return ByBoards(MaxGamesToShowHint, boardAmount);
}

// The first entry of a type wins. The pointer leads into Hints and holds only while that list is
// unchanged; it is null for a type without tuning.
const HintTuning* HintTuningLibrary::GetTuning(EHintType type) const {
    for (const auto& hint : Hints) {
        if (hint.Type == type) {
            return &hint;
        }
    }
    return nullptr;
}

bool HintManager::AreAttemptsRequiredReached(int attempts, EHintType type) const {
    const HintTuning* tuning = library.GetTuning(type);
    if (!tuning) {
        return false;
    }
    const int required = tuning->AttemptsRequiredBeforeShowingHint;
    // A negative threshold turns the counter's trigger off, while 0 is reached by a count of 0.
    return required >= 0 && attempts >= required;
}

int HintManager::GetDelayAfterCheckHintAgain(EHintType type) const {
    const HintTuning* tuning = library.GetTuning(type);
    // The delay becomes a negative starting count: a delay of 3 gives -3, so with a threshold of 2
    // the counter needs five more steps before the hint is tried again.
    return tuning ? -std::max(tuning->DelayBeforeCheckingHintAgain, 0) : 0;
}

int HintManager::Counter(EHintType type) const {
    switch (type) {
        case EHintType::Skip:
            return _noSkipOrDaubInARow;
        case EHintType::SkipAfterDaub:
            return _noSkipAfterDaubInARow;
        case EHintType::SwipeBoard:
            return _noSwipeTurnsInARow;
        case EHintType::DaubCardFromHistory:
            return _missedDaubs;
        case EHintType::PowerUp:
            return _turnWithoutActivatePowerUp;
        case EHintType::Streak:
            return _streakActivationCount;
        default:
            return 0;
    }
}

// While another hint is open the counter keeps its value and can fire later. Once due, it is set
// back even if extra is false or ShowHint then refuses, so the whole wait starts over without a
// tooltip having been seen.
void HintManager::TryCounter(int& counter, EHintType type, bool extra) {
    if (IsHintActive() || !AreAttemptsRequiredReached(counter, type)) {
        return;
    }
    counter = GetDelayAfterCheckHintAgain(type);
    if (extra) {
        ShowHint(type);
    }
}

// The order gives the swipe hint precedence: if it opens, a power-up hint due on the same card
// keeps its count and waits. The outdated miss hint is closed last, so neither of them takes its
// place on this card.
void HintManager::OnShowNextCard(bool isFirstCard) {
    CheckSwapBoardHint(isFirstCard);
    ResetCurrentDisplayedCardDaub();
    IncreaseTurnsWithoutActivatePowerUp();
    CheckMissDaubHintOutOfTrack();
}

void HintManager::CheckSwapBoardHint(bool isFirstCard) {
    // A swipe does not reset the count of turns without one: it only counts as a success.
    if (host.BoardsTotalAmount() <= 1 || isFirstCard) {
        return;
    }
    if (!_swipeThisTurn) {
        ++_noSwipeTurnsInARow;
    }
    // Cleared after the check, so one swipe excuses only the turn it was made in.
    _swipeThisTurn = false;
    TrySwapBoardHint();
}

void HintManager::TrySwapBoardHint() {
    TryCounter(_noSwipeTurnsInARow, EHintType::SwipeBoard);
}

void HintManager::IncreaseTurnsWithoutActivatePowerUp() {
    if (host.UnlockedPowerUps() > 0) {
        ++_turnWithoutActivatePowerUp;
        TryShowPowerUpHint();
    }
}

void HintManager::TryShowPowerUpHint() {
    TryCounter(_turnWithoutActivatePowerUp, EHintType::PowerUp);
}

void HintManager::CheckMissDaubHintOutOfTrack() {
    // A negative ID means no missed card is known. The hide is not forced, so a tooltip still
    // within its shortest time stays and is tried again on the next card.
    if (_lastMissCardID >= 0 && _currentHint.Type == EHintType::DaubCardFromHistory &&
        !host.IsCardDisplayed(_lastMissCardID)) {
        HideCurrentHint(EHintType::DaubCardFromHistory, false);
    }
}

void HintManager::TryMissDaubHint(int cardID) {
    if (IsHintActive()) {
        return;
    }
    // Set before the counter is tried, because ShowHint points the arrow at this card. The early
    // return above keeps an open hint's card from being replaced.
    _lastMissCardID = cardID;
    TryCounter(_missedDaubs, EHintType::DaubCardFromHistory);
}

void HintManager::TryShowSkipHint() {
    TryCounter(_noSkipOrDaubInARow, EHintType::Skip, host.EnableSkip());
}

void HintManager::TryShowSkipMultiBoardHint() {
    TryCounter(_noSkipAfterDaubInARow, EHintType::SkipAfterDaub, host.EnableSkip());
}

void HintManager::OnCurrentCardDaub(bool hasOccurenceLeft) {
    _currentDisplayedCardDaub = true;
    // Skipping is suggested only when the called card has no occurrence left to daub.
    if (!hasOccurenceLeft) {
        TryShowSkipMultiBoardHint();
    }
}

void HintManager::OnLateDaub() {
    // A late daub takes back one miss. There is no floor at zero, so it can also lengthen a
    // running delay.
    --_missedDaubs;
    HideCurrentHint(EHintType::DaubCardFromHistory, false);
}

void HintManager::OnSuccessSkip() {
    ResetSkipTooltipAfterSuccess();
    ResetSkipAfterDaubTooltip();
}

void HintManager::ResetSkipTooltipAfterSuccess() {
    // A success does not cut a delay short: -3 only moves to -2, whereas a count of 4 falls to 0.
    _noSkipOrDaubInARow = _noSkipOrDaubInARow < 0 ? _noSkipOrDaubInARow + 1 : 0;
    ++_successCount[EHintType::Skip];
    HideCurrentHint(EHintType::Skip, false);
}

void HintManager::ResetSkipAfterDaubTooltip() {
    // Unlike the plain skip, this counts as a success only while its own hint is open and the
    // current card was daubed.
    if (_currentDisplayedCardDaub && _currentHint.Type == EHintType::SkipAfterDaub) {
        _noSkipAfterDaubInARow = _noSkipAfterDaubInARow < 0 ? _noSkipAfterDaubInARow + 1 : 0;
        ++_successCount[EHintType::SkipAfterDaub];
        HideCurrentHint(EHintType::SkipAfterDaub, false);
    }
}

void HintManager::TriggerBuenaHint() {
    // This hint has no counter, so each call may show it until ShowHint has stored the flag for
    // this board amount.
    if (host.GetInt(ShownHintKey(EHintType::Buena, BoardAmount)) != 1 && !IsHintActive() && host.EnableBuenaButton()) {
        ShowHint(EHintType::Buena);
    }
}

std::string HintManager::GamesCountPerModeKey(int boards) {
    return tivra::Format(GAMES_COUNT_PER_MODE_KEY, boards);
}

std::string HintManager::ShownHintKey(EHintType type, int boards) {
    return tivra::Format(BASE_HINT_KEY, HintTypeName(type), boards);
}

void HintManager::OnBoardSwipe() {
    if (!host.SwipeCounts()) {
        return;
    }
    _swipeThisTurn = true;
    ++_successCount[EHintType::SwipeBoard];
    HideCurrentHint(EHintType::SwipeBoard, false);
}

void HintManager::OnPowerUpActive() {
    ++_successCount[EHintType::PowerUp];
    HideCurrentHint(EHintType::PowerUp, false);
}

void HintManager::OnStreakStateUpdate(bool streaking) {
    if (streaking) {
        // Only starts of a streak are counted; its end leaves the count as it is.
        ++_streakActivationCount;
        TryCounter(_streakActivationCount, EHintType::Streak);
    }
}

void HintManager::OnGameControllerState(EState state) {
    if (state == EState::Playing) {
        BoardAmount = host.BoardsTotalAmount();
    } else if (state == EState::Fini) {
        // _INVALID matches whichever hint is open, and force closes it even within its shortest
        // time.
        HideCurrentHint(EHintType::_INVALID, true);
        host.SetInt(GAMES_COUNT_KEY, GamesCount() + 1);
        host.SetInt(GamesCountPerModeKey(BoardAmount), GamesCountPerMode(BoardAmount) + 1);
    }
}

void HintManager::ShowHint(EHintType type) {
    if (IsHintActive() || !host.Playing() || host.InEndSequence()) {
        return;
    }
    const HintTuning* tuning = library.GetTuning(type);
    if (!tuning || !tuning->Enable) {
        return;
    }
    const int boards = host.BoardsTotalAmount();
    const int played = tuning->MarkForAllGameModes ? GamesCount() : GamesCountPerMode(boards);
    // The count holds finished games, hence the -1: a minimum of 3 lets the hint appear in the
    // third game, when two are finished.
    if (played < tuning->GetMinGameToShowHint(boards) - 1) {
        return;
    }
    if (played >= tuning->GetMaxGameToShowHint(boards)) {
        host.SetInt(ShownHintKey(type, boards), 1);
        return;
    }
    // A limit of 0 or less is switched off.
    if ((tuning->SuccessAmountToIgnoreHint > 0 && SuccessCount(type) >= tuning->SuccessAmountToIgnoreHint) ||
        (tuning->MaxHintsPerGame > 0 && ShowCount(type) >= tuning->MaxHintsPerGame)) {
        return;
    }
    ++_hintShowCount[type];

    HintTooltipSpec spec;
    spec.Type = type;
    switch (type) {
        case EHintType::Buena:
            spec.Target = HintTarget::BuenaButton;
            break;
        case EHintType::DaubCardFromHistory:
            spec.Target = HintTarget::Conveyor;
            spec.worldSpace = true;
            spec.arrowCardId = _lastMissCardID;
            break;
        case EHintType::PowerUp:
            spec.Target = HintTarget::PowerUpBar;
            break;
        case EHintType::SwipeBoard:
            spec.Target = HintTarget::Boards;
            spec.worldSpace = true;
            break;
        default:
            spec.Target = HintTarget::SkipButton;
            break;
    }
    _currentHint = {type, tuning->ShowFingerPoint};
    // 0 lets the hint be closed at once; with a shortest time of 2, one opened at 10 refuses
    // unforced closing until 12.
    _currentHintCanCloseAt = tuning->MinTimeToClose > 0 ? host.Now() + tuning->MinTimeToClose : 0;
    const HintTooltipTuning& tip = tuning->TooltipTuning;
    // The plain label stays as the fallback when there is no key or its translation comes back
    // empty.
    spec.Text = tip.Label;
    if (!tip.LocalizedLabel.empty()) {
        const std::string localized = host.Localized(tip.LocalizedLabel);
        if (!localized.empty()) {
            spec.Text = localized;
        }
    }
    spec.Orientation = tip.Orientation;
    spec.localOffsetX = tip.localOffsetX;
    spec.localOffsetY = tip.localOffsetY;
    spec.ShowArrow = !tip.HideArrow;
    spec.AutoCloseTime = tip.AutoClose ? tip.AutoCloseTime : -1;
    host.OpenTooltip(spec);
    if (_currentHint.ShowFingerPoint) {
        host.FingerPointer(true);
    }
}

void HintManager::HideCurrentHint(EHintType typeToCheck, bool force) {
    if (!IsHintActive() || (typeToCheck != EHintType::_INVALID && typeToCheck != _currentHint.Type)) {
        return;
    }
    if (!force && host.Now() < _currentHintCanCloseAt) {
        const HintTuning* tuning = library.GetTuning(typeToCheck);
        // A close asked for too early is not remembered; it only changes the tooltip's automatic
        // closing time, if one is tuned for this.
        if (tuning && tuning->QuickTimeAfterAttemptToClose > 0) {
            host.UpdateAutoCloseTime(tuning->QuickTimeAfterAttemptToClose);
        }
        return;
    }
    host.CloseTooltip();
    OnCurrentTooltipHide(_currentHint.Type);
}

void HintManager::OnCurrentTooltipHide(EHintType type) {
    // A notice for a hint that is no longer current is ignored, so it cannot clear a newer one,
    // and a repeated notice does nothing.
    if (type != _currentHint.Type) {
        return;
    }
    _currentHint.Type = EHintType::_INVALID;
    if (_currentHint.ShowFingerPoint) {
        _currentHint.ShowFingerPoint = false;
        host.FingerPointer(false);
    }
}

}  // namespace Tivra3PrimeLoteria
