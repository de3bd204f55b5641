#pragma once
// The input telemetry of the bubble shooter: every aim, shot, rack tap and powerup use goes to the SDK's input
// log with its screen point in whole pixels, and every new round total with it. Drags are reported when they
// start and then at most once every half second of game time, aim drags and powerup drags on one clock.

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "games/bubbles/world/anticheat_so.h"

namespace Tivra3PrimeBubblePopper {

class AntiCheatMonitor {
public:
    AntiCheatMonitor() = default;
    // Hears every report of the channel, which outlives it.
    explicit AntiCheatMonitor(AntiCheatSO& antiCheatSO);
    AntiCheatMonitor(const AntiCheatMonitor&) = delete;
    AntiCheatMonitor& operator=(const AntiCheatMonitor&) = delete;

    using Sink = std::function<void(const std::string& action, const std::string& x, const std::string& y,
                                    const std::string& key, const std::string& value)>;
    // Where reports go and the clock drags are throttled on; unset: the SDK's input log and the game time.
    Sink sink;
    std::function<double()> now;
    static constexpr double kInputFrequency = 0.5;

    void OnAimStarted(glm::vec2 screen);
    void OnAimContinued(glm::vec2 screen);
    void OnBubbleFired(const std::string& colorName, glm::vec2 direction, glm::vec2 screen);
    void OnHopperTapped(int slot, glm::vec2 screen);
    void OnPowerupTapped(int slot, glm::vec2 screen);
    void OnPowerupDragStarted(glm::vec2 screen);
    void OnPowerupDragContinued(glm::vec2 screen);
    void OnPowerupApplied(const std::string& displayName, glm::vec2 screen, bool wasDragged);
    void OnScoreUpdate(int score);

private:
    void Report(const char* action, glm::vec2 screen, const char* key, const std::string& value);
    void DragStart(glm::vec2 screen, const char* key);
    void DragUpdate(glm::vec2 screen, const char* key);
    // A drag's update is reported once it has entered another half second since its start.
    bool CanSendAnotherDragEvent() const;
    void UpdateConditionDragEvent();
    int DragDurationIndex() const;
    double Now() const;

    double dragStartTime = 0;
    int lastDragDurationIndex = 0;
};

}  // namespace Tivra3PrimeBubblePopper
