/*
 * Follows a press from pointer down to pointer up, shrinking the face while it lasts, and scales
 * the fill's height by a clamped fraction.
 */
#include "games/penguin/ui/hold_button.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGlaciby {

void HoldButton::SetFillAmount(float amount) {
    if (tivra::RectTransform* f = fill.TryGet()) {
        f->sizeDelta.y = fullHeight * std::clamp(amount, 0.0f, 1.0f);
    }
}

void HoldButton::OnPointerDown(tivra::PointerEvent&) {
    if (!interactable) {
        return;
    }
    held = true;
    if (tivra::SceneObject* f = face.TryGet()) {
        f->SetLocalScale(0.92f);
    }
    if (onPointerDown) {
        onPointerDown();
    }
}

void HoldButton::OnPointerUp(tivra::PointerEvent&) {
    if (tivra::SceneObject* f = face.TryGet()) {
        f->SetLocalScale(1.0f);
    }
    // A release with no accepted press fires nothing; if `interactable` goes false mid-hold,
    // `held` still clears but `onPointerUp` is skipped.
    if (!held) {
        return;
    }
    held = false;
    if (interactable && onPointerUp) {
        onPointerUp();
    }
}

}  // namespace Tivra3PrimeGlaciby
