/*
 * Scrolls by changing the content's anchoredPosition, first from drags and then from the velocity
 * they leave behind. OnDrag moves the content and blends its speed; after OnEndDrag, OnUpdate
 * carries the glide on and slows it. Both finish in Clamp, which keeps the content within Range.
 * The content is looked up at each use and may be missing, in which case nothing moves.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace tivra {

namespace {
// How long a finger may rest on a list before lifting and still fling it.
constexpr float kStillBeforeStop = 0.1f;
}  // namespace

Vec2 ScrollView::Range() const {
    auto* view = Owner().GetComponent<RectTransform>();
    RectTransform* c = content.TryGet();
    if (!view || !c)
        return {0, 0};
    // Content 900 tall in a view 600 tall can move 300; content smaller than the view gets 0 and
    // stays put.
    return glm::max(c->Size() - view->Size(), Vec2(0));
}

void ScrollView::Clamp() {
    RectTransform* c = content.TryGet();
    if (!c)
        return;
    Vec2 range = Range();
    // Content hangs from the top left: scrolling down moves it up (positive y), right moves it left.
    Vec2& p = c->anchoredPosition;
    if (horizontal) {
        float x = std::clamp(p.x, -range.x, 0.0f);
        // Meeting an end stops the glide on this axis only, so the other can carry on.
        if (x != p.x)
            velocity.x = 0;
        p.x = x;
    }
    if (vertical) {
        float y = std::clamp(p.y, 0.0f, range.y);
        if (y != p.y)
            velocity.y = 0;
        p.y = y;
    }
}

Vec2 ScrollView::NormalizedPosition() const {
    RectTransform* c = content.TryGet();
    Vec2 range = Range();
    if (!c)
        return {0, 0};
    // An axis with nothing to scroll reports 0, which also avoids dividing by zero.
    return {range.x > 0 ? -c->anchoredPosition.x / range.x : 0, range.y > 0 ? c->anchoredPosition.y / range.y : 0};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
    RectTransform* c = content.TryGet();
    if (!c)
        return;
    Vec2 range = Range();
    if (horizontal)
        c->anchoredPosition.x = -std::clamp(n.x, 0.0f, 1.0f) * range.x;
    if (vertical)
        c->anchoredPosition.y = std::clamp(n.y, 0.0f, 1.0f) * range.y;
    // A glide still running would carry the content away from the position just set.
    velocity = {0, 0};
}

void ScrollView::OnBeginDrag(PointerEvent&) {
    dragging = true;
    heldStill = 0;
    velocity = {0, 0};
    onBeginDrag.Raise();
}

void ScrollView::OnDrag(PointerEvent& event) {
    RectTransform* c = content.TryGet();
    auto* view = Owner().GetComponent<RectTransform>();
    if (!c || !view)
        return;
    // The movement in the view's own units.
    Vec2 d = view->ScreenToLocal(event.position) - view->ScreenToLocal(event.position - event.delta);
    if (horizontal)
        c->anchoredPosition.x += d.x;
    if (vertical)
        c->anchoredPosition.y += d.y;
    float dt = Time::UnscaledDeltaTime();
    // Averaging with the previous speed evens out jerky events: from rest, two steps at 500 units
    // a second give 250, then 375. A zero time step is left out because it cannot be divided by.
    if (dt > 0)
        velocity = glm::mix(velocity, Vec2(horizontal ? d.x : 0, vertical ? d.y : 0) / dt, 0.5f);
    heldStill = 0;
    Clamp();
}

void ScrollView::OnEndDrag(PointerEvent&) {
    dragging = false;
    if (!inertia)
        velocity = {0, 0};
    onEndDrag.Raise();
}

void ScrollView::OnUpdate() {
    if (dragging) {
        // A finger that stops before lifting has stopped the list.
        heldStill += Time::UnscaledDeltaTime();
        if (heldStill >= kStillBeforeStop)
            velocity = {0, 0};
        // The content follows the finger during a drag, so the velocity is not applied until it
        // ends.
        return;
    }
    if (velocity == Vec2(0))
        return;
    RectTransform* c = content.TryGet();
    if (!c)
        return;
    float dt = Time::UnscaledDeltaTime();
    c->anchoredPosition += velocity * dt;
    // Raising the rate to the elapsed time makes the slowing independent of frame rate: at 0.135,
    // two frames of half a second leave the same share as one of a full second.
    velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // The decay only approaches zero, so below 1 unit a second the glide is ended.
    if (glm::length(velocity) < 1)
        velocity = {0, 0};
    Clamp();
}

}  // namespace tivra
