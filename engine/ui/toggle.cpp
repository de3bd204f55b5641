/*
 * Holds an on/off flag and mirrors it in the check mark's active state. A click goes through
 * SetIsOn when touches are accepted, and the event is raised after flag and mark agree.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"

namespace tivra {

void Toggle::SetIsOn(bool value, bool notify) {
    bool changed = value != on;
    on = value;
    if (SceneObject* mark = checkmark.TryGet())
        mark->SetActive(on);
    if (changed && notify)
        onValueChanged.Raise(on);
}

// Catches up a mark that was assigned after the last SetIsOn.
void Toggle::OnEnable() {
    if (SceneObject* mark = checkmark.TryGet())
        mark->SetActive(on);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (TakesTouchesNow())
        SetIsOn(!on);
}

std::string Toggle::ControlLabel() const {
    if (!label.empty())
        return label;
    if (auto* l = Owner().GetComponentInChildren<Label>())
        return l->PlainText();
    return Owner().Name();
}

bool Toggle::TakesTouchesNow() const {
    return TakesTouches(*this, interactable);
}

}  // namespace tivra
