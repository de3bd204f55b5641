#pragma once
// What the physics components and the world's .cpp files share. The library's types are only declared here;
// the .cpp files that use them include the library.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/six_axis_joint.h"

class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btStridingMeshInterface;
class btTypedConstraint;
class btVector3;
class btQuaternion;
class btTransform;

namespace tivra {

class SceneObject;

namespace physics_detail {

struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    BodyRecord* body = nullptr;  // the body it moves with; nullptr for a static collider
    bool mainShape = false;      // the body's own shape: `object` is the body's
    bool trigger = false;
    uint64_t serial = 0;
    btCollisionObject* object = nullptr;  // owned unless mainShape
    btCollisionShape* shape = nullptr;    // what the object holds (a compound when the centre is offset)
    btCollisionShape* inner = nullptr;    // the shape inside that compound
    btStridingMeshInterface* mesh = nullptr;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    uint64_t transformVersion = 0;
    int layer = 0;
    Vec3 scale{1};
    int part = -1;  // its child's index in its body's compound shape; -1 when the body has none
};

struct BodyRecord {
    Rigidbody* body = nullptr;
    btRigidBody* rigid = nullptr;
    btCollisionShape* emptyShape = nullptr;   // for a body with no collider of its own
    ColliderRecord* shapeCollider = nullptr;  // the first part of a compound shape
    // A compound shape's children, in the order of the shape's children; empty for a body of one collider.
    btCompoundShape* compound = nullptr;
    std::vector<ColliderRecord*> parts;
    std::vector<ColliderRecord*> riders;  // triggers on the same object
    uint64_t serial = 0;
    uint64_t transformVersion = 0;
    // Forces gathered for the next Simulate call, applied in each of its inner steps.
    Vec3 force{0}, torque{0};
    // A kinematic move over the next Simulate call.
    bool moving = false;
    Vec3 moveFromPosition{0}, moveToPosition{0};
    Quat moveFromRotation{1, 0, 0, 0}, moveToRotation{1, 0, 0, 0};
    // Velocities at the start of the current inner step, for impact times and relative velocities.
    Vec3 stepVelocity{0}, stepAngularVelocity{0};
    Vec3 lastWrittenPosition{0};
    Quat lastWrittenRotation{1, 0, 0, 0};
};

struct JointRecord {
    SixAxisJoint* joint = nullptr;
    btTypedConstraint* constraint = nullptr;
    uint64_t serial = 0;
    bool softLimits = false;  // some axis has a limit spring, which each inner step sets
};

using ContactKey = std::pair<uint64_t, uint64_t>;  // the two colliders' serials, lower first

struct ContactState {
    uint64_t order = 0;
    bool trigger = false;
    Ref<Collider> a, b;  // a holds the lower serial
    Ref<Rigidbody> bodyA, bodyB;
    Vec3 point{0};
    Vec3 normal{0};            // from b towards a
    Vec3 relativeVelocity{0};  // b's velocity minus a's, at the point
    float impulse = 0;
    uint64_t seenStep = 0;
};

enum class ContactPhase { Begin, Stay, End };

struct ContactEvent {
    ContactPhase phase;
    ContactState state;
};

struct WorldState {
    WorldState(PhysicsWorld& owner);
    ~WorldState();

    PhysicsWorld& owner;
    uint64_t id = 0;  // tells serials of this world from those of an earlier one
    uint64_t nextSerial = 1;
    uint64_t nextContactOrder = 1;
    uint64_t stepCount = 0;

    btDefaultCollisionConfiguration* configuration = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btBroadphaseInterface* broadphase = nullptr;
    btSequentialImpulseConstraintSolver* solver = nullptr;
    btDiscreteDynamicsWorld* world = nullptr;
    btOverlapFilterCallback* filter = nullptr;
    btCollisionAlgorithmCreateFunc* sphereBox = nullptr;
    btCollisionAlgorithmCreateFunc* sphereBoxSwapped = nullptr;

    // Keyed by serial, so that every walk goes in the order things joined the world.
    std::map<uint64_t, std::unique_ptr<ColliderRecord>> colliders;
    std::map<uint64_t, std::unique_ptr<BodyRecord>> bodies;
    std::map<uint64_t, std::unique_ptr<JointRecord>> joints;
    std::map<ContactKey, ContactState> contacts;

    // Brings the records of one object in line with its live components.
    void Rebuild(SceneObject& object);
    void RemoveObjectRecords(SceneObject& object);
    void RefreshJoints();
    void RemoveJointConstraint(JointRecord& joint);
    // The joint's axes onto its constraint: limits, springs and motors.
    void ApplyJointAxes(JointRecord& joint);
    // Soft limits for the coming inner step: the limit spring of an axis past its limit, or the axis's own.
    void UpdateSoftLimits();
    bool anySoftLimits = false;
    void AddJoint(SixAxisJoint& joint);
    void RemoveJoint(SixAxisJoint& joint);
    bool Empty() const { return colliders.empty() && bodies.empty() && joints.empty(); }

    void SyncTransforms();
    void Step(float seconds);
    void CaptureVelocities();
    float FastestBody() const;
    void InnerStep(float seconds, float doneFraction);
    void WriteBack();
    uint32_t MaskFor(int layer) const;
    // The world's default sleep thresholds onto a body that sets none; its own otherwise.
    void ApplySleepThresholds(BodyRecord& body);
    void ApplyContactOffset(btCollisionObject& object);
    // Layers and the layer table into the library's filters; for one collider, or for all.
    void RefreshFilters(ColliderRecord* only = nullptr);

    // The solid spheres of bodies, for cutting inner steps at their impacts.
    struct SphereEntry {
        BodyRecord* body = nullptr;
        uint64_t pairKey = 0;  // the collider's, for the world's ignored pairs
        float radius = 0;
        int layer = 0;
        uint32_t mask = 0;  // the layers it meets
        bool dynamic = false;
        Vec3 offset{0};    // the sphere's centre in the body's frame
        Vec3 center{0};    // in the world, at the start of the step
        Vec3 velocity{0};  // at the start of the step
    };
    std::vector<SphereEntry> spheres;
    bool spheresDirty = true;
    float stepSeconds = 0;  // the length of the Simulate call under way
    void RefreshSpheres();
    // The time into the next step at which two spheres would touch (plus a hair), or `step`.
    float EarliestImpact(float step);

    // Two spheres that have just met, and every ball touching them or all but touching, share the impact out
    // through a short springy contact of their own instead of the library's solver, which takes a packed group
    // for one heavy body. Velocities change; positions stay as they are.
    void ResolveBallImpacts();
    // A ball-to-ball contact that the impact above resolved, for the next UpdateContacts to report.
    struct ImpactContact {
        ContactKey key;
        ColliderRecord* low = nullptr;
        ColliderRecord* high = nullptr;
        float touchedAt = 0;  // seconds into the impact at which the two first pressed on each other
        float impulse = 0;
        Vec3 point{0};
        Vec3 normal{0};            // from high towards low
        Vec3 relativeVelocity{0};  // high's velocity minus low's, when they first touched
    };
    std::vector<ImpactContact> impactContacts;

    // Contacts: gathered after each inner step, told to listeners at once.
    void UpdateContacts();
    // Rolling and spinning friction of one touching pair, from the normal impulse of the last inner step.
    void ResistRolling(ColliderRecord& a, ColliderRecord& b, Vec3 normal, float normalImpulse);
    void Dispatch(const std::vector<ContactEvent>& events);
    void DispatchStays();
};

btVector3 ToBt(Vec3 v);
Vec3 FromBt(const btVector3& v);
btQuaternion ToBt(Quat q);
Quat FromBt(const btQuaternion& q);
btTransform MakeTransform(Vec3 position, Quat rotation);

float CombineMaterial(float a, float b, MaterialCombine modeA, MaterialCombine modeB);

// The collider a contact or a query met: the compound body's child of that index, or the record itself.
inline const ColliderRecord* PartOf(const ColliderRecord* record, int index) {
    if (record && record->body && !record->body->parts.empty() && record->mainShape && index >= 0 &&
        size_t(index) < record->body->parts.size()) {
        return record->body->parts[size_t(index)];
    }
    return record;
}
inline ColliderRecord* PartOf(ColliderRecord* record, int index) {
    return const_cast<ColliderRecord*>(PartOf(static_cast<const ColliderRecord*>(record), index));
}

// Brings an object's records up to date after one of its physics components changed.
void Refresh(SceneObject& object);

}  // namespace physics_detail
}  // namespace tivra
