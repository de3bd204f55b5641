#pragma once
// Axis-aligned boxes and rays: what culling, shadow fitting and picking measure with.

#include <limits>

#include "engine/core/math.h"

namespace tivra {

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool Empty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return Empty() ? Vec3(0) : max - min; }
    void Add(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Bounds& b) {
        if (!b.Empty()) {
            Add(b.min);
            Add(b.max);
        }
    }
    // The box around this one carried by `matrix`.
    Bounds Transformed(const Mat4& matrix) const;
};

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 At(float distance) const { return origin + direction * distance; }
};

// The distance along the ray at which it enters the box (0 when it starts inside); false when it misses.
bool IntersectRayBounds(const Ray& ray, const Bounds& box, float& distance);
// Möller-Trumbore: the distance to the triangle, either face; false when it misses or runs parallel.
bool IntersectRayTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c, float& distance);

}  // namespace tivra
