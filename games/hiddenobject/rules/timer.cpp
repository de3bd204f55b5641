#include "games/hiddenobject/rules/timer.h"

#include <algorithm>

namespace Tivra3PrimeHiddenObject {

void TimerSO::InitializeSO() {
    IsGameTimerStarted.SetValue(false);
    IsGamePaused.SetValue(false);
    TimeScale.SetValue(1);
    PowerupTimeScale.SetValue(1);
    ElapsedGameTime.SetValue(0);
    ElapsedPauseTime.SetValue(0);
    ElapsedRoundTime.SetValue(0);
}

double TimerSO::RemainingGameTime() const {
    const int t = config ? int(config->Time) : 0;
    return std::max(0.0, double(float(double(t) - ElapsedGameTime.Value())));
}

double TimerSO::RemainingRoundTime() const {
    const int t = config ? int(config->RoundTime) : 0;
    return std::max(0.0, double(float(double(t) - ElapsedRoundTime.Value())));
}

double TimerSO::RemainingPauseTime() const {
    const int t = config ? int(config->PauseTime) : 0;
    return std::max(0.0, double(float(double(t) - ElapsedPauseTime.Value())));
}

TimeWarningTracker::~TimeWarningTracker() {
    DeinitializeSystem();
}

void TimeWarningTracker::InitializeSystem() {
    if (token < 0) {
        token = timer.ElapsedGameTime.OnValueChanged.Add([this](double e) { GameTimeChanged(e); });
    }
}

void TimeWarningTracker::DeinitializeSystem() {
    if (token >= 0) {
        timer.ElapsedGameTime.OnValueChanged.Remove(token);
        token = -1;
    }
}

void TimeWarningTracker::ResetTriggers() {
    for (WarningDefinition& w : warnings) {
        w.Triggered = false;
    }
}

void TimeWarningTracker::GameTimeChanged(double) {
    const double remaining = timer.RemainingGameTime();
    for (int i = 0; i < int(warnings.size()); ++i) {
        WarningDefinition& w = warnings[size_t(i)];
        if (w.Triggered) {
            continue;
        }
        if (remaining < double(w.RemainingTime)) {
            w.Triggered = true;
            if (double(w.RemainingTime) - remaining < kMaxDelta) {
                timer.StringTimeWarning.Raise(w.Message, i);
            }
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
