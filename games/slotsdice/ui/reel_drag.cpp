#include "games/slotsdice/ui/reel_drag.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/slotsdice/ui/input_event_forwarder.h"

namespace Tivra3PrimeSlotsDice {

float ReelDrag::Offset(float distance) const {
    const float n = float(std::max(1, stripLength));
    // Two faces' height is one strip fraction of 1/n each way.
    return std::clamp(distance * n / (2 * std::max(1.0f, faceHeight)), -1 / n, 1 / n);
}

int ReelDrag::Direction(float distance) const {
    const float offset = Offset(distance);
    if (std::fabs(offset) < 1 / (4 * float(std::max(1, stripLength)))) {
        return 0;
    }
    return offset >= 0 ? 1 : -1;
}

float ReelDrag::LocalY(const tivra::PointerEvent& event, bool press) const {
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    const tivra::Vec2 at = press ? event.pressPosition : event.position;
    return rect ? rect->ScreenToLocal(at).y : at.y;
}

void ReelDrag::OnBeginDrag(tivra::PointerEvent& event) {
    // A drag from the tip's buttons comes only through their forwarder, and not while it is switched off.
    if (!canDrag || !canDrag() || !InputEventForwarder::Forwarded(event, *this)) {
        return;
    }
    dragging = true;
    queuedEnd = -1;
    startY = LocalY(event, true);
    dy = LocalY(event, false) - startY;
    position = event.position;
    if (onStart) {
        onStart(dy);
    }
    OnDrag(event);
}

void ReelDrag::OnDrag(tivra::PointerEvent& event) {
    if (!dragging) {
        return;
    }
    dy = LocalY(event, false) - startY;
    if (onMove) {
        onMove(Offset(dy) * float(stripLength) * faceHeight);
    }
}

void ReelDrag::OnEndDrag(tivra::PointerEvent& event) {
    if (!dragging) {
        return;
    }
    dy = LocalY(event, false) - startY;
    position = event.position;
    if (onRelease) {
        onRelease(dy);
    }
    queuedEnd = endFrameDelay;
}

void ReelDrag::OnUpdate() {
    if (queuedEnd < 0) {
        return;
    }
    if (--queuedEnd > 0) {
        return;
    }
    queuedEnd = -1;
    dragging = false;
    if (onMove) {
        onMove(0);
    }
    // A tip no longer waiting (used or cancelled meanwhile) takes the drag back.
    const int direction = canDrag && canDrag() ? Direction(dy) : 0;
    if (onEnd) {
        onEnd(direction);
    }
}

}  // namespace Tivra3PrimeSlotsDice
