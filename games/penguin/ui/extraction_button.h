#pragma once
// The cash-out button: it acts while held, not on a click. Press and release go to the game while it is
// interactable; the ring's fill shows how far the hold has come.

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeGlaciby {

class ExtractionButton : public tivra::Component,
                         public tivra::PointerDownHandler,
                         public tivra::PointerUpHandler,
                         public tivra::InspectableControl {
public:
    std::string caption = "CASH OUT";
    bool interactable = false;
    std::function<void()> OnButtonPointerDown;
    std::function<void()> OnButtonPointerUp;
    // The fill that rises with the hold.
    tivra::Ref<tivra::RectTransform> _fillerImage;
    tivra::Ref<tivra::SceneObject> face;
    // The whole button with its hint, shown and hidden together.
    tivra::Ref<tivra::SceneObject> root;
    // The hint over the button that points at it until the run starts.
    tivra::Ref<tivra::SceneObject> pointerArrowObject;
    float fullHeight = 0;

    void SetFillAmount(float amount);
    // The fill turns pure red: the penguin fell while cashing out.
    void SetRingToRed();
    void SetPointerArrowActive(bool active);
    // Shows or hides the whole button.
    void SetActive(bool isActive);
    // Press and release reach the game only while the button is interactable.
    void SetInteractable(bool isInteractable) { interactable = isInteractable; }
    bool Held() const { return held; }

    // The press and the release, passed on only while the button is interactable.
    void HandleExtractionButtonPointerDown();
    void HandleExtractionButtonPointerUp();

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    const char* ControlKind() const override { return "button"; }
    std::string ControlLabel() const override { return caption; }
    bool TakesTouchesNow() const override { return interactable; }

protected:
    void OnUpdate() override;

private:
    bool held = false;
    bool red = false;
    float arrowTime = 0;
};

}  // namespace Tivra3PrimeGlaciby
