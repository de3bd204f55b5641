/*
 * Points and rewards fill the slots from the front, and used power-ups leave from the front or
 * middle while later slots move down. Full slots therefore stay ahead of the rest, and the number
 * of full ones doubles as the index of the slot to fill next. FillPowerUp draws a tuning for an
 * empty slot, adds the fill and unlocks the slot at 1; a press marks it active, and
 * OnPowerUpActive later removes it. Until Start has made the slots and the random stream, fills
 * and presses do nothing. Changes to a slot's contents are followed by Changed, which passes them
 * to the events.
 */
#include "games/bingo/rules/power_ups.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/util/proto_utility.h"
#include "games/bingo/rules/bingo_rules.h"

namespace Tivra3PrimeLoteria {

const PowerUpBoardTuning& PowerUpTuning::GetBoardTuning(int boardAmount) const {
    switch (boardAmount) {
        case 1:
            return Board_1;
        case 2:
            return Board_2;
        case 3:
            return Board_3;
        default:
            throw std::out_of_range("boardAmount");
    }
}

// The pointer leads into PowerUpTunings and slots keep it, so the vector must not grow or be
// reassigned while a manager uses the library.
const PowerUpTuning* PowerUpTuningLibrary::GetPowerUp(PowerUpType type) const {
    for (const auto& tuning : PowerUpTunings) {
        if (tuning.Type == type) {
            return &tuning;
        }
    }
    return nullptr;
}

int PowerUpTuningLibrary::GetPointsToUnlockPowerUp(int boardAmount) const {
    switch (boardAmount) {
        case 1:
            return PointsToUnlockPowerUp_Board1;
        case 2:
            return PointsToUnlockPowerUp_Board2;
        case 3:
            return PointsToUnlockPowerUp_Board3;
        default:
            throw std::out_of_range("boardAmount");
    }
}

// A null tuning makes the slot empty through its type, which is how callers notice that a lookup
// or draw found nothing. Interactable keeps its value here and in Clear.
void PowerUpData::Set(const PowerUpTuning* tuning, int boardsTotalAmount) {
    Tuning = tuning;
    IsActive = false;
    IsUnlocked = false;
    TotalDuration = tuning ? tuning->GetPowerUpDuration(boardsTotalAmount) : 0;
    FillAmount = 0;
    Type = tuning ? tuning->Type : PowerUpType::_INVAlID;
}

// With 0.75 in the slot, adding 0.5 leaves it at 1 and returns 0.25. Adding 0.2504 also fills it
// but returns 0, as the excess rounds away. A result above 0 thus means the slot is full, which
// FillPowerUp's loop relies on to end.
float PowerUpData::IncreaseFillAmount(float amount) {
    // Thousandths, ties to even, as the fill is shown.
    const double overflow = std::nearbyint((double(FillAmount) + double(amount) - 1.0) * 1000.0) / 1000.0;
    // The clamp gives exactly 1.0f at the top, so the equality tests for a full slot hold. This
    // must come after the overflow is worked out, which needs the old fill.
    FillAmount = std::clamp(FillAmount + amount, 0.0f, 1.0f);
    return overflow > 0 ? float(overflow) : 0.0f;
}

void PowerUpData::Use() {
    IsActive = true;
    Interactable = false;
}

void PowerUpData::Clear() {
    Tuning = nullptr;
    IsActive = false;
    IsUnlocked = false;
    TotalDuration = 0;
    FillAmount = 0;
    Type = PowerUpType::_INVAlID;
}

void PowerUpData::CopyFrom(const PowerUpData& powerUpData) {
    if (powerUpData.Empty()) {
        Clear();
        return;
    }
    Tuning = powerUpData.Tuning;
    IsActive = powerUpData.IsActive;
    IsUnlocked = powerUpData.IsUnlocked;
    Type = powerUpData.Type;
    TotalDuration = powerUpData.TotalDuration;
    FillAmount = powerUpData.FillAmount;
    // Worked out rather than copied: a slot moved down can be pressed unless its power-up is
    // already active.
    Interactable = !IsActive;
}

// Without a listener, events refers to the manager's own do-nothing object, so no call needs a
// null check. noEvents is declared before events and so exists when the reference is bound.
PowerUpManager::PowerUpManager(const PowerUpTuningLibrary& lib, PowerUpEvents* ev)
    : library(lib), events(ev ? *ev : noEvents) {}

void PowerUpManager::Start(uint32_t seed) {
    // The stream is made first, so a refused seed throws before the slots are touched.
    _randomStream = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seed);
    _powerUps.assign(kSlotCount, PowerUpData{});
    for (int i = 0; i < kSlotCount; ++i) {
        Changed(i, false);
    }
}

// Counts by fill and not by IsUnlocked or IsActive, so a pressed power-up still holds its place
// until it is consumed.
int PowerUpManager::UnlockedPowerUpsCount() const {
    return int(std::count_if(_powerUps.begin(), _powerUps.end(),
                             [](const PowerUpData& p) { return !p.Empty() && p.FillAmount == 1.0f; }));
}

// Null before Start. Draws share the one seeded stream, so an added or dropped call can change
// what later slots receive for the same seed.
const PowerUpTuning* PowerUpManager::GetNewPowerUp() {
    if (!_randomStream) {
        return nullptr;
    }
    std::vector<const PowerUpTuning*> tunings;
    for (const auto& tuning : library.PowerUpTunings) {
        tunings.push_back(&tuning);
    }
    const int boards = _currentBoardCount;
    return TivProto::ProtoUtility::RandomWeightedSelect(
        *_randomStream, tunings, [boards](const PowerUpTuning* t) { return t->GetPowerUpWeight(boards); });
}

// The late-match and permission checks apply to points only; ForceUnlockPowerUp passes them by.
void PowerUpManager::FillPowerUp(int points, bool isLateMatch) {
    if (isLateMatch || !_fillWithScoreAllowed || _powerUps.empty()) {
        return;
    }
    int index = UnlockedPowerUpsCount();
    if (index >= MAX_UNLOCKED_POWERUPS) {
        return;
    }
    // One call adds at most one slot's worth: at 1000 points a slot, 1500 points count as 1.
    // Negative points give 0 and the loop is skipped.
    float amount = std::clamp(float(points) / float(library.GetPointsToUnlockPowerUp(_currentBoardCount)), 0.0f, 1.0f);
    while (amount > 0) {
        PowerUpData& slot = _powerUps[size_t(index)];
        if (slot.Empty()) {
            slot.Set(GetNewPowerUp(), _currentBoardCount);
            if (slot.Empty()) {
                // No tuning can be drawn: the slot stays empty rather than filling with nothing.
                Changed(index, false);
                return;
            }
        }
        // The remainder goes on to the next slot. A slot at 0.75 given 0.6 becomes full, and 0.35
        // starts the one after it.
        amount = slot.IncreaseFillAmount(amount);
        Changed(index, true);
        if (slot.Filled()) {
            // A slot filled by points announces its power-up with a callout.
            UnlockPowerUp(index, true, true);
            // Counted again because the slot just filled now belongs to the full ones, which moves
            // the index on by one.
            index = UnlockedPowerUpsCount();
            if (index >= MAX_UNLOCKED_POWERUPS) {
                return;
            }
        }
    }
}

void PowerUpManager::ForceUnlockPowerUp(PowerUpType type, bool setDisplayTutorialState, bool triggerCallout) {
    const int index = UnlockedPowerUpsCount();
    if (index >= MAX_UNLOCKED_POWERUPS || index >= int(_powerUps.size())) {
        return;
    }
    PowerUpData& slot = _powerUps[size_t(index)];
    // Set starts the slot over, so a partly filled slot takes the new power-up and its earlier
    // fill does not carry over.
    slot.Set(library.GetPowerUp(type), _currentBoardCount);
    // A type with no tuning, such as _INVAlID for an unspecified reward, falls back to the
    // weighted draw.
    if (slot.Empty()) {
        slot.Set(GetNewPowerUp(), _currentBoardCount);
    }
    if (slot.Empty()) {
        Changed(index, false);
        return;
    }
    slot.IncreaseFillAmount(1);
    Changed(index, true);
    UnlockPowerUp(index, setDisplayTutorialState, triggerCallout);
}

void PowerUpManager::UnlockPowerUp(int index, bool setDisplayTutorialState, bool triggerCallout) {
    PowerUpData& slot = _powerUps[size_t(index)];
    // Index and type are stored before any event goes out, so a listener that asks for the last
    // unlocked power-up gets this one.
    lastPowerUpUnlockedIndex = index;
    lastPowerUpUnlockedType = slot.Type;
    events.Sound(globalConfig.SoundPowerupGained);
    slot.Unlock();
    events.SlotUnlockPlayed(index);
    events.PowerUpUnlocked(slot.Type, setDisplayTutorialState, triggerCallout);
}

// Capped at the last slot: with one full slot, 0 gives 1 and 2 gives 2. Before Start there are no
// slots and an i of 0 gives -1.
int PowerUpManager::GetNextLockedPowerUp(int i) const {
    return std::min(i + UnlockedPowerUpsCount(), int(_powerUps.size()) - 1);
}

// Handles one slot a call. Marking it unlocked first makes the next call move on to the next
// waiting slot.
void PowerUpManager::TriggerUnLockVFXOnNextPowerUp() {
    for (size_t i = 0; i < _powerUps.size(); ++i) {
        if (_powerUps[i].FillAmount >= 1 && !_powerUps[i].IsUnlocked) {
            _powerUps[i].Unlock();
            events.SlotUnlockPlayed(int(i));
            return;
        }
    }
}

void PowerUpManager::OnPowerUpSelected(int callerButtonIndex, double now) {
    if (callerButtonIndex < 0 || callerButtonIndex >= int(_powerUps.size())) {
        return;
    }
    PowerUpData& slot = _powerUps[size_t(callerButtonIndex)];
    if (slot.Empty() || !slot.Filled()) {
        return;
    }
    if (slot.Type == PowerUpType::TIME_FREEZE) {
        // The slot count stands for no earlier freeze, since ConsumePowerUp ignores an index
        // outside the slots. The search runs before Use marks the pressed slot.
        _previousActiveTimeFreezeIndex = int(_powerUps.size());
        for (size_t i = 0; i < _powerUps.size(); ++i) {
            if (_powerUps[i].Type == PowerUpType::TIME_FREEZE && _powerUps[i].IsActive) {
                _previousActiveTimeFreezeIndex = int(i);
                break;
            }
        }
    } else if (now < _nextPowerUpAvailableAt) {
        return;
    }
    _nextPowerUpAvailableAt = now + POWER_UP_USE_COOLDOWN;
    // The slot stays full and in place after the press; it is removed when OnPowerUpActive reports
    // that the power-up runs.
    slot.Use();
    Changed(callerButtonIndex, false);
    events.Sound(globalConfig.SoundTriggerGenericPowerup);
    events.PowerUpClicked(slot.Type);
}

void PowerUpManager::OnPowerActionRequested(int index, double now) {
    if (index >= 0 && index < int(_powerUps.size())) {
        OnPowerUpSelected(index, now);
    }
}

void PowerUpManager::OnPowerUpActive(PowerUpType type) {
    for (size_t i = 0; i < _powerUps.size(); ++i) {
        if (_powerUps[i].IsActive && _powerUps[i].Type == type) {
            ConsumePowerUp(int(i));
            // Consuming shifts the slots under the loop, so it must stop here; one activation uses
            // up one match.
            break;
        }
    }
    if (type == PowerUpType::TIME_FREEZE) {
        events.TimerFrozen(true);
        ConsumePowerUp(_previousActiveTimeFreezeIndex);
        _previousActiveTimeFreezeIndex = -1;
    } else {
        // A type without a tuning gets the same colour as a tuning that sets none.
        const PowerUpTuning* tuning = library.GetPowerUp(type);
        events.ConveyorPowerUp(true, tuning ? tuning->BaseColor : 0xFFFFFFFF);
    }
    SetAllInteractable(true);
}

// Closes the gap by moving later slots down with their fill. Consuming 0 from a full A, a full B
// and C at 0.4 leaves B, C at 0.4 and an empty slot.
void PowerUpManager::ConsumePowerUp(int index) {
    if (index < 0 || index > 2 || index >= int(_powerUps.size())) {
        return;
    }
    for (size_t i = size_t(index); i + 1 < _powerUps.size(); ++i) {
        _powerUps[i].CopyFrom(_powerUps[i + 1]);
        Changed(int(i), false);
    }
    // The last slot has been copied down, so without this its power-up would appear twice.
    _powerUps.back().Clear();
    Changed(int(_powerUps.size()) - 1, false);
}

// Type and timeout play no part: each end takes the same steps, however it came about.
void PowerUpManager::OnPowerUpEnds(PowerUpType /*type*/, bool /*timeout*/) {
    SetAllInteractable(true);
    events.ConveyorPowerUp(false, 0);
    events.SearchLightDespawned();
}

void PowerUpManager::OnTimeFreezeEnds() {
    events.TimerFrozen(false);
    SetAllInteractable(true);
    for (size_t i = 0; i < _powerUps.size(); ++i) {
        // A freeze that OnPowerUpActive has consumed is already gone, so this finds only one still
        // marked active.
        if (_powerUps[i].IsActive && _powerUps[i].Type == PowerUpType::TIME_FREEZE) {
            ConsumePowerUp(int(i));
            break;
        }
    }
}

void PowerUpManager::OnGameStateChanged(EGameState /*previous*/, EGameState state) {
    switch (state) {
        case EGameState::Idle:
        case EGameState::CountDown:
        case EGameState::EndGameSequence:
            events.BarShown();
            events.BarInteractable(false);
            for (size_t i = 0; i < _powerUps.size(); ++i) {
                _powerUps[i].Clear();
                // Clear leaves Interactable alone, so it is switched off here; entering Core
                // switches it on again.
                _powerUps[i].Interactable = false;
                Changed(int(i), false);
            }
            ResetTutorial();
            break;
        // The one state that does not reset the tutorial, so a popup's data and the raised bar
        // last through it.
        case EGameState::DisplayTutorial:
            events.BarShown();
            break;
        case EGameState::Core:
            events.BarShown();
            events.BarInteractable(true);
            SetAllInteractable(true);
            ResetTutorial();
            break;
        default:
            ResetTutorial();
            break;
    }
}

void PowerUpManager::OnShowTutorialPopup(const GameTutorialData& data) {
    // Kept so that OnGamePause can raise the bar again once the pause is over.
    _currentPowerUpTutorialData = data;
    SetHighlight(data.Type == ETutorialPopupType::PowerUp);
}

void PowerUpManager::OnGamePause(bool paused) {
    SetHighlight(!paused && _currentPowerUpTutorialData.Type == ETutorialPopupType::PowerUp);
}

void PowerUpManager::ResetTutorial() {
    _currentPowerUpTutorialData = {};
    SetHighlight(false);
}

// Reports real changes only, so the frequent resets on state changes send nothing while the bar is
// in place.
void PowerUpManager::SetHighlight(bool lifted) {
    if (lifted == barHighlighted) {
        return;
    }
    barHighlighted = lifted;
    events.BarHighlighted(lifted);
}

void PowerUpManager::SetAllInteractable(bool interactable) {
    for (size_t i = 0; i < _powerUps.size(); ++i) {
        _powerUps[i].Interactable = interactable;
        Changed(int(i), false);
    }
}

// The index is not checked, so callers must pass an existing slot.
void PowerUpManager::Changed(int index, bool tween) {
    events.SlotChanged(index, _powerUps[size_t(index)], tween);
}

}  // namespace Tivra3PrimeLoteria
