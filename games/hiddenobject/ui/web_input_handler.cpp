/*
 * Links the on-screen sliders and zoom buttons with the camera, in both directions. A slider's
 * change goes out with the last pointer position; the handler moves the camera, raises the
 * matching input event and reports the action to the anti-cheat log. In return, the camera's zoom
 * and pan listeners bring the sliders up to date, but don't write the camera's value to a slider
 * the player is holding. Listeners are attached on enable and taken off on disable, with `shown`
 * keeping the two paired.
 */
#include "games/hiddenobject/ui/web_input_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/input_handler.h"

namespace Tivra3PrimeHiddenObject {

void UISlider::OnEnable() {
    // The slider's own listener is added once and stays through later disables, so enabling again
    // doesn't raise each change twice.
    if (!listening) {
        listening = true;
        onValueChanged.Add(this, [this](float value) { valueChanged.Raise(pointerData, value); });
    }
    tivra::Slider::OnEnable();
}

void UISlider::OnPointerDown(tivra::PointerEvent& event) {
    pressed = TakesTouchesNow();
    // Stored before the base handler runs, so a value change raised within it carries this press's
    // position and not the previous one.
    pointerData = event.position;
    tivra::Slider::OnPointerDown(event);
}

void UISlider::OnDrag(tivra::PointerEvent& event) {
    pointerData = event.position;
    tivra::Slider::OnDrag(event);
}

void UISlider::OnPointerUp(tivra::PointerEvent& event) {
    pointerData = event.position;
    pressed = false;
    tivra::Slider::OnPointerUp(event);
}

namespace {

// A rectangle's lower and upper edges as offsets from its anchors, and back.
float LowerOffset(const tivra::RectTransform& r) {
    // With a position of 10, a height of 40 and a pivot of 0.5, the edges lie at -10 and 30.
    return r.anchoredPosition.y - r.sizeDelta.y * r.pivot.y;
}
float UpperOffset(const tivra::RectTransform& r) {
    return r.anchoredPosition.y + r.sizeDelta.y * (1 - r.pivot.y);
}
void SetOffsets(tivra::RectTransform& r, float lower, float upper) {
    // The height comes first, since the position below is worked out from the new one.
    r.sizeDelta.y = upper - lower;
    r.anchoredPosition.y = lower + r.sizeDelta.y * r.pivot.y;
}

// A rectangle's height in its parent of a fixed size.
float Height(const tivra::RectTransform& r) {
    const tivra::SceneObject* parent = r.Owner().Parent();
    const auto* p = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    // Stretched over the whole of a parent 600 high with a `sizeDelta.y` of -100, the height is
    // 500. Without a parent rectangle the span counts as 0.
    const float span = p ? p->sizeDelta.y * (r.anchorMax.y - r.anchorMin.y) : 0;
    return span + r.sizeDelta.y;
}

}  // namespace

void LayoutAdjuster::Adjust() {
    tivra::RectTransform* t = top.TryGet();
    tivra::RectTransform* m = mid.TryGet();
    tivra::RectTransform* b = bot.TryGet();
    if (!t || !m || !b) {
        return;
    }
    // Stretches the top and bottom pieces to meet the middle one, which fits when the top's lower
    // edge is anchored to the parent's bottom and the bottom's upper edge to the parent's top. In
    // a parent 600 high, a stretched middle inset by 100 below and 50 above is 450 high: the top
    // piece starts at 450 + 100 = 550, and the bottom one ends at -(450 + 50) = -500, which is 100
    // above the parent's bottom.
    const float midHeight = Height(*m);
    SetOffsets(*t, midHeight + LowerOffset(*m), UpperOffset(*t));
    SetOffsets(*b, LowerOffset(*b), -(midHeight - UpperOffset(*m)));
}

void WebInputHandler::OnEnable() {
    HiddenWorld* w = world.TryGet();
    // Without a world nothing is attached and `shown` stays false, so a later enable can still do
    // the work.
    if (!w || shown) {
        return;
    }
    shown = true;
    if (tivra::SceneObject* layer = fixedPositionParent.TryGet()) {
        layer->SetActive(true);
    }
    if (tivra::RectTransform* bar = panMoveRect.TryGet()) {
        panHandleMoveHeight = bar->sizeDelta.x;
    }
    // Measured only while no length is set: `ZoomValueChanged` overwrites the handle's size, and
    // measuring again on a later enable would take a zoomed length for the shortest one.
    if (tivra::RectTransform* handle = panHandle.TryGet(); handle && panHandleHeight <= 0) {
        panHandleHeight = handle->sizeDelta.x;
    }
    zoomToken = w->cameraSO.CameraZoom.OnValueChanged.Add([this](double z) { ZoomValueChanged(z); });
    panToken = w->cameraSO.CameraPan.OnValueChanged.Add([this](glm::vec3 p) { PanValueChanged(p); });
    if (tivra::Button* in = zoomInButton.TryGet()) {
        in->onClick.Add(this, [this, in] { ZoomButtonReleased(zoomButtonIncrement, in); });
    }
    if (tivra::Button* out = zoomOutButton.TryGet()) {
        out->onClick.Add(this, [this, out] { ZoomButtonReleased(-zoomButtonIncrement, out); });
    }
    if (UISlider* pan = panSlider.TryGet()) {
        pan->valueChanged.Add(this, [this](glm::vec2 at, float value) {
            HiddenWorld* hw = world.TryGet();
            if (!hw || !hw->cameraLogic || hw->IsGameOver()) {
                return;
            }
            hw->cameraLogic->OnPanSlider(value);
            hw->input.OnPanSlider.Raise(value);
            hw->antiCheat.SliderChanged.Raise(LogPoint(at), AntiCheatConstants::CK_PAN_SLIDER);
        });
    }
    if (UISlider* zoom = zoomSlider.TryGet()) {
        zoom->valueChanged.Add(this, [this](glm::vec2 at, float value) {
            HiddenWorld* hw = world.TryGet();
            if (!hw || !hw->cameraLogic || hw->IsGameOver()) {
                return;
            }
            hw->cameraLogic->OnZoomSlider(value);
            hw->input.OnZoomSlider.Raise(value);
            hw->antiCheat.SliderChanged.Raise(LogPoint(at), AntiCheatConstants::CK_ZOOM_SLIDER);
        });
    }
    // Run after the bar and handle are measured, as the handle's length depends on both; this
    // catches up with camera changes made while nothing was listening.
    ZoomValueChanged(w->cameraSO.CameraZoom.Value());
    PanValueChanged(w->cameraSO.CameraPan.Value());
}

void WebInputHandler::OnDisable() {
    if (!shown) {
        return;
    }
    shown = false;
    if (HiddenWorld* w = world.TryGet()) {
        w->cameraSO.CameraZoom.OnValueChanged.Remove(zoomToken);
        w->cameraSO.CameraPan.OnValueChanged.Remove(panToken);
    }
    for (tivra::Button* b : {zoomInButton.TryGet(), zoomOutButton.TryGet()}) {
        if (b) {
            b->onClick.RemoveAll(this);
        }
    }
    for (UISlider* s : {panSlider.TryGet(), zoomSlider.TryGet()}) {
        if (s) {
            s->valueChanged.RemoveAll(this);
        }
    }
    if (tivra::SceneObject* layer = fixedPositionParent.TryGet()) {
        layer->SetActive(false);
    }
}

void WebInputHandler::ZoomValueChanged(double zoom) {
    const float z = std::clamp(float(zoom), 0.0f, 1.0f);
    if (tivra::RectTransform* handle = panHandle.TryGet()) {
        // The handle shortens as the zoom grows: with a shortest length of 20 and 100 of travel,
        // it is 120 long at zoom 0, 95 at 0.25 and 20 at 1.
        const float area = panHandleMoveHeight * z;
        handle->sizeDelta.x = panHandleHeight + panHandleMoveHeight - area;
    }
    if (UISlider* pan = panSlider.TryGet()) {
        // The handle's new length moves where the value stands on the bar.
        pan->SetValue(pan->Value(), false);
    }
    HiddenWorld* w = world.TryGet();
    UISlider* slider = zoomSlider.TryGet();
    if (!w || !slider || slider->Pressed()) {
        return;
    }
    // Compared with the zoom the camera is heading for, not the one it has now: a slider already
    // at the target isn't dragged back through the values in between.
    const double target = w->cameraSO.CameraTargetZoom.Value();
    if (std::fabs(double(slider->Value()) - target) > 1e-6) {
        slider->SetValue(z, false);
    }
}

void WebInputHandler::PanValueChanged(glm::vec3 pan) {
    // Only the pan's z reaches the slider.
    if (UISlider* slider = panSlider.TryGet(); slider && !slider->Pressed()) {
        slider->SetValue(pan.z, false);
    }
}

void WebInputHandler::ZoomButtonReleased(float delta, tivra::Button* button) {
    HiddenWorld* w = world.TryGet();
    if (!w || !w->cameraLogic || w->IsGameOver()) {
        return;
    }
    const glm::vec3 middle{0.5f, 0, 0.5f};
    w->cameraLogic->OnZoomButton(delta, middle);
    w->input.OnZoomButton.Raise(delta, middle);
    // The log gets the middle of the button's rectangle, not the spot touched; without a rectangle
    // the point stays at 0, 0.
    glm::vec2 at{0};
    if (auto* rect = button ? button->Owner().GetComponent<tivra::RectTransform>() : nullptr) {
        const tivra::RectF r = rect->ScreenRect();
        at = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    w->antiCheat.ButtonReleased.Raise(LogPoint(at), AntiCheatConstants::CK_ZOOM_BUTTON);
}

glm::vec2 WebInputHandler::LogPoint(glm::vec2 screen) const {
    const InputHandler* handler = input.TryGet();
    // Without an input handler the screen point is logged unconverted.
    return handler ? handler->Column(screen) : screen;
}

}  // namespace Tivra3PrimeHiddenObject
