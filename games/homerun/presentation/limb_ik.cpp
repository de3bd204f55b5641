/*
 * Poses a two-bone chain with the law of cosines. Setup walks up from the end to find the joints,
 * then records the marks and bone lengths. The solve without arguments reads the marks' positions
 * and hands them to the other one, which works out elbow and hand in world space and turns the
 * joints through FromToRotation, root before center.
 */
#include "games/homerun/presentation/limb_ik.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBaseball {

using tivra::Quat;
using tivra::Vec3;

Quat FromToRotation(Vec3 from, Vec3 to) {
    const float lf = glm::length(from), lt = glm::length(to);
    // A vector this short has no usable direction, so the answer is no turn rather than a division
    // by almost zero.
    if (lf < 1e-6f || lt < 1e-6f) {
        return Quat(1, 0, 0, 0);
    }
    from /= lf;
    to /= lt;
    const float d = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    if (d > 0.999999f) {
        return Quat(1, 0, 0, 0);
    }
    Vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: half a turn about any axis across them.
        axis = glm::cross(from, std::abs(from.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
    }
    return tivra::AngleAxisRadians(tivra::exact::Acos(d), glm::normalize(axis));
}

bool LimbIK::InitializeFromEnd(tivra::SceneObject* end, tivra::SceneObject* parent) {
    tivra::SceneObject* center = end ? end->Parent() : nullptr;
    tivra::SceneObject* root = center ? center->Parent() : nullptr;
    if (!root || !parent) {
        return false;
    }
    // Shoulder first: the solve turns the root, then the center.
    m_nodes = {tivra::Ref(root), tivra::Ref(center), tivra::Ref(end)};
    offsetRotations = {};
    const auto mark = [&](const char* prefix, const tivra::SceneObject& at) {
        tivra::SceneObject* m = parent->CreateChild(prefix + m_name);
        m->SetPosition(at.Position());
        m->SetRotation(at.Rotation());
        m->SetLocalScale(at.LocalScale());
        return tivra::Ref(m);
    };
    targetEffector = mark("TargetEffector_", *end);
    centerEffector = mark("CenterEffector_", *center);
    m_rootLength = glm::length(center->Position() - root->Position());
    m_limbLength = glm::length(end->Position() - center->Position());
    return true;
}

void LimbIK::Solve() {
    const tivra::SceneObject* target = targetEffector.TryGet();
    const tivra::SceneObject* pole = centerEffector.TryGet();
    if (target && pole) {
        Solve(target->Position(), pole->Position());
    }
}

void LimbIK::Solve(Vec3 target, Vec3 pole) {
    tivra::SceneObject* root = m_nodes[0].TryGet();
    tivra::SceneObject* center = m_nodes[1].TryGet();
    if (!root || !center || m_rootLength <= 0 || m_limbLength <= 0) {
        return;
    }
    const Vec3 s = root->Position();
    Vec3 toTarget = target - s;
    const float reach = m_rootLength + m_limbLength;
    // The lower bound keeps the division by d below finite when the target sits on the shoulder.
    const float d = std::clamp(glm::length(toTarget), 1e-4f, reach * 0.999f);  // never stretched quite straight
    const Vec3 dir = glm::length(toTarget) > 1e-6f ? glm::normalize(toTarget) : Vec3(0, -1, 0);
    // The bend lies in the plane of the target and the pole, towards the pole.
    Vec3 side = glm::cross(dir, pole - s);
    // With the pole in line with the target the cross product vanishes and gives no plane, so the
    // world's z axis stands in for it.
    if (glm::length(side) < 1e-6f) {
        side = glm::cross(dir, Vec3(0, 0, 1));
    }
    const Vec3 bend = glm::normalize(glm::cross(glm::normalize(side), dir));
    // Bones of 3 and 4 with the target 5 away give (9 + 25 - 16) / 30 = 0.6, so sinA is 0.8 and
    // the elbow lies 1.8 along dir and 2.4 towards the pole.
    const float cosA = std::clamp(
        (m_rootLength * m_rootLength + d * d - m_limbLength * m_limbLength) / (2 * m_rootLength * d), -1.0f, 1.0f);
    const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    const Vec3 elbow = s + dir * (cosA * m_rootLength) + bend * (sinA * m_rootLength);
    const Vec3 hand = s + dir * d;
    const Vec3 down(0, -1, 0);
    const Quat parent = root->Parent() ? root->Parent()->Rotation() : Quat(1, 0, 0, 0);
    root->SetLocalRotation(FromToRotation(down, glm::inverse(parent) * (elbow - s)));
    // Read only after the root has turned, because the center's local rotation is relative to this
    // new one.
    const Quat upper = root->Rotation();
    center->SetLocalRotation(FromToRotation(down, glm::inverse(upper) * (hand - elbow)));
}

}  // namespace Tivra3PrimeBaseball
