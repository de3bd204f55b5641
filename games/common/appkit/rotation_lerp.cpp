/*
 * Step, run in the late update, turns the owner towards the target while the timer runs and copies
 * the target's rotation once it is at 0. Activate restarts the swing from the owner's present
 * rotation.
 */
#include "games/common/appkit/rotation_lerp.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeAppKit {

void RotationLerp::Activate(bool active, float time) {
    m_active = active;
    m_activateTime = time;
    m_activateTimer = time;
}

void RotationLerp::OnLateUpdate() {
    Step(tivra::Time::DeltaTime());
}

void RotationLerp::Step(float dt) {
    tivra::SceneObject* target = m_targetTransform.TryGet();
    if (!m_active || !target) {
        return;
    }
    if (m_activateTimer > 0) {
        m_activateTimer = std::max(0.0f, m_activateTimer - dt);
        const float t = m_activateTime > 0 ? 1 - m_activateTimer / m_activateTime : 1;
        // The blend starts from the current rotation, not the one at activation, so it runs ahead
        // of linear: over 1 second in steps of 0.25, t is 0.25, 0.5, 0.75, 1 and the part left is
        // 0.75, 0.375, about 0.09, 0.
        Owner().SetRotation(tivra::Slerp(Owner().Rotation(), target->Rotation(), t));
    } else {
        Owner().SetRotation(target->Rotation());
    }
}

}  // namespace Tivra3PrimeAppKit
