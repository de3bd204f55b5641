#pragma once
// The game clock: play time counts down in real time while the player is at the table (the rules hold it while
// the balls roll). A pause spends the pause allowance first; once that is gone, game time runs while paused, and
// the frame that ends the allowance charges the game what it ran past it. The counting is the framework's timer,
// in double steps; this face holds the game's own rules (started, held, the look of the clock) and writes the
// timer's values where the rest of the game reads them. Time away from the app is not charged here: losing focus
// opens the pause panel.

#include <functional>

#include "framework/core/data_locker_type.h"
#include "framework/core/proto_timer.h"
#include "games/pool/flow/group_assets.h"

namespace Tivra3PrimePool {

class GameClock {
public:
    GameClock();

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
    // Held as well while the player reads a card that covers the table; the pause still counts as ever.
    void SetHeldForReading(bool held);
    bool IsPaused() const { return isGamePaused; }
    bool IsHeld() const { return isPauseGameClock; }
    bool IsHeldForReading() const { return heldForReading; }
    // 1 while running, 0 while paused: every game-time wait and the table multiply by it.
    double TimeScale() const { return isGamePaused ? 0.0 : 1.0; }
    double GetGameDuration() const { return gameTime - GetGameTimeLeft(); }
    double GetGameTimeLeft() const { return counter.TimeRemainingExact(); }
    double GetRemainingPauseTime() const { return counter.PauseTimeRemainingExact(); }
    bool HasRunOutOfTime() const { return gameTimeEndedTriggered && GetGameTimeLeft() <= 0; }
    // One frame of unscaled time.
    void Tick(double dt);

private:
    // The timer counts while the game is held neither by the rules nor for reading, and always while the pause
    // screen is up.
    void ApplyHold();
    void OnCounted(double value);
    void OnTimeUp();

    TivProto::ProtoTimer counter;
    double gameTime = 0;
    TivProto::DataLockerBool startedGameTimer{false};
    TivProto::DataLockerBool gameTimeEndedTriggered{false};
    TivProto::DataLockerBool isGamePaused{false};
    TivProto::DataLockerBool isPauseGameClock{false};
    bool heldForReading = false;
};

}  // namespace Tivra3PrimePool
