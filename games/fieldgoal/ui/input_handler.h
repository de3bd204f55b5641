#pragma once
// A press area for the scene: a pointer landing on its object raises `OnClick`, bound to whatever the scene wants
// a tap on that object to do. Releases, drags and hovering do nothing here. The kick has a pull area of its own.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeFieldGoalKicker {

class InputHandler : public tivra::Component, public tivra::PointerDownHandler {
public:
    tivra::Event<> OnClick;

    void OnPointerDown(tivra::PointerEvent& e) override;
};

}  // namespace Tivra3PrimeFieldGoalKicker
