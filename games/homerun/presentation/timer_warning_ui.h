#pragma once
// The clock's warning styles as time runs low: each definition, from the highest threshold down, takes over the
// clock's colour once the time reaches it, with its sound and its haptic, and may flash. A time bonus that lifts the
// time back above a shown threshold arms the warnings again, so the band the time is now in shows afresh; above
// every threshold the clock takes back the colour it had at the start.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "games/homerun/game/play_loop.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeBaseball {

class TimerWarningUI {
public:
    struct TimerWarningDefinition {
        float m_warningAtTimeRemaining = 0;
        tivra::Color m_color = tivra::Color::White();
        std::string m_sound;
        VibrationType m_haptic = VibrationType::None;
        bool m_flashing = false;
        float m_flashDuration = 0.5f;
        tivra::Color m_flashColor = tivra::Color::White();
        bool m_warningShown = false;
    };

    std::vector<TimerWarningDefinition> m_warnings;
    // The clock's text it styles.
    tivra::Ref<tivra::Label> m_timerUI;
    std::function<void(const std::string& sound)> playSound2d;
    std::function<void(VibrationType)> haptic;

    // Remembers the clock's colour and sorts the definitions, highest threshold first (none: it does nothing).
    void Start();
    // One frame of `dt` seconds with `timeRemaining` left on the game's clock.
    void UpdateWarning(float timeRemaining, float dt);
    const TimerWarningDefinition* ActiveWarning() const;

private:
    void CheckWarnings(float time);
    void ResetWarnings(float time);
    void SetColour(tivra::Color colour);

    std::optional<size_t> m_activeWarning;
    float m_flashTimer = 0;
    tivra::Color m_originalColor = tivra::Color::White();
    float m_highestWarningTime = 0;
    bool started = false;
};

}  // namespace Tivra3PrimeBaseball
