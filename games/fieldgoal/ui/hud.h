#pragma once
// The heads-up counters of play: the score (counting up to each new value over half a second), the clock with its
// warnings (the kicks, the strikes and the wind have panels of their own).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
class RectTransform;
class SceneObject;
class RoundedBox;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

struct TimeWarning {
    float TimeToWarnAt = 0;
    float TimeToDisplay = 0;
    std::string Sound;
    int TimerPulseIndex = -1;
    bool ShortMessage = false;
};

// Its own clock rather than games/common's GameTimerDisplay: it reads tenths under ten seconds and fires warnings at
// fractional points, the latest crossed one a reading, which the shared whole-second clock does not do.
class FieldGoalHud : public tivra::Component {
public:
    tivra::Ref<tivra::Label> txt_Score, txt_TimeLeft;
    tivra::Ref<tivra::SceneObject> settingsButton;
    // The wind panel's colour by speed, and the kick number's by kicks left.
    std::vector<TimeWarning> TimeWarnings{
        {30, 30, "SoundClockWarning", 0, false}, {10, 10, "SoundClockWarning", 1, false},
        {5, 5, "SoundClockTick", 2, true},       {4, 4, "SoundClockTick", 2, true},
        {3, 3, "SoundClockTick", 2, true},       {2, 2, "SoundClockTick", 2, true},
        {1, 1, "SoundClockTick", 2, true}};
    // What a crossed warning asks: its sound, and a banner (a quick one of the number, or "{0} Seconds Left!").
    std::function<void(const std::string&)> playSound;
    std::function<void(const std::string&, bool quick)> banner;
    bool active = true;

    void OnTimeRemainingChanged(float seconds);
    // The clock stops pulsing and no longer changes.
    void StopAnimation();
    void OnScoreDisplayedChanged(int score);
    int DisplayScore() const { return displayScore; }
    int PulseLevel() const { return pulseLevel; }
    static std::string ClockText(float seconds);

protected:
    void OnUpdate() override;

private:
    int displayScore = 0, currentScore = 0, prevScore = 0;
    float timer = 1;
    float timeRemainingLast = 0;
    int pulseLevel = 0;
    float pulseTime = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
