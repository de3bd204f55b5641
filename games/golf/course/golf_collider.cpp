/*
 * Finds where a straight path first enters a set of spheres and upright cylinders, and which solid
 * it was. Both path queries turn their end points into a unit direction and a length, so the ray
 * parameter is a plain distance, and leave the geometry to one helper that handles a single solid.
 * That helper relies on the strict containment test to turn away paths that begin inside. Two
 * lookups by collider type stand beside this.
 */
#include "games/golf/course/golf_collider.h"

#include <stdexcept>

namespace Tivra3PrimeGolf {
namespace {

// Entry distance of the ray (origin, unit dir) into the solid, when it enters within maxDistance from outside.
std::optional<ColliderHit> Enter(const GolfCollider& c, Vec3 origin, Vec3 dir, float maxDistance) {
    // A start inside the solid has an exit but no entry, so it is turned away before any root is
    // read. A point exactly on the surface counts as outside.
    if (c.Contains(origin)) {
        return std::nullopt;
    }
    std::optional<ColliderHit> best;
    // A negative t lies behind the start and one above maxDistance past the end; of the rest the
    // nearest is kept.
    auto offer = [&](float t, Vec3 normal) {
        if (t >= 0 && t <= maxDistance && (!best || t < best->distance)) {
            best = ColliderHit{origin + dir * t, normal, -1, t};
        }
    };
    if (c.shape == GolfCollider::EShape::Sphere) {
        const Vec3 m = origin - c.centre;
        const float b = Dot(m, dir);
        const float cc = Dot(m, m) - c.radius * c.radius;
        const float disc = b * b - cc;
        if (disc >= 0) {
            // The smaller root is the entry. With the centre 10 ahead and a radius of 2, b = -10,
            // cc = 96 and disc = 4, so t = 8.
            const float t = -b - std::sqrt(disc);
            offer(t, Normalized(origin + dir * t - c.centre));
        }
        return best;
    }
    // Upright cylinder: its side, then its top and bottom caps.
    const float ox = origin.x - c.centre.x, oz = origin.z - c.centre.z;
    const float a = dir.x * dir.x + dir.z * dir.z;
    // A vertical ray has no horizontal part to divide by and can only enter through a cap.
    if (a > 1e-12f) {
        const float b = ox * dir.x + oz * dir.z;
        const float cc = ox * ox + oz * oz - c.radius * c.radius;
        const float disc = b * b - a * cc;
        if (disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float y = origin.y + dir.y * t;
            if (y >= c.centre.y && y <= c.centre.y + c.height) {
                offer(t, Normalized(Vec3(ox + dir.x * t, 0, oz + dir.z * t)));
            }
        }
    }
    if (std::fabs(dir.y) > 1e-12f) {
        for (const float capY : {c.centre.y, c.centre.y + c.height}) {
            const float t = (capY - origin.y) / dir.y;
            const float x = ox + dir.x * t, z = oz + dir.z * t;
            if (x * x + z * z <= c.radius * c.radius) {
                offer(t, Vec3(0, capY > c.centre.y ? 1.0f : -1.0f, 0));
            }
        }
    }
    return best;
}

}  // namespace

bool GolfCollider::Contains(Vec3 point) const {
    if (shape == EShape::Sphere) {
        return SqrLength(point - centre) < radius * radius;
    }
    const float x = point.x - centre.x, z = point.z - centre.z;
    return x * x + z * z < radius * radius && point.y > centre.y && point.y < centre.y + height;
}

std::optional<ColliderHit> LineCast(const std::vector<GolfCollider>& colliders, Vec3 from, Vec3 to) {
    const float length = Length(to - from);
    if (length <= 0) {
        return std::nullopt;
    }
    const Vec3 dir = (to - from) / length;
    std::optional<ColliderHit> best;
    for (size_t i = 0; i < colliders.size(); ++i) {
        // The strict comparison keeps the earlier collider when two are entered at the same
        // distance.
        if (auto hit = Enter(colliders[i], from, dir, length); hit && (!best || hit->distance < best->distance)) {
            best = hit;
            best->collider = int(i);
        }
    }
    return best;
}

bool RayReachesCollider(const GolfCollider& collider, Vec3 from) {
    const Vec3 towards = collider.BoundsCentre() - from;
    const float distance = Length(towards);
    if (distance <= 0) {
        return false;
    }
    return Enter(collider, from, towards / distance, distance).has_value();
}

const GolfColliderTuning& GolfColliderTuningLibrary::GetTuning(GolfCollider::EType type) const {
    const size_t index = size_t(type);
    // A negative type becomes a huge index in the cast, so it throws here too.
    if (index >= colliderTunings.size()) {
        throw std::out_of_range("GolfColliderTuningLibrary.GetTuning: no tuning for the collider type");
    }
    return colliderTunings[index];
}

const char* ColliderTypeName(GolfCollider::EType type) {
    static const char* const kNames[] = {"OOB",           "Exclusion",      "Soft_Tree",     "Hard_Tree",
                                         "Hard_Rocks",    "Hard_Building",  "Hard_CartPath", "Hard_FlagPole",
                                         "Hard_GolfCart", "Soft_TreePalms", "Soft_FernBush", "_NUM",
                                         "_INVALID"};
    const int i = int(type);
    return i >= 0 && i <= 12 ? kNames[i] : "?";
}

}  // namespace Tivra3PrimeGolf
