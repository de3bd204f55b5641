#pragma once
// The shade over the play area while a hint holds the game: while it shows, game time stands still and it takes
// the touches meant for the sea floor; the first one is told to its listeners and hides it, and then the game runs
// at its full speed again. Leaving the app, or coming back to it, counts as that touch, so the game never stays
// held.

#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"
#include "games/hiddenobject/world/ui_framework.h"

namespace Tivra3PrimeHiddenObject {

class TimerSO;

class UIHintPauseOverlay : public UIView, public tivra::PointerDownHandler {
public:
    TimerSO* timerSO = nullptr;
    tivra::Event<> PointerDownEvent;

    void OnPointerDown(tivra::PointerEvent& event) override;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void Touched();
};

}  // namespace Tivra3PrimeHiddenObject
