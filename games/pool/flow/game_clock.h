#pragma once
// The game clock: play time counts down in real time while the player is at the table (the rules hold it while
// the balls roll). A pause spends the pause allowance first; once that is gone, game time runs while paused.

#include <functional>

#include "framework/core/data_locker_type.h"
#include "games/pool/flow/group_assets.h"

namespace Tivra3PrimePool {

class GameClock {
public:
    std::function<void()> gameTimeEnded;
    std::function<void(double)> remainingChanged;
    // Where the rest of the game reads the clock; may be unset. The world's own group, beside this clock.
    TimerSO* timer = nullptr;

    // The move time is kept for the displays; nothing counts it down.
    void InitializeClock(double gameTime, double pauseTime, double moveTime = 0);
    void StartGameTimer() { startedGameTimer.Set(true); }
    void StopGameTimer() { startedGameTimer.Set(false); }
    void SetPaused(bool paused);
    void SetHeld(bool held);
    bool IsPaused() const { return isGamePaused; }
    bool IsHeld() const { return isPauseGameClock; }
    // 1 while running, 0 while paused: every game-time wait and the table multiply by it.
    double TimeScale() const { return isGamePaused ? 0.0 : 1.0; }
    double GetGameDuration() const { return gameTime - remainingGameTime; }
    double GetGameTimeLeft() const { return remainingGameTime; }
    double GetRemainingPauseTime() const { return remainingPauseTime; }
    bool HasRunOutOfTime() const { return gameTimeEndedTriggered && remainingGameTime <= 0; }
    // One frame of unscaled time.
    void Tick(double dt);

private:
    void SetRemaining(double value);

    double gameTime = 0;
    TivProto::DataLockerDouble remainingGameTime{0.0};
    TivProto::DataLockerDouble remainingPauseTime{0.0};
    TivProto::DataLockerBool startedGameTimer{false};
    TivProto::DataLockerBool gameTimeEndedTriggered{false};
    TivProto::DataLockerBool isGamePaused{false};
    TivProto::DataLockerBool isPauseGameClock{false};
};

}  // namespace Tivra3PrimePool
