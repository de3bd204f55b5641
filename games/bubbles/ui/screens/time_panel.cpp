// The heads-up display's clock: its countdown's start, its warnings, its look, and the changes of its time.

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

void BubblesScreens::TrackClock() {
    BubblePopperWorld* w = World();
    const bool playing = w && w->match && w->match->Playing() && w->CurrentPhase() == BubblePopperWorld::Phase::Playing;
    if (!playing) {
        if (UITimePanel* panel = clockPanel.TryGet()) {
            panel->OnGameEnded();
        }
        return;
    }
    TivProto::ProtoTimer* clock = w->gameTimer.TryGet();
    if (!clock || !clock->IsConfigured()) {
        return;
    }
    if (UITimePanel* panel = clockPanel.TryGet()) {
        panel->UpdateTimer(double(clock->TimeRemainingSecondsUnprotected()));
    }
    // The countdown before the clock ends with the first shot (or pause): the clock starts, and says so, unless
    // the game is paused then (the first pause ends it under the pause screen).
    if (!timerStartedShown && clock->PreGameTimeRemainingUnprotected() <= 0) {
        timerStartedShown = true;
        OnPregameTimeout(clock->IsPaused());
    }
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
    // Only while the round is played: none over its end.
    BubblePopperWorld* w = World();
    if (!w || !w->match || !w->match->Playing() || w->CurrentPhase() != BubblePopperWorld::Phase::Playing) {
        return;
    }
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
    if (UITimePanel* panel = clockPanel.TryGet()) {
        panel->OnTimePenalty(penalty);
    }
    // Time given (the clock powerup) chimes.
    if (penalty < 0) {
        PlaySound("ClockBonus");
    }
}

int BubblesScreens::ClockSeconds(double remaining) {
    const float tenths = float(remaining) * 10.0f;
    const double rounded = tivra::RoundHalfEven(double(tenths));
    return rounded > 0 ? tivra::SaturatingToInt(std::floor(rounded / 10)) : 0;
}

}  // namespace Tivra3PrimeBubblePopper
