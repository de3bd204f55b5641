/*
 * Each setter stores its value before raising the event, so a listener that reads the state back
 * finds the new number. Rack and shot lookups go from the index to the rack's descriptor to its
 * shot, and give null or zero where there is no rack. The player's setters write score, shots and
 * clocks into the shared game object, while the shown score, the bonus flag and the needle's ratio
 * stay in the player.
 */
#include "games/basketball/play/bb_game_state.h"

namespace Tivra3PrimeBasketball {

// An index outside Racks is still stored and announced, but with a null descriptor. The shot index
// is left as it was.
void BBGameState::SetRackIndex(int value) {
    CurrentRackIndex.Set(value);
    CurrentRackDescr = value >= 0 && value < int(Racks.size()) ? Racks[size_t(value)] : nullptr;
    RackIndexChanged.Raise(value);
}

void BBGameState::SetShotIndex(int value) {
    CurrentShotIndex.Set(value);
    ShotIndexChanged.Raise(value);
    // The shot at the index still counts as remaining: five shots at index 2 announce 3, and at
    // index 5 announce 0.
    ShotsRemainingChanged.Raise(ShotsRemainingInSet());
}

bool BBGameState::HasCurrentShot() const {
    // The descriptor test catches a negative rack index, which HasCurrentRack lets through.
    return HasCurrentRack() && CurrentRackDescr && ShotIndex() < int(CurrentRackDescr->Shots.size());
}

std::shared_ptr<ShotDescr> BBGameState::CurrentShotDescr() const {
    return HasCurrentShot() ? CurrentRackDescr->Shots[size_t(ShotIndex())] : nullptr;
}

int BBGameState::ShotsRemainingInSet() const {
    return CurrentRackDescr ? int(CurrentRackDescr->Shots.size()) - ShotIndex() : 0;
}

void BBPlayerState::PowerupSlot::Assign(EPowerupType kind, const BBPowerupLibrary& library) {
    type = kind;
    TimeAccum = 0;
    Tuning = library.GetTuning(kind);
    // Comes last, so whoever hears StateChanged can already read the new type and tuning.
    SetState(EState::Assigned);
}

void BBPlayerState::PowerupSlot::Clear() {
    TimeAccum = 0;
    type = EPowerupType::NONE;
    IsDeactivationPending = false;
    SetState(EState::Unassigned);
}

void BBPlayerState::SetScore(int value) {
    game.Score.Set(value);
    ScoreChanged.Raise(value);
    if (reportScore) {
        reportScore(value);
    }
}

void BBPlayerState::SetScoreDisplayed(int value) {
    scoreDisplayed = value;
    ScoreDisplayedChanged.Raise(value);
}

void BBPlayerState::SetShotsTaken(int value) {
    game.ShotsTaken.Set(value);
    ShotsTakenChanged.Raise(value);
}

void BBPlayerState::SetShotsMade(int value) {
    game.ShotsMade.Set(value);
    ShotsMadeChanged.Raise(value);
}

void BBPlayerState::SetShotsMissed(int value) {
    game.ShotsMissed.Set(value);
    ShotsMissedChanged.Raise(value);
}

void BBPlayerState::SetTimeRemaining(float value) {
    game.TimeRemaining.Set(double(value));
    TimeRemainingChanged.Raise(value);
}

void BBPlayerState::SetPauseTimeRemaining(float value) {
    game.PauseTimeRemaining.Set(double(value));
    PauseTimeRemainingChanged.Raise(value);
}

void BBPlayerState::SetIsBackboardBonusActive(bool value) {
    isBackboardBonusActive = value;
    // Announced even when the flag keeps its value; with no callback set the bonus goes out as 0.
    IsBackboardBonusActiveChanged.Raise(value, currentBonusValue ? currentBonusValue() : 0);
}

void BBPlayerState::SetPowerBarRatio(float value) {
    powerBarRatio = value;
    PowerBarRatioChanged.Raise(value);
}

double BBPlayerState::StreakAverage() const {
    if (ShotStreaks.empty()) {
        return 0;
    }
    double sum = 0;
    for (int s : ShotStreaks) {
        sum += s;
    }
    // The sum is a double so the mean keeps its fraction: streaks of 3 and 4 give 3.5.
    return sum / double(ShotStreaks.size());
}

void BBPlayerState::ResetTallies() {
    // These go through the setters so that listeners and reportScore hear the zeros; the plain
    // tallies below have no event.
    SetScore(0);
    SetScoreDisplayed(0);
    SetShotsTaken(0);
    SetShotsMade(0);
    SetShotsMissed(0);
    powerupSlot.Clear();
    SwishCount = MoneyballPoints = ShotStreakLongest = ShotStreakPoints = BaseShotPoints = 0;
    BackboardBonusPoints = MoneyballMadeCount = MoneyballAttempts = PowerballPoints = TotalShotPoints = 0;
    PerfectRackBonusPoints = PerfectRacks = TimeBonusPoints = 0;
    game.CurrentShotStreak.Set(0);
}

}  // namespace Tivra3PrimeBasketball
