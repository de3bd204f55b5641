/*
 * Keeps a joint's settings and carries them to its Bullet constraint in the physics world.
 * Enabling adds the joint to the world and disabling removes it. In between, a new body, anchor or
 * frame rotation drops the constraint and refreshes the joints, while new axis settings go to the
 * constraint in place.
 */
#include "engine/physics/six_axis_joint.h"

#include <btBulletDynamicsCommon.h>

#include <stdexcept>

#include "engine/physics/physics_internal.h"

namespace tivra {

using namespace physics_detail;

SixAxisJoint::~SixAxisJoint() {
    if (record) {
        if (WorldState* state = PhysicsWorld::Get().Existing()) {
            state->RemoveJoint(*this);
        }
    }
}

void SixAxisJoint::OnEnable() {
    PhysicsWorld::Get().State().AddJoint(*this);
}

void SixAxisJoint::OnDisable() {
    if (WorldState* state = PhysicsWorld::Get().Existing()) {
        state->RemoveJoint(*this);
        PhysicsWorld::Get().Released();
    }
}

void SixAxisJoint::Changed() {
    if (record) {
        WorldState& state = PhysicsWorld::Get().State();
        // The old constraint goes first, as it still holds the previous body, anchor or frame.
        state.RemoveJointConstraint(*record);
        state.RefreshJoints();
    }
}

void SixAxisJoint::AxesChanged() {
    // With no constraint yet, the new values just wait in `axes`.
    if (record && record->constraint) {
        PhysicsWorld::Get().State().ApplyJointAxes(*record);
    }
}

void SixAxisJoint::SetConnectedBody(Ref<Rigidbody> body) {
    connected = body;
    Changed();
}

void SixAxisJoint::SetAnchor(Vec3 local) {
    anchor = local;
    Changed();
}

void SixAxisJoint::SetFrameRotation(Quat local) {
    frameRotation = local;
    Changed();
}

void SixAxisJoint::SetAxis(int index, const Axis& axis) {
    // Checked before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= kAxes) {
        throw std::out_of_range("a joint has axes 0 to 5");
    }
    axes[size_t(index)] = axis;
    AxesChanged();
}

void SixAxisJoint::SetAxes(const std::array<Axis, kAxes>& all) {
    axes = all;
    AxesChanged();
}

const SixAxisJoint::Axis& SixAxisJoint::GetAxis(int index) const {
    if (index < 0 || index >= kAxes) {
        throw std::out_of_range("a joint has axes 0 to 5");
    }
    return axes[size_t(index)];
}

float SixAxisJoint::Offset(int index) const {
    if (index < 0 || index >= kAxes) {
        throw std::out_of_range("a joint has axes 0 to 5");
    }
    // So 0 can also mean that the joint has no constraint.
    if (!record || !record->constraint) {
        return 0;
    }
    auto* constraint = static_cast<btGeneric6DofSpring2Constraint*>(record->constraint);
    // Measures again from the bodies' present poses before reading.
    constraint->calculateTransforms();
    if (index < 3) {
        return float(constraint->getRelativePivotPosition(index));
    }
    // Index 4 reads Bullet's angle 1, in radians: pi/2 comes back as 90.
    return float(constraint->getAngle(index - 3)) * kRadToDeg;
}

}  // namespace tivra
