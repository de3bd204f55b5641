/*
 * Turns pointer events into offsets from the press point. OnBeginDrag decides once whether a drag
 * counts and `dragging` carries the answer, so the moves and end of a refused drag are ignored,
 * while an accepted one runs to its end without asking canDrag again.
 */
#include "games/slotsdice/ui/drag_input.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/slotsdice/ui/input_event_forwarder.h"

namespace Tivra3PrimeSlotsDice {

tivra::RectTransform* DragInput::RectTransform() {
    if (!m_rectTransform) {
        m_rectTransform = tivra::Ref(Owner().GetComponent<tivra::RectTransform>());
    }
    return m_rectTransform.TryGet();
}

tivra::Vec2 DragInput::Local(const tivra::PointerEvent& event, bool press) {
    const tivra::Vec2 at = press ? event.pressPosition : event.position;
    tivra::RectTransform* rect = RectTransform();
    return rect ? rect->ScreenToLocal(at) : at;
}

void DragInput::OnBeginDrag(tivra::PointerEvent& event) {
    // A drag from the tip's buttons comes only through their forwarder, and not while it is switched off.
    if (!canDrag || !canDrag() || !InputEventForwarder::Forwarded(event, *this)) {
        return;
    }
    dragging = true;
    // Measured from the press, not from where the drag was recognised: pressed at (10, 20) and
    // recognised at (10, 32), the start callback already gets (0, 12).
    m_startPos = Local(event, true);
    position = event.position;
    if (m_startCallback) {
        m_startCallback(Local(event, false) - m_startPos);
    }
}

void DragInput::OnDrag(tivra::PointerEvent& event) {
    if (dragging && m_dragCallback) {
        m_dragCallback(Local(event, false) - m_startPos);
    }
}

void DragInput::OnEndDrag(tivra::PointerEvent& event) {
    if (!dragging) {
        return;
    }
    dragging = false;
    // Updated before the callback, which can then read the release point from Position().
    position = event.position;
    if (m_endCallback) {
        m_endCallback(Local(event, false) - m_startPos);
    }
}

}  // namespace Tivra3PrimeSlotsDice
