#pragma once
// A plane that hands each press on it to whoever listens: the full-window plane behind a pop-up, whose press closes
// it.

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeGolf {

class InputForwarder : public tivra::Component, public tivra::PointerDownHandler {
public:
    std::function<void()> PointerDown;

    void OnPointerDown(tivra::PointerEvent&) override {
        if (PointerDown) {
            PointerDown();
        }
    }
};

}  // namespace Tivra3PrimeGolf
