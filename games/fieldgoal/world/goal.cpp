/*
 * Moves the goal between its normal and wide stance: `SetIsWide` only picks the target, `OnUpdate`
 * moves `widening` toward it by the frame's seconds, and `Place` sets the plane's width and both
 * uprights from that one value, so the judged opening and the posts stay matched.
 */
#include "games/fieldgoal/world/goal.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeFieldGoalKicker {

GoalPlaneFrame Goal::Frame() const {
    GoalPlaneFrame frame;
    if (const tivra::SceneObject* plane = GoalPlane.TryGet()) {
        frame.position = plane->Position();
        frame.rotation = plane->Rotation();
        frame.scale = plane->LocalScale();
    }
    return frame;
}

void Goal::SetIsWide(bool wide) {
    isWide = wide;
}

void Goal::Place() {
    // Halfway, with `widening` at 0.5, the width is 5.64 * 1.3 = 7.332, which puts the uprights at
    // -3.666 and 3.666.
    const float width = kOpeningWidth * (1 + (kWideFactor - 1) * widening);
    if (tivra::SceneObject* plane = GoalPlane.TryGet()) {
        plane->SetLocalScale({width, kPlaneHeight, 1});
    }
    if (tivra::SceneObject* left = leftUpright.TryGet()) {
        tivra::Vec3 p = left->LocalPosition();
        p.x = -width / 2;
        left->SetLocalPosition(p);
    }
    if (tivra::SceneObject* right = rightUpright.TryGet()) {
        tivra::Vec3 p = right->LocalPosition();
        p.x = width / 2;
        right->SetLocalPosition(p);
    }
}

void Goal::OnUpdate() {
    const float target = isWide ? 1.0f : 0.0f;
    if (widening == target) {
        return;
    }
    const float step = tivra::Time::DeltaTime();
    // The clamp lands exactly on the target, which the equality test above needs in order to stop
    // the movement.
    widening = widening < target ? std::min(target, widening + step) : std::max(target, widening - step);
    Place();
}

}  // namespace Tivra3PrimeFieldGoalKicker
