/*
 * Turns the engine's pointer callbacks into events: each handler first logs what it received, if
 * logging is on, then raises its event with the same reference. Whatever a listener changes in the
 * event is therefore seen by the code that sent it.
 */
#include "games/common/input/input_forwarder.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCommon {

// The dragging mark carries its own leading space, so the text ends cleanly at the bracket when
// there is no drag.
std::string DescribePointerEvent(const tivra::PointerEvent& event) {
    return tivra::Format("finger {0} at ({1}, {2}) pressed at ({3}, {4}){5}", event.finger, event.position.x,
                         event.position.y, event.pressPosition.x, event.pressPosition.y,
                         event.dragging ? " dragging" : "");
}

void InputForwarder::LogEvent(const char* handler, const tivra::PointerEvent& event) const {
    // Checked before any text is built, so events cost no formatting while logging is off.
    if (!dbgLogEvents) {
        return;
    }
    // A press names only its event; the others name the area too.
    if (std::string(handler) == "OnPointerDown") {
        tivra::Log::Info(tivra::Format("OnPointerDown({0})", DescribePointerEvent(event)));
    } else {
        tivra::Log::Info(tivra::Format("{0}.{1}({2})", Owner().Name(), handler, DescribePointerEvent(event)));
    }
}

void InputForwarder::OnPointerDown(tivra::PointerEvent& event) {
    // Logging comes before raising, here and in the handlers below, so the log shows the event
    // before listeners can alter it.
    LogEvent("OnPointerDown", event);
    PointerDown.Raise(event);
}

void InputForwarder::OnPointerClick(tivra::PointerEvent& event) {
    LogEvent("OnPointerClick", event);
    PointerClick.Raise(event);
}

void InputForwarder::OnPointerUp(tivra::PointerEvent& event) {
    LogEvent("OnPointerUp", event);
    PointerUp.Raise(event);
}

void InputForwarder::OnPointerExit(tivra::PointerEvent& event) {
    LogEvent("OnPointerExit", event);
    PointerExit.Raise(event);
}

void InputForwarder::OnPointerEnter(tivra::PointerEvent& event) {
    LogEvent("OnPointerEnter", event);
    PointerEnter.Raise(event);
}

void InputForwarder::OnBeginDrag(tivra::PointerEvent& event) {
    LogEvent("OnBeginDrag", event);
    BeginDrag.Raise(event);
}

void InputForwarder::OnDrag(tivra::PointerEvent& event) {
    LogEvent("OnDrag", event);
    Drag.Raise(event);
}

// The event system sends pointer-up before this, so a listener to both must keep its drag state
// past `PointerUp`.
void InputForwarder::OnEndDrag(tivra::PointerEvent& event) {
    LogEvent("OnEndDrag", event);
    EndDrag.Raise(event);
}

}  // namespace Tivra3PrimeCommon
