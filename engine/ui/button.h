#pragma once
// A button: a press squashes it, a release over it clicks. Every press of every button raises AnyPress, which the
// sound layer answers with the click sound. A button that is not interactable shows it: its face, caption and icon
// turn a dim grey until it is interactable again.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rounded_box.h"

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
    // False: a button that is not interactable looks as it does when it is (its game shows the state otherwise).
    bool greyWhenDisabled = true;

    Event<> onClick;
    Event<> onPress;
    // Where the finger was let go for the last click, in screen pixels from the lower left: what a click handler
    // reads when it reports or places something at the press.
    Vec2 ClickPosition() const { return clickPosition; }
    static Event<Button*>& AnyPress();

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    // Whether it wears the disabled look now.
    bool LooksDisabled() const { return greyed; }
    // The disabled look of a colour: mostly grey, darker and a little clear.
    static Color Greyed(const Color& c);
    // Gives the button's own face (its rounded box) a new look; a grey button wears it once it takes presses
    // again.
    void SetFaceLook(const BoxLook& look);
    // The face's own look, as the button wears it when it takes presses (a grey button's look before greying).
    BoxLook FaceLook() const;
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
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    // What the disabled look replaced, to be put back unless the game has changed it since.
    struct Greying {
        Ref<Graphic> graphic;
        bool box = false;
        BoxLook look, greyLook;
        Color color, greyColor;
    };
    void Grey(bool on);
    static BoxLook GreyedLook(const BoxLook& look);

    std::vector<Greying> greyings;
    bool greyed = false;
    bool pressed = false;
    bool animating = false;
    Vec2 clickPosition{0};
    float squash = 1;  // the current factor of the rest scale
    Vec3 restScale{1, 1, 1};
};

}  // namespace tivra
