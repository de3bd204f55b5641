#pragma once
// The game's own time: the timer group (elapsed game, round and pause time, the two time scales and the clock's
// events), the clock that advances it every frame, charges the pause allowance and the mistake penalties, and the
// warnings that fire once as the remaining time falls past their thresholds. The clock's counting is the
// framework's, counting up (elapsed time from zero, the end strictly past the game's length, the pause allowance
// spent at the scaled step, so the hint overlay and the clock-stop power-up stand it still too); the clock keeps
// the game's own rules: the round timer and its hint moment, the mistake penalties, the end raised once, and the
// group's values, written where the rest of the game reads them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/data_locker_type.h"
#include "framework/core/proto_timer_count.h"
#include "games/common/systems/group_asset.h"
#include "games/common/systems/observable_value.h"
#include "games/hiddenobject/rules/config.h"
#include "games/hiddenobject/rules/game_system.h"

namespace Tivra3PrimeHiddenObject {

using Tivra3PrimeCommon::ProtectedValue;
using BoolValue = ProtectedValue<TivProto::DataLockerBool, bool>;
using IntValue = ProtectedValue<TivProto::DataLockerInt, int>;
using DoubleValue = ProtectedValue<TivProto::DataLockerDouble, double>;

class TimerSO : public Tivra3PrimeCommon::GroupAsset {
public:
    // The world's configuration, set as it reads it; this group is the world's member too.
    const HODataLockerConfig* config = nullptr;

    BoolValue IsGameTimerStarted;
    BoolValue IsGamePaused;
    DoubleValue TimeScale;
    DoubleValue PowerupTimeScale;
    DoubleValue ElapsedGameTime;
    DoubleValue ElapsedPauseTime;
    DoubleValue ElapsedRoundTime;
    tivra::Event<> GameTimeEnded, RoundTimeEnded, HintTimeEnded;
    tivra::Event<double> OnTimePenalty;
    tivra::Event<std::string, int> StringTimeWarning;

    void InitializeSO() override;
    double RemainingGameTime() const;
    double RemainingRoundTime() const;
    double RemainingPauseTime() const;
    // Both scales together, as the clock and the wanderers run.
    double Scale() const { return TimeScale.Value() * PowerupTimeScale.Value(); }
};

class GameClock : public GameSystem {
public:
    // The timer group's configuration gives the game's length and the pause allowance.
    GameClock(TimerSO& timer, std::function<bool()> roundInProgress);
    ~GameClock() override;

    void InitializeSystem() override;
    void DeinitializeSystem() override;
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
    TivProto::ProtoTimerCount counter;
    TivProto::DataLockerBool hintTriggered{true};
    TivProto::DataLockerBool gameTimeEndedTriggered{false};
    TivProto::DataLockerBool roundTimeEndedTriggered{false};
    double totalTimePenalty = 0;
    int penaltyToken = -1;
};

struct WarningDefinition {
    float RemainingTime = 10;
    std::string Message = "Time is running out!";
    bool Triggered = false;
};

class TimeWarningTracker : public GameSystem {
public:
    static constexpr double kMaxDelta = 1.0;
    std::vector<WarningDefinition> warnings;

    explicit TimeWarningTracker(TimerSO& timer) : timer(timer) {}
    ~TimeWarningTracker() override;
    void InitializeSystem() override;
    void DeinitializeSystem() override;
    void ResetTriggers();

private:
    void GameTimeChanged(double elapsed);
    TimerSO& timer;
    int token = -1;
};

}  // namespace Tivra3PrimeHiddenObject
