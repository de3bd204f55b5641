/*
 * Releases presses through the event system, leaving the touch switch as it is.
 */
#include "games/lettergrid/world/touch_input.h"

#include "engine/ui/event_system.h"

namespace Tivra3PrimeLexitileJumblex {

void TouchInput::UnpressSelected() {
    tivra::EventSystem::CancelAll();
}

}  // namespace Tivra3PrimeLexitileJumblex
