/*
 * Tick drives the counter, whose callbacks carry each result out, first to the timer group and
 * then to the std::function hook, where these are set. InitializeClock leaves the clock stopped:
 * Tick does nothing until StartGameTimer, and nothing again once time is up. The pause and the two
 * holds are separate flags that ApplyHold merges into one counter scale.
 */
#include "games/pool/flow/game_clock.h"

#include <limits>

namespace Tivra3PrimePool {

GameClock::GameClock() {
    TivProto::ProtoTimer::Options options;
    options.doubleSteps = true;
    options.carryPauseSpill = true;
    counter.SetOptions(options);
    counter.SetGameTimeCounted([this](double value) { OnCounted(value); });
}

void GameClock::InitializeClock(double time, double pauseTime, double moveTime) {
    gameTimeEndedTriggered.Set(false);
    startedGameTimer.Set(false);
    isGamePaused.Set(false);
    isPauseGameClock.Set(false);
    heldForReading = false;
    gameTime = time;
    // Pauses are unlimited in number: only their time is.
    counter.ConfigureTimer(time, pauseTime, 0, {}, [this] { OnTimeUp(); }, {}, {}, std::numeric_limits<int>::max());
    if (timer) {
        timer->IsGamePausedValue.SetValue(false);
        timer->IsPauseGameClockValue.SetValue(false);
        timer->RemainingGameTimeValue.SetValue(time);
        timer->RemainingMoveTimeValue.SetValue(moveTime);
        timer->RemainingPauseTimeValue.SetValue(pauseTime);
        timer->TimeScaleValue.SetValue(1);
    }
}

void GameClock::SetPaused(bool paused) {
    if (paused && !isGamePaused) {
        counter.PauseTimer();
    } else if (!paused) {
        counter.ResumeTimer();
    }
    // Must change before the calls below, since ApplyHold and TimeScale both read it.
    isGamePaused.Set(paused);
    ApplyHold();
    if (timer) {
        timer->IsGamePausedValue.SetValue(paused);
        timer->TimeScaleValue.SetValue(TimeScale());
    }
}

void GameClock::SetHeld(bool held) {
    isPauseGameClock.Set(held);
    ApplyHold();
    if (timer) {
        timer->IsPauseGameClockValue.SetValue(held);
    }
}

void GameClock::SetHeldForReading(bool held) {
    if (heldForReading != held) {
        heldForReading = held;
        ApplyHold();
    }
}

void GameClock::ApplyHold() {
    // A pause outranks both holds: held and paused gives 1, so the allowance keeps draining, and
    // unpausing with a hold still on gives 0 again.
    counter.SetTimeScale((isPauseGameClock || heldForReading) && !isGamePaused ? 0.0f : 1.0f);
}

void GameClock::OnCounted(double value) {
    if (timer) {
        timer->RemainingGameTimeValue.SetValue(value);
    }
    if (remainingChanged) {
        remainingChanged(value);
    }
}

void GameClock::OnTimeUp() {
    // Set before the listeners run, and it keeps later Ticks from counting until InitializeClock
    // clears it.
    gameTimeEndedTriggered.Set(true);
    if (timer) {
        timer->RemainingGameTimeValue.SetValue(0);
        timer->GameTimeEndedEvent.Raise();
    }
    if (gameTimeEnded) {
        gameTimeEnded();
    }
}

void GameClock::Tick(double dt) {
    if (!startedGameTimer || gameTimeEndedTriggered) {
        return;
    }
    // Read before the step, which may itself use up the allowance; the final remainder is then
    // still published.
    const bool spendingAllowance = counter.IsPaused();
    counter.Step(dt);
    if (spendingAllowance && timer) {
        timer->RemainingPauseTimeValue.SetValue(counter.PauseTimeRemainingExact());
    }
}

}  // namespace Tivra3PrimePool
