/*
 * Drives the look of the clock and the pop-up for changed seconds. Penalties and bonuses only add
 * to a sum; the late update shows that sum, then moves and fades the pop-up until its time runs
 * out. Label and clock are looked up at each use, and a step whose target is gone is skipped.
 */
#include "games/bubbles/ui/time_panel.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "games/common/hud/game_timer_display.h"

namespace Tivra3PrimeBubblePopper {

int UITimePanel::PulseStep(const std::vector<float>& breakpoints, double remaining) {
    // With points 60, 30 and 10, 25 seconds left gives step 2. A point counts only once the time
    // is below it: exactly 30 gives 1. The order of the points does not matter.
    return int(std::count_if(breakpoints.begin(), breakpoints.end(),
                             [remaining](float point) { return double(point) > remaining; }));
}

std::string UITimePanel::TimeEventText(double seconds) {
    // A negative number brings its own minus sign; zero reads "+0".
    return seconds >= 0 ? "+" + tivra::ShortestDouble(seconds) : tivra::ShortestDouble(seconds);
}

void UITimePanel::OnShow() {
    timeEventAccumulatedValue = 0;
    timeEventPending = false;
}

void UITimePanel::OnHide() {
    timeEventLeft = 0;
    if (tivra::Label* label = timeEventLabel.TryGet()) {
        label->Owner().SetActive(false);
    }
}

void UITimePanel::UpdateTimer(double remainingTime) {
    if (Tivra3PrimeCommon::GameTimerDisplay* display = timeLabel.TryGet()) {
        display->SetLookStep(PulseStep(pusleBreakpoints, remainingTime));
    }
}

void UITimePanel::OnGameEnded() {
    if (Tivra3PrimeCommon::GameTimerDisplay* display = timeLabel.TryGet(); display && display->LookStep() > 0) {
        display->SetLookStep(0);
    }
}

void UITimePanel::OnTimePenalty(double value) {
    // A penalty of 5 and a bonus of -10 in one frame sum to 5, shown as "+5".
    timeEventAccumulatedValue -= value;
    timeEventPending = true;
}

// After the frame's updates, so that the frame's changes of the clock show as one.
void UITimePanel::OnLateUpdate() {
    if (timeEventPending) {
        ShowTimeEvent();
    }
    if (timeEventLeft <= 0) {
        return;
    }
    // Unscaled time keeps the pop-up moving whatever the game's time scale.
    timeEventLeft -= float(tivra::Time::UnscaledDeltaTime());
    if (tivra::Label* label = timeEventLabel.TryGet()) {
        // Rises a little and fades over its last half second.
        label->effects.alpha = std::clamp(timeEventLeft / 0.5f, 0.0f, 1.0f);
        // The height follows the time stood: with 0.5 left of 1.4 seconds it is 9 units up, and it
        // ends at 14.
        label->Owner().SetLocalPosition({0, 10 * (kTimeEventSeconds - std::max(timeEventLeft, 0.0f)), 0});
    }
    if (timeEventLeft <= 0) {
        Anim_TimeEventFinished();
    }
}

void UITimePanel::ShowTimeEvent() {
    timeEventPending = false;
    if (tivra::Label* label = timeEventLabel.TryGet()) {
        label->SetText(TimeEventText(timeEventAccumulatedValue));
        label->color = timeEventAccumulatedValue >= 0 ? positiveEventColor : negativeEventColor;
        label->Owner().SetActive(true);
        timeEventLeft = kTimeEventSeconds;
    }
    timeEventAccumulatedValue = 0;
}

void UITimePanel::Anim_TimeEventFinished() {
    if (timeEventPending) {
        ShowTimeEvent();
    } else if (tivra::Label* label = timeEventLabel.TryGet()) {
        label->Owner().SetActive(false);
    }
}

}  // namespace Tivra3PrimeBubblePopper
