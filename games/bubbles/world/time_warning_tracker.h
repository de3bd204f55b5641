#pragma once
// Watches the game time left and raises each warning once a round as the time passes its threshold. A threshold
// passed by a jump of a second or more (a time penalty, time away) is used up without a word.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/common/systems/game_system.h"

namespace Tivra3PrimeBubblePopper {

class GameClock;

class TimeWarningTracker : public Tivra3PrimeCommon::GameSystem {
public:
    struct WarningDefinition {
        float RemainingTime = 10;
        std::string Message = "Time is running out!";
        std::string SoundKey;
        bool Triggered = false;
    };
    // The largest fall of the time left, in seconds, that still sounds a warning it passes.
    static constexpr float MAX_DELTA = 1.0f;

    std::vector<WarningDefinition> warnings;
    // The clock whose time left it follows.
    tivra::Ref<GameClock> timerSO;
    std::function<void(const std::string& message, const std::string& soundKey)> onTimeWarning;

    void InitializeSystem() override;
    void DeinitializeSystem() override;
    void ReInitializeSystem() override { ResetTriggers(); }
    void ResetTriggers();
    void GameTimeChanged(double remainingTime);
};

}  // namespace Tivra3PrimeBubblePopper
