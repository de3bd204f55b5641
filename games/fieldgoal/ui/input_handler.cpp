/*
 * Raises the click event on press, without waiting for release.
 */
#include "games/fieldgoal/ui/input_handler.h"

namespace Tivra3PrimeFieldGoalKicker {

void InputHandler::OnPointerDown(tivra::PointerEvent&) {
    OnClick.Raise();
}

}  // namespace Tivra3PrimeFieldGoalKicker
