/*
 * Listens to the clock's changes of remaining time and calls `onTimeWarning` for thresholds that
 * have just been passed. The `Triggered` flags carry the state between changes, and ResetTriggers
 * arms them again.
 */
#include "games/bubbles/world/time_warning_tracker.h"

#include "games/bubbles/world/game_clock.h"

namespace Tivra3PrimeBubblePopper {

void TimeWarningTracker::InitializeSystem() {
    if (GameClock* clock = timerSO.TryGet()) {
        // Removing first keeps a single subscription when this runs twice, so a change isn't
        // handled double.
        clock->remainingGameTimeChanged.Remove(this, &TimeWarningTracker::GameTimeChanged);
        clock->remainingGameTimeChanged.Add(this, &TimeWarningTracker::GameTimeChanged);
    }
    ResetTriggers();
}

void TimeWarningTracker::DeinitializeSystem() {
    if (GameClock* clock = timerSO.TryGet()) {
        clock->remainingGameTimeChanged.Remove(this, &TimeWarningTracker::GameTimeChanged);
    }
}

void TimeWarningTracker::ResetTriggers() {
    for (WarningDefinition& warning : warnings) {
        warning.Triggered = false;
    }
}

void TimeWarningTracker::GameTimeChanged(double remainingTime) {
    const float remaining = float(remainingTime);
    for (WarningDefinition& warning : warnings) {
        if (warning.Triggered || !(remaining < warning.RemainingTime)) {
            continue;
        }
        // Used up before the size of the jump is looked at: with a threshold of 30, a time of 29.9
        // warns, while a drop from 35 to 28 is 2 seconds past and stays silent for good.
        warning.Triggered = true;
        if (warning.RemainingTime - remaining < MAX_DELTA && onTimeWarning) {
            onTimeWarning(warning.Message, warning.SoundKey);
        }
    }
}

}  // namespace Tivra3PrimeBubblePopper
