/*
 * Turns pointer presses into a hold that the game hears about through two callbacks, and draws its
 * state: the pressed face, the fill and the bobbing hint. `held` ties the two ends together, so a
 * release counts only after a press that was accepted.
 */
#include "games/penguin/ui/extraction_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeGlaciby {

void ExtractionButton::SetFillAmount(float amount) {
    if (tivra::RectTransform* f = _fillerImage.TryGet()) {
        f->sizeDelta.y = fullHeight * std::clamp(amount, 0.0f, 1.0f);
    }
}

void ExtractionButton::SetRingToRed() {
    tivra::RectTransform* f = _fillerImage.TryGet();
    tivra::RoundedBox* box = f ? f->Owner().GetComponent<tivra::RoundedBox>() : nullptr;
    // Turning red is one-way: nothing here clears the flag or brings the old colours back.
    if (red || !box) {
        return;
    }
    red = true;
    tivra::BoxLook look = box->look;
    look.top = look.bottom = tivra::Color(1, 0, 0, 1);
    box->look = look;
}

void ExtractionButton::SetActive(bool isActive) {
    if (tivra::SceneObject* r = root.TryGet()) {
        r->SetActive(isActive);
    }
}

void ExtractionButton::SetPointerArrowActive(bool active) {
    if (tivra::SceneObject* a = pointerArrowObject.TryGet()) {
        a->SetActive(active);
    }
    arrowTime = 0;
}

void ExtractionButton::OnUpdate() {
    // The hint bobs towards the button.
    tivra::SceneObject* a = pointerArrowObject.TryGet();
    if (!a || !a->ActiveSelf()) {
        return;
    }
    arrowTime += tivra::Time::UnscaledDeltaTime();
    if (auto* r = a->GetComponent<tivra::RectTransform>()) {
        // Swings between 96 and 104 units, one bob in about 0.79 s, on unscaled time.
        r->anchoredPosition.y = 96 + 8 * std::abs(std::sin(arrowTime * 4));
    }
}

void ExtractionButton::OnPointerDown(tivra::PointerEvent&) {
    HandleExtractionButtonPointerDown();
}

void ExtractionButton::OnPointerUp(tivra::PointerEvent&) {
    HandleExtractionButtonPointerUp();
}

void ExtractionButton::HandleExtractionButtonPointerDown() {
    if (!interactable) {
        return;
    }
    // Set before the callback runs, so that Held() is already true inside it.
    held = true;
    if (tivra::SceneObject* f = face.TryGet()) {
        f->SetLocalScale(0.92f);
    }
    if (OnButtonPointerDown) {
        OnButtonPointerDown();
    }
}

void ExtractionButton::HandleExtractionButtonPointerUp() {
    // The face springs back before any check, so a button disabled in mid-press does not stay
    // shrunk. Such a release still ends the hold but makes no callback.
    if (tivra::SceneObject* f = face.TryGet()) {
        f->SetLocalScale(1.0f);
    }
    if (!held) {
        return;
    }
    held = false;
    if (interactable && OnButtonPointerUp) {
        OnButtonPointerUp();
    }
}

}  // namespace Tivra3PrimeGlaciby
