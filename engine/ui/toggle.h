#pragma once
// An on/off switch: a tap flips it. Its check mark (any object) shows while it is on.

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"

namespace tivra {

class Toggle : public Component, public PointerClickHandler, public InspectableControl {
public:
    bool interactable = true;
    Ref<SceneObject> checkmark;
    std::string label;  // names it for inspection; else its first label's text

    Event<bool> onValueChanged;

    bool IsOn() const { return on; }
    // Sets the state; listeners hear of a change only when `notify`.
    void SetIsOn(bool value, bool notify = true);

    void OnPointerClick(PointerEvent& event) override;
    const char* ControlKind() const override { return "toggle"; }
    std::string ControlLabel() const override;
    bool TakesTouchesNow() const override;

protected:
    void OnEnable() override;

private:
    bool on = false;
};

}  // namespace tivra
