#pragma once
// The accelerate button: held, it speeds up a state that accepts acceleration (the countdown, the end). Its touch
// area is an InputForwarder, so a finger that slides while held keeps it held until the drag ends. It decides
// nothing: it tells when it becomes engaged or let go, and the rules take the hold when their state allows it.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace tivra {
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class InputForwarder;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeLoteria {

using Tivra3PrimeCommon::InputForwarder;

class AccelButton : public tivra::Component, public tivra::InspectableControl {
public:
    // One accepted press accelerates once: the button then hides until it is cancelled.
    bool isSingleClick = false;
    tivra::Ref<Tivra3PrimeLoteria::InputForwarder> InputForwarder;
    // The face that squashes while the button is held; its caption names the button for inspection.
    tivra::Ref<tivra::SceneObject> face;
    // The button became engaged (true) or was let go or cancelled (false).
    std::function<void(bool)> onAccelButtonActive;

    // A button of the game's look under `parent`: its touch area over the whole rectangle, the face and caption
    // drawn on a child that squashes while held.
    static AccelButton* Build(tivra::Ui parent, const std::string& name, tivra::Vec2 anchor, tivra::Vec2 offset,
                              tivra::Vec2 size, const tivra::BoxLook& look, const std::string& caption, float textSize,
                              tivra::Color textColor);
    // An invisible one over the whole of `parent` (the end's pyramid takes the hold anywhere on it).
    static AccelButton* BuildArea(tivra::Ui parent, const std::string& name, const std::string& label);

    // Listens to its touch area; called once the area is set.
    void Listen();
    // The state took the acceleration.
    void OnAccelActivated();
    // Releases the button: shown again, nothing held, and the rules hear it let go.
    void CancelAccel();
    bool IsEngaged() const { return isEngaged; }

    void OnPointerDown(tivra::PointerEvent& event);
    void OnPointerUp(tivra::PointerEvent& event);
    void OnBeginDrag(tivra::PointerEvent& event);
    void OnEndDrag(tivra::PointerEvent& event);

    const char* ControlKind() const override { return "button"; }
    std::string ControlLabel() const override;
    bool TakesTouchesNow() const override;

protected:
    void OnDisable() override;

private:
    void Refresh();

    std::string label;
    bool isPointerDown = false;
    bool isBeingDragged = false;
    bool isEngaged = false;
    bool listening = false;
};

}  // namespace Tivra3PrimeLoteria
