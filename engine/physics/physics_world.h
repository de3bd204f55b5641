#pragma once
// PhysicsWorld: the one 3D physics world. Rigidbodies, colliders and joints join it while they are enabled.
//
// Stepping. By default the world advances one fixed step after each fixed step's OnFixedUpdate. A game that
// steps it itself switches that off and calls Simulate. Either way a Simulate call of dt seconds is cut into
// equal inner steps so that no body moves more than the inner move (2 mm) in one, and an inner step is cut
// again at the moment two spheres would meet, so that they touch along the true line of centres. The world
// resolves that meeting itself, together with every ball touching or all but touching the two (a rack), so that
// a strike passes on through a packed group ball by ball instead of moving it as one body. The same calls on the
// same world give the same result, bit for bit.
//
// Queries see every move made so far, in the same step too, and answer with all hits: casts nearest first,
// overlaps in the order the colliders joined the world, ties in that order too.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/physics_types.h"

namespace tivra {

namespace physics_detail {
struct WorldState;
}

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    Vec3 Gravity() const { return gravity; }
    void SetGravity(Vec3 value);
    // Off: the world moves only when the game calls Simulate.
    bool AutoSimulation() const { return autoSimulation; }
    void SetAutoSimulation(bool value) { autoSimulation = value; }
    float MaxInnerMove() const { return maxInnerMove; }
    void SetMaxInnerMove(float metres);
    // The longest inner step, however slow things move: contacts resting under gravity stay calm.
    float MaxInnerStep() const { return maxInnerStep; }
    // A bound on the inner steps of one Simulate call, whatever the speeds.
    void SetMaxInnerSteps(int count);
    // Below this closing speed a contact does not bounce.
    float BounceThreshold() const { return bounceThreshold; }
    void SetBounceThreshold(float metresPerSecond);
    // A body that sets no sleep thresholds of its own sleeps once its kinetic energy per kilogram, of its movement
    // and of its turning each, has stayed below this for the sleep delay.
    float SleepThreshold() const { return sleepThreshold; }
    void SetSleepThreshold(float joulesPerKilogram);
    // Contacts between two colliders are solved once they are closer than the sum of their offsets; every collider
    // has this one.
    float DefaultContactOffset() const { return contactOffset; }
    void SetDefaultContactOffset(float metres);
    // The contact solver's passes in each inner step. Each pass resolves both overlaps and velocities, so it makes
    // as many passes as the two counts together (at least one).
    int SolverIterations() const { return solverIterations; }
    int SolverVelocityIterations() const { return solverVelocityIterations; }
    void SetSolverIterations(int positionPasses, int velocityPasses);
    // The top turning speed of a body that sets none of its own.
    float DefaultMaxAngularVelocity() const { return defaultMaxAngularVelocity; }
    void SetDefaultMaxAngularVelocity(float radiansPerSecond);
    // Off: queries see objects moved by hand only after SyncTransforms or the next Simulate.
    bool AutoSyncTransforms() const { return autoSyncTransforms; }
    void SetAutoSyncTransforms(bool value) { autoSyncTransforms = value; }
    // Layers 0 to 31 (SceneObject::layer); all collide with all at first. Out of range throws.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // Two colliders that pass through each other whatever their layers: no contact, no push, no impact cut. Kept
    // while the colliders live, in the world or out of it; Reset forgets every pair.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool CollisionIgnored(const Collider& a, const Collider& b) const;

    // Advances the world by that many seconds (0 or less does nothing), telling listeners of contacts.
    void Simulate(float seconds);
    // The inner steps the last Simulate call took.
    int LastInnerSteps() const { return lastInnerSteps; }
    // Pushes objects that were moved by hand into the world; queries and Simulate do this themselves.
    void SyncTransforms();

    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, QueryFilter filter = {});
    // A sphere swept from origin; what it overlaps at the start is hit at distance 0.
    std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                          QueryFilter filter = {});
    std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, QueryFilter filter = {});
    std::vector<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat(1, 0, 0, 0),
                                          QueryFilter filter = {});

    // Between launches: settings back to their defaults. Bodies and colliders leave with their objects.
    void Reset();

    size_t ColliderCount() const;

    // Internal: used by the physics components. State() makes the world's state when there is none;
    // Existing() does not.
    physics_detail::WorldState& State();
    physics_detail::WorldState* Existing() { return state.get(); }
    float SleepDelay() const { return sleepDelay; }
    int MaxInnerSteps() const { return maxInnerSteps; }
    void Released() { ReleaseIfEmpty(); }
    bool PairIgnored(uint64_t a, uint64_t b) const;
    static uint64_t PairKey(const Collider& collider);

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

private:
    PhysicsWorld();
    ~PhysicsWorld();
    void ReleaseIfEmpty();
    friend struct physics_detail::WorldState;

    std::unique_ptr<physics_detail::WorldState> state;
    Vec3 gravity{0, -9.81f, 0};
    bool autoSimulation = true;
    float maxInnerMove = 0.002f;
    float maxInnerStep = 0.0025f;
    int maxInnerSteps = 2000;
    float bounceThreshold = 0.02f;
    float sleepDelay = 0.5f;
    float sleepThreshold = 0.005f;
    float contactOffset = 0.01f;
    int solverIterations = 8;
    int solverVelocityIterations = 2;
    float defaultMaxAngularVelocity = 50.0f;
    bool autoSyncTransforms = true;
    uint32_t layerMasks[32];
    // Ignored pairs of colliders, by their objects' ids packed lower first.
    std::vector<std::pair<uint64_t, uint64_t>> ignoredPairs;
    int lastInnerSteps = 0;
    bool stepping = false;
};

}  // namespace tivra
