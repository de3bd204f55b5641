#include "games/slotsdice/ui/drag_input.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/slotsdice/ui/input_event_forwarder.h"

namespace Tivra3PrimeSlotsDice {

float DragInput::LocalY(const tivra::PointerEvent& event, bool press) const {
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    const tivra::Vec2 at = press ? event.pressPosition : event.position;
    return rect ? rect->ScreenToLocal(at).y : at.y;
}

void DragInput::OnBeginDrag(tivra::PointerEvent& event) {
    // A drag from the tip's buttons comes only through their forwarder, and not while it is switched off.
    if (!canDrag || !canDrag() || !InputEventForwarder::Forwarded(event, *this)) {
        return;
    }
    dragging = true;
    startY = LocalY(event, true);
    position = event.position;
    if (m_startCallback) {
        m_startCallback(LocalY(event, false) - startY);
    }
}

void DragInput::OnDrag(tivra::PointerEvent& event) {
    if (dragging && m_dragCallback) {
        m_dragCallback(LocalY(event, false) - startY);
    }
}

void DragInput::OnEndDrag(tivra::PointerEvent& event) {
    if (!dragging) {
        return;
    }
    dragging = false;
    position = event.position;
    if (m_endCallback) {
        m_endCallback(LocalY(event, false) - startY);
    }
}

}  // namespace Tivra3PrimeSlotsDice
