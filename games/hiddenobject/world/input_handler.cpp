#include "games/hiddenobject/world/input_handler.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "framework/util/proto_convert.h"
#include "games/hiddenobject/world/hidden_world.h"

namespace Tivra3PrimeHiddenObject {

ColumnRect ColumnRect::For(glm::vec2 screen, glm::vec2 column) {
    ColumnRect r;
    const float ratio = column.y > 0 ? column.x / column.y : 0.46f;
    if (screen.y <= 0 || screen.x <= 0) {
        r.size = column;
        return r;
    }
    if (screen.x / screen.y >= ratio) {
        const float zoom = Zoom(screen, column);
        r.size = glm::vec2(screen.y * ratio, screen.y) * zoom;
        r.origin = (screen - r.size) * 0.5f;
    } else {
        r.size = {screen.x, screen.x / ratio};
        r.origin = {0, (screen.y - r.size.y) * 0.5f};
    }
    return r;
}

float ColumnRect::Zoom(glm::vec2 screen, glm::vec2 column) {
    // The sea between the display's top bar and goal strip, with a little margin, in column points; and the room
    // each side keeps for the display, in which its clock reads as large as on a tall screen.
    constexpr float kSeaHeight = 800, kLeastSide = 670;
    if (screen.x <= screen.y || screen.y <= 0 || column.x <= 0 || column.y <= kSeaHeight) {
        return 1;
    }
    const float across = screen.x / screen.y * column.y;
    return std::clamp((across - 2 * kLeastSide) / column.x, 1.0f, column.y / kSeaHeight);
}

glm::vec2 ColumnRect::ToColumn(glm::vec2 p, glm::vec2 column) const {
    return size.x > 0 && size.y > 0 ? (p - origin) / size * column : p;
}

void HoldEventData::SetDragging(bool value) {
    dragging = value;
    UsedToPinch = UsedToPinch && !UsedToDrag && !value;
    UsedToDrag = UsedToDrag || value;
}

void HoldEventData::SetPinching(bool value) {
    pinching = value;
    UsedToDrag = UsedToDrag && !UsedToPinch && !value;
    UsedToPinch = UsedToPinch || value;
}

bool InputHandler::GetWorldPoint(const ViewCamera& camera, glm::vec2 columnPoint, glm::vec3& worldPoint) {
    const Ray ray = camera.ScreenRay(columnPoint);
    if (Approximately(ray.direction.y, 0)) {
        return false;
    }
    const float t = -ray.origin.y / ray.direction.y;
    if (!(t > 0)) {
        return false;
    }
    worldPoint = ray.origin + ray.direction * t;
    return true;
}

std::optional<ClickedObject> ChooseClickedObject(const std::vector<ClickedObject>& met) {
    std::optional<ClickedObject> best;
    for (const ClickedObject& c : met) {
        if (!best || c.Value > best->Value || (c.Value == best->Value && c.Distance <= best->Distance)) {
            best = c;
        }
    }
    return best;
}

float InputHandler::DensityScale(float dpi) {
    return dpi > 0 ? dpi / 160 : 1;
}

glm::vec2 InputHandler::Column(glm::vec2 screen) const {
    HiddenWorld* w = world.TryGet();
    const glm::vec2 column = w ? w->tuning->column : glm::vec2(540, 1174);
    const glm::vec2 display{float(tivra::Display::Width()), float(tivra::Display::Height())};
    return ColumnRect::For(display, column).ToColumn(screen, column);
}

glm::vec3 InputHandler::Viewport(glm::vec2 screen) const {
    HiddenWorld* w = world.TryGet();
    const glm::vec2 column = w ? w->tuning->column : glm::vec2(540, 1174);
    const glm::vec2 c = Column(screen) / column;
    return {c.x, 0, c.y};
}

bool InputHandler::Inactive() const {
    HiddenWorld* w = world.TryGet();
    return !active || !w || w->timer.IsGamePaused.Value() || w->View().PauseOpen();
}

void InputHandler::Initialize() {
    HiddenWorld* w = world.TryGet();
    if (!w || active) {
        return;
    }
    // The distances are the same to a finger on every screen: they grow with the density the host reports.
    dpiScale = DensityScale(TivProto::ProtoConvert::DPI());
    dragThreshold = w->tuning->dragThreshold * dpiScale;
    inputChangeThreshold = w->tuning->inputChangeThreshold * dpiScale;
    clickCancelDragThreshold = w->tuning->clickCancelDragThreshold * dpiScale;
    pauseToken = w->timer.IsGamePaused.OnValueChanged.Add([this](bool paused) {
        if (paused && (gesture != Gesture::None || !fingers.empty())) {
            Cancel();
        }
    });
    active = true;
}

void InputHandler::Deinitialize() {
    if (!active) {
        return;
    }
    Cancel();
    if (HiddenWorld* w = world.TryGet()) {
        w->timer.IsGamePaused.OnValueChanged.Remove(pauseToken);
    }
    pauseToken = -1;
    active = false;
}

void InputHandler::OnPointerDown(tivra::PointerEvent& e) {
    if (Inactive()) {
        return;
    }
    if (gesture == Gesture::Scroll) {
        End();
    }
    fingers[e.finger] = e.position;
    if (fingers.size() == 1) {
        gesture = Gesture::Pending;
        holdEventData = HoldEventData{};
        holdEventData->Position = e.position;
        inputStartedSent = false;
        clickBlocked = false;
        lastPointerDownPosition = e.position;
        lastPosition = e.position;
        lastPointerDownTime = lastHoldStartedTime = tivra::Time::UnscaledNow();
        afterDrag = false;
    } else if (fingers.size() == 2) {
        HiddenWorld* w = world.TryGet();
        if (w && w->cameraLogic && !w->IsGameOver()) {
            if (gesture == Gesture::Drag || gesture == Gesture::Hold) {
                w->cameraLogic->OnInputEnded();
                w->input.OnInputEnded.Raise();
            }
            const glm::vec2 a = fingers.begin()->second, b = std::next(fingers.begin())->second;
            lastPinchDistance = glm::length(a - b);
            gesture = Gesture::Pinch;
            if (!holdEventData) {
                holdEventData = HoldEventData{};
            }
            holdEventData->Position = (a + b) * 0.5f;
            holdEventData->SetDragging(false);
            holdEventData->SetPinching(true);
            holdEventData->ZoomTriggered = true;
            inputStartedSent = true;
            lastHoldStartedTime = tivra::Time::UnscaledNow();
            w->cameraLogic->OnPinchStarted(Viewport((a + b) * 0.5f));
            w->input.OnPinchStarted.Raise(Viewport((a + b) * 0.5f));
            w->antiCheat.PinchStarted.Raise(Column((a + b) * 0.5f));
        }
    }
}

void InputHandler::OnDrag(tivra::PointerEvent& e) {
    if (Inactive() || !fingers.contains(e.finger)) {
        return;
    }
    fingers[e.finger] = e.position;
    if (holdEventData && fingers.size() == 1) {
        holdEventData->Delta = e.position - holdEventData->Position;
        holdEventData->Position = e.position;
    }
    HiddenWorld* w = world.TryGet();
    if (!w || !w->cameraLogic || w->IsGameOver()) {
        return;
    }
    const tivra::Vec2 display{float(tivra::Display::Width()), float(tivra::Display::Height())};
    const Tuning& t = *w->tuning;
    if (gesture == Gesture::Pinch && fingers.size() >= 2) {
        const glm::vec2 a = fingers.begin()->second, b = std::next(fingers.begin())->second;
        const float d = glm::length(a - b);
        const float amount = d > 0 && lastPinchDistance > 0 ? (1 - d / lastPinchDistance) * t.zoomTouchModifier : 0;
        lastPinchDistance = d;
        w->cameraLogic->OnPinchContinued(amount);
        w->input.OnPinchContinued.Raise(amount);
        w->antiCheat.PinchContinued.Raise(Column((a + b) * 0.5f));
        return;
    }
    if (fingers.size() != 1) {
        return;
    }
    // A press, or a finger that rested after a drag, starts a drag once it moves further than the change threshold;
    // a hold turns into a drag when the finger moves that far within a frame.
    if ((gesture == Gesture::Pending && glm::length(e.position - lastPointerDownPosition) > inputChangeThreshold) ||
        (gesture == Gesture::Hold && glm::length(e.position - lastPosition) > inputChangeThreshold)) {
        gesture = Gesture::Drag;
        lastDragTime = lastHoldStartedTime = tivra::Time::UnscaledNow();
        if (holdEventData) {
            holdEventData->SetDragging(true);
        }
        inputStartedSent = true;
        w->cameraLogic->OnDragStarted(Viewport(e.position));
        w->input.OnDragStarted.Raise(Viewport(e.position));
        w->antiCheat.DragStarted.Raise(Column(e.position));
    }
    // Every movement of a drag pans, however small; only one further than the drag threshold keeps the drag from
    // decaying, so that a finger that all but rests may start a hold.
    if (gesture == Gesture::Drag && e.position != lastPosition) {
        const glm::vec2 delta = e.position - lastPosition;
        if (glm::length(delta) > dragThreshold) {
            lastDragTime = tivra::Time::UnscaledNow();
        }
        // The movement as a share of the column the camera draws, which is the screen on a phone: the tuning's
        // factors then carry the zoomed sea floor along under the finger on every window's shape.
        const glm::vec2 seen = ColumnRect::For(display, t.column).size;
        const glm::vec3 input{delta.x / seen.x * t.panModifier.x, 0, delta.y / seen.y * t.panModifier.y};
        w->cameraLogic->OnDragContinued(input);
        w->input.OnDragContinued.Raise(input);
        w->antiCheat.DragContinued.Raise(Column(e.position));
    }
    lastPosition = e.position;
}

void InputHandler::OnUpdate() {
    HiddenWorld* w = world.TryGet();
    if (!w || !w->cameraLogic) {
        return;
    }
    // While the game is paused the play area hears nothing, and a gesture that was running ends.
    if (Inactive()) {
        if (gesture != Gesture::None || !fingers.empty()) {
            Cancel();
        }
        return;
    }
    // With a mouse, the right button toggles the zoom towards the pointer.
    if (fingers.empty() && !w->IsGameOver() && tivra::Input::MousePresent() &&
        tivra::Input::MouseButtonPressed(tivra::MouseButton::Right)) {
        const glm::vec2 at = tivra::Input::MousePosition();
        if (w->tuning->areas.DetectionBounds.Contains(Column(at))) {
            w->cameraLogic->OnZoomButton(0, Viewport(at));
            w->input.OnZoomButton.Raise(0, Viewport(at));
            w->antiCheat.RightClickToZoom.Raise(Column(at));
        }
    }
    Scroll(*w);
    if (fingers.size() != 1) {
        return;
    }
    const Tuning& t = *w->tuning;
    const double now = tivra::Time::UnscaledNow();
    // A drag whose finger has rested for the decay time is over; the finger may start a hold where it rests.
    if (gesture == Gesture::Drag && now - lastDragTime > double(t.dragDecayThreshold)) {
        gesture = Gesture::Pending;
        afterDrag = true;
        lastHoldStartedTime = now;
        inputStartedSent = false;
        lastPointerDownPosition = lastPosition;
        if (holdEventData) {
            holdEventData->UsedToDrag = false;
            holdEventData->SetDragging(false);
        }
    }
    // After a drag the hold waits for both its own time and the time a hold keeps from the drag; with a negative
    // wait no hold follows a drag.
    const bool holdAllowed = !(lastPointerDownTime < lastDragTime) || t.holdTriggerAfterDragTime >= 0;
    const double holdAt = std::max(lastHoldStartedTime + double(t.holdTriggerTime),
                                   afterDrag ? lastDragTime + double(t.holdTriggerAfterDragTime) : 0.0);
    if (gesture == Gesture::Pending && holdAllowed && now > holdAt && !w->IsGameOver()) {
        gesture = Gesture::Hold;
        if (holdEventData) {
            holdEventData->ZoomTriggered = true;
        }
        inputStartedSent = true;
        w->cameraLogic->OnHoldStarted(Viewport(lastPointerDownPosition));
        w->input.OnHoldStarted.Raise(Viewport(lastPointerDownPosition));
        w->antiCheat.HoldStarted.Raise(Column(lastPointerDownPosition));
    } else if (gesture == Gesture::Hold) {
        w->cameraLogic->OnHoldContinued();
        w->input.OnHoldContinued.Raise();
        w->antiCheat.HoldContinued.Raise(Column(lastPointerDownPosition));
    }
}

void InputHandler::OnScroll(HiddenWorld& w, glm::vec2 at, float wheel) {
    if (!w.tuning->areas.DetectionBounds.Contains(Column(at))) {
        return;
    }
    const double now = tivra::Time::UnscaledNow();
    if (gesture == Gesture::None) {
        gesture = Gesture::Scroll;
        holdEventData = HoldEventData{};
        holdEventData->Position = at;
        holdEventData->SetDragging(true);
        inputStartedSent = true;
        accumulatedScroll = 0;
        lastPosition = at;
        w.cameraLogic->OnDragStarted(Viewport(at));
        w.input.OnDragStarted.Raise(Viewport(at));
        w.antiCheat.DragStarted.Raise(Column(at));
    }
    if (gesture == Gesture::Scroll) {
        lastPointerDownTime = lastHoldStartedTime = now;
        lastPointerDownPosition = at;
        accumulatedScroll += wheel * tivra::Time::UnscaledDeltaTime() * w.tuning->dragScrollModifier;
        lastScrollTime = now;
    }
}

void InputHandler::Scroll(HiddenWorld& w) {
    const Tuning& t = *w.tuning;
    const float dt = tivra::Time::UnscaledDeltaTime();
    const double now = tivra::Time::UnscaledNow();
    const float wheel = tivra::Input::MouseWheelDelta().y;
    if (wheel != 0 && fingers.empty() && !w.IsGameOver()) {
        OnScroll(w, tivra::Input::MousePosition(), wheel);
    }
    if (gesture != Gesture::Scroll) {
        return;
    }
    if (!fingers.empty() || w.IsGameOver() || now - lastScrollTime >= double(t.scrollTimeThreshold) ||
        std::fabs(accumulatedScroll) < 1e-6f) {
        End();
        return;
    }
    // The scroll decays over the threshold's time, moving the view less each frame.
    const float k = t.scrollTimeThreshold > 0 ? accumulatedScroll / t.scrollTimeThreshold * dt : accumulatedScroll;
    accumulatedScroll = std::clamp(accumulatedScroll - k, -1.0f, 1.0f);
    const glm::vec3 input{0, 0, -k * t.dragScrollModifier * t.panModifier.y};
    w.cameraLogic->OnDragContinued(input);
    w.input.OnDragContinued.Raise(input);
    w.antiCheat.DragContinued.Raise(Column(lastPosition));
}

void InputHandler::OnPointerUp(tivra::PointerEvent& e) {
    // The event system takes a press that moved past its own drag threshold for a drag and sends it no click, but on
    // a dense screen a tap may slip further than that and still be one: such a release over the sea taps here.
    HiddenWorld* w = world.TryGet();
    const float slip = glm::length(e.position - e.pressPosition);
    const bool tapsHere = w && fingers.size() == 1 && slip > tivra::EventSystem::dragThreshold &&
                          slip <= clickCancelDragThreshold && tivra::EventSystem::Raycast(e.position) == &Owner();
    fingers.erase(e.finger);
    if (fingers.empty()) {
        End();
    } else if (fingers.size() == 1 && gesture == Gesture::Pinch) {
        // A pinch that drops to one finger is over; the finger left starts a gesture of its own where it is, which
        // a tap can't end (the zoom was triggered).
        End();
        gesture = Gesture::Pending;
        lastPointerDownPosition = lastPosition = fingers.begin()->second;
        lastPointerDownTime = lastHoldStartedTime = tivra::Time::UnscaledNow();
        holdEventData = HoldEventData{};
        holdEventData->Position = lastPosition;
        holdEventData->SetPinching(true);
        holdEventData->SetPinching(false);
        holdEventData->ZoomTriggered = true;
        inputStartedSent = false;
    }
    if (tapsHere) {
        OnPointerClick(e);
    }
}

void InputHandler::End() {
    HiddenWorld* w = world.TryGet();
    if (w && w->cameraLogic && (afterDrag || (gesture != Gesture::None && gesture != Gesture::Pending))) {
        w->cameraLogic->OnInputEnded();
        w->input.OnInputEnded.Raise();
        w->antiCheat.InputEnded.Raise(Column(lastPosition));
    }
    // A tap that ends a gesture whose hold or pinch started reaches nothing, though the gesture is over by then.
    clickBlocked = holdEventData && holdEventData->ZoomTriggered;
    holdEventData.reset();
    inputStartedSent = false;
    gesture = Gesture::None;
    afterDrag = false;
}

void InputHandler::Cancel() {
    fingers.clear();
    End();
}

void InputHandler::OnPointerClick(tivra::PointerEvent& e) {
    HiddenWorld* w = world.TryGet();
    if (!w || Inactive()) {
        return;
    }
    // Every click in the sea may close a hint's bubble first, whatever it goes on to reach.
    w->View().TryCloseHint();
    // A release that ends a hold or a pinch, or one far from its press, is no tap.
    const bool zoomTriggered = holdEventData ? holdEventData->ZoomTriggered : clickBlocked;
    if (zoomTriggered || glm::length(e.position - e.pressPosition) > clickCancelDragThreshold) {
        return;
    }
    w->Tap(Column(e.position));
}

}  // namespace Tivra3PrimeHiddenObject
