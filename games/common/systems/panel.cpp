/*
 * Moves a panel's linear progress toward 0 or 1 a little each frame and derives its alpha and
 * scale from that. ShowPanel and HidePanel set the goal, so a reversal midway goes on from the
 * present progress. Each callback is moved out of its slot before it is called, so it can start
 * another show or hide.
 */
#include "games/common/systems/panel.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"

namespace Tivra3PrimeCommon {

void PanelAnimation::ShowPanel(bool instant, std::function<void()> onBecomeVisible) {
    if (onBecomeVisible) {
        becomeVisible = std::move(onBecomeVisible);
    }
    Owner().SetActive(true);
    target = 1;
    if (instant) {
        shown = 1;
    }
    Apply();
    if (shown >= 1 && becomeVisible) {
        auto done = std::move(becomeVisible);
        becomeVisible = nullptr;
        done();
    }
}

void PanelAnimation::HidePanel(std::function<void()> onBecomeHidden) {
    if (onBecomeHidden) {
        becomeHidden = std::move(onBecomeHidden);
    }
    target = 0;
    // An inactive panel is hidden already.
    if (!Owner().ActiveInHierarchy()) {
        shown = 0;
        if (becomeHidden) {
            auto done = std::move(becomeHidden);
            becomeHidden = nullptr;
            done();
        }
    }
}

void PanelAnimation::FastForward() {
    shown = target;
    OnUpdate();
}

void PanelAnimation::OnUpdate() {
    const float step = seconds > 0 ? tivra::Time::UnscaledDeltaTime() / seconds : 1.0f;
    // The step is clamped at the target: with 0.22 seconds, a frame of 0.055 moves progress by
    // 0.25.
    shown = target > shown ? std::min(target, shown + step) : std::max(target, shown - step);
    Apply();
    if (shown >= 1 && target >= 1 && becomeVisible) {
        auto done = std::move(becomeVisible);
        becomeVisible = nullptr;
        done();
    }
    if (shown <= 0 && target <= 0) {
        auto done = std::move(becomeHidden);
        becomeHidden = nullptr;
        // Deactivation comes before the callback, so a callback that shows the panel again is not
        // overruled.
        if (deactivateWhenHidden) {
            Owner().SetActive(false);
        }
        if (done) {
            done();
        }
    }
}

void PanelAnimation::Apply() {
    // Eased out on the way in, in on the way out: quick to appear, quick to go.
    const float t = shown;
    // Half progress gives 0.75 while showing and 0.25 while hiding.
    const float e = target > 0 ? 1 - (1 - t) * (1 - t) : t * t;
    if (auto* group = GetComponent<tivra::CanvasGroup>()) {
        group->alpha = e;
    }
    const float s = fromScale + (1 - fromScale) * e;
    Owner().SetLocalScale({s, s, 1});
}

}  // namespace Tivra3PrimeCommon
