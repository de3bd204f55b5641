// Ray casts, sphere casts and overlaps: every hit, in a fixed order, seeing every move made so far.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace tivra {

using namespace physics_detail;

namespace {

// Rebuild fills the user pointer: a static or trigger object carries its own collider's record,
// and a rigid body carries the record of its first solid collider. A body without a shape carries
// null, so callers must test the result.
const ColliderRecord* RecordOf(const btCollisionObject* object) {
    return static_cast<const ColliderRecord*>(object->getUserPointer());
}

// A compound shape's child, as the library names it in a cast's hit; -1 for anything else.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Decides before exact geometry is tested whether an object takes part at all. It overrides the
// library's own group and mask test, so the filter alone chooses the layers. An object without a
// record is refused.
bool Accepts(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
    const ColliderRecord* record = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!record) {
        return false;
    }
    // Layers are clamped to 0..31 when a record is made, which keeps the shift defined. With layer
    // 3 and mask 8, 8 >> 3 is 1 and the object passes. A zero slot in the ignore reference means
    // that no collider is to be ignored.
    return ((filter.layerMask >> record->layer) & 1u) && (filter.triggers || !record->trigger) &&
           !(filter.ignore.Id().slot != 0 && record->collider == filter.ignore);
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The body stays null for a static collider. A trigger that rides on a body reports that body,
// because its record names it as owner.
RaycastHit MakeHit(const ColliderRecord& record, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit;
    hit.collider = record.collider;
    hit.body = record.body ? record.body->body : nullptr;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

// Nearest first; a tie goes to the collider that joined the world first.
std::vector<RaycastHit> Ordered(std::map<uint64_t, RaycastHit>& hits) {
    // The map is keyed by serial, and a sort needs random access, so the pairs are copied out with
    // their serials. Hits at 2, 1 and 1 with serials 4, 9 and 7 come out as 7, 9, 4. No two
    // serials in the map are equal, so the order doesn't depend on how the sort treats ties.
    std::vector<std::pair<uint64_t, RaycastHit>> list(hits.begin(), hits.end());
    std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first < y.first;
    });
    std::vector<RaycastHit> out;
    out.reserve(list.size());
    for (auto& [serial, hit] : list) {
        out.push_back(hit);
    }
    return out;
}

// Gathers the hits of one ray test. The caller must set the end points and the length first: the
// library reports only a fraction of the way, and those fields turn it into a point and a
// distance.
struct RayHits : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    Vec3 from, to;
    float length = 0;
    std::map<uint64_t, RaycastHit> hits;  // the nearest of each collider

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }

    // A mesh or a compound can report several hits for one test. They are reduced by serial to the
    // nearest one for each collider, whatever order the library finds them in.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const ColliderRecord* record = PartOf(RecordOf(result.m_collisionObject), ChildIndex(result.m_localShapeInfo));
        if (!record) {
            return m_closestHitFraction;
        }
        // A fraction of 0.25 on a ray 20 long gives a distance of 5.
        float distance = float(result.m_hitFraction) * length;
        auto found = hits.find(record->serial);
        if (found == hits.end() || distance < found->second.distance) {
            // A local normal is turned by the basis alone, since a direction must not pick up the
            // object's position.
            btVector3 normal = normalInWorldSpace
                                   ? result.m_hitNormalLocal
                                   : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            Vec3 point = from + (to - from) * float(result.m_hitFraction);
            hits[record->serial] = MakeHit(*record, point, glm::normalize(FromBt(normal)), distance);
        }
        // The base class's hasHit() reads this field, so it is kept up to date although the
        // results come from the map.
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;  // stays 1: every hit along the whole length
    }
};

// The counterpart of RayHits for a moving convex shape. It needs no end points, because the
// library supplies the contact point itself.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length = 0;
    std::map<uint64_t, RaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const ColliderRecord* record =
            PartOf(RecordOf(result.m_hitCollisionObject), ChildIndex(result.m_localShapeInfo));
        if (!record) {
            return m_closestHitFraction;
        }
        // This is how far the shape's centre travels, not how far away the contact point is. A
        // sphere of radius 1 moving straight at a wall 10 ahead stops at distance 9.
        float distance = float(result.m_hitFraction) * length;
        auto found = hits.find(record->serial);
        if (found == hits.end() || distance < found->second.distance) {
            btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                  : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                        result.m_hitNormalLocal;
            // Despite its name, the library gives the hit point in world space, so unlike the
            // normal it needs no transform.
            hits[record->serial] =
                MakeHit(*record, FromBt(result.m_hitPointLocal), glm::normalize(FromBt(normal)), distance);
        }
        return m_closestHitFraction;
    }
};

// One pair of objects can yield several contact points. Keying by serial folds them into one entry
// and gives the result its order, oldest collider first.
struct OverlapHits : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::map<uint64_t, const ColliderRecord*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        // A positive distance is a gap between surfaces that are merely near each other. Exact
        // touching, at 0, counts as an overlap.
        if (point.getDistance() > 0) {
            return 0;
        }
        // The library may hand over the pair in either order. The probe has to be recognised
        // first, so that both the object and the child index are taken from the other side.
        const bool probeFirst = first->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? second->getCollisionObject() : first->getCollisionObject();
        if (const ColliderRecord* record = PartOf(RecordOf(other), probeFirst ? secondIndex : firstIndex)) {
            found[record->serial] = record;
        }
        return 0;
    }
};

// Shared by the overlap queries and the start of a sphere cast. It checks nothing itself: callers
// must already have a state, valid sizes and synced transforms.
std::vector<Ref<Collider>> Overlap(WorldState& state, btConvexShape& shape, Vec3 center, Quat rotation,
                                   const QueryFilter& filter) {
    // The probe lives on the stack and doesn't join the world, so nothing needs removing
    // afterwards. It only borrows the shape.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(MakeTransform(center, rotation));
    OverlapHits hits;
    hits.filter = filter;
    hits.probe = &probe;
    state.world->contactTest(&probe, hits);
    std::vector<Ref<Collider>> out;
    out.reserve(hits.found.size());
    for (auto& [serial, record] : hits.found) {
        out.push_back(record->collider);
    }
    return out;
}

}  // namespace

// The direction may have any length above zero, because it is normalised here. Direction (0, 3, 4)
// has length 5, so a maxDistance of 10 ends the ray at origin + (0, 6, 8). Unusable input gives an
// empty result.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, QueryFilter filter) {
    float length = glm::length(direction);
    // The comparisons are negated so that NaN, which fails any comparison, is refused too.
    if (!state || !(length > 0) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction) ||
        !std::isfinite(maxDistance)) {
        return {};
    }
    // This must precede the test, or the ray would meet objects where they stood before their
    // latest moves.
    if (autoSyncTransforms) {
        state->SyncTransforms();
    }
    RayHits hits;
    hits.filter = filter;
    hits.from = origin;
    hits.to = origin + direction / length * maxDistance;
    hits.length = maxDistance;
    state->world->rayTest(ToBt(hits.from), ToBt(hits.to), hits);
    return Ordered(hits.hits);
}

// Works in two passes, first what the sphere overlaps at the start, then what it meets on the way.
// A maxDistance of 0 is allowed and leaves just the first pass.
std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                    QueryFilter filter) {
    float length = glm::length(direction);
    if (!state || !(length > 0) || !(radius > 0) || !(maxDistance >= 0) || !Finite(origin) || !Finite(direction) ||
        !std::isfinite(maxDistance) || !std::isfinite(radius)) {
        return {};
    }
    if (autoSyncTransforms) {
        state->SyncTransforms();
    }
    Vec3 unit = direction / length;
    btSphereShape sphere(radius);
    std::map<uint64_t, RaycastHit> hits;
    // What the sphere already overlaps is met at once.
    for (const Ref<Collider>& collider : Overlap(*state, sphere, origin, Quat(1, 0, 0, 0), filter)) {
        const ColliderRecord& record = *collider.Get()->record;
        // A start overlap has no single contact point, so it reports the origin, a normal facing
        // back along the cast, and distance 0, which sorts it to the front.
        hits[record.serial] = MakeHit(record, origin, -unit, 0);
    }
    if (maxDistance > 0) {
        SweepHits sweep;
        sweep.filter = filter;
        sweep.length = maxDistance;
        state->world->convexSweepTest(&sphere, MakeTransform(origin, Quat(1, 0, 0, 0)),
                                      MakeTransform(origin + unit * maxDistance, Quat(1, 0, 0, 0)), sweep);
        for (auto& [serial, hit] : sweep.hits) {
            hits.emplace(serial, hit);  // keeps the start overlap where there is one
        }
    }
    return Ordered(hits);
}

// Results come in the order the colliders joined the world, not by distance from the centre.
std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vec3 center, float radius, QueryFilter filter) {
    if (!state || !(radius > 0) || !Finite(center) || !std::isfinite(radius)) {
        return {};
    }
    if (autoSyncTransforms) {
        state->SyncTransforms();
    }
    btSphereShape sphere(radius);
    return Overlap(*state, sphere, center, Quat(1, 0, 0, 0), filter);
}

// A box with a zero or negative half extent on any axis gives an empty result. The rotation is
// normalised before use, so it needn't have unit length.
std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, QueryFilter filter) {
    if (!state || !Finite(center) || !Finite(halfExtents) ||
        !(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0)) {
        return {};
    }
    if (autoSyncTransforms) {
        state->SyncTransforms();
    }
    btBoxShape box(ToBt(halfExtents));
    // The library carves the margin out of the box, so it must stay below the smallest half
    // extent. A half extent of 0.0004 gets a margin of 0.0002, and anything from 0.001 up gets the
    // full 0.0005.
    box.setMargin(std::min(0.0005f, std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z)) * 0.5f));
    return Overlap(*state, box, center, glm::normalize(rotation), filter);
}

}  // namespace tivra
