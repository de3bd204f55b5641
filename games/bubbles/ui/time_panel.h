#pragma once
// The heads-up display's clock panel: the clock's look steps up as the time left passes each of its points, and
// the seconds a frame's penalties and bonuses change the clock by pop up beside it once the frame's changes are
// summed ("+10" in the colour of time given, "-5" in that of time taken), rising and fading by themselves. A
// change that comes while a pop-up still shows starts a new one at its frame's end. The game's end drops the
// clock's look to its calm step.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "games/bubbles/ui/ui_framework.h"

namespace tivra {
class Label;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class GameTimerDisplay;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeBubblePopper {

class UITimePanel : public UIView {
public:
    // The clock, whose look step the panel sets.
    tivra::Ref<Tivra3PrimeCommon::GameTimerDisplay> timeLabel;
    tivra::Ref<tivra::Label> timeEventLabel;
    // The seconds left at which the clock's look steps up, warmer and beating harder each time.
    std::vector<float> pusleBreakpoints{60, 30, 10};
    tivra::Color positiveEventColor = tivra::Color::Hex(0x7dff9a);
    tivra::Color negativeEventColor = tivra::Color::Hex(0xff6b6b);
    // The seconds changed since the last pop-up, summed until the frame's end shows them.
    double timeEventAccumulatedValue = 0;
    // Real seconds a pop-up stands, the last half of a second fading.
    static constexpr float kTimeEventSeconds = 1.4f;

    // The clock's look step: how many of `breakpoints` (seconds) lie above the time left.
    static int PulseStep(const std::vector<float>& breakpoints, double remaining);
    // "+10" for ten seconds given, "-5" for five taken.
    static std::string TimeEventText(double seconds);

    // The time left as the game runs: the clock's look step follows it.
    void UpdateTimer(double remainingTime);
    // A penalty of `value` seconds (a bonus is negative); the pop-up comes at the frame's end.
    void OnTimePenalty(double value);
    void OnGameEnded();
    // The pop-up has gone; a change that came meanwhile shows at once.
    void Anim_TimeEventFinished();

protected:
    void OnShow() override;
    void OnHide() override;
    void OnLateUpdate() override;

private:
    void ShowTimeEvent();
    bool timeEventPending = false;
    float timeEventLeft = 0;
};

}  // namespace Tivra3PrimeBubblePopper
