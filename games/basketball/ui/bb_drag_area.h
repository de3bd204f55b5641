#pragma once
// The court's touch surface behind the HUD: a press, drag and release on it reach the world, in screen pixels.

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "games/basketball/core/bb_world.h"

namespace Tivra3PrimeBasketball {

class BBDragArea : public tivra::Component,
                   public tivra::PointerDownHandler,
                   public tivra::PointerUpHandler,
                   public tivra::DragHandler {
public:
    tivra::Ref<BBWorld> world;
    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;

private:
    int finger = -1;
};

}  // namespace Tivra3PrimeBasketball
