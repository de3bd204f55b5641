/*
 * Holds a body's settings and puts them into effect on the Bullet body behind its record, which
 * exists only while the object is in the physics world. Without a record, setters keep their
 * values in the component, and velocities wait in the pending fields. With one, velocities and
 * impulses go straight to Bullet, while continuous forces and torques add up in the record.
 * Changes of kind, such as continuous collision or a compound shape, rebuild the object's records
 * through Refresh, so a record pointer held across such a call may be stale. Changes to motion
 * wake the body, because Bullet does not move a sleeping one.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <stdexcept>

#include "engine/physics/physics_internal.h"
#include "engine/scene/scene_object.h"

namespace tivra {

using namespace physics_detail;

namespace {

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Setters call this before they change anything, so a throw leaves the body as it was.
void RequireFinite(Vec3 v, const char* what) {
    if (!Finite(v)) {
        throw std::invalid_argument(std::string(what) + " must be finite");
    }
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (record) {
        // Existing() is asked, not State(), which would make a new world just to leave it.
        if (WorldState* state = PhysicsWorld::Get().Existing()) {
            state->RemoveObjectRecords(Owner());
        }
    }
}

// Joining and leaving are the same call: Refresh rebuilds the object's records, then drops the
// world if nothing is left in it.
void Rigidbody::OnEnable() {
    Refresh(Owner());
}

void Rigidbody::OnDisable() {
    Refresh(Owner());
}

void Rigidbody::SetMass(float kilograms) {
    // Zero must be refused, since Bullet takes a mass of 0 to mean a static body. The negated test
    // catches NaN too.
    if (!(kilograms > 0) || !std::isfinite(kilograms)) {
        throw std::invalid_argument("a body's mass must be above 0");
    }
    mass = kilograms;
    if (record && !kinematic) {
        // Without a collider's shape the inertia stays zero, which Bullet reads as a body that
        // torques cannot turn.
        btVector3 local(0, 0, 0);
        if (record->shapeCollider) {
            record->rigid->getCollisionShape()->calculateLocalInertia(mass, local);
        }
        record->rigid->setMassProps(mass, local);
        // The world-space inertia is derived from the local one and the rotation, so it would stay
        // stale without this.
        record->rigid->updateInertiaTensor();
    }
}

void Rigidbody::SetDamping(float linear, float angular) {
    // With 0 as the first argument, std::max turns NaN into 0 as well as negatives.
    linearDamping = std::max(0.0f, linear);
    angularDamping = std::max(0.0f, angular);
}

void Rigidbody::SetKinematic(bool value) {
    if (kinematic == value) {
        return;
    }
    if (record) {
        pendingVelocity = value ? Vec3(0) : Velocity();
        pendingAngularVelocity = value ? Vec3(0) : AngularVelocity();
    }
    kinematic = value;
    if (IsActiveAndEnabled()) {
        Refresh(Owner());
    }
    if (record && !value) {
        record->rigid->setLinearVelocity(btVector3(0, 0, 0));
        record->rigid->setAngularVelocity(btVector3(0, 0, 0));
        record->rigid->activate(true);
    }
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity == value) {
        return;
    }
    useGravity = value;
    if (record) {
        int flags = record->rigid->getFlags();
        // The flag keeps a later gravity change of the world from reaching this body, but leaves
        // the gravity it already stores, so the next line sets that too.
        record->rigid->setFlags(value ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
        record->rigid->setGravity(value ? ToBt(PhysicsWorld::Get().Gravity()) : btVector3(0, 0, 0));
        record->rigid->activate(true);
    }
}

void Rigidbody::SetContinuousCollision(bool value) {
    if (continuous != value) {
        continuous = value;
        if (IsActiveAndEnabled()) {
            Refresh(Owner());
        }
    }
}

void Rigidbody::SetCompoundShape(bool value) {
    if (compoundShape == value) {
        return;
    }
    compoundShape = value;
    if (record) {
        Refresh(Owner());
    }
}

void Rigidbody::SetBallImpacts(bool value) {
    if (ballImpacts == value) {
        return;
    }
    ballImpacts = value;
    if (WorldState* state = PhysicsWorld::Get().Existing()) {
        // Marks the world's spheres as out of date; the body's own records need no rebuild.
        state->spheresDirty = true;
    }
}

float Rigidbody::MaxAngularVelocity() const {
    // A negative value means none was set. The default is read on each call, so a later change of
    // it shows here at once.
    return maxAngularVelocity >= 0 ? maxAngularVelocity : PhysicsWorld::Get().DefaultMaxAngularVelocity();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity = std::max(0.0f, radiansPerSecond);
}

void Rigidbody::SetMaxDepenetrationVelocity(float metresPerSecond) {
    // Negative or NaN input becomes -1, no limit; 0 is a real limit.
    maxDepenetrationVelocity = metresPerSecond >= 0 ? metresPerSecond : -1.0f;
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
    ownSleepThresholds = true;
    sleepLinear = std::max(0.0f, linear);
    sleepAngular = std::max(0.0f, angular);
    if (record) {
        record->rigid->setSleepingThresholds(sleepLinear, sleepAngular);
    }
}

bool Rigidbody::IsSleeping() const {
    return record && record->rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!record || kinematic) {
        pendingVelocity = pendingAngularVelocity = Vec3(0);
        return;
    }
    record->rigid->setLinearVelocity(btVector3(0, 0, 0));
    record->rigid->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because the plain setter does nothing on a body whose deactivation is disabled.
    record->rigid->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (record && !kinematic) {
        record->rigid->activate(true);
    }
}

Vec3 Rigidbody::Velocity() const {
    if (!record) {
        return pendingVelocity;
    }
    if (kinematic) {
        return record->stepVelocity;
    }
    return FromBt(record->rigid->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vec3 value) {
    RequireFinite(value, "a velocity");
    if (!record) {
        pendingVelocity = value;
        return;
    }
    if (kinematic) {
        return;
    }
    record->rigid->setLinearVelocity(ToBt(value));
    record->rigid->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
    if (!record) {
        return pendingAngularVelocity;
    }
    return FromBt(record->rigid->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vec3 value) {
    RequireFinite(value, "an angular velocity");
    if (!record) {
        pendingAngularVelocity = value;
        return;
    }
    if (kinematic) {
        return;
    }
    float length = glm::length(value);
    float limit = MaxAngularVelocity();
    if (length > limit) {
        // Scaling the whole vector keeps the axis: with a limit of 50, (60, 80, 0) has length 100
        // and becomes (30, 40, 0).
        value *= limit / length;
    }
    record->rigid->setAngularVelocity(ToBt(value));
    record->rigid->activate(true);
}

Vec3 Rigidbody::Position() const {
    if (!record) {
        return Owner().Position();
    }
    // Takes in moves made by hand first, so the pose read below is current.
    PhysicsWorld::Get().SyncTransforms();
    return FromBt(record->rigid->getWorldTransform().getOrigin());
}

Quat Rigidbody::Rotation() const {
    if (!record) {
        return Owner().Rotation();
    }
    PhysicsWorld::Get().SyncTransforms();
    return FromBt(record->rigid->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(Vec3 world) {
    RequireFinite(world, "a position");
    // The object moves, and the world takes the move before it answers its next query.
    Owner().SetPosition(world);
    PhysicsWorld::Get().SyncTransforms();
}

void Rigidbody::SetRotation(Quat world) {
    Owner().SetRotation(glm::normalize(world));
    PhysicsWorld::Get().SyncTransforms();
}

// Only a kinematic body in the world gets a move to carry out; others are placed there at once. A
// second call before the move is done replaces the target.
void Rigidbody::MovePosition(Vec3 world) {
    RequireFinite(world, "a position");
    if (!record || !kinematic) {
        SetPosition(world);
        return;
    }
    PhysicsWorld::Get().SyncTransforms();
    const btTransform& pose = record->rigid->getWorldTransform();
    // With no move pending, both rotations are set to the present one so the body does not turn. A
    // pending move keeps its rotations.
    if (!record->moving) {
        record->moveFromRotation = record->moveToRotation = FromBt(pose.getRotation());
    }
    record->moveFromPosition = FromBt(pose.getOrigin());
    record->moveToPosition = world;
    record->moving = true;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    RequireFinite(force, "a force");
    if (kinematic) {
        return;
    }
    // An impulse can wait as a velocity: 2 newton seconds on 4 kg add 0.5 m/s. Force and
    // Acceleration need a step's length to become one, so they are dropped.
    if (!record) {
        if (mode == ForceMode::Impulse) {
            pendingVelocity += force / mass;
        } else if (mode == ForceMode::VelocityChange) {
            pendingVelocity += force;
        }
        return;
    }
    btRigidBody& rigid = *record->rigid;
    switch (mode) {
        case ForceMode::Force:
            record->force += force;
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels the later division: 3 m/s² on 2 kg adds 6 N.
            record->force += force * mass;
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(force));
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    RequireFinite(centre, "an explosion's centre");
    // Lowering the centre tilts the push upwards, and distance is measured from the lowered point.
    // For a body at (3, 0, 0), a centre at the origin, radius 10, modifier 4 and strength 10, the
    // offset is (3, 4, 0), the distance 5, the falloff 0.5 and the push (3, 4, 0).
    const Vec3 from = centre - Vec3(0, upwardsModifier, 0);
    const Vec3 offset = Position() - from;
    const float distance = glm::length(offset);
    if (radius > 0 && distance > radius) {
        return;
    }
    // Falls linearly to 0 at the radius. A radius of 0 or less means full strength at any
    // distance.
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    // A body at the very centre has no way out: it is pushed up.
    const Vec3 direction = distance > 1e-6f ? offset / distance : Vec3(0, 1, 0);
    AddForce(direction * (strength * falloff), mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    RequireFinite(force, "a force");
    RequireFinite(worldPoint, "a point");
    // Without a record there is no centre of mass to measure from, so only the straight push is
    // kept, by AddForce's rules.
    if (kinematic || !record) {
        AddForce(force, mode);
        return;
    }
    btRigidBody& rigid = *record->rigid;
    Vec3 arm = worldPoint - FromBt(rigid.getCenterOfMassPosition());
    switch (mode) {
        case ForceMode::Force:
            record->force += force;
            // An arm of (1, 0, 0) and a force of (0, 2, 0) give a torque of (0, 0, 2).
            record->torque += glm::cross(arm, force);
            break;
        case ForceMode::Acceleration:
            record->force += force * mass;
            record->torque += glm::cross(arm, force * mass);
            break;
        case ForceMode::Impulse:
            rigid.applyImpulse(ToBt(force), ToBt(arm));
            break;
        case ForceMode::VelocityChange:
            // Times the mass, the velocity change becomes an impulse, so the mass cancels for the
            // straight part while the arm still adds spin.
            rigid.applyImpulse(ToBt(force * mass), ToBt(arm));
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    RequireFinite(torque, "a torque");
    if (kinematic) {
        return;
    }
    if (!record) {
        // Outside the world only a change of spin that needs no inertia can wait for the body to join.
        if (mode == ForceMode::VelocityChange) {
            pendingAngularVelocity += torque;
        }
        return;
    }
    btRigidBody& rigid = *record->rigid;
    const btMatrix3x3& inverseInertia = rigid.getInvInertiaTensorWorld();
    switch (mode) {
        case ForceMode::Force:
            record->torque += torque;
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration; Bullet keeps the inverse in world
            // axes, so it is inverted back.
            record->torque += FromBt(inverseInertia.inverse() * ToBt(torque));
            break;
        case ForceMode::Impulse:
            rigid.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            rigid.setAngularVelocity(rigid.getAngularVelocity() + ToBt(torque));
            break;
    }
    rigid.activate(true);
}

void Rigidbody::ResetInertiaTensor() {
    // Setting the same mass again recomputes the inertia from the present shape; a kinematic body
    // or one without a record is unaffected.
    SetMass(mass);
}

}  // namespace tivra
