#include "games/pool/flow/game_clock.h"

namespace Tivra3PrimePool {

void GameClock::InitializeClock(double time, double pauseTime, double moveTime) {
    gameTimeEndedTriggered.Set(false);
    startedGameTimer.Set(false);
    isGamePaused.Set(false);
    isPauseGameClock.Set(false);
    gameTime = time;
    remainingGameTime.Set(time);
    remainingPauseTime.Set(pauseTime);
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
    isGamePaused.Set(paused);
    if (timer) {
        timer->IsGamePausedValue.SetValue(paused);
        timer->TimeScaleValue.SetValue(TimeScale());
    }
}

void GameClock::SetHeld(bool held) {
    isPauseGameClock.Set(held);
    if (timer) {
        timer->IsPauseGameClockValue.SetValue(held);
    }
}

void GameClock::SetRemaining(double value) {
    remainingGameTime.Set(value);
    if (timer) {
        timer->RemainingGameTimeValue.SetValue(value);
    }
    if (remainingChanged) {
        remainingChanged(value);
    }
}

void GameClock::Tick(double dt) {
    if (!startedGameTimer || gameTimeEndedTriggered) {
        return;
    }
    if (isGamePaused && remainingPauseTime > 0) {
        const double left = remainingPauseTime - dt;
        if (left < 0) {
            SetRemaining(remainingGameTime + left);
            remainingPauseTime.Set(0);
        } else {
            remainingPauseTime.Set(left);
        }
        if (timer) {
            timer->RemainingPauseTimeValue.SetValue(remainingPauseTime);
        }
    } else if (!isPauseGameClock || isGamePaused) {
        SetRemaining(remainingGameTime - dt);
    }
    if (remainingGameTime <= 0) {
        remainingGameTime.Set(0);
        gameTimeEndedTriggered.Set(true);
        if (timer) {
            timer->RemainingGameTimeValue.SetValue(0);
            timer->GameTimeEndedEvent.Raise();
        }
        if (gameTimeEnded) {
            gameTimeEnded();
        }
    }
}

}  // namespace Tivra3PrimePool
