#pragma once
// A button: a press squashes it, a release over it clicks. Every press of every button raises AnyPress, which the
// sound layer answers with the click sound.

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"

namespace tivra {

class Graphic;

// Whether a control on this object may take touches now: it is enabled, no group above switches it off, and no
// modal panel lies over it.
bool TakesTouches(const Component& control, bool interactable);

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public InspectableControl {
public:
    bool interactable = true;
    float pressedScale = 0.92f;
    // Names the button for inspection when its caption is an icon; otherwise the caption is used.
    std::string label;

    Event<> onClick;
    Event<> onPress;
    static Event<Button*>& AnyPress();

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    // The caption (the first label beneath it), or `label` when set.
    std::string Caption() const;

    const char* ControlKind() const override { return "button"; }
    std::string ControlLabel() const override { return Caption(); }
    bool TakesTouchesNow() const override { return IsInteractable(); }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool pressed = false;
    bool animating = false;
    float squash = 1;  // the current factor of the rest scale
    Vec3 restScale{1, 1, 1};
};

}  // namespace tivra
