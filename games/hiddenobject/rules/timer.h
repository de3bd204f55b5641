#pragma once
// The game's own time: the timer group (elapsed game, round and pause time, the two time scales and the clock's
// events) and the warnings that fire once as the remaining time falls past their thresholds. The clock that
// advances the group every frame is world/game_clock.h.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/data_locker_type.h"
#include "games/common/systems/group_asset.h"
#include "games/common/systems/observable_value.h"
#include "games/hiddenobject/rules/config.h"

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

struct WarningDefinition {
    float RemainingTime = 10;
    std::string Message = "Time is running out!";
    bool Triggered = false;
};

class TimeWarningTracker {
public:
    static constexpr double kMaxDelta = 1.0;
    std::vector<WarningDefinition> warnings;

    explicit TimeWarningTracker(TimerSO& timer) : timer(timer) {}
    ~TimeWarningTracker();
    void InitializeSystem();
    void DeinitializeSystem();
    void ResetTriggers();

private:
    void GameTimeChanged(double elapsed);
    TimerSO& timer;
    int token = -1;
};

}  // namespace Tivra3PrimeHiddenObject
