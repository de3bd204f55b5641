/*
 * Showing and hiding set a direction, and the per-frame update moves the alpha that way until a
 * finished fade-out turns the object off.
 */
#include "games/lettercubes/ui/swipe_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeLexitileCubes {

void SwipeHint::ShowHint() {
    // Shown again during its fade-out, the hint keeps its phase and alpha and brightens from there
    // without a jump.
    if (!Owner().ActiveSelf()) {
        phase = 0;
        SetAlpha(0);
    }
    hiding = false;
    Owner().SetActive(true);
}

void SwipeHint::HideHint() {
    if (Owner().ActiveSelf()) {
        hiding = true;
    }
}

void SwipeHint::AnimEvent_Hidden() {
    hiding = false;
    Owner().SetActive(false);
}

void SwipeHint::SetAlpha(float a) {
    alpha = a;
    if (auto* group = GetComponent<tivra::CanvasGroup>()) {
        group->alpha = a;
    }
}

void SwipeHint::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    phase += dt;
    if (auto* rect = GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition.x = 60 * std::sin(phase * 2.4f);
    }
    // A frame of 0.05 seconds moves the alpha by 0.2, so a full fade takes five of them.
    const float step = dt / kFadeSeconds;
    SetAlpha(std::clamp(alpha + (hiding ? -step : step), 0.0f, 1.0f));
    if (hiding && alpha <= 0) {
        AnimEvent_Hidden();
    }
}

}  // namespace Tivra3PrimeLexitileCubes
