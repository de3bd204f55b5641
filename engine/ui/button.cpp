/*
 * Handles a button's presses, its squash animation and its greyed look. Pointer events set the
 * pressed state and raise the events, while OnUpdate eases the scale towards that state and
 * multiplies it onto the scale saved at press time. OnLateUpdate compares `interactable` with the
 * look now shown and calls Grey on a change. Grey saves each graphic's colours in `greyings`,
 * which SetFaceLook and FaceLook also consult so that callers deal in the ungreyed look.
 */
#include "engine/ui/button.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rounded_box.h"

namespace tivra {

// One CanvasGroup that refuses input, on the control itself or any ancestor, is enough to block
// it; a group that is switched off has no say.
bool TakesTouches(const Component& control, bool interactable) {
    if (!interactable || !control.IsActiveAndEnabled())
        return false;
    for (const SceneObject* at = &control.Owner(); at; at = at->Parent())
        if (auto* g = at->GetComponent<CanvasGroup>();
            g && g->IsActiveAndEnabled() && (!g->interactable || !g->blocksRaycasts))
            return false;
    return !InterfaceSystem::BehindModal(control.Owner());
}

// One event shared by all buttons, created on first use. A press raises the button's own onPress
// before it.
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
    // The scale is saved just when at rest. A second tap while the button is still at 0.95 would
    // otherwise take that as its full size, and it would shrink with every quick tap.
    if (!pressed && !animating)
        restScale = Owner().LocalScale();
    pressed = true;
    animating = true;
    onPress.Raise();
    AnyPress().Raise(this);
}

void Button::OnPointerUp(PointerEvent&) {
    // Has no interactable check, so a button disabled while held still springs back.
    pressed = false;
}

void Button::OnPointerClick(PointerEvent& event) {
    if (!IsInteractable())
        return;
    // Stored first, so that onClick handlers can read it.
    clickPosition = event.position;
    onClick.Raise();
}

void Button::OnUpdate() {
    if (!animating)
        return;
    // Eases to the squashed size while held and back when let go, in about a tenth of a second.
    float target = pressed ? pressedScale : 1.0f;
    // The exponential makes the easing independent of frame rate: one frame of 1/30 s covers 63%
    // of the way, as do two of 1/60 s at 39% each. Unscaled time keeps it moving while the game's
    // time is stopped.
    float k = 1 - std::exp(-Time::UnscaledDeltaTime() * 30);
    squash += (target - squash) * k;
    // Easing never quite arrives, so it snaps when close and the line below writes the exact rest
    // scale one last time.
    if (!pressed && std::fabs(squash - 1) < 0.002f) {
        squash = 1;
        animating = false;
    }
    Owner().SetLocalScale(restScale * squash);
}

Color Button::Greyed(const Color& c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto channel = [grey](float v) { return (v + (grey - v) * 0.8f) * 0.72f; };
    return {channel(c.r), channel(c.g), channel(c.b), c.a * 0.8f};
}

void Button::OnLateUpdate() {
    // Late, so that a game which sets `interactable` in its update is shown the same frame.
    const bool want = greyWhenDisabled && !interactable;
    if (want != greyed)
        Grey(want);
}

void Button::Grey(bool on) {
    greyed = on;
    if (!on) {
        for (Greying& g : greyings) {
            Graphic* graphic = g.graphic.TryGet();
            if (!graphic)
                continue;
            // A colour the game set while the button was grey is the game's: it stays.
            auto* box = g.box ? static_cast<RoundedBox*>(graphic) : nullptr;
            if (box && box->look == g.greyLook)
                box->look = g.look;
            if (graphic->color == g.greyColor)
                graphic->color = g.color;
        }
        greyings.clear();
        return;
    }
    for (Graphic* graphic : Owner().GetComponentsInChildren<Graphic>(true)) {
        Greying g;
        g.graphic = Ref<Graphic>(graphic);
        g.color = graphic->color;
        g.greyColor = Greyed(graphic->color);
        graphic->color = g.greyColor;
        if (auto* box = dynamic_cast<RoundedBox*>(graphic)) {
            g.box = true;
            g.look = box->look;
            g.greyLook = GreyedLook(box->look);
            box->look = g.greyLook;
            // The tint would grey the face twice.
            graphic->color = g.color;
            g.greyColor = g.color;
        }
        greyings.push_back(g);
    }
}

BoxLook Button::GreyedLook(const BoxLook& look) {
    BoxLook l = look;
    for (Color* c : {&l.top, &l.bottom, &l.border, &l.lipColor, &l.glossColor})
        *c = Greyed(*c);
    l.shadowColor.a *= 0.5f;
    return l;
}

void Button::SetFaceLook(const BoxLook& look) {
    auto* face = Owner().GetComponent<RoundedBox>();
    if (!face)
        return;
    // While grey, the new look replaces the remembered one as well; otherwise enabling the button
    // would bring back the old face. `greyLook` must equal what the box shows, since Grey restores
    // it on that match.
    for (Greying& g : greyings) {
        if (g.box && g.graphic.TryGet() == face) {
            g.look = look;
            g.greyLook = GreyedLook(look);
            face->look = g.greyLook;
            return;
        }
    }
    face->look = look;
}

BoxLook Button::FaceLook() const {
    const auto* face = Owner().GetComponent<RoundedBox>();
    if (!face)
        return {};
    for (const Greying& g : greyings) {
        if (g.box && g.graphic.TryGet() == face)
            return g.look;
    }
    return face->look;
}

void Button::OnDisable() {
    // `restScale` is current just while animating; at other times the object's scale may have been
    // set since.
    if (animating)
        Owner().SetLocalScale(restScale);
    pressed = animating = false;
    squash = 1;
}

}  // namespace tivra
