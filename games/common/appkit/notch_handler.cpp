/*
 * Narrows the owner's anchors to the display's safe area when enabled, then again when the screen,
 * the rect or the safe area differs from what was last seen. Handle raises a flag that holds
 * OnUpdate off until OnLateUpdate clears it.
 */
#include "games/common/appkit/notch_handler.h"

#include <algorithm>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeAppKit {

void NotchHandler::OnEnable() {
    Handle();
}

void NotchHandler::OnUpdate() {
    auto* rt = Owner().GetComponent<tivra::RectTransform>();
    if (!rt || m_changedThisFrame) {
        return;
    }
    const tivra::Vec2 screen{float(tivra::Display::Width()), float(tivra::Display::Height())};
    const tivra::Vec2 size = rt->Rect().Size();
    const tivra::RectF safe = tivra::Display::SafeArea();
    if (screen != seenScreen || size != seenRect || safe.x != seenSafe.x || safe.y != seenSafe.y ||
        safe.width != seenSafe.width || safe.height != seenSafe.height) {
        Handle();
    }
}

void NotchHandler::OnLateUpdate() {
    m_changedThisFrame = false;
}

void NotchHandler::Handle() {
    auto* rt = Owner().GetComponent<tivra::RectTransform>();
    if (!rt) {
        return;
    }
    m_changedThisFrame = true;
    // Later passes start from these first anchors; starting from already narrowed ones, the rect
    // could not widen again when the safe area grows.
    if (m_firstRun) {
        m_firstRun = false;
        m_anchorMin = rt->anchorMin;
        m_anchorMax = rt->anchorMax;
    }
    const float w = float(tivra::Display::Width());
    const float h = float(tivra::Display::Height());
    seenScreen = {w, h};
    seenRect = {rt->Rect().width, rt->Rect().height};
    if (w <= 0 || h <= 0) {
        return;
    }
    const tivra::RectF safe = tivra::Display::SafeArea();
    seenSafe = safe;
    // With w 1000 and a safe area from x 50 to 950, anchors 0 and 1 become 0.05 and 0.95, while a
    // stored minimum of 0.1 stays.
    rt->anchorMin = {std::max(m_anchorMin.x, safe.x / w), std::max(m_anchorMin.y, safe.y / h)};
    rt->anchorMax = {std::min(m_anchorMax.x, safe.XMax() / w), std::min(m_anchorMax.y, safe.YMax() / h)};
}

}  // namespace Tivra3PrimeAppKit
