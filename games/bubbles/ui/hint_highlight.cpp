/*
 * Scales an object between `bigScale` times its size and `1` with one linear tween, which Advance
 * steps each frame in unscaled time, so a slowed or stopped game clock does not hold it. Showing
 * runs the tween from 0 to 1 and hiding from 1 to 0, and its direction decides which finish hook
 * runs. The canvas variant adds the outer group's alpha and the inner group's pulse to the same
 * step.
 */
#include "games/bubbles/ui/hint_highlight.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Tivra3PrimeBubblePopper {

void HintHighlight::StartTween(float start, float end) {
    from = start;
    to = end;
    elapsed = 0;
    tweening = true;
}

void HintHighlight::ShowHighlight() {
    // The mask stands beside the ring so that it keeps its size while the ring grows and shrinks.
    if (tivra::SceneObject* mask = highlightMask.TryGet(); mask && Owner().Parent()) {
        mask->SetParent(Owner().Parent(), true);
    }
    tweening = false;
    showing = true;
    // Posed large before activation, so that the object does not appear at its old scale first.
    FadeMain(0);
    Owner().SetActive(true);
    StartTween(0, 1);
}

void HintHighlight::HideHighlight() {
    tweening = false;
    showing = false;
    StartTween(1, 0);
}

void HintHighlight::OnHideFinished() {
    if (tivra::SceneObject* mask = highlightMask.TryGet()) {
        mask->SetParent(&Owner(), true);
    }
    Owner().SetActive(false);
}

void HintHighlight::FadeMain(float t) {
    // With `bigScale` 5, t = 0.5 gives 5 + 0.5 * (1 - 5) = 3.
    const float s = bigScale + std::clamp(t, 0.0f, 1.0f) * (1 - bigScale);
    Owner().SetLocalScale(s);
}

void HintHighlight::Advance(float dt, double) {
    if (!tweening) {
        return;
    }
    elapsed += dt;
    // A duration of zero or less finishes on the first step instead of dividing by zero.
    const float k = showDuration > 0 ? std::clamp(elapsed / showDuration, 0.0f, 1.0f) : 1.0f;
    FadeMain(from + (to - from) * k);
    if (k >= 1) {
        tweening = false;
        if (to > from) {
            OnShowFinished();
        } else {
            OnHideFinished();
        }
    }
}

void HintHighlight::OnUpdate() {
    Advance(tivra::Time::UnscaledDeltaTime(), tivra::Time::UnscaledNow());
}

void UIHintHighlight::FadeMain(float t) {
    HintHighlight::FadeMain(t);
    if (tivra::CanvasGroup* g = mainCanvasGroup.TryGet()) {
        g->alpha = std::clamp(t, 0.0f, 1.0f);
    }
}

void UIHintHighlight::Advance(float dt, double now) {
    HintHighlight::Advance(dt, now);
    // It stands upright whatever turns above it, and its inner ring breathes.
    Owner().SetRotation(tivra::Quat(1, 0, 0, 0));
    if (tivra::CanvasGroup* inner = innerCanvasGroup.TryGet()) {
        const float s = baseScale + amplitudeSize * tivra::exact::Sin(float(now) * timeMultiplier);
        inner->Owner().SetLocalScale(s);
        // Alpha peaks at 1 with the scale: by default it runs from 0.9 / 1.1, about 0.82, up to 1.
        inner->alpha = s / (baseScale + amplitudeSize);
    }
}

}  // namespace Tivra3PrimeBubblePopper
