// Stepping the world: hand-made moves in, inner steps, contacts out to listeners, poses back to the objects.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_internal.h"
#include "engine/scene/scene_object.h"

namespace tivra::physics_detail {

namespace {

// Two spheres about to meet are stepped to this depth of overlap, so that they meet on the true line of
// centres rather than up to an inner move deep.
constexpr float kImpactDepth = 2e-5f;
// The length of the inner step in which two spheres that have just met are resolved.
constexpr float kImpactStep = 1e-5f;
// Contacts whose points lie this close count as touching.
constexpr float kTouchDistance = 1e-5f;

bool IsDynamicBody(const BodyRecord& body) {
    return !body.body->IsKinematic();
}

// A collider with no body, or one whose mainShape is not set, counts as not dynamic, so
// ResistRolling gives it no torque and reads its spin as zero.
bool IsDynamic(const ColliderRecord& record) {
    return record.body && record.mainShape && !record.body->body->IsKinematic();
}

// Uses the velocities kept by CaptureVelocities, since by the time UpdateContacts asks, the solver
// has already changed the live ones. Turning adds its share at the point: a spin of (0, 0, 2) at a
// point 0.5 along x from the centre adds (0, 1, 0). A null body stands for something at rest.
Vec3 VelocityAt(const BodyRecord* body, Vec3 point) {
    if (!body) {
        return Vec3(0);
    }
    Vec3 center = FromBt(body->rigid->getCenterOfMassPosition());
    return body->stepVelocity + glm::cross(body->stepAngularVelocity, point - center);
}

}  // namespace

void WorldState::ApplySleepThresholds(BodyRecord& rec) {
    Rigidbody& body = *rec.body;
    if (body.ownSleepThresholds) {
        rec.rigid->setSleepingThresholds(body.sleepLinear, body.sleepAngular);
        return;
    }
    // Energy per kilogram: v^2 / 2 for the movement, w.(I w) / 2m for the turning about the stiffest axis.
    float energy = owner.SleepThreshold();
    float linear = std::sqrt(2 * energy);
    float angular = linear;
    // The smallest inverse inertia belongs to the axis that is hardest to turn. With an energy of
    // 0.005, a mass of 2 and a smallest inverse of 5, the inertia per kilogram is 1 / (5 * 2) =
    // 0.1, so the angular threshold is sqrt(0.01 / 0.1), about 0.32, beside a linear one of 0.1.
    btVector3 inverse = rec.rigid->getInvInertiaDiagLocal();
    float mass = rec.rigid->getInvMass() > 0 ? 1.0f / float(rec.rigid->getInvMass()) : 0.0f;
    float smallestInverse = float(std::min(inverse.x(), std::min(inverse.y(), inverse.z())));
    // A body with zero inverse mass, or with an axis whose inverse inertia is zero, would divide
    // by zero here; it keeps the linear number for its angular threshold.
    if (mass > 0 && smallestInverse > 0) {
        float inertiaPerKilogram = 1.0f / (smallestInverse * mass);
        angular = std::sqrt(2 * energy / inertiaPerKilogram);
    }
    rec.rigid->setSleepingThresholds(linear, angular);
}

void WorldState::ApplyContactOffset(btCollisionObject& object) {
    // The library solves a contact pair up to the smaller of the two objects' thresholds; with one offset for all,
    // each object's threshold is the pair's sum.
    object.setContactProcessingThreshold(2 * owner.DefaultContactOffset());
}

// Carries poses changed on the scene side into Bullet. A change shows as a TransformVersion other
// than the one last recorded; WriteBack records the version after its own writes, so the
// simulation's results do not come back here as hand-made moves.
void WorldState::SyncTransforms() {
    // Objects whose scale changed need new shapes: gathered first, rebuilt after the walk.
    std::vector<SceneObject*> rescaled;
    for (auto& [serial, rec] : bodies) {
        SceneObject& object = rec->body->Owner();
        int layer = Clamp(object.layer, 0, 31);
        // Tested ahead of the version check, so that a new layer is picked up on an object that
        // has not moved.
        if (rec->shapeCollider && rec->shapeCollider->layer != layer) {
            RefreshFilters(rec->shapeCollider);
        }
        if (object.TransformVersion() == rec->transformVersion) {
            continue;
        }
        // Signs are dropped before the comparison, so mirroring an object by a negative scale does
        // not by itself call for a new shape. The comparison is exact: the smallest change in size
        // leads to a rebuild.
        if (rec->shapeCollider && glm::abs(object.LossyScale()) != rec->shapeCollider->scale) {
            rescaled.push_back(&object);
            continue;
        }
        btTransform pose = MakeTransform(object.Position(), object.Rotation());
        rec->rigid->setWorldTransform(pose);
        // Bullet keeps a second pose for interpolation. Both are set, so that the move is a jump
        // and nothing is blended in from the old place.
        rec->rigid->setInterpolationWorldTransform(pose);
        if (!rec->body->IsKinematic()) {
            // Bullet does not simulate a sleeping body, so one that was put down in mid-air while
            // asleep would hang there.
            rec->rigid->activate(true);
        }
        world->updateSingleAabb(rec->rigid);
        rec->transformVersion = object.TransformVersion();
        rec->lastWrittenPosition = object.Position();
        rec->lastWrittenRotation = object.Rotation();
        // A pose set by hand cancels a kinematic move that was still waiting to be carried out.
        rec->moving = false;
        // Riders have collision objects of their own, which Bullet does not move along with the
        // body, so they are given its pose here and again after each inner step.
        for (ColliderRecord* rider : rec->riders) {
            rider->object->setWorldTransform(pose);
            world->updateSingleAabb(rider->object);
        }
    }
    for (auto& [serial, rec] : colliders) {
        SceneObject& object = rec->collider->Owner();
        if (rec->layer != Clamp(object.layer, 0, 31)) {
            RefreshFilters(rec.get());
        }
        // A collider that belongs to a body was served by the walk over the bodies; here just its
        // layer is looked at.
        if (rec->body || object.TransformVersion() == rec->transformVersion) {
            continue;
        }
        if (glm::abs(object.LossyScale()) != rec->scale) {
            rescaled.push_back(&object);
            continue;
        }
        btTransform pose = MakeTransform(object.Position(), object.Rotation());
        rec->object->setWorldTransform(pose);
        rec->object->setInterpolationWorldTransform(pose);
        world->updateSingleAabb(rec->object);
        rec->transformVersion = object.TransformVersion();
    }
    for (SceneObject* object : rescaled) {
        Rebuild(*object);
    }
}

// Picks the bodies EarliestImpact can treat as a plain moving sphere: one solid sphere collider,
// no compound, BallImpacts on. The entries keep raw BodyRecord pointers and copies of radius,
// layer, mask and offset, so spheresDirty must be set whenever a body goes away or one of these
// values changes.
void WorldState::RefreshSpheres() {
    spheres.clear();
    for (auto& [serial, rec] : bodies) {
        if (!rec->shapeCollider || rec->shapeCollider->trigger || !rec->body->BallImpacts() || rec->compound) {
            continue;
        }
        auto* sphere = dynamic_cast<SphereCollider*>(rec->shapeCollider->collider);
        if (!sphere) {
            continue;
        }
        float radius = float(static_cast<btSphereShape*>(rec->shapeCollider->inner)->getRadius());
        SphereEntry entry;
        entry.body = rec.get();
        entry.pairKey = PhysicsWorld::PairKey(*sphere);
        entry.radius = radius;
        entry.layer = rec->shapeCollider->layer;
        entry.mask = MaskFor(entry.layer);
        entry.dynamic = IsDynamicBody(*rec);
        entry.offset = sphere->Center() * rec->shapeCollider->scale;
        spheres.push_back(entry);
    }
    spheresDirty = false;
}

// Returns how far the world may be stepped before the first two spheres meet, or the given step if
// none do. Each sphere is taken to move in a straight line at its stepVelocity, so
// CaptureVelocities must have run since the last inner step.
float WorldState::EarliestImpact(float step) {
    if (spheresDirty) {
        RefreshSpheres();
    }
    for (SphereEntry& entry : spheres) {
        entry.center = FromBt(entry.body->rigid->getWorldTransform() * ToBt(entry.offset));
        entry.velocity = entry.body->stepVelocity;
    }
    float earliest = step;
    size_t count = spheres.size();
    for (size_t i = 0; i < count; ++i) {
        const SphereEntry& a = spheres[i];
        for (size_t j = i + 1; j < count; ++j) {
            const SphereEntry& b = spheres[j];
            Vec3 v = b.velocity - a.velocity;
            float vv = glm::dot(v, v);
            // A pair with no relative movement is dropped first, which also keeps the divisions by
            // vv below from dividing by zero.
            if (vv <= 0 || !(a.dynamic || b.dynamic) || !((a.mask >> b.layer) & 1u) ||
                owner.PairIgnored(a.pairKey, b.pairKey)) {
                continue;
            }
            Vec3 p = b.center - a.center;
            float pv = glm::dot(p, v);
            if (pv >= 0) {
                continue;  // parting
            }
            float reach = a.radius + b.radius;
            float pp = glm::dot(p, p);
            float outside = pp - reach * reach;
            // Already touching, or too far to meet in this step (the gap, squared, against the reach of v).
            if (outside <= 0) {
                continue;
            }
            // The bound uses the earliest impact found so far, not the full step, so it tightens
            // as the search goes on and pairs that could only meet later fall out before the
            // square root.
            float travel = std::sqrt(vv) * earliest + reach;
            if (pp > travel * travel) {
                continue;
            }
            // |p + v t| = reach: the smaller root is the moment of touch.
            float disc = pv * pv - vv * outside;
            if (disc < 0) {
                continue;
            }
            float touch = std::max(0.0f, (-pv - std::sqrt(disc)) / vv);
            // The added time is what it takes to cover kImpactDepth at the relative speed: at 2 it
            // is 0.00001. Head-on this gives the full depth of overlap, in a glancing hit less.
            earliest = std::min(earliest, touch + kImpactDepth / std::sqrt(vv));
        }
    }
    return earliest;
}

// Reads the live velocities, so that after an impact Step can size the remaining inner steps by
// the speeds the impact left behind. A kinematic body counts with its whole move spread over the
// whole step; sleeping bodies are left out.
float WorldState::FastestBody() const {
    float fastest = 0;
    for (auto& [serial, rec] : bodies) {
        if (rec->body->IsKinematic()) {
            if (rec->moving) {
                fastest = std::max(fastest, glm::length(rec->moveToPosition - rec->moveFromPosition) / stepSeconds);
            }
        } else if (rec->rigid->isActive()) {
            fastest = std::max(fastest, float(rec->rigid->getLinearVelocity().length()));
        }
    }
    return fastest;
}

// Has to run before each EarliestImpact and InnerStep: the first predicts from these values, and
// the contacts found in the second report them as the speeds from before the solver acted.
void WorldState::CaptureVelocities() {
    for (auto& [serial, rec] : bodies) {
        rec->stepVelocity = FromBt(rec->rigid->getLinearVelocity());
        rec->stepAngularVelocity = FromBt(rec->rigid->getAngularVelocity());
    }
}

// Advances the world once by the given seconds. doneFraction is the share of the whole Step
// reached at the end of this inner step, and places the kinematic bodies on their way: 0.005 done
// of 0.02 puts them a quarter along.
void WorldState::InnerStep(float seconds, float doneFraction) {
    for (auto& [serial, rec] : bodies) {
        btRigidBody& rigid = *rec->rigid;
        if (rec->body->IsKinematic()) {
            if (rec->moving) {
                Vec3 position = glm::mix(rec->moveFromPosition, rec->moveToPosition, doneFraction);
                Quat rotation = Slerp(rec->moveFromRotation, rec->moveToRotation, doneFraction);
                rigid.setWorldTransform(MakeTransform(position, rotation));
                // The step's velocity, which is what pushes what lies in the way.
                rec->stepVelocity = (rec->moveToPosition - rec->moveFromPosition) / std::max(1e-6f, stepSeconds);
            }
            continue;
        }
        // Bullet clears applied forces at the end of stepSimulation, so they are put on again for
        // each inner step. The record keeps them until Step has used up its time.
        if (rec->force != Vec3(0) || rec->torque != Vec3(0)) {
            rigid.applyCentralForce(ToBt(rec->force));
            rigid.applyTorque(ToBt(rec->torque));
        }
    }
    UpdateSoftLimits();
    // With zero substeps allowed, Bullet takes one step of exactly this length instead of
    // collecting time towards a fixed one.
    world->stepSimulation(seconds, 0, seconds);
    // Must be raised before UpdateContacts, which stamps the contacts it still finds with this
    // number and ends those carrying an older one.
    ++stepCount;
    for (auto& [serial, rec] : bodies) {
        btRigidBody& rigid = *rec->rigid;
        float limit = rec->body->MaxAngularVelocity();
        btVector3 spin = rigid.getAngularVelocity();
        // Shortens the spin and keeps its axis: with a limit of 50, a spin of 80 is multiplied by
        // 0.625. A body that does not spin never gets to the division by its length.
        if (spin.length2() > limit * limit) {
            rigid.setAngularVelocity(spin * (limit / spin.length()));
        }
        for (ColliderRecord* rider : rec->riders) {
            rider->object->setWorldTransform(rigid.getWorldTransform());
            world->updateSingleAabb(rider->object);
        }
    }
    UpdateContacts();
}

// Begin and End calls go out from within the inner steps, while the scene objects still hold their
// poses from before the simulation; Stay calls follow once, after WriteBack has brought the
// objects up to date.
void WorldState::Step(float seconds) {
    SyncTransforms();
    btContactSolverInfo& info = world->getSolverInfo();
    info.m_restitutionVelocityThreshold = owner.BounceThreshold();
    info.m_numIterations = std::max(1, owner.SolverIterations() + owner.SolverVelocityIterations());
    // This is a global of the library, so it holds for every Bullet world in the process and is
    // set anew on each call.
    gDeactivationTime = owner.SleepDelay();
    stepSeconds = seconds;

    float fastest = 0;
    for (auto& [serial, rec] : bodies) {
        btRigidBody& rigid = *rec->rigid;
        if (rec->body->IsKinematic()) {
            if (rec->moving) {
                fastest = std::max(fastest, glm::length(rec->moveToPosition - rec->moveFromPosition) / seconds);
            }
            continue;
        }
        if (!rigid.isActive()) {
            continue;
        }
        // v *= 1 - d * dt, once a call: what the games' travel predictions assume.
        float keep = std::max(0.0f, 1.0f - rec->body->LinearDamping() * seconds);
        float keepSpin = std::max(0.0f, 1.0f - rec->body->AngularDamping() * seconds);
        rigid.setLinearVelocity(rigid.getLinearVelocity() * keep);
        rigid.setAngularVelocity(rigid.getAngularVelocity() * keepSpin);
        fastest = std::max(fastest, float(rigid.getLinearVelocity().length()));
    }
    int limit = owner.MaxInnerSteps();
    // Equal inner steps over what is left, short enough for the fastest body.
    auto innerFor = [&](float speed, double left) {
        float span = float(left);
        float wanted = std::max(speed * span / owner.MaxInnerMove(), span / owner.MaxInnerStep());
        // An infinite or NaN speed cannot be turned into an int, so it gets the full number of
        // steps.
        int count = std::isfinite(wanted) ? int(std::clamp(std::ceil(wanted), 1.0f, float(limit))) : limit;
        return span / float(count);
    };
    float inner = innerFor(fastest, seconds);
    float shortest = 2e-6f;  // the library does nothing with less

    // Kept in double, because steps of a few millionths of a second are taken off again and again
    // and float rounding would add up.
    double remaining = seconds;
    double done = 0;
    int taken = 0;
    // Impacts cut steps short and add an extra one each, so the loop may run to twice the planned
    // limit before it gives up on fine steps.
    while (remaining > double(shortest) * 0.5 && taken < 2 * limit) {
        // A remainder just a hair longer than an inner step is taken whole; otherwise rounding
        // could leave a sliver to be stepped by itself.
        float step = remaining < double(inner) * 1.0001 ? float(remaining) : inner;
        CaptureVelocities();
        float impact = EarliestImpact(step);
        bool meeting = impact < step;
        if (meeting) {
            // Raised to the shortest length Bullet will act on. Near the end this can carry done
            // slightly past seconds, which is why the fraction handed to InnerStep is capped at 1.
            step = std::max(impact, 2e-6f);
        }
        done += step;
        remaining -= step;
        InnerStep(step, float(std::min(1.0, done / seconds)));
        ++taken;
        if (meeting) {
            ResolveBallImpacts();
        }
        if (meeting && remaining > double(kImpactStep)) {
            // The impact itself in a step too short for the cloth's friction to matter: friction works on
            // the velocities from before the step, and would drag a ball struck from rest off its line.
            CaptureVelocities();
            done += kImpactStep;
            remaining -= kImpactStep;
            InnerStep(kImpactStep, float(std::min(1.0, done / seconds)));
            ++taken;
            // An impact shares speed out: the rest of the call may take longer steps, or need shorter ones.
            inner = std::min(innerFor(FastestBody(), remaining), inner * 4);
        }
    }
    if (remaining > 1e-6) {
        CaptureVelocities();
        InnerStep(float(remaining), 1.0f);  // the bound was reached: the rest in one
        ++taken;
    }
    owner.lastInnerSteps = taken;

    // Forces and torques last for one call of Step. Kinematic bodies are put exactly on their
    // target, as the loop may stop with up to a millionth of a second left and so a little short
    // of it.
    for (auto& [serial, rec] : bodies) {
        rec->force = Vec3(0);
        rec->torque = Vec3(0);
        if (rec->moving) {
            rec->moving = false;
            rec->rigid->setWorldTransform(MakeTransform(rec->moveToPosition, rec->moveToRotation));
        }
    }
    // Comes after the kinematic targets are set, so the objects receive the final poses, and
    // before the Stay calls, so listeners can read them.
    WriteBack();
    DispatchStays();
}

void WorldState::WriteBack() {
    // Gathered first: writing a pose runs no hooks, but keep the walk free of surprises all the same.
    std::vector<BodyRecord*> moved;
    for (auto& [serial, rec] : bodies) {
        const btTransform& pose = rec->rigid->getWorldTransform();
        Vec3 position = FromBt(pose.getOrigin());
        Quat rotation = FromBt(pose.getRotation());
        // An exact comparison: a body at rest keeps the very same numbers, so its object is not
        // written to and its version stays as it was.
        if (position != rec->lastWrittenPosition || rotation != rec->lastWrittenRotation) {
            rec->lastWrittenPosition = position;
            rec->lastWrittenRotation = rotation;
            moved.push_back(rec.get());
        }
    }
    for (BodyRecord* rec : moved) {
        SceneObject& object = rec->body->Owner();
        object.SetPosition(rec->lastWrittenPosition);
        object.SetRotation(rec->lastWrittenRotation);
        // Read after both setters, since a version taken earlier could make the next
        // SyncTransforms treat this write as a move by hand and wake the body.
        rec->transformVersion = object.TransformVersion();
    }
}

// Compares the pairs Bullet reports as touching with the contacts kept from before. Known pairs
// are stamped with stepCount, new ones gathered in fresh, and those left unstamped have ended.
// Listeners are called at the very end, from copies, so what they do to the world cannot upset the
// walks over manifolds and contacts.
void WorldState::UpdateContacts() {
    struct Fresh {
        ContactKey key;
        float ago;  // how long before this step's start the two touched, as far as it can be told
        ContactState state;
    };
    std::vector<Fresh> fresh;
    struct PartPair {
        ColliderRecord* a;
        ColliderRecord* b;
        std::vector<int> points;
    };
    std::vector<PartPair> pairs;
    int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        auto* bodyA = static_cast<ColliderRecord*>(const_cast<void*>(manifold->getBody0()->getUserPointer()));
        auto* bodyB = static_cast<ColliderRecord*>(const_cast<void*>(manifold->getBody1()->getUserPointer()));
        // Bullet may keep a manifold for two objects that are merely near each other, with no
        // points in it.
        if (!bodyA || !bodyB || manifold->getNumContacts() == 0) {
            continue;
        }
        // A manifold's points name the parts of compound shapes they lie on; every other one is one pair.
        pairs.clear();
        if ((bodyA->body && bodyA->body->compound) || (bodyB->body && bodyB->body->compound)) {
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                ColliderRecord* partA = PartOf(bodyA, point.m_index0);
                ColliderRecord* partB = PartOf(bodyB, point.m_index1);
                // Groups the points by pair of parts, so each part gets contacts of its own: four
                // points, two on each of two parts, become two pairs with two points apiece.
                auto same = std::find_if(pairs.begin(), pairs.end(),
                                         [&](const PartPair& pair) { return pair.a == partA && pair.b == partB; });
                if (same == pairs.end()) {
                    pairs.push_back({partA, partB, {p}});
                } else {
                    same->points.push_back(p);
                }
            }
        } else {
            pairs.push_back({bodyA, bodyB, {}});  // no points listed: all of them
        }
        for (const PartPair& pair : pairs) {
            ColliderRecord* a = pair.a;
            ColliderRecord* b = pair.b;
            bool trigger = a->trigger || b->trigger;
            bool touching = false;
            float deepest = 0;
            float impulse = 0;
            const int count = pair.points.empty() ? manifold->getNumContacts() : int(pair.points.size());
            int deepestIndex = pair.points.empty() ? 0 : pair.points.front();
            for (int k = 0; k < count; ++k) {
                const int p = pair.points.empty() ? k : pair.points[size_t(k)];
                const btManifoldPoint& point = manifold->getContactPoint(p);
                float distance = float(point.getDistance());
                // Bullet makes points before surfaces meet, so a point alone is no touch. A solid
                // pair also counts if the solver pushed on it, even across a small gap; a trigger
                // gets no push and goes by overlap alone.
                if (trigger ? distance <= 0 : (distance <= kTouchDistance || point.getAppliedImpulse() > 0)) {
                    touching = true;
                }
                impulse += float(point.getAppliedImpulse());
                if (k == 0 || distance < deepest) {
                    deepest = distance;
                    deepestIndex = p;
                }
            }
            if (!touching) {
                continue;
            }
            // Stands ahead of the lookup of known contacts, so that rolling is resisted in each
            // inner step a pair is pressed together and not just when the touch begins.
            if (!trigger && impulse > 0) {
                ResistRolling(*a, *b, FromBt(manifold->getContactPoint(deepestIndex).m_normalWorldOnB), impulse);
            }
            // The lower serial goes first, so a pair has one key whichever way round Bullet lists
            // it: 7 against 3 and 3 against 7 both give {3, 7}.
            bool swap = a->serial > b->serial;
            ColliderRecord* low = swap ? b : a;
            ColliderRecord* high = swap ? a : b;
            ContactKey key{low->serial, high->serial};
            auto found = contacts.find(key);
            if (found != contacts.end()) {
                // Point, normal, relative velocity and order stay as they were at the start of the
                // touch, and later Stay and End calls report them so. The impulse is the largest
                // seen in any inner step.
                found->second.seenStep = stepCount;
                found->second.impulse = std::max(found->second.impulse, impulse);
                continue;
            }
            // normalWorldOnB points from body 1 towards body 0; ours points from the higher serial to the lower.
            const btManifoldPoint& point = manifold->getContactPoint(deepestIndex);
            Vec3 normal = FromBt(point.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            Vec3 where = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            Vec3 relative = VelocityAt(high->body, where) - VelocityAt(low->body, where);
            // Positive when the two approach, as both the velocity and the normal run from the
            // higher serial to the lower. Overlap over this speed dates the touch: 0.002 deep at 4
            // gives 0.0005. A pair that is parting or barely moving gets 0.
            float closing = glm::dot(relative, normal);
            Fresh entry{key, closing > 1e-6f ? std::max(0.0f, -deepest) / closing : 0.0f, {}};
            ContactState& state = entry.state;
            state.trigger = trigger;
            state.a = low->collider;
            state.b = high->collider;
            state.bodyA = low->body ? low->body->body : nullptr;
            state.bodyB = high->body ? high->body->body : nullptr;
            state.point = where;
            state.normal = normal;
            state.relativeVelocity = relative;
            state.impulse = impulse;
            state.seenStep = stepCount;
            bool merged = false;
            for (Fresh& other : fresh) {
                if (other.key == key) {
                    other.state.impulse = std::max(other.state.impulse, impulse);
                    merged = true;
                }
            }
            if (!merged) {
                fresh.push_back(std::move(entry));
            }
        }
    }

    // Ball impacts resolved on their own clock: reported like the library's contacts, in the order they touched,
    // and before anything else that began in this step.
    for (const ImpactContact& impact : impactContacts) {
        // Looked up by serial before low and high are followed, since those pointers hold good
        // just as long as their records are in the world.
        if (!colliders.contains(impact.key.first) || !colliders.contains(impact.key.second)) {
            continue;  // one of the two left the world since the impact
        }
        auto found = contacts.find(impact.key);
        if (found != contacts.end()) {
            found->second.seenStep = stepCount;
            found->second.impulse = std::max(found->second.impulse, impact.impulse);
            continue;
        }
        // An earlier touch gives a larger value and so sorts further forward: touchedAt 0.2 gives
        // 0.8, ahead of 0.5.
        float ago = 1.0f - impact.touchedAt;
        auto same = std::find_if(fresh.begin(), fresh.end(), [&](const Fresh& f) { return f.key == impact.key; });
        // Bullet found the same pair. Its point and normal are kept, while the time and the
        // velocity come from the impact.
        if (same != fresh.end()) {
            same->ago = ago;
            same->state.impulse = std::max(same->state.impulse, impact.impulse);
            same->state.relativeVelocity = impact.relativeVelocity;
            continue;
        }
        Fresh entry{impact.key, ago, {}};
        ContactState& state = entry.state;
        state.a = impact.low->collider;
        state.b = impact.high->collider;
        state.bodyA = impact.low->body ? impact.low->body->body : nullptr;
        state.bodyB = impact.high->body ? impact.high->body->body : nullptr;
        state.point = impact.point;
        state.normal = impact.normal;
        state.relativeVelocity = impact.relativeVelocity;
        state.impulse = impact.impulse;
        state.seenStep = stepCount;
        fresh.push_back(std::move(entry));
    }
    impactContacts.clear();

    std::vector<ContactEvent> events;
    std::vector<ContactState> ended;
    for (auto it = contacts.begin(); it != contacts.end();) {
        if (it->second.seenStep != stepCount) {
            ended.push_back(it->second);
            it = contacts.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(ended.begin(), ended.end(),
              [](const ContactState& x, const ContactState& y) { return x.order < y.order; });
    events.reserve(ended.size() + fresh.size());
    // Ends go out before begins, each group in its own order of touching.
    for (const ContactState& state : ended) {
        events.push_back({ContactPhase::End, state});
    }
    // The one that touched longest before this step came first; ties in the colliders' order.
    std::sort(fresh.begin(), fresh.end(),
              [](const Fresh& x, const Fresh& y) { return x.ago != y.ago ? x.ago > y.ago : x.key < y.key; });
    for (Fresh& entry : fresh) {
        // Numbered after the sort, so the numbers follow the order of the Begin calls; Stay and
        // End events are later sorted by them.
        entry.state.order = nextContactOrder++;
        contacts[entry.key] = entry.state;
        events.push_back({ContactPhase::Begin, entry.state});
    }
    if (!events.empty()) {
        Dispatch(events);
    }
}

// Slows rolling and spinning in place by torque impulses after the solver has run. The relative
// spin is split along the normal, which must have unit length: with the normal (0, 1, 0), a spin
// of (3, 5, 0) is 5 of spinning and 3 of rolling.
void WorldState::ResistRolling(ColliderRecord& a, ColliderRecord& b, Vec3 normal, float normalImpulse) {
    const PhysicsMaterial& ma = a.collider->Material();
    const PhysicsMaterial& mb = b.collider->Material();
    float rolling = CombineMaterial(ma.rollingFriction, mb.rollingFriction, ma.frictionCombine, mb.frictionCombine);
    float spinning = CombineMaterial(ma.spinningFriction, mb.spinningFriction, ma.frictionCombine, mb.frictionCombine);
    if (rolling <= 0 && spinning <= 0) {
        return;
    }
    btRigidBody* bodyA = IsDynamic(a) ? a.body->rigid : nullptr;
    btRigidBody* bodyB = IsDynamic(b) ? b.body->rigid : nullptr;
    if (!bodyA && !bodyB) {
        return;
    }
    auto spinOf = [](btRigidBody* body) { return body ? FromBt(body->getAngularVelocity()) : Vec3(0); };
    Vec3 relative = spinOf(bodyA) - spinOf(bodyB);
    Vec3 about = normal * glm::dot(normal, relative);
    // Each part is opposed along its own direction, up to coefficient x normal impulse, and never reversed.
    auto resist = [&](Vec3 part, float coefficient) {
        float speed = glm::length(part);
        if (coefficient <= 0 || speed <= 0) {
            return;
        }
        btVector3 direction = ToBt(part / speed);
        // How much the relative spin about this direction changes per unit of torque impulse,
        // summed over both bodies. Zero means that neither can be turned this way.
        btScalar ease = 0;
        if (bodyA) {
            ease += direction.dot(bodyA->getInvInertiaTensorWorld() * direction);
        }
        if (bodyB) {
            ease += direction.dot(bodyB->getInvInertiaTensorWorld() * direction);
        }
        if (ease <= 0) {
            return;
        }
        // The second term is what would just stop the turning. At a speed of 2 and an ease of 10
        // that is 0.2; a coefficient of 0.01 and an impulse of 5 allow 0.05, so the spin drops by
        // 0.5 to 1.5.
        btScalar amount = std::min(btScalar(coefficient * normalImpulse), btScalar(speed) / ease);
        if (bodyA) {
            bodyA->applyTorqueImpulse(-direction * amount);
        }
        if (bodyB) {
            bodyB->applyTorqueImpulse(direction * amount);
        }
    };
    resist(relative - about, rolling);
    resist(about, spinning);
}

// Sends one Stay per call of Step for each contact still open, including those that began during
// it. A contact that both began and ended within the call gets none. The events are copies, so
// listeners may change contacts meanwhile.
void WorldState::DispatchStays() {
    std::vector<ContactEvent> events;
    events.reserve(contacts.size());
    for (auto& [key, state] : contacts) {
        events.push_back({ContactPhase::Stay, state});
    }
    std::sort(events.begin(), events.end(),
              [](const ContactEvent& x, const ContactEvent& y) { return x.state.order < y.state.order; });
    if (!events.empty()) {
        Dispatch(events);
    }
}

void WorldState::Dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& event : events) {
        const ContactState& state = event.state;
        for (int side = 0; side < 2; ++side) {
            // Looked up afresh for each side, as a listener called earlier may have destroyed this
            // collider.
            Collider* self = (side == 0 ? state.a : state.b).TryGet();
            if (!self) {
                continue;
            }
            Contact contact;
            contact.collider = self;
            contact.other = side == 0 ? state.b : state.a;
            contact.otherBody = side == 0 ? state.bodyB : state.bodyA;
            contact.point = state.point;
            // Mirrored so that both sides read it alike: the normal points from the other collider
            // towards the listener's own, and the relative velocity is the other's minus its own.
            contact.normal = side == 0 ? state.normal : -state.normal;
            contact.relativeVelocity = side == 0 ? state.relativeVelocity : -state.relativeVelocity;
            contact.impulse = state.impulse;
            contact.order = state.order;
            SceneObject& object = self->Owner();
            ObjectId objectId = object.Id();
            // By index, re-checked: a listener may add or remove components.
            for (size_t i = 0; i < object.ComponentCount() && Object::Find(objectId); ++i) {
                Component* component = object.ComponentAt(i);
                auto* listener = dynamic_cast<ContactListener*>(component);
                if (!listener || !component->IsActiveAndEnabled()) {
                    continue;
                }
                // A listener that throws a standard exception is logged and passed over, so the
                // remaining listeners and events still get their calls.
                try {
                    switch (event.phase) {
                        case ContactPhase::Begin:
                            state.trigger ? listener->OnTriggerEnter(contact) : listener->OnContactBegin(contact);
                            break;
                        case ContactPhase::Stay:
                            state.trigger ? listener->OnTriggerStay(contact) : listener->OnContactStay(contact);
                            break;
                        case ContactPhase::End:
                            state.trigger ? listener->OnTriggerExit(contact) : listener->OnContactEnd(contact);
                            break;
                    }
                } catch (const std::exception& error) {
                    Log::Exception("in a contact call of " + component->DescribeForLog() + ": " + error.what());
                }
            }
        }
    }
}

}  // namespace tivra::physics_detail
