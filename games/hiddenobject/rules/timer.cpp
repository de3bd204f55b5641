/*
 * Runs the game's clock and the warnings that hang on it. Each Tick hands the group's pause flag
 * and time scales to the framework counter, whose callbacks write elapsed time back to the group,
 * move the round timer and raise the end. TimeWarningTracker listens to the elapsed game time
 * instead of being ticked. Both systems subscribe to the shared TimerSO in InitializeSystem and
 * unsubscribe when destroyed, so the group must outlive them.
 */
#include "games/hiddenobject/rules/timer.h"

#include <algorithm>
#include <limits>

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

// Without a configuration the length counts as 0, so nothing remains. Time past the end reads as
// 0, never negative.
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

// Game length and pause allowance are read once, here, so the group's configuration must be set
// before the clock is built. The callbacks hold this clock's address, so it must stay in place.
GameClock::GameClock(TimerSO& timer, std::function<bool()> roundInProgress)
    : timer(timer), roundInProgress(std::move(roundInProgress)) {
    TivProto::ProtoTimerCount::Options options;
    options.countUp = true;
    options.scaledAllowance = true;
    counter.SetOptions(options);
    counter.SetGameTimeCharged([this](double d, double elapsed) { Charged(d, elapsed); });
    counter.SetPauseTimeCounted([this](double used) { this->timer.ElapsedPauseTime.SetValue(used); });
    const double length = timer.config ? double(int(timer.config->Time)) : 0;
    const double allowance = timer.config ? double(int(timer.config->PauseTime)) : 0;
    // Pauses are unlimited in number: only their time is.
    counter.ConfigureTimer(length, allowance, 0, {}, [this] { TimeUp(); }, {}, {}, std::numeric_limits<int>::max());
}

GameClock::~GameClock() {
    // The penalty listener captures this clock, so it has to leave the event before the clock's
    // memory goes.
    DeinitializeSystem();
}

void GameClock::InitializeSystem() {
    gameTimeEndedTriggered.Set(false);
    roundTimeEndedTriggered.Set(false);
    counter.AddTime(0);  // re-arms the end
    // The token guards against a second subscription, which would charge each mistake twice.
    if (penaltyToken < 0) {
        penaltyToken = timer.OnTimePenalty.Add([this](double p) { Penalty(p); });
    }
    running = true;
}

void GameClock::DeinitializeSystem() {
    if (penaltyToken >= 0) {
        timer.OnTimePenalty.Remove(penaltyToken);
        penaltyToken = -1;
    }
    running = false;
}

void GameClock::Penalty(double penalty) {
    // The running sum lets ShaderTime subtract the jumps, so animated materials don't skip when a
    // mistake is charged.
    totalTimePenalty += penalty;
    counter.ChargeGameTime(penalty);
}

void GameClock::Tick(double unscaledDelta) {
    // Once the end has been raised the clock stands still until InitializeSystem clears the flag.
    if (!running || !timer.IsGameTimerStarted.Value() || gameTimeEndedTriggered.Get()) {
        return;
    }
    const bool paused = timer.IsGamePaused.Value();
    // The counter is told of a pause or resume just when its state differs from the group's flag.
    // Pause and scale are settled before Step so that they apply to this same frame, and Step runs
    // during a pause too, since pause time is counted there.
    if (paused && !counter.IsPaused()) {
        counter.PauseTimer();
    } else if (!paused && counter.IsPaused()) {
        counter.ResumeTimer();
    }
    counter.SetTimeScaleExact(timer.TimeScale.Value() * timer.PowerupTimeScale.Value());
    counter.Step(unscaledDelta);
}

void GameClock::Charged(double d, double elapsed) {
    // Game time is written first, so listeners of the round's events already read the new value.
    timer.ElapsedGameTime.SetValue(elapsed);
    UpdateRoundTimer(timer.ElapsedRoundTime.Value() + d);
}

void GameClock::TimeUp() {
    // The flag goes up before the event, so a listener that calls Tick finds the clock stopped.
    gameTimeEndedTriggered.Set(true);
    timer.GameTimeEnded.Raise();
}

void GameClock::UpdateRoundTimer(double time) {
    // Time that passes outside a round is dropped from the round timer, and a missing predicate
    // counts as no round.
    if (!roundInProgress || !roundInProgress()) {
        return;
    }
    timer.ElapsedRoundTime.SetValue(time);
    const double rt = timer.config ? double(int(timer.config->RoundTime)) : 0;
    const double ht = timer.config ? double(int(timer.config->HintTime)) : 0;
    // The limit must be passed, not met: with RoundTime 30, 30.0 raises nothing and 30.1 raises
    // the end, once until the next reset.
    if (timer.ElapsedRoundTime.Value() > rt && !roundTimeEndedTriggered.Get()) {
        roundTimeEndedTriggered.Set(true);
        timer.RoundTimeEnded.Raise();
    }
    // The elapsed time is read again because a RoundTimeEnded listener may have called
    // ResetRoundTimer; the old `time` would then raise the new round's hint at once.
    if (timer.ElapsedRoundTime.Value() > ht && !hintTriggered.Get()) {
        hintTriggered.Set(true);
        timer.HintTimeEnded.Raise();
    }
}

// Re-arms both round events. hintTriggered starts out true, so no hint can fire before the first
// call.
void GameClock::ResetRoundTimer() {
    timer.ElapsedRoundTime.SetValue(0);
    roundTimeEndedTriggered.Set(false);
    hintTriggered.Set(false);
}

// A length of zero or less gives 0 instead of a division by zero. With RoundTime 40 and 10 seconds
// elapsed the share is 30 / 40 = 0.75.
double GameClock::GetTimeMultiplier(bool useRoundTime) const {
    if (!timer.config) {
        return 0;
    }
    if (useRoundTime) {
        const int rt = int(timer.config->RoundTime);
        return rt > 0 ? timer.RemainingRoundTime() / double(rt) : 0;
    }
    const int t = int(timer.config->Time);
    return t > 0 ? timer.RemainingGameTime() / double(t) : 0;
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

// Works from the remaining time, not from the elapsed value passed in.
void TimeWarningTracker::GameTimeChanged(double) {
    const double remaining = timer.RemainingGameTime();
    for (int i = 0; i < int(warnings.size()); ++i) {
        WarningDefinition& w = warnings[size_t(i)];
        if (w.Triggered) {
            continue;
        }
        if (remaining < double(w.RemainingTime)) {
            w.Triggered = true;
            // A threshold jumped by a second or more, as a penalty can do, is spent silently. For
            // a threshold of 10, a fall to 9.9 raises the message, while a jump from 12 to 8.5
            // marks it triggered without one.
            if (double(w.RemainingTime) - remaining < kMaxDelta) {
                timer.StringTimeWarning.Raise(w.Message, i);
            }
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
