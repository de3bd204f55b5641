#include "games/hiddenobject/ui/hint_pause_overlay.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeHiddenObject {

void HintPauseOverlay::OnPointerDown(tivra::PointerEvent&) {
    Touched();
}

void HintPauseOverlay::OnApplicationFocus(bool) {
    Touched();
}

void HintPauseOverlay::OnApplicationPause(bool) {
    Touched();
}

void HintPauseOverlay::Touched() {
    if (!Owner().ActiveInHierarchy()) {
        return;
    }
    // The owner hides the shade in answer, so a second touch finds it gone.
    if (std::function<void()> touch = onTouch) {
        touch();
    }
}

}  // namespace Tivra3PrimeHiddenObject
