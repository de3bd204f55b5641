#pragma once
// A one-line text field: a tap gives it the keyboard, typed text goes in, Backspace takes the last character out and
// Return submits. Its label shows the text (with a blinking caret while focused) or the placeholder.

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"

namespace tivra {

class Label;

class TextInput : public Component, public PointerClickHandler, public InspectableControl {
public:
    Ref<Label> textLabel;
    std::string placeholder;
    int maxLength = 64;
    bool interactable = true;
    std::string label;

    Event<const std::string&> onChanged;
    Event<const std::string&> onSubmit;

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    bool IsFocused() const;
    // The field that has the keyboard, if any.
    static TextInput* Current();
    void Focus();
    void Blur();

    void OnPointerClick(PointerEvent& event) override;
    const char* ControlKind() const override { return "input"; }
    std::string ControlLabel() const override;
    bool TakesTouchesNow() const override;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Show();
    std::string text;
    float blink = 0;
};

}  // namespace tivra
