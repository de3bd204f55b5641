#pragma once
// Rigidbody: makes its object move under forces, gravity and contacts. Its shape is the first solid
// collider on the same object, or, once SetCompoundShape(true), every solid collider there as one shape. While it is
// awake the world writes its pose to the object after every Simulate call; moving the object by hand teleports the
// body.
//
// Damping is applied once per Simulate call of dt seconds, as v *= 1 - damping * dt (never below 0), so that
// a game can predict a ball's travel step by step.

#include <cstdint>

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace tivra {

namespace physics_detail {
struct BodyRecord;
struct WorldState;
}  // namespace physics_detail

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float kilograms);  // above 0; anything else throws std::invalid_argument
    float LinearDamping() const { return linearDamping; }
    float AngularDamping() const { return angularDamping; }
    void SetDamping(float linear, float angular);
    bool IsKinematic() const { return kinematic; }
    // A kinematic body is moved only by the game (SetPosition, MovePosition) and pushes dynamic ones.
    void SetKinematic(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    // Sweeps the body's core between inner steps, so that it stops at a thin wall it would skip over.
    bool ContinuousCollision() const { return continuous; }
    void SetContinuousCollision(bool value);
    // On (the default), a sphere body takes part in the world's ball impacts: its inner steps are cut where it
    // meets another sphere and the meeting is resolved along the line of centres. Off, it meets other bodies only
    // through the library's contacts, as a soft body's spheres should, and costs the impact search nothing.
    bool BallImpacts() const { return ballImpacts; }
    void SetBallImpacts(bool value);
    // Off (the default), the body's shape is the first solid collider on its object and the others are left out.
    // On, every solid collider there (spheres, boxes, capsules, convex meshes) joins one shape, each at its own
    // centre; each keeps its own surface, and contacts and queries name the collider that was touched. Such a body
    // meets spheres through the library's contacts only, never through the ball impacts.
    bool CompoundShape() const { return compoundShape; }
    void SetCompoundShape(bool value);
    // The world's default until the body sets its own.
    float MaxAngularVelocity() const;
    void SetMaxAngularVelocity(float radiansPerSecond);
    // How fast the solver may push the body out of an overlap, in metres per second; a deep overlap then takes
    // several steps to clear instead of throwing the body out at once. Unlimited (below 0) until set.
    float MaxDepenetrationVelocity() const { return maxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float metresPerSecond);

    // The body sleeps once its speeds have stayed below these for the world's sleep delay. Until they are set, the
    // world's sleep threshold decides.
    void SetSleepThresholds(float linear, float angular);
    bool IsSleeping() const;
    // Stops the body and puts it to sleep until something touches it or it is woken.
    void Sleep();
    void WakeUp();

    Vec3 Velocity() const;
    void SetVelocity(Vec3 value);
    Vec3 AngularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vec3 value);

    Vec3 Position() const;
    Quat Rotation() const;
    // Teleports the body and its object, keeping the velocities; seen by queries at once.
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    // Kinematic bodies: moves there over the next Simulate call, pushing what is in the way.
    void MovePosition(Vec3 world);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // A turn about the body's centre, world axes: newton metres (Force), newton metre seconds (Impulse), or
    // radians per second squared or per second whatever the inertia (Acceleration, VelocityChange).
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A blast at `centre`: pushes the body away from it (from a point `upwardsModifier` below it, which lifts),
    // weaker with distance and nothing beyond `radius`; a radius of 0 reaches everywhere at full strength.
    void AddExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Takes the inertia again from the body's shape and mass.
    void ResetInertiaTensor();

    bool InWorld() const { return record != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::BodyRecord;
    friend struct physics_detail::WorldState;
    friend class PhysicsWorld;

    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool kinematic = false;
    bool useGravity = true;
    bool continuous = false;
    bool ballImpacts = true;
    bool compoundShape = false;
    float maxAngularVelocity = -1;  // below 0: the world's default
    float maxDepenetrationVelocity = -1;
    bool ownSleepThresholds = false;
    float sleepLinear = 0;
    float sleepAngular = 0;
    // Kept while the body is out of the world, and applied when it comes in.
    Vec3 pendingVelocity{0};
    Vec3 pendingAngularVelocity{0};
    physics_detail::BodyRecord* record = nullptr;
    uint64_t serial = 0;
    uint64_t serialWorld = 0;
};

}  // namespace tivra
