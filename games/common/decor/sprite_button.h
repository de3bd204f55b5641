#pragma once
// A touchable thing of the world (a sprite with a collider) that acts as a button: a press that began while it
// was interactable and is released over it raises `OnClick`.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeCommon {

class SpriteButton : public tivra::Component,
                     public tivra::PointerDownHandler,
                     public tivra::PointerUpHandler,
                     public tivra::PointerClickHandler {
public:
    tivra::Event<> OnClick;
    bool interactable = true;

    // True while a press that began on it is held; gives that press.
    bool isTouching(tivra::PointerEvent& out) const {
        out = eventData;
        return touching;
    }

    void OnPointerDown(tivra::PointerEvent& event) override {
        // A press let go off the button leaves no click behind for a later press it ignores.
        pressed = false;
        if (!interactable) {
            return;
        }
        eventData = event;
        touching = true;
        pressed = true;
    }
    void OnPointerUp(tivra::PointerEvent& event) override {
        eventData = event;
        touching = false;
    }
    // A release over the object it was pressed on: the press did not leave it.
    void OnPointerClick(tivra::PointerEvent& event) override {
        if (pressed) {
            pressed = false;
            OnClick.Raise();
        }
    }

private:
    tivra::PointerEvent eventData;
    bool touching = false;
    bool pressed = false;
};

}  // namespace Tivra3PrimeCommon
