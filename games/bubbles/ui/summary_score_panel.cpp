/*
 * Runs the count of one summary row as a small state machine. Setup loads the row, StartAnimation
 * begins the count and Update moves it on by the frame's time. A count that runs out, an instant
 * finish and a new Setup during a count all end in Finish, which raises the callback.
 */
#include "games/bubbles/ui/summary_score_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/exact_math.h"
#include "engine/core/format.h"

namespace Tivra3PrimeBubblePopper {

void UISummaryScorePanel::Setup(const UISummaryScorePanelDM& dm) {
    // A count still running is over: its tick stops with it.
    if (counting) {
        Finish();
    }
    title = dm.Title;
    description = DescriptionOf(dm);
    shownDescription.clear();
    suffix = dm.Suffix;
    targetValue = dm.TargetValue;
    shown = dm.DefaultValue;
    showStar = dm.ShowStar;
    starShown = false;
    shouldAnimate = dm.TargetValue != dm.DefaultValue;
    counting = false;
    t = 0;
}

void UISummaryScorePanel::StartAnimation(float alreadyRun) {
    if (!shouldAnimate || counting) {
        return;
    }
    shownDescription = description;
    counting = true;
    t = 0;
    if (Sound2DLoopingEvent) {
        if (std::function<void()> stop = Sound2DLoopingEvent(soundScoreLoop)) {
            // The tick's stop is chained in front of the handler already set, so whatever ends the
            // count silences the sound first.
            OnAnimatingFinished = [stop = std::move(stop), then = std::move(OnAnimatingFinished)] {
                stop();
                if (then) {
                    then();
                }
            };
        }
    }
    // Time already run counts at once; half a second or more ends the count inside this call.
    Update(alreadyRun);
}

void UISummaryScorePanel::Update(float dt) {
    if (!counting) {
        return;
    }
    t += dt / kCountSeconds;
    const float done = std::clamp(t, 0.0f, 1.0f);
    // For a target of 1000, 0.25 seconds make `t` 0.5 and show 500.
    shown = tivra::SaturatingToInt(std::floor(double(done) * double(targetValue)));
    if (t >= 1) {
        starShown = showStar;
        Finish();
    }
}

void UISummaryScorePanel::InstantAnimationFinish() {
    if (shouldAnimate) {
        OverrideScoreText(targetValue);
        shownDescription = description;
    }
    Finish();
}

void UISummaryScorePanel::OverrideScoreText(int value) {
    shouldAnimate = false;
    shown = value;
    starShown = showStar;
}

std::string UISummaryScorePanel::SetTextWithSuffix(int value) const {
    return tivra::Format("{0:N0}", value) + suffix;
}

void UISummaryScorePanel::Finish() {
    shouldAnimate = false;
    counting = false;
    // The member is emptied before the call, so the handler runs once and may set a new one for
    // the next count.
    if (std::function<void()> finished = std::exchange(OnAnimatingFinished, nullptr)) {
        finished();
    }
}

}  // namespace Tivra3PrimeBubblePopper
