#include "games/pool/flow/game_clock.h"

namespace Tivra3PrimePool {

void GameClock::InitializeClock(double time, double pauseTime) {
    gameTimeEndedTriggered.Set(false);
    startedGameTimer.Set(false);
    isGamePaused.Set(false);
    isPauseGameClock.Set(false);
    gameTime = time;
    remainingGameTime.Set(time);
    remainingPauseTime.Set(pauseTime);
}

void GameClock::SetRemaining(double value) {
    remainingGameTime.Set(value);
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
    } else if (!isPauseGameClock || isGamePaused) {
        SetRemaining(remainingGameTime - dt);
    }
    if (remainingGameTime <= 0) {
        remainingGameTime.Set(0);
        gameTimeEndedTriggered.Set(true);
        if (gameTimeEnded) {
            gameTimeEnded();
        }
    }
}

}  // namespace Tivra3PrimePool
