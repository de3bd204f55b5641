#pragma once
// A value picked along a bar by pressing or dragging. It moves its fill's right edge and its handle to the value;
// the handle travels inside the bar, its edge meeting the bar's end at either end of the range. From press to
// release the device preferences hold their saves, so that a setting stored at every step is written once.

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"

namespace tivra {

class RectTransform;

class Slider : public Component,
               public PointerDownHandler,
               public BeginDragHandler,
               public DragHandler,
               public PointerUpHandler,
               public InspectableControl {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fill;    // stretched from the left to the value
    Ref<RectTransform> handle;  // centred on the value
    std::string label;

    Event<float> onValueChanged;

    float Value() const { return value; }
    float NormalizedValue() const;
    void SetValue(float v, bool notify = true);

    void OnPointerDown(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override {}
    void OnDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    const char* ControlKind() const override { return "slider"; }
    std::string ControlLabel() const override;
    bool TakesTouchesNow() const override;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { ReleaseHold(); }
    void OnDestroy() override { ReleaseHold(); }
    // Leaving the app mid-drag writes what the drag changed.
    void OnApplicationPause(bool paused) override {
        if (paused) {
            ReleaseHold();
        }
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) {
            ReleaseHold();
        }
    }

private:
    void FromPointer(const PointerEvent& event);
    void Refresh();
    void ReleaseHold();
    // The handle's width, by which its centre's travel is shorter than the bar.
    float HandleTravelInset() const;
    float value = 0;
    bool holdingSaves = false;
};

}  // namespace tivra
