#pragma once
// The mouse player's camera controls beside the play column: a zoom-in and a zoom-out button about a zoom slider
// at the right, and a pan slider at the left that moves the view up and down the level. The sliders follow the
// camera as any other input moves it, unless the player holds them; the pan slider's handle grows as the view zooms
// out, to the whole bar when nothing is left to pan. Each press and slide is reported to the input log.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/slider.h"

namespace tivra {
class Button;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;
class InputHandler;

// A slider that tells, with every change of its value, where the pointer last pressed or dragged it.
class UISlider : public tivra::Slider {
public:
    tivra::Event<glm::vec2, float> valueChanged;
    // The screen point of the last press or drag.
    glm::vec2 pointerData{0};
    bool Pressed() const { return pressed; }

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;

protected:
    void OnEnable() override;

private:
    bool pressed = false;
    bool listening = false;
};

// Fits a panel above and one below a middle one: the top's lower edge on the middle's upper edge, the bottom's
// upper edge on the middle's lower edge. All three are stretched over one parent of a fixed size.
class LayoutAdjuster : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> top, mid, bot;
    void Adjust();
};

class WebInputHandler : public tivra::Component {
public:
    tivra::Ref<HiddenWorld> world;
    // Where the log's positions come from: the play area's touch handler.
    tivra::Ref<InputHandler> input;
    tivra::Ref<tivra::Button> zoomInButton, zoomOutButton;
    tivra::Ref<UISlider> panSlider, zoomSlider;
    // The controls' own layer, shown with this view and hidden with it.
    tivra::Ref<tivra::SceneObject> fixedPositionParent;
    // The pan slider's bar and its handle.
    tivra::Ref<tivra::RectTransform> panMoveRect, panHandle;
    float zoomButtonIncrement = 0.2f;

    // The camera's zoom moved: the pan handle's share of its bar, and the zoom slider unless it is held.
    void ZoomValueChanged(double zoom);
    // The camera's pan moved: the pan slider, unless it is held.
    void PanValueChanged(glm::vec3 pan);
    // A zoom button let go: the zoom steps towards the screen's middle.
    void ZoomButtonReleased(float delta, tivra::Button* button);
    float PanHandleHeight() const { return panHandleHeight; }
    float PanHandleMoveHeight() const { return panHandleMoveHeight; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 LogPoint(glm::vec2 screen) const;
    bool shown = false;
    float panHandleHeight = 0;
    float panHandleMoveHeight = 0;
    int zoomToken = 0, panToken = 0;
};

}  // namespace Tivra3PrimeHiddenObject
