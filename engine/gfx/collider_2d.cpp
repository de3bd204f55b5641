/*
 * Answers point, circle and moving-circle queries against boxes and circles in the XY plane. Each
 * query first rebuilds the world shape from the object's current matrix, through Frame or
 * WorldCircle, so moves and scales need no update call. A cast grows the shape by the moving
 * circle's radius and shrinks that circle to a ray, which RayCircle and RayBox then solve.
 * Colliders are registered with Physics2D only while enabled.
 */
#include "engine/gfx/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/physics_2d.h"
#include "engine/scene/scene_object.h"

namespace tivra {
namespace {

uint64_t nextSequence = 1;

// The first t >= 0 where the ray meets the circle, if any.
bool RayCircle(Vec2 o, Vec2 d, Vec2 c, float r, float& t) {
    // Solves t² + 2bt + cc = 0, which holds only for a d of unit length. From (-5, 0) along (1, 0)
    // to a circle of radius 2 at the origin, b is -5, cc is 21 and disc is 4, so t is 3. A start
    // inside gives 0.
    Vec2 m = o - c;
    float b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
    if (cc <= 0) {
        t = 0;
        return true;
    }
    if (b > 0)
        return false;
    float disc = b * b - cc;
    if (disc < 0)
        return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

// The first t >= 0 where the ray enters the box centred on 0 with half extents h.
bool RayBox(Vec2 o, Vec2 d, Vec2 h, float& t) {
    float t0 = -1e30f, t1 = 1e30f;
    for (int k = 0; k < 2; ++k) {
        // A ray parallel to this pair of sides never crosses them: it lies between them all the
        // way or misses the box.
        if (std::fabs(d[k]) < 1e-12f) {
            if (o[k] < -h[k] || o[k] > h[k])
                return false;
            continue;
        }
        float a = (-h[k] - o[k]) / d[k], b = (h[k] - o[k]) / d[k];
        if (a > b)
            std::swap(a, b);
        // Keeps the latest entry and the earliest exit; the ray is inside the box only between
        // them, so an entry after the exit is a miss.
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 > t1 || t1 < 0)
        return false;
    t = std::max(t0, 0.0f);
    return true;
}

}  // namespace

void Collider2D::OnEnable() {
    // Enabling again takes a new, higher number.
    sequence = nextSequence++;
    Physics2D::Register(this);
}

void Collider2D::OnDisable() {
    Physics2D::Unregister(this);
}

Vec3 Collider2D::WorldCenter() const {
    return Owner().TransformPoint(Vec3(offset, 0));
}

void BoxCollider2D::Frame(Vec2& center, Vec2& ax, Vec2& ay, Vec2& half) const {
    const Mat4& m = Owner().LocalToWorld();
    center = Vec2(m * Vec4(offset, 0, 1));
    // A w of 0 leaves the translation out, so the lengths are the scale alone. An axis scaled to
    // nothing gets a unit fallback instead of a division by zero.
    Vec2 x = Vec2(m * Vec4(1, 0, 0, 0)), y = Vec2(m * Vec4(0, 1, 0, 0));
    float lx = glm::length(x), ly = glm::length(y);
    ax = lx > 1e-12f ? x / lx : Vec2(1, 0);
    ay = ly > 1e-12f ? y / ly : Vec2(0, 1);
    half = {std::fabs(size.x) * 0.5f * lx, std::fabs(size.y) * 0.5f * ly};
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
    Vec2 c, ax, ay, h;
    Frame(c, ax, ay, h);
    Vec2 d = p - c;
    return std::fabs(glm::dot(d, ax)) <= h.x && std::fabs(glm::dot(d, ay)) <= h.y;
}

bool BoxCollider2D::OverlapCircle(Vec2 center, float r) const {
    Vec2 c, ax, ay, h;
    Frame(c, ax, ay, h);
    Vec2 d = center - c;
    // In the box's own axes a clamp finds its nearest point; a centre inside is its own nearest
    // point, at distance 0.
    Vec2 local(glm::dot(d, ax), glm::dot(d, ay));
    Vec2 closest = glm::clamp(local, -h, h);
    return glm::length(local - closest) <= r;
}

bool BoxCollider2D::CircleCast(Vec2 origin, float r, Vec2 dir, float& distance, Vec2& point, Vec2& normal) const {
    Vec2 c, ax, ay, h;
    Frame(c, ax, ay, h);
    Vec2 o(glm::dot(origin - c, ax), glm::dot(origin - c, ay));
    Vec2 d(glm::dot(dir, ax), glm::dot(dir, ay));
    // The circle's centre against the box grown by the radius: two slabs and four corner circles.
    float best = 1e30f, t;
    if (RayBox(o, d, {h.x + r, h.y}, t))
        best = std::min(best, t);
    if (RayBox(o, d, {h.x, h.y + r}, t))
        best = std::min(best, t);
    for (Vec2 corner : {Vec2(h.x, h.y), Vec2(-h.x, h.y), Vec2(h.x, -h.y), Vec2(-h.x, -h.y)})
        if (RayCircle(o, d, corner, r, t))
            best = std::min(best, t);
    // No part was hit, as best still holds its starting value.
    if (best >= 1e29f)
        return false;
    Vec2 at = o + d * best;
    Vec2 contact = glm::clamp(at, -h, h);
    Vec2 n = at - contact;
    float len = glm::length(n);
    // When the circle's centre starts inside the box there is no direction to push out along, so
    // the normal faces back against the motion.
    n = len > 1e-6f ? n / len : -d;
    distance = best;
    point = c + ax * contact.x + ay * contact.y;
    normal = ax * n.x + ay * n.y;
    return true;
}

RectF BoxCollider2D::Bounds() const {
    Vec2 c, ax, ay, h;
    Frame(c, ax, ay, h);
    // Sums each axis's reach along world x and y: half extents (2, 1) turned by 90 degrees give
    // (1, 2).
    Vec2 e(std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y, std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y);
    return RectF::MinMax(c - e, c + e);
}

void CircleCollider2D::WorldCircle(Vec2& center, float& r) const {
    const Mat4& m = Owner().LocalToWorld();
    center = Vec2(m * Vec4(offset, 0, 1));
    // The larger scale wins, so the shape stays a circle: radius 0.5 under scale (2, 3) becomes
    // 1.5.
    float s = std::max(glm::length(Vec2(m * Vec4(1, 0, 0, 0))), glm::length(Vec2(m * Vec4(0, 1, 0, 0))));
    r = std::fabs(radius) * s;
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
    Vec2 c;
    float r;
    WorldCircle(c, r);
    return glm::length(p - c) <= r;
}

bool CircleCollider2D::OverlapCircle(Vec2 center, float radius2) const {
    Vec2 c;
    float r;
    WorldCircle(c, r);
    return glm::length(center - c) <= r + radius2;
}

bool CircleCollider2D::CircleCast(Vec2 origin, float r2, Vec2 dir, float& distance, Vec2& point, Vec2& normal) const {
    Vec2 c;
    float r;
    WorldCircle(c, r);
    float t;
    if (!RayCircle(origin, dir, c, r + r2, t))
        return false;
    Vec2 at = origin + dir * t;
    Vec2 n = at - c;
    float len = glm::length(n);
    n = len > 1e-6f ? n / len : -dir;
    distance = t;
    // The contact lies on this collider's edge, not at the moving circle's centre: with radii 1
    // and 0.5 the centre stops 1.5 away and the point is 1 away.
    point = c + n * r;
    normal = n;
    return true;
}

RectF CircleCollider2D::Bounds() const {
    Vec2 c;
    float r;
    WorldCircle(c, r);
    return RectF::MinMax(c - Vec2(r), c + Vec2(r));
}

}  // namespace tivra
