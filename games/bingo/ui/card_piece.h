#pragma once
// A piece the player taps: a card on a board (through its collider), a hat, a mole or the hint's bubble (in the
// interface). A press squashes it, a tap calls back; a drag over a board's card is left to the boards' swipe.
// Inspection names an interface piece by `name`; a board's card is named by its own Inspectable.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeLoteria {

class CardPiece : public tivra::Component,
                  public tivra::PointerDownHandler,
                  public tivra::PointerUpHandler,
                  public tivra::PointerClickHandler,
                  public tivra::InspectableControl {
public:
    std::string name;
    bool interactable = true;
    tivra::Ref<tivra::SceneObject> face;  // what a press squashes; none: the piece's own object
    std::function<void(tivra::Vec2 screen)> onTap;
    // Every press, whether or not the piece takes taps now.
    std::function<void(tivra::Vec2 screen)> onPress;

    const char* ControlKind() const override { return "piece"; }
    std::string ControlLabel() const override { return name; }
    bool TakesTouchesNow() const override;

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnPointerClick(tivra::PointerEvent& event) override;

protected:
    void OnUpdate() override;

private:
    float squash = 1;
    bool pressed = false;
};

}  // namespace Tivra3PrimeLoteria
