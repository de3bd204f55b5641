#include "games/hiddenobject/ui/hint_pause_overlay.h"

#include "engine/scene/scene_object.h"
#include "games/hiddenobject/rules/timer.h"

namespace Tivra3PrimeHiddenObject {

void UIHintPauseOverlay::OnShow() {
    if (timerSO) {
        timerSO->TimeScale.SetValue(0);
    }
}

void UIHintPauseOverlay::OnHide() {
    PointerDownEvent.Clear();
    if (timerSO) {
        timerSO->TimeScale.SetValue(1);
    }
}

void UIHintPauseOverlay::OnPointerDown(tivra::PointerEvent&) {
    Touched();
}

void UIHintPauseOverlay::OnApplicationFocus(bool) {
    Touched();
}

void UIHintPauseOverlay::OnApplicationPause(bool) {
    Touched();
}

void UIHintPauseOverlay::Touched() {
    if (!IsVisible()) {
        return;
    }
    // The listeners may hide the shade themselves; it hides in any case, so a second touch finds it gone.
    PointerDownEvent.Raise();
    if (IsVisible()) {
        Hide();
    }
}

}  // namespace Tivra3PrimeHiddenObject
