#pragma once
// The clock's warnings and countdown callouts: the clock turns amber, then red, as the time falls past each
// warning's threshold, and "30 SECONDS", "10 SECONDS", then 5 to 1 are called out. Time added above a warning
// arms it again.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeSlotsDice {

struct TimerWarningDefinition {
    enum class TimerState { Normal = 0, Alert = 1, Warning = 2 };
    float m_warningAtTimeRemaining = 60;
    std::string m_sound;
    Tivra3PrimeAPI::Tivra3VibrationType m_haptic = Tivra3PrimeAPI::Tivra3VibrationType::None;
    TimerState m_timerState = TimerState::Alert;
    bool m_warningShown = false;
};

class TimerWarningUI {
public:
    using TimerState = TimerWarningDefinition::TimerState;
    // Sorted by threshold, largest first, when set.
    void SetWarnings(std::vector<TimerWarningDefinition> warnings);
    // Each frame with the time left: the warning check, then the callout check.
    void UpdateWarning(float timeRemaining);
    // The clock back in its plain colours (the end of play); the warnings given stay given.
    void SetNormalState();

    TimerState State() const { return state; }
    int LastCallout() const { return m_lastCalloutDisplayed; }
    // What a callout shows: "<size=..>30 SECONDS", "<size=..>5".
    static std::string CalloutText(int seconds, float baseSize);

    std::function<void(TimerState)> onState;
    std::function<void(int seconds, const TimerWarningDefinition* warning)> onCallout;

private:
    void CheckWarnings(float timeRemaining);
    void ResetWarnings(float timeRemaining);
    void CheckCallout(float timeRemaining);

    std::vector<TimerWarningDefinition> m_warnings;
    int m_activeWarning = -1;
    float m_highestWarningTime = 0;
    int m_lastCalloutDisplayed = 31;
    TimerState state = TimerState::Normal;
};

}  // namespace Tivra3PrimeSlotsDice
