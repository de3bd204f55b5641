#include "games/slotsdice/ui/anim_resume.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeSlotsDice {

bool AnimResume::ControllerActive() const {
    const tivra::SceneObject* controller = m_controller.TryGet();
    return controller && controller->ActiveInHierarchy();
}

void AnimResume::OnEnable() {
    SystemBase::OnEnable();
    tivra::Animator* animator = m_animator.TryGet();
    if (animator && ControllerActive()) {
        animator->Play("PerformAction", 0, m_animationTime);
    }
}

void AnimResume::OnDisable() {
    tivra::Animator* animator = m_animator.TryGet();
    if (animator && ControllerActive()) {
        // A looping clip's time runs past 1; its place within the loop is what is kept.
        const float t = animator->NormalizedTime(0);
        m_animationTime = t - std::floor(t);
    }
    SystemBase::OnDisable();
}

}  // namespace Tivra3PrimeSlotsDice
