/*
 * Refits a box under a matrix and measures rays against boxes and triangles. Both ray tests write
 * the distance only on a hit, so on a miss the caller's value is untouched.
 */
#include "engine/render3d/bounds.h"

namespace tivra {

Bounds Bounds::Transformed(const Mat4& m) const {
    Bounds out;
    // The corners of an empty box sit at the float limits and would overflow in the product, so
    // empty stays empty.
    if (Empty())
        return out;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
        out.Add(Vec3(m * Vec4(corner, 1)));
    }
    return out;
}

bool IntersectRayBounds(const Ray& ray, const Bounds& box, float& distance) {
    if (box.Empty())
        return false;
    // Starting at 0 rejects a box behind the origin, since its far ends up negative.
    float near = 0, far = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // Parallel to this pair of faces there is no crossing to divide for: the origin must
        // already lie between them.
        if (std::fabs(d) < 1e-12f) {
            if (o < box.min[axis] || o > box.max[axis])
                return false;
            continue;
        }
        float t0 = (box.min[axis] - o) / d, t1 = (box.max[axis] - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far)
            return false;
    }
    distance = near;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c, float& distance) {
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 p = glm::cross(ray.direction, e2);
    float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-12f)
        return false;
    float inv = 1.0f / det;
    Vec3 s = ray.origin - a;
    float u = glm::dot(s, p) * inv;
    if (u < 0 || u > 1)
        return false;
    Vec3 q = glm::cross(s, e1);
    float v = glm::dot(ray.direction, q) * inv;
    if (v < 0 || u + v > 1)
        return false;
    float t = glm::dot(e2, q) * inv;
    if (t < 0)
        return false;
    distance = t;
    return true;
}

}  // namespace tivra
