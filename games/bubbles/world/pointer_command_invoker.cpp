/*
 * Passes each drag's position and delta to the base's Process, and on release leaves the undo to
 * the base.
 */
#include "games/bubbles/world/pointer_command_invoker.h"

namespace Tivra3PrimeBubblePopper {

PointerCommandInvoker::PointerCommandInvoker(std::function<void(Tivra3PrimeCommon::PointerMove)> eventChannel,
                                             float liveThreshold, float deltaThreshold, bool undoOnlyMobile)
    : deltaThreshold(deltaThreshold), undoOnlyMobile(undoOnlyMobile) {
    name = "PointerCommandInvoker";
    this->liveThreshold = liveThreshold;
    undoDeltaThreshold = deltaThreshold;
    channel.Add(std::move(eventChannel));
}

void PointerCommandInvoker::ProcessCommand(const tivra::PointerEvent& eventData) {
    Process({eventData.position, eventData.delta});
}

int PointerCommandInvoker::UndoLastEvents() {
    // Copied again at each release, so a change to the public deltaThreshold counts from the next
    // one.
    undoDeltaThreshold = deltaThreshold;
    return ConsiderUndoLastEvents();
}

}  // namespace Tivra3PrimeBubblePopper
