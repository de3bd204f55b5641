/*
 * Answers point, circle and cast queries by walking one shared list of colliders in the order they
 * were registered. Each query first filters by layer and enabled state through Admits, then leaves
 * the geometry to the collider itself. Casts are then sorted by distance, while Pick ranks its
 * candidates by how they are drawn. The list holds plain pointers and owns nothing, so a collider
 * has to be unregistered before it is destroyed.
 */
#include "engine/gfx/physics_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/stable_sort.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/scene_object.h"

namespace tivra {
namespace {

// A local static exists from its first use, so registration does not depend on the order in which
// globals are constructed.
std::vector<Collider2D*>& List() {
    static std::vector<Collider2D*> list;
    return list;
}

bool Admits(const Collider2D* c, uint32_t mask) {
    int layer = c->Owner().layer;
    // The range test comes before the shift, because shifting by a negative count or by 32 and
    // more is undefined.
    return c->IsActiveAndEnabled() && layer >= 0 && layer < 32 && (mask & (1u << layer));
}

}  // namespace

// Removing first keeps a collider from being listed twice and moves one registered again to the
// end, which the order of answers relies on.
void Physics2D::Register(Collider2D* c) {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
    l.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}

const std::vector<Collider2D*>& Physics2D::All() {
    return List();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, uint32_t mask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : List())
        if (Admits(c, mask) && c->OverlapPoint(p))
            out.push_back(c);
    return out;
}

// Gives the earliest registered match, not the one drawn on top; Pick does that.
Collider2D* Physics2D::OverlapPoint(Vec2 p, uint32_t mask) {
    for (Collider2D* c : List())
        if (Admits(c, mask) && c->OverlapPoint(p))
            return c;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t mask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : List())
        if (Admits(c, mask) && c->OverlapCircle(center, radius))
            out.push_back(c);
    return out;
}

std::vector<CastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                                uint32_t mask) {
    std::vector<CastHit2D> hits;
    float len = glm::length(direction);
    // A direction of almost no length cannot be normalised. The negated comparison also turns away
    // a NaN distance, which `maxDistance < 0` would let through.
    if (len < 1e-12f || !(maxDistance >= 0))
        return hits;
    // With unit length, distances are in world units: direction (3, 4) becomes (0.6, 0.8), and a
    // hit at 10 puts the centroid at origin + (6, 8).
    Vec2 dir = direction / len;
    for (Collider2D* c : List()) {
        if (!Admits(c, mask))
            continue;
        CastHit2D hit;
        if (c->CircleCast(origin, std::max(radius, 0.0f), dir, hit.distance, hit.point, hit.normal) &&
            hit.distance <= maxDistance) {
            hit.collider = c;
            hit.centroid = origin + dir * hit.distance;
            hits.push_back(hit);
        }
    }
    // Must be stable, so that hits at equal distance stay in registration order.
    StableSort(hits, [](const CastHit2D& a, const CastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<CastHit2D> Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                               uint32_t mask) {
    auto hits = CircleCastAll(origin, radius, direction, maxDistance, mask);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

Collider2D* Physics2D::Pick(const Camera& camera, Vec2 screen, Vec3* worldPoint) {
    if (!camera.PixelRect().Contains(screen))
        return nullptr;
    Collider2D* best = nullptr;
    int bestLayer = 0, bestOrder = 0;
    float bestZ = 0;
    Vec3 bestPoint{0};
    for (Collider2D* c : List()) {
        if (!Admits(c, camera.cullingMask))
            continue;
        float z = c->WorldCenter().z;
        // Unprojected anew at each collider's depth, since under perspective one screen point
        // meets different x and y at different z.
        Vec3 p = camera.ScreenToWorld(screen, z);
        if (!c->OverlapPoint(Vec2(p)))
            continue;
        // A collider without an enabled renderer competes as layer 0, order 0.
        int layer = 0, order = 0;
        if (auto* r = c->Owner().GetComponent<Renderer>(); r && r->IsActiveAndEnabled()) {
            layer = r->sortingLayer;
            order = r->sortingOrder;
        }
        // On top: the higher sorting, then the nearer, then the one switched on later.
        bool better = !best || layer > bestLayer || (layer == bestLayer && order > bestOrder) ||
                      (layer == bestLayer && order == bestOrder && z <= bestZ);
        if (better) {
            best = c;
            bestLayer = layer;
            bestOrder = order;
            bestZ = z;
            bestPoint = p;
        }
    }
    // On a miss the caller's point is left as it was.
    if (best && worldPoint)
        *worldPoint = bestPoint;
    return best;
}

}  // namespace tivra
