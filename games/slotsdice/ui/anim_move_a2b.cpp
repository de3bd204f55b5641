/*
 * Runs a timed move in stages. StartAnim stores the endpoints, duration and callback and puts the
 * object at the start; OnUpdate then passes frame time to Advance, which moves the timer on,
 * places the object and calls back at the end. PositionAt works out a point from the stored fields
 * without changing them.
 */
#include "games/slotsdice/ui/anim_move_a2b.h"

#include <utility>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeSlotsDice {

void AnimMoveA2B::StartAnim(tivra::Vec2 start, tivra::Vec2 end) {
    // The duration is whatever m_lerpTime holds, and a call with an explicit time overwrites it:
    // after a 2 second move, this one takes 2 seconds too.
    StartAnim(start, end, m_lerpTime, nullptr);
}

void AnimMoveA2B::StartAnim(tivra::Vec2 start, tivra::Vec2 end, float time) {
    StartAnim(start, end, time, nullptr);
}

void AnimMoveA2B::StartAnim(tivra::Vec2 start, tivra::Vec2 end, float time, std::function<void()> onComplete) {
    m_onComplete = std::move(onComplete);
    m_visualStartPosition = start;
    m_visualEndPosition = end;
    m_lerpTime = time;
    m_lerpTimer = 0;
    m_isPlaying = true;
    // Placed at once, so the object doesn't wait at its old position until the next update.
    Place(PositionAt(0));
}

tivra::Vec2 AnimMoveA2B::PositionAt(float t) const {
    const float a = tivra::Clamp01(m_positionAnimCurve.Evaluate(t));
    // With y going from 0 to 100, strength 40, an eased share of 0.5 and a height value of -0.5, y
    // is 50 + 20 = 70.
    return {m_visualStartPosition.x + (m_visualEndPosition.x - m_visualStartPosition.x) * a,
            m_visualStartPosition.y + (m_visualEndPosition.y - m_visualStartPosition.y) * a -
                m_animHeightStrength * m_heightOverPath.Evaluate(t)};
}

void AnimMoveA2B::OnUpdate() {
    if (m_isPlaying) {
        Advance(tivra::Time::UnscaledDeltaTime());
    }
}

void AnimMoveA2B::Advance(float seconds) {
    if (!m_isPlaying) {
        return;
    }
    m_lerpTimer += seconds;
    bool done = false;
    if (m_lerpTimer >= m_lerpTime) {
        // A long frame can overshoot; holding the timer at the duration makes the last fraction
        // exactly 1.
        m_lerpTimer = m_lerpTime;
        m_isPlaying = false;
        done = true;
    }
    // A move of no time lands at once.
    Place(PositionAt(m_lerpTime > 0 ? m_lerpTimer / m_lerpTime : 1));
    if (done && m_onComplete) {
        // The action may start another move.
        auto action = std::move(m_onComplete);
        // A moved-from std::function has an unspecified value, so it is cleared. This must come
        // before the call, or it would wipe the callback of a move the action starts.
        m_onComplete = nullptr;
        action();
    }
}

void AnimMoveA2B::Place(tivra::Vec2 at) {
    tivra::SceneObject* moved = m_transformToMove ? m_transformToMove.TryGet() : &Owner();
    if (!moved) {
        return;
    }
    if (auto* rect = moved->GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition = at;
    } else {
        moved->SetLocalPosition({at.x, at.y, 0});
    }
}

}  // namespace Tivra3PrimeSlotsDice
