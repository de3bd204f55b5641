#pragma once
// The launcher's drag buffer: every drag step of the aim is a command, applied at once and kept with its time; on
// release the steps of the last moment are undone, so the jerk of a finger leaving the glass does not move the
// aim, unless together they make a fast swipe, which stands.

#include <functional>

#include "engine/ui/pointer_events.h"
#include "games/common/systems/timed_undo.h"

namespace Tivra3PrimeBubblePopper {

class PointerCommandInvoker : public Tivra3PrimeCommon::PointerInvoker {
public:
    // Ages in seconds and lengths in pixels; whether the undo is for phones only is kept, and consulted by nothing.
    PointerCommandInvoker(std::function<void(Tivra3PrimeCommon::PointerMove)> eventChannel, float liveThreshold,
                          float deltaThreshold, bool undoOnlyMobile);
    // A drag step of the aiming finger, applied at once.
    void ProcessCommand(const tivra::PointerEvent& eventData);
    // On release: the steps younger than the live threshold are undone unless they add up to more than the delta
    // threshold; how many were undone.
    int UndoLastEvents();
    float deltaThreshold = 1;
    bool undoOnlyMobile = true;
};

}  // namespace Tivra3PrimeBubblePopper
