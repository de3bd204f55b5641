/*
 * Wraps the slider's pointer handling in a `pressed` flag that decides whether drags reach the
 * base class and is switched together with the glow.
 */
#include "games/pool/ui/zoom_slider.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimePool {

void ZoomSlider::OnPointerDown(tivra::PointerEvent& event) {
    // A refused press leaves `pressed` false, so the drags that follow it are ignored too.
    if (!TakesTouchesNow()) {
        return;
    }
    pressed = true;
    Glow(true);
    Slider::OnPointerDown(event);
}

void ZoomSlider::OnDrag(tivra::PointerEvent& event) {
    if (pressed) {
        Slider::OnDrag(event);
    }
}

void ZoomSlider::OnPointerUp(tivra::PointerEvent& event) {
    pressed = false;
    Glow(false);
    Slider::OnPointerUp(event);
}

void ZoomSlider::OnPointerExit(tivra::PointerEvent& event) {
    if (pressed) {
        pressed = false;
        Glow(false);
        // The base slider is told of a release, since it saw the press.
        Slider::OnPointerUp(event);
    }
}

void ZoomSlider::OnDisable() {
    // Disabling in mid-press must not leave the bar held or glowing.
    pressed = false;
    Glow(false);
    Slider::OnDisable();
}

void ZoomSlider::Glow(bool on) {
    if (tivra::RoundedBox* g = glow.TryGet()) {
        g->Owner().SetActive(on);
    }
}

}  // namespace Tivra3PrimePool
