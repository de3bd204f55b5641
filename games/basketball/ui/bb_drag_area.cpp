#include "games/basketball/ui/bb_drag_area.h"

#include "engine/ui/input.h"

namespace Tivra3PrimeBasketball {

void BBDragArea::OnPointerDown(tivra::PointerEvent& event) {
    BBWorld* w = world.TryGet();
    if (!w || finger >= 0) {
        return;
    }
    finger = event.finger;
    w->PointerDown(event.position, tivra::Input::MousePresent());
}

void BBDragArea::OnDrag(tivra::PointerEvent& event) {
    if (BBWorld* w = world.TryGet(); w && event.finger == finger) {
        w->PointerDrag(event.position);
    }
}

void BBDragArea::OnPointerUp(tivra::PointerEvent& event) {
    if (event.finger != finger) {
        return;
    }
    finger = -1;
    if (BBWorld* w = world.TryGet()) {
        w->PointerUp(event.position);
    }
}

}  // namespace Tivra3PrimeBasketball
