// The world's records of bodies, colliders and joints, and the library objects behind them.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"
#include "engine/scene/scene_object.h"

namespace tivra::physics_detail {

namespace {

// Margins eat into convex shapes: keep them far below a ball's size.
constexpr float kConvexMargin = 0.0005f;

// A mirrored object has negative scale components, which would give shapes negative sizes.
Vec3 AbsScale(const SceneObject& object) {
    return glm::abs(object.LossyScale());
}

float MaxComponent(Vec3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// Builds the shape of one collider at the given scale; nullptr when it has none to give (an empty mesh).
btCollisionShape* MakeShape(Collider& collider, Vec3 scale, ColliderRecord& record) {
    // A sphere can't be stretched, so the largest scale component sets its size: radius 0.5 at
    // scale (1, 2, 3) becomes 1.5.
    if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
        return new btSphereShape(sphere->Radius() * MaxComponent(scale));
    }
    if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
        // The library takes half extents: size (2, 4, 6) at scale 1 becomes (1, 2, 3). The
        // absolute value lets a negative size through as its positive twin.
        Vec3 half = glm::abs(box->Size()) * 0.5f * scale;
        auto* shape = new btBoxShape(ToBt(half));
        float smallest = std::min(half.x, std::min(half.y, half.z));
        // A very thin box gets a smaller margin, at most half of its smallest half extent, so that
        // the margin can't use up the whole box.
        shape->setMargin(std::min(kConvexMargin, smallest * 0.5f));
        return shape;
    }
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider)) {
        // The three directions share one rule: the radius takes the larger scale of the two axes
        // across the capsule, and the height takes the scale along it. Y leaves the switch and is
        // built below it.
        switch (capsule->Axis()) {
            case CapsuleCollider::Direction::X: {
                // The collider's height includes both round ends, while the library wants only the
                // distance between their centres. Height 2 with radius 0.5 gives 1. A height below
                // two radii gives 0, which is a plain sphere.
                float radius = capsule->Radius() * std::max(scale.y, scale.z);
                return new btCapsuleShapeX(radius, std::max(0.0f, capsule->Height() * scale.x - 2 * radius));
            }
            case CapsuleCollider::Direction::Z: {
                float radius = capsule->Radius() * std::max(scale.x, scale.y);
                return new btCapsuleShapeZ(radius, std::max(0.0f, capsule->Height() * scale.z - 2 * radius));
            }
            case CapsuleCollider::Direction::Y:
                break;
        }
        float radius = capsule->Radius() * std::max(scale.x, scale.z);
        float height = std::max(0.0f, capsule->Height() * scale.y - 2 * radius);
        return new btCapsuleShape(radius, height);
    }
    if (auto* mesh = dynamic_cast<MeshCollider*>(&collider)) {
        const auto& vertices = mesh->Vertices();
        const auto& indices = mesh->Indices();
        // Fewer than three indices make no triangle. The null result makes the caller leave the
        // collider out of the world.
        if (vertices.empty() || indices.size() < 3) {
            return nullptr;
        }
        // Points are added with the box update switched off, so the hull's box is computed once at
        // the end instead of once per point.
        if (mesh->Convex()) {
            auto* hull = new btConvexHullShape();
            for (Vec3 v : vertices) {
                hull->addPoint(ToBt(v * scale), false);
            }
            hull->setMargin(kConvexMargin);
            hull->recalcLocalAabb();  // after the margin, which the cached box includes
            return hull;
        }
        // The library's mesh array reads these buffers in place and doesn't copy them. The record
        // therefore keeps them, and they must not be resized while the shape lives.
        record.meshVertices.clear();
        for (Vec3 v : vertices) {
            Vec3 s = v * scale;
            record.meshVertices.insert(record.meshVertices.end(), {s.x, s.y, s.z});
        }
        // Indices beyond the last whole triangle are dropped: 7 indices leave 6, which is two
        // triangles.
        record.meshIndices.assign(indices.begin(), indices.begin() + (indices.size() / 3) * 3);
        auto* array = new btTriangleIndexVertexArray(int(record.meshIndices.size() / 3), record.meshIndices.data(),
                                                     3 * int(sizeof(int)), int(vertices.size()),
                                                     record.meshVertices.data(), 3 * int(sizeof(float)));
        // The shape only points at the array and won't delete it, so the record remembers it for
        // FreeShape.
        record.mesh = array;
        return new btBvhTriangleMeshShape(array, true);
    }
    return nullptr;
}

// The library's triangle mesh shape is meant for things that don't move, so Rebuild uses this to
// keep such meshes out of a body's solid shape.
bool ConcaveMesh(Collider& collider) {
    auto* mesh = dynamic_cast<MeshCollider*>(&collider);
    return mesh && !mesh->Convex();
}

// Wraps a shape in a compound when the collider's centre is off the object's origin, unless it is to be a child
// of its body's compound shape, which places it itself.
void BuildShape(Collider& collider, Vec3 scale, ColliderRecord& record, bool wrap = true) {
    // inner is the collider's own shape, and shape is what the library object uses. They are the
    // same pointer unless a wrapper is made below, and FreeShape relies on that to tell the two
    // cases apart.
    record.scale = scale;
    record.inner = MakeShape(collider, scale, record);
    record.shape = record.inner;
    if (wrap && record.inner && collider.Center() != Vec3(0)) {
        // The wrapper holds a single child, so it is made without a bounding tree. A centre of (0,
        // 1, 0) at scale 2 puts the child at (0, 2, 0).
        auto* compound = new btCompoundShape(false, 1);
        compound->addChildShape(MakeTransform(collider.Center() * scale, Quat(1, 0, 0, 0)), record.inner);
        record.shape = compound;
    }
}

// A compound doesn't delete its children, so wrapper and inner shape are freed separately, and the
// comparison prevents a double delete when they are one. The mesh array goes last because the
// triangle shape refers to it. Call this only once no library object uses the shape.
void FreeShape(ColliderRecord& record) {
    if (record.shape != record.inner) {
        delete record.shape;
    }
    delete record.inner;
    delete record.mesh;
    record.shape = record.inner = nullptr;
    record.mesh = nullptr;
}

// A component keeps its serial when it is rebuilt in the same world, so its place in query results
// doesn't change. If it gets 7 at first, it is still 7 after a Rebuild. A zero serial or another
// world's id draws a new number.
uint64_t SerialOf(uint64_t& serial, uint64_t& serialWorld, WorldState& world) {
    if (serialWorld != world.id || serial == 0) {
        serial = world.nextSerial++;
        serialWorld = world.id;
    }
    return serial;
}

}  // namespace

// Takes everything built from this object out of the world and leaves its components without
// records. Bodies go before colliders, because a rigid body still uses shapes that the collider
// records own.
void WorldState::RemoveObjectRecords(SceneObject& object) {
    for (auto it = bodies.begin(); it != bodies.end();) {
        BodyRecord& body = *it->second;
        if (&body.body->Owner() != &object) {
            ++it;
            continue;
        }
        // A constraint refers to its bodies, so it must go before the body does, whichever side
        // the body is on. The joint's record stays, which lets RefreshJoints build the constraint
        // again later.
        for (auto& [serial, joint] : joints) {
            if (joint->constraint && (&joint->constraint->getRigidBodyA() == body.rigid ||
                                      &joint->constraint->getRigidBodyB() == body.rigid)) {
                RemoveJointConstraint(*joint);
            }
        }
        // Kept on the component, so that a body rebuilt or enabled again goes on as it was.
        body.body->pendingVelocity = FromBt(body.rigid->getLinearVelocity());
        body.body->pendingAngularVelocity = FromBt(body.rigid->getAngularVelocity());
        // The world holds a plain pointer to the body, so it is removed there before it is
        // deleted. The shapes made just for the body go after it.
        world->removeRigidBody(body.rigid);
        delete body.rigid;
        delete body.emptyShape;
        delete body.compound;  // its children are the parts' own shapes, freed with their records
        body.body->record = nullptr;
        it = bodies.erase(it);
    }
    for (auto it = colliders.begin(); it != colliders.end();) {
        ColliderRecord& record = *it->second;
        if (&record.collider->Owner() != &object) {
            ++it;
            continue;
        }
        // A main shape has no library object of its own: its object is the rigid body already
        // deleted above. Only static colliders and riding triggers have one to free.
        if (!record.mainShape) {
            world->removeCollisionObject(record.object);
            delete record.object;
        }
        FreeShape(record);
        record.collider->record = nullptr;
        it = colliders.erase(it);
    }
    spheresDirty = true;
}

// Discards what the object has in the world and builds it again from its components as they are
// now. Without an active body, its colliders become separate static objects. With one, solid
// colliders shape the body and triggers ride along as objects of their own.
void WorldState::Rebuild(SceneObject& object) {
    // The sleep state has to be read now, since the removal below destroys the rigid body that
    // holds it.
    bool wasSleeping = false;
    if (auto* old = object.GetComponent<Rigidbody>(); old && old->record) {
        wasSleeping = old->record->rigid->getActivationState() == ISLAND_SLEEPING;
    }
    RemoveObjectRecords(object);

    Rigidbody* body = nullptr;
    // Only the first active and enabled body counts.
    for (Rigidbody* candidate : object.GetComponents<Rigidbody>()) {
        if (candidate->IsActiveAndEnabled()) {
            body = candidate;
            break;
        }
    }
    std::vector<Collider*> live;
    for (Collider* collider : object.GetComponents<Collider>()) {
        if (collider->IsActiveAndEnabled()) {
            live.push_back(collider);
        }
    }
    Vec3 scale = AbsScale(object);
    btTransform pose = MakeTransform(object.Position(), object.Rotation());

    // Makes and registers a collider's record, or returns null and registers nothing when there is
    // no shape. The map owns the record, and the raw pointer stays good because moving the
    // unique_ptr doesn't move the record. The main flag says that the rigid body will serve as the
    // collider's object.
    auto addCollider = [&](Collider& collider, BodyRecord* owner, bool main, bool wrap = true) -> ColliderRecord* {
        auto record = std::make_unique<ColliderRecord>();
        record->collider = &collider;
        record->body = owner;
        record->mainShape = main;
        record->trigger = collider.IsTrigger();
        record->serial = SerialOf(collider.serial, collider.serialWorld, *this);
        record->layer = Clamp(object.layer, 0, 31);
        record->transformVersion = object.TransformVersion();
        BuildShape(collider, scale, *record, wrap);
        if (!record->shape) {
            FreeShape(*record);
            return nullptr;
        }
        ColliderRecord* raw = record.get();
        collider.record = raw;
        colliders[raw->serial] = std::move(record);
        return raw;
    };
    // Gives a record a library object of its own, used for static colliders and for triggers on a
    // body. The world doesn't own it, so RemoveObjectRecords deletes it.
    auto addObject = [&](ColliderRecord& record, int flags) {
        auto* shaped = new btCollisionObject();
        shaped->setCollisionShape(record.shape);
        shaped->setWorldTransform(pose);
        shaped->setInterpolationWorldTransform(pose);
        // A trigger still produces contacts, but they push nothing.
        shaped->setCollisionFlags(flags | (record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        shaped->setUserPointer(&record);
        ApplyContactOffset(*shaped);
        record.object = shaped;
        // The layer becomes a single group bit, so layer 3 gives 8, and the mask holds the layers
        // it may meet.
        world->addCollisionObject(shaped, int(1u << record.layer), int(MaskFor(record.layer)));
        // The library skips a pair when neither object is active. Static objects sleep so that
        // they don't cause work by themselves, while a moving trigger stays awake and so still
        // notices sleeping bodies.
        if (flags & btCollisionObject::CF_STATIC_OBJECT) {
            shaped->setActivationState(ISLAND_SLEEPING);
        } else {
            shaped->setActivationState(DISABLE_DEACTIVATION);
        }
    };

    if (!body) {
        for (Collider* collider : live) {
            if (ColliderRecord* record = addCollider(*collider, nullptr, false)) {
                addObject(*record, btCollisionObject::CF_STATIC_OBJECT);
            }
        }
        spheresDirty = true;
        RefreshJoints();
        return;
    }

    // The body's record is registered before its colliders are built, because their records point
    // back to it.
    auto bodyRecord = std::make_unique<BodyRecord>();
    BodyRecord& rec = *bodyRecord;
    rec.body = body;
    rec.serial = SerialOf(body->serial, body->serialWorld, *this);
    rec.transformVersion = object.TransformVersion();
    rec.lastWrittenPosition = object.Position();
    rec.lastWrittenRotation = object.Rotation();
    body->record = &rec;
    bodies[rec.serial] = std::move(bodyRecord);

    ColliderRecord* main = nullptr;
    for (Collider* collider : live) {
        // Triggers must not add to the solid shape. They are handled at the end, once the body
        // exists.
        if (collider->IsTrigger()) {
            continue;
        }
        if (ConcaveMesh(*collider)) {
            Log::Warning("a concave mesh cannot shape a moving body; " + collider->DescribeForLog() + " is left out");
            continue;
        }
        // In this mode the solid colliders become children of one compound. They are built
        // unwrapped, since the child transform already carries the centre offset, and the first
        // one that yields a shape stands for the body as main.
        if (body->CompoundShape()) {
            if (ColliderRecord* part = addCollider(*collider, &rec, true, false)) {
                if (!rec.compound) {
                    rec.compound = new btCompoundShape(false, 4);
                    main = part;
                }
                // Taken before the child is added, so the count equals the index the child is
                // about to get: 0 for the first, 1 for the second. Queries use that index to find
                // the collider behind a hit.
                part->part = rec.compound->getNumChildShapes();
                rec.compound->addChildShape(MakeTransform(collider->Center() * scale, Quat(1, 0, 0, 0)), part->inner);
                rec.parts.push_back(part);
            }
            continue;
        }
        // Outside compound mode one collider shapes the body. A collider that yields no shape
        // leaves main null, so the next solid one still gets its turn.
        if (main) {
            Log::Warning("a body takes the first solid collider of its object as its shape; " +
                         collider->DescribeForLog() + " is left out");
            continue;
        }
        main = addCollider(*collider, &rec, true);
    }
    rec.shapeCollider = main;
    btCollisionShape* shape = rec.compound ? rec.compound : main ? main->shape : nullptr;
    if (!shape) {
        // A rigid body is given a shape even when no collider supplies one. The record keeps this
        // placeholder so that it can be deleted with the body.
        rec.emptyShape = new btEmptyShape();
        shape = rec.emptyShape;
    }

    // The library reads a mass of 0 as immovable by forces, which is what a kinematic body needs.
    float mass = body->IsKinematic() ? 0.0f : body->Mass();
    btVector3 inertia(0, 0, 0);
    // A body without a collider keeps zero inertia, which the library takes to mean that torque
    // doesn't turn it. The empty shape can't compute an inertia, so it must not be asked.
    if (!body->IsKinematic() && main) {
        shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    // Damping is ours: once a Simulate call, as the games' predictions assume.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    rec.rigid = new btRigidBody(info);
    // For a body without a shape this stores null, and Accepts then leaves it out of queries.
    rec.rigid->setUserPointer(main);
    int flags = rec.rigid->getCollisionFlags();
    if (body->IsKinematic()) {
        // Zero mass made the library mark the body as static. That flag has to be cleared, or the
        // body would count as static and kinematic at once.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rec.rigid->setCollisionFlags(flags);
    ApplySleepThresholds(rec);
    ApplyContactOffset(*rec.rigid);
    if (rec.compound) {
        // Each part's own surface, through the library's call for every new contact point.
        rec.rigid->setCollisionFlags(rec.rigid->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    } else if (main && dynamic_cast<SphereCollider*>(main->collider)) {
        rec.rigid->setFlags(rec.rigid->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);  // none on a sphere
    }
    if (main) {
        main->object = rec.rigid;
    }
    // Parts of a compound share the one rigid body as their object.
    for (ColliderRecord* part : rec.parts) {
        part->object = rec.rigid;
    }
    // The flag must be set before the body joins, because adding a body gives it the world's
    // gravity unless the flag is there. The call after joining then clears the body's own gravity
    // value.
    if (!body->UseGravity()) {
        rec.rigid->setFlags(rec.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    int layer = Clamp(object.layer, 0, 31);
    // A body with no shape of its own meets nothing.
    world->addRigidBody(rec.rigid, main ? int(1u << layer) : 0, main ? int(MaskFor(layer)) : 0);
    if (!body->UseGravity()) {
        rec.rigid->setGravity(btVector3(0, 0, 0));
    }
    // A kinematic body is moved from outside and must not fall asleep. A dynamic one gets back the
    // velocities that RemoveObjectRecords saved, and its sleep too, so a rebuild alone doesn't
    // stop or wake it.
    if (body->IsKinematic()) {
        rec.rigid->setActivationState(DISABLE_DEACTIVATION);
    } else {
        rec.rigid->setLinearVelocity(ToBt(body->pendingVelocity));
        rec.rigid->setAngularVelocity(ToBt(body->pendingAngularVelocity));
        if (wasSleeping) {
            rec.rigid->setActivationState(ISLAND_SLEEPING);
        }
    }
    if (body->ContinuousCollision() && main) {
        // The swept core is the largest sphere that fits inside the shape's box.
        btVector3 low, high;
        shape->getAabb(btTransform::getIdentity(), low, high);
        btVector3 half = (high - low) * 0.5f;
        // A shape with half extents (1, 0.5, 2) has a core of 0.5. Sweeping starts once a step
        // moves the body more than 0.25, and it uses a sphere of radius 0.45, which stays inside
        // the shape.
        float core = float(std::min(half.x(), std::min(half.y(), half.z())));
        rec.rigid->setCcdMotionThreshold(core * 0.5f);
        rec.rigid->setCcdSweptSphereRadius(core * 0.9f);
    }
    rec.stepVelocity = FromBt(rec.rigid->getLinearVelocity());
    rec.stepAngularVelocity = FromBt(rec.rigid->getAngularVelocity());

    // Each trigger gets a kinematic object beside the body, so it adds no mass and no collision
    // response. Concave meshes are not filtered out here as they are for solid colliders.
    for (Collider* collider : live) {
        if (!collider->IsTrigger()) {
            continue;
        }
        if (ColliderRecord* record = addCollider(*collider, &rec, false)) {
            addObject(*record, btCollisionObject::CF_KINEMATIC_OBJECT);
            rec.riders.push_back(record);
        }
    }
    spheresDirty = true;
    // This comes last because constraints need the finished rigid body. It restores those dropped
    // with the old body and completes joints on other objects that were waiting for this one.
    RefreshJoints();
}

// --- joints ---

void WorldState::AddJoint(SixAxisJoint& joint) {
    // The record starts without a constraint. If a body it needs isn't in the world yet, the joint
    // simply waits, and a later Rebuild tries again.
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    record->serial = SerialOf(joint.serial, joint.serialWorld, *this);
    joint.record = record.get();
    joints[record->serial] = std::move(record);
    RefreshJoints();
}

// Does nothing for a joint that isn't in this world's records. The constraint leaves the world
// before its record is erased, as the record holds the only pointer through which it is freed.
void WorldState::RemoveJoint(SixAxisJoint& joint) {
    if (!joint.record) {
        return;
    }
    RemoveJointConstraint(*joint.record);
    joints.erase(joint.record->serial);
    joint.record = nullptr;
}

// May be called again without harm, since the pointer is cleared. The null pointer also marks the
// joint as waiting for RefreshJoints.
void WorldState::RemoveJointConstraint(JointRecord& joint) {
    if (joint.constraint) {
        world->removeConstraint(joint.constraint);
        delete joint.constraint;
        joint.constraint = nullptr;
    }
}

// Builds a constraint for the joints that lack one and whose bodies are present, and leaves
// existing ones alone. That makes it cheap to repeat after any change to an object.
void WorldState::RefreshJoints() {
    for (auto& [serial, record] : joints) {
        if (record->constraint) {
            continue;
        }
        SixAxisJoint& joint = *record->joint;
        Rigidbody* own = joint.Owner().GetComponent<Rigidbody>();
        if (!own || !own->record) {
            continue;
        }
        Rigidbody* other = joint.ConnectedBody().TryGet();
        // An empty id means the joint is tied to the world itself. An id without a usable body is
        // a different case and must not be treated as that.
        if (joint.ConnectedBody().Id() && (!other || !other->record)) {
            continue;  // tied to a body that is not in the world: the joint waits for it
        }
        btRigidBody& a = *own->record->rigid;
        // Library bodies carry no scale, so the anchor is scaled here: (1, 0, 0) on an object of
        // scale 2 becomes (2, 0, 0).
        Vec3 anchor = joint.Anchor() * joint.Owner().LossyScale();
        btTransform frame = MakeTransform(anchor, joint.FrameRotation());
        // This joint's body is always the library's second one, so that offsets read as its own.
        btGeneric6DofSpring2Constraint* constraint;
        if (other) {
            btRigidBody& b = *other->record->rigid;
            // Expresses the same world frame from the other body's side, so the joint's offsets
            // are zero in the present pose. Without rotation, with this body at x = 5, the other
            // at x = 2 and the frame at x = 1, the frame lies at 6 in the world and at 4 from the
            // other body.
            btTransform frameOther = b.getWorldTransform().inverse() * a.getWorldTransform() * frame;
            constraint = new btGeneric6DofSpring2Constraint(b, a, frameOther, frame);
        } else {
            // The one-body form ties it to the library's fixed body, which takes the first place
            // and leaves this body second here too.
            constraint = new btGeneric6DofSpring2Constraint(a, frame);
        }
        record->constraint = constraint;
        // The axes are set before the constraint joins the world. The true flag below switches off
        // collisions between the two linked bodies.
        ApplyJointAxes(*record);
        world->addConstraint(constraint, true);
        a.activate(true);
    }
}

// Copies the joint's settings onto its constraint, which must already exist. Springs and motors
// are switched off as well as on, so a repeated call leaves nothing over from earlier settings.
void WorldState::ApplyJointAxes(JointRecord& record) {
    auto* constraint = static_cast<btGeneric6DofSpring2Constraint*>(record.constraint);
    SixAxisJoint& joint = *record.joint;
    record.softLimits = false;
    for (int i = 0; i < SixAxisJoint::kAxes; ++i) {
        const SixAxisJoint::Axis& axis = joint.GetAxis(i);
        // Axes 0 to 2 are shifts along the frame and are used as they are. Axes 3 to 5 are angles
        // given in degrees, which the library wants in radians: 90 becomes about 1.571.
        float scale = i < 3 ? 1.0f : kDegToRad;
        bool soft = axis.motion == JointMotion::Limited && axis.limitSpring > 0;
        record.softLimits = record.softLimits || soft;
        switch (axis.motion) {
            case JointMotion::Locked:
                constraint->setLimit(i, 0, 0);
                break;
            case JointMotion::Free:
                constraint->setLimit(i, 1, -1);  // lower above upper: no limit
                break;
            case JointMotion::Limited:
                if (soft) {
                    constraint->setLimit(i, 1, -1);  // the limit spring stands in for the stops
                } else {
                    constraint->setLimit(i, axis.lower * scale, axis.upper * scale);
                }
                break;
        }
        // The stiffness and damping are passed on unscaled. Only the target is a position on the
        // axis, so only it is converted.
        constraint->enableSpring(i, axis.springStiffness > 0);
        if (axis.springStiffness > 0) {
            constraint->setStiffness(i, axis.springStiffness);
            constraint->setDamping(i, axis.springDamping);
            constraint->setEquilibriumPoint(i, axis.springTarget * scale);
        }
        // A motor counts as present when it has force to use. Its velocity is converted like the
        // limits: 90 degrees a second on an angular axis is handed over as about -1.571.
        constraint->enableMotor(i, axis.motorMaxForce > 0);
        if (axis.motorMaxForce > 0) {
            // The joint's own body is the library's second one, whose motor drives the first relative to it.
            constraint->setTargetVelocity(i, -axis.motorVelocity * scale);
            constraint->setMaxMotorForce(i, axis.motorMaxForce);
        }
    }
    // This call can only raise the flag, since it sees one joint. UpdateSoftLimits lowers it after
    // looking at them all.
    anySoftLimits = anySoftLimits || record.softLimits;
    // A sleeping body wouldn't react to the new settings. The first body is woken only if it has
    // mass, which leaves out the library's fixed body and kinematic ones.
    constraint->getRigidBodyB().activate(true);
    if (constraint->getRigidBodyA().getInvMass() > 0) {
        constraint->getRigidBodyA().activate(true);
    }
}

// Stands in for hard stops on soft axes by switching the axis spring according to the present
// offset. The choice holds until the next call, so it has to be repeated as the bodies move.
void WorldState::UpdateSoftLimits() {
    if (!anySoftLimits) {
        return;
    }
    bool any = false;
    for (auto& [serial, record] : joints) {
        if (!record->softLimits || !record->constraint) {
            continue;
        }
        // Set before the sleep test, so that a joint whose bodies are both asleep still keeps the
        // flag up and is looked at again once they wake.
        any = true;
        auto* constraint = static_cast<btGeneric6DofSpring2Constraint*>(record->constraint);
        if (!constraint->getRigidBodyA().isActive() && !constraint->getRigidBodyB().isActive()) {
            continue;
        }
        // The offsets and angles read below are cached in the constraint. Without this call they
        // would belong to an earlier pose.
        constraint->calculateTransforms();
        for (int i = 0; i < SixAxisJoint::kAxes; ++i) {
            const SixAxisJoint::Axis& axis = record->joint->GetAxis(i);
            if (axis.motion != JointMotion::Limited || axis.limitSpring <= 0) {
                continue;
            }
            float scale = i < 3 ? 1.0f : kDegToRad;
            float offset = i < 3 ? float(constraint->getRelativePivotPosition(i)) : float(constraint->getAngle(i - 3));
            float lower = axis.lower * scale;
            float upper = axis.upper * scale;
            // With limits of -10 and 10 degrees, an offset of 15 turns on the limit spring, which
            // pulls back to 10. At 5 it isn't wanted, and the branches below take over.
            if (offset > upper || offset < lower) {
                constraint->enableSpring(i, true);
                constraint->setStiffness(i, axis.limitSpring);
                constraint->setDamping(i, axis.limitDamper);
                constraint->setEquilibriumPoint(i, offset > upper ? upper : lower);
            } else if (axis.springStiffness > 0) {
                // The limit spring and the axis's own spring share one slot in the library, so the
                // own values must be written back after the limit spring has used it.
                constraint->enableSpring(i, true);
                constraint->setStiffness(i, axis.springStiffness);
                constraint->setDamping(i, axis.springDamping);
                constraint->setEquilibriumPoint(i, axis.springTarget * scale);
            } else {
                // Without this, the limit spring would go on pulling towards the limit after the
                // axis is back in range.
                constraint->enableSpring(i, false);
            }
        }
    }
    // If no joint with a constraint has a soft limit any more, later calls return at once until
    // ApplyJointAxes raises the flag again.
    anySoftLimits = any;
}

}  // namespace tivra::physics_detail
