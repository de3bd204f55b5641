#include "engine/ui/button.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"

namespace tivra {

bool TakesTouches(const Component& control, bool interactable) {
    if (!interactable || !control.IsActiveAndEnabled())
        return false;
    for (const SceneObject* at = &control.Owner(); at; at = at->Parent())
        if (auto* g = at->GetComponent<CanvasGroup>();
            g && g->IsActiveAndEnabled() && (!g->interactable || !g->blocksRaycasts))
            return false;
    return !InterfaceSystem::BehindModal(control.Owner());
}

Event<Button*>& Button::AnyPress() {
    static Event<Button*> event;
    return event;
}

bool Button::IsInteractable() const {
    return TakesTouches(*this, interactable);
}

std::string Button::Caption() const {
    if (!label.empty())
        return label;
    if (auto* l = Owner().GetComponentInChildren<Label>())
        return l->PlainText();
    return Owner().Name();
}

void Button::OnPointerDown(PointerEvent&) {
    if (!IsInteractable())
        return;
    if (!pressed && !animating)
        restScale = Owner().LocalScale();
    pressed = true;
    animating = true;
    onPress.Raise();
    AnyPress().Raise(this);
}

void Button::OnPointerUp(PointerEvent&) {
    pressed = false;
}

void Button::OnPointerClick(PointerEvent&) {
    if (!IsInteractable())
        return;
    onClick.Raise();
}

void Button::OnUpdate() {
    if (!animating)
        return;
    // Eases to the squashed size while held and back when let go, in about a tenth of a second.
    float target = pressed ? pressedScale : 1.0f;
    float k = 1 - std::exp(-Time::UnscaledDeltaTime() * 30);
    squash += (target - squash) * k;
    if (!pressed && std::fabs(squash - 1) < 0.002f) {
        squash = 1;
        animating = false;
    }
    Owner().SetLocalScale(restScale * squash);
}

void Button::OnDisable() {
    if (animating)
        Owner().SetLocalScale(restScale);
    pressed = animating = false;
    squash = 1;
}

}  // namespace tivra
