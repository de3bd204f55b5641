/*
 * Turns a finished drag into at most one swipe kind and runs the listeners kept for that kind. The
 * press point is stored in local space when the drag begins; when it ends, the release point goes
 * through the same conversion, and the difference is classified and used to pick a list by the
 * kind's enum value. The begin handler therefore has to run first, or the travel is measured from
 * an older start.
 */
#include "games/slotsdice/ui/swipe_button.h"

#include <cmath>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeSlotsDice {

int SwipeButton::AddScrollCallback(SwipeType swipeType, std::function<void()> action) {
    if (!m_scrollCallbacks) {
        m_scrollCallbacks.emplace();
    }
    (*m_scrollCallbacks)[size_t(swipeType)].push_back({nextId, std::move(action)});
    // The counter is shared by all kinds, so an id is never reused under another kind, and
    // removing it takes the same kind it was added with.
    return nextId++;
}

void SwipeButton::RemoveScrollCallback(SwipeType swipeType, int id) {
    if (!m_scrollCallbacks) {
        m_scrollCallbacks.emplace();
    }
    std::erase_if((*m_scrollCallbacks)[size_t(swipeType)], [id](const Callback& c) { return c.id == id; });
}

std::optional<SwipeType> SwipeButton::Classify(tivra::Vec2 d, float deadZone, float longLength) {
    // With limits 0.1 and 0.2, travel (-0.25, 0.05) is LeftLong, while (0.08, 0.08) has length
    // 0.113, clears the dead zone and gives Up. The dead zone tests the whole length, the long
    // limit just the main axis.
    if (std::hypot(d.x, d.y) < deadZone) {
        return std::nullopt;
    }
    if (std::abs(d.x) > std::abs(d.y)) {
        const bool isLong = std::abs(d.x) >= longLength;
        if (d.x < 0) {
            return isLong ? SwipeType::LeftLong : SwipeType::Left;
        }
        return isLong ? SwipeType::RightLong : SwipeType::Right;
    }
    const bool isLong = std::abs(d.y) >= longLength;
    if (d.y >= 0) {
        return isLong ? SwipeType::UpLong : SwipeType::Up;
    }
    return isLong ? SwipeType::DownLong : SwipeType::Down;
}

// Without a rectangle the screen point comes back unchanged, so both limits then apply to screen
// units.
tivra::Vec2 SwipeButton::Local(tivra::Vec2 screen) {
    if (!m_rect) {
        m_rect = tivra::Ref(Owner().GetComponent<tivra::RectTransform>());
    }
    tivra::RectTransform* rect = m_rect.TryGet();
    return rect ? rect->ScreenToLocal(screen) : screen;
}

void SwipeButton::OnBeginDrag(tivra::PointerEvent& event) {
    InputEventForwarder::OnBeginDrag(event);
    m_touchStartPosition = Local(event.pressPosition);
}

void SwipeButton::OnEndDrag(tivra::PointerEvent& event) {
    InputEventForwarder::OnEndDrag(event);
    const std::optional<SwipeType> type =
        Classify(Local(event.position) - m_touchStartPosition, m_deadZone, m_longScrollLength);
    if (!type || !m_scrollCallbacks) {
        return;
    }
    // A copy: a listener may add or remove listeners.
    const std::vector<Callback> callbacks = (*m_scrollCallbacks)[size_t(*type)];
    for (const Callback& c : callbacks) {
        if (c.action) {
            c.action();
        }
    }
}

}  // namespace Tivra3PrimeSlotsDice
