#pragma once
// Carries an object from one point to another over a time of unscaled seconds: the position curve eases the way
// (clamped to it), and the height curve, times the height strength, is taken off the height on the way, so that a
// curve that dips below 0 lifts the object into an arc. The points are in the moved object's parent space: an
// interface element's anchored position, any other object's local position.

#include <functional>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeSlotsDice {

class AnimMoveA2B : public tivra::Component {
public:
    // The object moved; its own object when empty.
    tivra::Ref<tivra::SceneObject> m_transformToMove;
    float m_lerpTime = 0.5f;
    float m_lerpTimer = 0;
    float m_animHeightStrength = 40;
    tivra::AnimationCurve m_heightOverPath = tivra::AnimationCurve::Constant(0, 1, 0);
    tivra::AnimationCurve m_positionAnimCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::Vec2 m_visualStartPosition{0, 0}, m_visualEndPosition{0, 0};
    std::function<void()> m_onComplete;
    bool m_isPlaying = false;

    void StartAnim(tivra::Vec2 start, tivra::Vec2 end);
    void StartAnim(tivra::Vec2 start, tivra::Vec2 end, float time);
    void StartAnim(tivra::Vec2 start, tivra::Vec2 end, float time, std::function<void()> onComplete);
    // One step of the move by this much unscaled time (the frame's, each frame while it plays).
    void Advance(float seconds);
    // Where the move puts the object at this fraction of its time.
    tivra::Vec2 PositionAt(float t) const;

protected:
    void OnUpdate() override;

private:
    void Place(tivra::Vec2 at);
};

}  // namespace Tivra3PrimeSlotsDice
