#pragma once
// The game clock: it advances the timer group's elapsed game, round and pause time every frame. The counting is
// the framework's timer counting up (elapsed time from zero, the end strictly past the game's length, the pause
// allowance spent at the scaled step, so the hint overlay and the clock-stop power-up stand it still too); this
// face holds the game's own rules: the round timer and its hint moment, the mistake penalties, the end raised
// once, and the group's values, written where the rest of the game reads them.

#include <functional>

#include "framework/core/data_locker_type.h"
#include "framework/core/proto_timer.h"
#include "games/hiddenobject/rules/timer.h"

namespace Tivra3PrimeHiddenObject {

class GameClock {
public:
    // The timer group's configuration gives the game's length and the pause allowance.
    GameClock(TimerSO& timer, std::function<bool()> roundInProgress);
    ~GameClock();

    void InitializeSystem();
    void DeinitializeSystem();
    // One frame of unscaled time.
    void Tick(double unscaledDelta);
    void ResetRoundTimer();
    // The share of round (or game) time left, 0 to 1.
    double GetTimeMultiplier(bool useRoundTime) const;
    // Game time without the penalty jumps, for animated materials.
    double ShaderTime() const { return timer.ElapsedGameTime.Value() - totalTimePenalty; }
    bool running = false;

private:
    void Charged(double d, double elapsed);
    void UpdateRoundTimer(double time);
    void Penalty(double penalty);
    void TimeUp();

    TimerSO& timer;
    std::function<bool()> roundInProgress;
    TivProto::ProtoTimer counter;
    TivProto::DataLockerBool hintTriggered{true};
    TivProto::DataLockerBool gameTimeEndedTriggered{false};
    TivProto::DataLockerBool roundTimeEndedTriggered{false};
    double totalTimePenalty = 0;
    int penaltyToken = -1;
};

}  // namespace Tivra3PrimeHiddenObject
