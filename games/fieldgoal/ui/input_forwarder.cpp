/*
 * Logs pointer events on request and passes presses, releases and drags to the base class. Logging
 * comes first, so an event's line precedes whatever the game logs in answer to it. Clicks,
 * entering and leaving are only logged and go no further.
 */
#include "games/fieldgoal/ui/input_forwarder.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeFieldGoalKicker {

std::string InputForwarder::EventText(const tivra::PointerEvent& e) {
    return tivra::Format("finger {0} at ({1}, {2})", e.finger, e.position.x, e.position.y);
}

// The format must take the object's name as {0} and the event text as {1}. Neither is built while
// logging is off, so drags cost little then.
void InputForwarder::Note(const char* format, const tivra::PointerEvent& e) const {
    if (dbgLogEvents) {
        tivra::Log::Info(tivra::Format(format, Owner().Name(), EventText(e)));
    }
}

void InputForwarder::OnPointerDown(tivra::PointerEvent& e) {
    if (dbgLogEvents) {
        // This line carries only the event text, without the object's name.
        tivra::Log::Info(tivra::Format("OnPointerDown({0})", EventText(e)));
    }
    PointerForwarder::OnPointerDown(e);
}

void InputForwarder::OnPointerUp(tivra::PointerEvent& e) {
    Note("{0}.OnPointerUp({1})", e);
    PointerForwarder::OnPointerUp(e);
}

void InputForwarder::OnBeginDrag(tivra::PointerEvent& e) {
    Note("{0}.OnBeginDrag({1})", e);
    PointerForwarder::OnBeginDrag(e);
}

void InputForwarder::OnDrag(tivra::PointerEvent& e) {
    Note("{0}.OnDrag({1})", e);
    PointerForwarder::OnDrag(e);
}

void InputForwarder::OnEndDrag(tivra::PointerEvent& e) {
    Note("{0}.OnEndDrag({1})", e);
    PointerForwarder::OnEndDrag(e);
}

void InputForwarder::OnPointerClick(tivra::PointerEvent& e) {
    Note("{0}.OnPointerClick({1})", e);
}

void InputForwarder::OnPointerEnter(tivra::PointerEvent& e) {
    Note("{0}.OnPointerEnter({1})", e);
}

void InputForwarder::OnPointerExit(tivra::PointerEvent& e) {
    Note("{0}.OnPointerExit({1})", e);
}

}  // namespace Tivra3PrimeFieldGoalKicker
