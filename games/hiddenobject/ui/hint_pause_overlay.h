#pragma once
// The shade over the play area while a hint holds the game: it takes the touches meant for the sea floor and hands
// the first one on. Leaving the app, or coming back to it, counts as that touch, so the game never stays held.

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeHiddenObject {

class HintPauseOverlay : public tivra::Component, public tivra::PointerDownHandler {
public:
    std::function<void()> onTouch;

    void OnPointerDown(tivra::PointerEvent& event) override;

protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void Touched();
};

}  // namespace Tivra3PrimeHiddenObject
