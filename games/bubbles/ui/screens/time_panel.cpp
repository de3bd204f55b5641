// The heads-up display's clock: its text, its pulse and the seconds a frame's penalties and bonuses change it by.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "framework/core/proto_timer.h"
#include "games/common/hud/game_timer_display.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

int BubblesScreens::PulseStep(const std::vector<float>& breakpoints, double remaining) {
    return int(std::count_if(breakpoints.begin(), breakpoints.end(),
                             [remaining](float point) { return double(point) > remaining; }));
}

void BubblesScreens::TrackClock() {
    BubblePopperWorld* w = World();
    Tivra3PrimeCommon::GameTimerDisplay* display = timer.TryGet();
    const bool playing = w && w->match && w->match->Playing() && w->CurrentPhase() == BubblePopperWorld::Phase::Playing;
    if (!playing) {
        if (display && display->LookStep() > 0) {
            display->SetLookStep(0);
        }
        return;
    }
    TivProto::ProtoTimer* clock = w->gameTimer.TryGet();
    if (!clock || !clock->IsConfigured()) {
        return;
    }
    if (display) {
        display->SetLookStep(PulseStep(pusleBreakpoints, double(clock->TimeRemainingSecondsUnprotected())));
    }
    // The countdown before the clock ends with the first shot (or pause): the clock starts, and says so, unless
    // the game is paused then (the first pause ends it under the pause screen).
    if (!timerStartedShown && clock->PreGameTimeRemainingUnprotected() <= 0) {
        timerStartedShown = true;
        OnPregameTimeout(clock->IsPaused());
    }
    const float remaining = clock->TimeRemainingSecondsUnprotected();
    if (lastRemaining >= 0) {
        for (TimeWarning& warning : warnings) {
            if (warning.triggered || !(remaining < warning.remainingTime)) {
                continue;
            }
            warning.triggered = true;
            // A threshold passed by a jump (time away, a penalty) is used up without a word.
            if (warning.remainingTime - remaining < 1.0f && lastRemaining >= warning.remainingTime) {
                OnTimeWarning(warning.message, warning.soundKey);
            }
        }
    }
    lastRemaining = remaining;
}

void BubblesScreens::OnPregameTimeout(bool paused) {
    if (paused) {
        return;
    }
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
        t->DisplayMessageLong("TIMER STARTED!", 1.2f);
    }
    PlaySound(kAudioConfig.SoundTimerStarted);
}

void BubblesScreens::OnTimeWarning(const std::string& message, const std::string& soundKey) {
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
        float seconds = 0;
        const std::string text = TimeWarningText(message, &seconds);
        t->DisplayMessageLong(text, seconds);
    }
    if (!soundKey.empty()) {
        PlaySound(soundKey);
    }
    Vibrate(kVibrations.TimeWarning);
}

void BubblesScreens::TimeChanged(double penalty) {
    timeEventAccumulatedValue -= penalty;
    timeEventPending = true;
    // Time given (the clock powerup) chimes.
    if (penalty < 0) {
        PlaySound("ClockBonus");
    }
}

std::string BubblesScreens::TimeEventText(double seconds) {
    return seconds >= 0 ? "+" + tivra::ShortestDouble(seconds) : tivra::ShortestDouble(seconds);
}

void BubblesScreens::ShowTimeEvent() {
    if (timeEventPending) {
        timeEventPending = false;
        if (tivra::Label* label = timeEvent.TryGet()) {
            label->SetText(TimeEventText(timeEventAccumulatedValue));
            label->color = timeEventAccumulatedValue >= 0 ? positiveEventColor : negativeEventColor;
            label->Owner().SetActive(true);
            timeEventLeft = 1.4f;
        }
        timeEventAccumulatedValue = 0;
    }
    if (timeEventLeft > 0) {
        timeEventLeft -= tivra::Time::UnscaledDeltaTime();
        if (tivra::Label* label = timeEvent.TryGet()) {
            // Rises a little and fades over its last half second.
            label->effects.alpha = std::clamp(timeEventLeft / 0.5f, 0.0f, 1.0f);
            label->Owner().SetLocalPosition({0, 10 * (1.4f - std::max(timeEventLeft, 0.0f)), 0});
            if (timeEventLeft <= 0) {
                label->Owner().SetActive(false);
            }
        }
    }
}

int BubblesScreens::ClockSeconds(double remaining) {
    const float tenths = float(remaining) * 10.0f;
    const double rounded = tivra::RoundHalfEven(double(tenths));
    return rounded > 0 ? tivra::SaturatingToInt(std::floor(rounded / 10)) : 0;
}

}  // namespace Tivra3PrimeBubblePopper
