#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace tivra {

using namespace physics_detail;

namespace {

uint64_t nextWorldId = 1;

const PhysicsMaterial kDefaultMaterial{};

const PhysicsMaterial& MaterialOf(const btCollisionObject* object) {
    auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
    return record ? record->collider->Material() : kDefaultMaterial;
}

}  // namespace

float physics_detail::CombineMaterial(float a, float b, MaterialCombine modeA, MaterialCombine modeB) {
    switch (std::max(modeA, modeB)) {
        case MaterialCombine::Minimum:
            return std::min(a, b);
        case MaterialCombine::Multiply:
            return a * b;
        case MaterialCombine::Maximum:
            return std::max(a, b);
        case MaterialCombine::Average:
            break;
    }
    return (a + b) * 0.5f;
}

namespace {

float Combine(float a, float b, MaterialCombine modeA, MaterialCombine modeB) {
    return physics_detail::CombineMaterial(a, b, modeA, modeB);
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicsMaterial& ma = MaterialOf(a);
    const PhysicsMaterial& mb = MaterialOf(b);
    return Combine(ma.friction, mb.friction, ma.frictionCombine, mb.frictionCombine);
}

// The library clamps rolling resistance on two fixed axes, which bends a rolling ball's path; the world
// applies its own after each inner step instead (WorldState::ResistRolling).
btScalar NoFriction(const btCollisionObject*, const btCollisionObject*) {
    return 0;
}

btScalar CombinedBounce(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicsMaterial& ma = MaterialOf(a);
    const PhysicsMaterial& mb = MaterialOf(b);
    return Combine(ma.bounce, mb.bounce, ma.bounceCombine, mb.bounceCombine);
}

// A compound body's new contact point takes the surfaces of the two parts that met.
bool PartSurfaces(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                  const btCollisionObjectWrapper* second, int, int secondIndex) {
    const auto* a =
        PartOf(static_cast<const ColliderRecord*>(first->getCollisionObject()->getUserPointer()), firstIndex);
    const auto* b =
        PartOf(static_cast<const ColliderRecord*>(second->getCollisionObject()->getUserPointer()), secondIndex);
    const PhysicsMaterial& ma = a ? a->collider->Material() : kDefaultMaterial;
    const PhysicsMaterial& mb = b ? b->collider->Material() : kDefaultMaterial;
    point.m_combinedFriction = Combine(ma.friction, mb.friction, ma.frictionCombine, mb.frictionCombine);
    point.m_combinedRestitution = Combine(ma.bounce, mb.bounce, ma.bounceCombine, mb.bounceCombine);
    return true;
}

bool IsDynamic(const ColliderRecord* record) {
    return record->body && record->mainShape && !record->body->body->IsKinematic();
}

// Pairs worth a narrow test: a dynamic body against anything, and a trigger against anything that moves.
// Static against static, and a body against its own triggers, never meet.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        auto* a =
            static_cast<const ColliderRecord*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* b =
            static_cast<const ColliderRecord*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!a || !b) {
            return false;
        }
        if (a->body && a->body == b->body) {
            return false;
        }
        const PhysicsWorld& world = PhysicsWorld::Get();
        if (world.PairIgnored(PhysicsWorld::PairKey(*a->collider), PhysicsWorld::PairKey(*b->collider))) {
            return false;
        }
        if (IsDynamic(a) || IsDynamic(b)) {
            return true;
        }
        return (a->trigger && b->body) || (b->trigger && a->body);
    }
};

// The smallest limit on pushing out of overlaps of the bodies a contact joins; below 0 when neither has one.
float DepenetrationLimit(const btCollisionObject* a, const btCollisionObject* b) {
    float limit = -1;
    for (const btCollisionObject* object : {a, b}) {
        const auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
        const float own =
            record && record->body && record->body->body ? record->body->body->MaxDepenetrationVelocity() : -1.0f;
        if (own >= 0 && (limit < 0 || own < limit)) {
            limit = own;
        }
    }
    return limit;
}

// The library's world, less one pass: before solving it predicts every body's next pose, which only its own
// sweeps use. Bodies that do not sweep (the inner steps keep them from skipping anything) keep their pose,
// which saves a tenth of a break.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // A body's maximum depenetration speed: the solver pushes a contact's overlap (its depth less the slop) out at
    // erp2 x overlap / step, so an overlap is taken as no deeper than the limit allows for this step. The contact's
    // next refresh measures it again from the poses.
    void solveConstraints(btContactSolverInfo& info) override {
        const btScalar erp = info.m_erp2;
        btDispatcher* dispatcher = getDispatcher();
        for (int i = 0; erp > 0 && info.m_timeStep > 0 && i < dispatcher->getNumManifolds(); ++i) {
            btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
            const float limit = DepenetrationLimit(manifold->getBody0(), manifold->getBody1());
            if (limit < 0) {
                continue;
            }
            const btScalar deepest = -limit * info.m_timeStep / erp - info.m_linearSlop;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                btManifoldPoint& point = manifold->getContactPoint(p);
                point.m_distance1 = std::max(point.m_distance1, deepest);
            }
        }
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) {
                continue;
            }
            body->applyDamping(timeStep);  // zero: the world damps once a Simulate call itself
            if (body->getCcdSquareMotionThreshold() != 0) {
                body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
            } else {
                body->setInterpolationWorldTransform(body->getWorldTransform());
            }
        }
    }
};

}  // namespace

// --- the world ---

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components freed at exit still reach it from their destructors.
    static PhysicsWorld* world = [] {
        auto* instance = new PhysicsWorld;
        Engine::Get().AddStage(FrameStage::Physics, [instance] {
            if (instance->autoSimulation) {
                instance->Simulate(Time::FixedDeltaTime());
            }
        });
        Engine::Get().subsystemsReset.Add([instance] { instance->Reset(); });
        return instance;
    }();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    for (uint32_t& mask : layerMasks) {
        mask = ~0u;
    }
    gCalculateCombinedFrictionCallback = CombinedFriction;
    gCalculateCombinedRollingFrictionCallback = NoFriction;
    gCalculateCombinedSpinningFrictionCallback = NoFriction;
    gCalculateCombinedRestitutionCallback = CombinedBounce;
    gContactAddedCallback = PartSurfaces;  // called only for bodies that flag it: those of compound shapes
}

PhysicsWorld::~PhysicsWorld() = default;

WorldState& PhysicsWorld::State() {
    if (!state) {
        state = std::make_unique<WorldState>(*this);
    }
    return *state;
}

void PhysicsWorld::ReleaseIfEmpty() {
    // A world that has emptied starts again from nothing, so that a new table replays as the first did.
    if (state && !stepping && state->Empty()) {
        state.reset();
    }
}

void PhysicsWorld::SetGravity(Vec3 value) {
    gravity = value;
    if (state) {
        state->world->setGravity(ToBt(value));
        for (auto& [serial, body] : state->bodies) {
            if (!body->body->UseGravity()) {
                body->rigid->setGravity(btVector3(0, 0, 0));
            }
        }
    }
}

void PhysicsWorld::SetMaxInnerMove(float metres) {
    if (!(metres > 0)) {
        throw std::invalid_argument("the inner move must be above 0");
    }
    maxInnerMove = metres;
}

void PhysicsWorld::SetMaxInnerSteps(int count) {
    maxInnerSteps = std::max(1, count);
}

void PhysicsWorld::SetBounceThreshold(float metresPerSecond) {
    bounceThreshold = std::max(0.0f, metresPerSecond);
}

void PhysicsWorld::SetSleepThreshold(float joulesPerKilogram) {
    sleepThreshold = std::isfinite(joulesPerKilogram) ? std::max(0.0f, joulesPerKilogram) : 0.0f;
    if (state) {
        for (auto& [serial, body] : state->bodies) {
            state->ApplySleepThresholds(*body);
        }
    }
}

void PhysicsWorld::SetDefaultContactOffset(float metres) {
    if (!(metres > 0) || !std::isfinite(metres)) {
        throw std::invalid_argument("a contact offset must be above 0");
    }
    contactOffset = metres;
    if (state) {
        btCollisionObjectArray& all = state->world->getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            state->ApplyContactOffset(*all[i]);
        }
    }
}

void PhysicsWorld::SetSolverIterations(int positionPasses, int velocityPasses) {
    solverIterations = std::max(0, positionPasses);
    solverVelocityIterations = std::max(0, velocityPasses);
}

void PhysicsWorld::SetDefaultMaxAngularVelocity(float radiansPerSecond) {
    defaultMaxAngularVelocity = std::isfinite(radiansPerSecond) ? std::max(0.0f, radiansPerSecond) : 0.0f;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        throw std::out_of_range("layers run from 0 to 31");
    }
    auto set = [&](int a, int b) {
        if (collide) {
            layerMasks[a] |= 1u << b;
        } else {
            layerMasks[a] &= ~(1u << b);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    if (state) {
        state->RefreshFilters();
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        return false;
    }
    return (layerMasks[layerA] >> layerB) & 1u;
}

uint64_t PhysicsWorld::PairKey(const Collider& collider) {
    const ObjectId id = collider.Id();
    return (uint64_t(id.slot) << 32) | uint64_t(id.generation);
}

bool PhysicsWorld::PairIgnored(uint64_t a, uint64_t b) const {
    if (ignoredPairs.empty()) {
        return false;
    }
    const std::pair<uint64_t, uint64_t> key = a < b ? std::pair(a, b) : std::pair(b, a);
    return std::find(ignoredPairs.begin(), ignoredPairs.end(), key) != ignoredPairs.end();
}

bool PhysicsWorld::CollisionIgnored(const Collider& a, const Collider& b) const {
    return PairIgnored(PairKey(a), PairKey(b));
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    const uint64_t ka = PairKey(a), kb = PairKey(b);
    const std::pair<uint64_t, uint64_t> key = ka < kb ? std::pair(ka, kb) : std::pair(kb, ka);
    auto found = std::find(ignoredPairs.begin(), ignoredPairs.end(), key);
    if (ignore == (found != ignoredPairs.end())) {
        return;
    }
    if (ignore) {
        ignoredPairs.push_back(key);
    } else {
        ignoredPairs.erase(found);
    }
    if (state) {
        // Pairs the broadphase holds already are dropped, so the filter decides again.
        for (const Collider* c : {&a, &b}) {
            if (c->record) {
                state->RefreshFilters(c->record);
            }
        }
    }
}

void PhysicsWorld::Simulate(float seconds) {
    if (stepping) {
        throw std::logic_error("Simulate called from inside a physics step");
    }
    if (!(seconds > 0) || !std::isfinite(seconds) || !state) {
        return;
    }
    stepping = true;
    try {
        state->Step(seconds);
    } catch (...) {
        stepping = false;
        ReleaseIfEmpty();
        throw;
    }
    stepping = false;
    ReleaseIfEmpty();
}

void PhysicsWorld::SyncTransforms() {
    if (state) {
        state->SyncTransforms();
    }
}

void PhysicsWorld::Reset() {
    gravity = Vec3(0, -9.81f, 0);
    autoSimulation = true;
    maxInnerMove = 0.002f;
    maxInnerStep = 0.0025f;
    maxInnerSteps = 2000;
    bounceThreshold = 0.02f;
    sleepDelay = 0.5f;
    solverIterations = 8;
    solverVelocityIterations = 2;
    defaultMaxAngularVelocity = 50.0f;
    autoSyncTransforms = true;
    SetSleepThreshold(0.005f);
    SetDefaultContactOffset(0.01f);
    for (uint32_t& mask : layerMasks) {
        mask = ~0u;
    }
    ignoredPairs.clear();
    if (state) {
        state->world->setGravity(ToBt(gravity));
        state->RefreshFilters();
    }
    lastInnerSteps = 0;
    ReleaseIfEmpty();
}

size_t PhysicsWorld::ColliderCount() const {
    return state ? state->colliders.size() : 0;
}

// --- the state behind it ---

namespace physics_detail {

btVector3 ToBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}

Vec3 FromBt(const btVector3& v) {
    return Vec3(float(v.x()), float(v.y()), float(v.z()));
}

btQuaternion ToBt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

Quat FromBt(const btQuaternion& q) {
    return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

btTransform MakeTransform(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

void Refresh(SceneObject& object) {
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.State().Rebuild(object);
    physics.Released();
}

WorldState::WorldState(PhysicsWorld& owner) : owner(owner), id(nextWorldId++) {
    configuration = new btDefaultCollisionConfiguration();
    dispatcher = new btCollisionDispatcher(configuration);
    // A ball on the cloth and against the cushions is a sphere on a box: met in closed form, not by the
    // general convex search, which costs a quarter of a break.
    sphereBox = new btSphereBoxCollisionAlgorithm::CreateFunc();
    sphereBoxSwapped = new btSphereBoxCollisionAlgorithm::CreateFunc();
    sphereBoxSwapped->m_swapped = true;
    dispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox);
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, sphereBoxSwapped);
    broadphase = new btDbvtBroadphase();
    solver = new btSequentialImpulseConstraintSolver();
    world = new SteppedWorld(dispatcher, broadphase, solver, configuration);
    filter = new PairFilter();
    world->getPairCache()->setOverlapFilterCallback(filter);
    world->setGravity(ToBt(owner.Gravity()));
    // Static things are brought up to date when they move; only what is awake is refreshed every step.
    world->setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world->getSolverInfo();
    // Push out of overlaps without adding speed: a ball pressed 1 mm into a cushion must not gain energy.
    info.m_splitImpulse = true;
    info.m_splitImpulsePenetrationThreshold = BT_LARGE_FLOAT;
    info.m_restitutionVelocityThreshold = owner.BounceThreshold();
}

WorldState::~WorldState() {
    for (auto& [serial, joint] : joints) {
        RemoveJointConstraint(*joint);
        joint->joint->record = nullptr;
    }
    // Components that are still live lose their records; their next rebuild makes new ones.
    std::vector<SceneObject*> owners;
    owners.reserve(colliders.size() + bodies.size());
    for (auto& [serial, record] : colliders) {
        owners.push_back(&record->collider->Owner());
    }
    for (auto& [serial, record] : bodies) {
        owners.push_back(&record->body->Owner());
    }
    for (SceneObject* object : owners) {
        RemoveObjectRecords(*object);
    }
    delete world;
    delete filter;
    delete solver;
    delete broadphase;
    delete dispatcher;
    delete sphereBox;
    delete sphereBoxSwapped;
    delete configuration;
}

uint32_t WorldState::MaskFor(int layer) const {
    uint32_t mask = 0;
    for (int other = 0; other < 32; ++other) {
        if (owner.LayersCollide(layer, other)) {
            mask |= 1u << other;
        }
    }
    return mask;
}

void WorldState::RefreshFilters(ColliderRecord* only) {
    spheresDirty = true;
    for (auto& [serial, record] : colliders) {
        btBroadphaseProxy* proxy = record->object->getBroadphaseHandle();
        if (!proxy || (only && record.get() != only)) {
            continue;
        }
        record->layer = Clamp(record->collider->Owner().layer, 0, 31);
        proxy->m_collisionFilterGroup = int(1u << record->layer);
        proxy->m_collisionFilterMask = int(MaskFor(record->layer));
        world->getPairCache()->cleanProxyFromPairs(proxy, dispatcher);
    }
}

}  // namespace physics_detail
}  // namespace tivra
