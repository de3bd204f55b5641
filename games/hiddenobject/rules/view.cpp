/*
 * Converts between column pixels, world points and the floor, and uses that to tell whether a
 * picture falls inside a floor area or a screen area. Forward, Up and Right form one set of
 * perpendicular axes that ScreenRay and WorldToScreen share, so the two undo each other only while
 * their lens and aspect formulas agree. Trapezoids come from a screen box cast down to the floor;
 * pictures are projected to the screen and cast down the same way, so both are compared on one
 * plane. No state is kept between calls.
 */
#include "games/hiddenobject/rules/view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/exact_math.h"

namespace Tivra3PrimeHiddenObject {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
}

bool Approximately(double a, double b) {
    const double tolerance =
        std::max(1e-6 * std::max(std::fabs(a), std::fabs(b)), 8.0 * double(std::numeric_limits<float>::denorm_min()));
    return std::fabs(b - a) < tolerance;
}

glm::vec2 ScreenBox::ClosestPoint(glm::vec2 p) const {
    return glm::clamp(p, Min(), Max());
}

// Points on the border count as inside.
bool ScreenBox::Contains(glm::vec2 p) const {
    return p.x >= Min().x && p.x <= Max().x && p.y >= Min().y && p.y <= Max().y;
}

// A positive yaw turns +z towards +x: at 90 degrees (0, 0, 1) becomes (1, 0, 0).
glm::vec3 RotateYaw(glm::vec3 v, float yaw) {
    const float c = tivra::exact::Cos(yaw * kDegToRad), s = tivra::exact::Sin(yaw * kDegToRad);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

// At pitch 55 and yaw 0 this is about (0, -0.82, 0.57), looking down and towards +z.
glm::vec3 ViewCamera::Forward() const {
    const float p = pitch * kDegToRad;
    return RotateYaw({0, -tivra::exact::Sin(p), tivra::exact::Cos(p)}, yaw);
}

glm::vec3 ViewCamera::Up() const {
    const float p = pitch * kDegToRad;
    return RotateYaw({0, tivra::exact::Cos(p), tivra::exact::Sin(p)}, yaw);
}

glm::vec3 ViewCamera::Right() const {
    return RotateYaw({1, 0, 0}, yaw);
}

// Pixels become -1 to 1 on both axes, then offsets along Right and Up. The field of view is the
// vertical one; the aspect widens it sideways. The middle of a 540 by 1174 column, (270, 587),
// gives exactly Forward. A column without size uses the middle too, instead of dividing by zero.
Ray ViewCamera::ScreenRay(glm::vec2 p) const {
    const float t = tivra::exact::Tan(fieldOfView * 0.5f * kDegToRad);
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
    const float nx = screen.x > 0 ? p.x / screen.x * 2 - 1 : 0;
    const float ny = screen.y > 0 ? p.y / screen.y * 2 - 1 : 0;
    glm::vec3 d = Forward() + Right() * (nx * t * aspect) + Up() * (ny * t);
    return {position, glm::normalize(d)};
}

// The depth is measured along Forward, not as a straight distance. The result is not clipped, so a
// point beside the view gives pixels outside the column.
std::optional<glm::vec2> ViewCamera::WorldToScreen(glm::vec3 world) const {
    const glm::vec3 rel = world - position;
    const float z = glm::dot(rel, Forward());
    // Written as a negation so that a depth that is not a number is turned away as well.
    if (!(z > 1e-6f)) {
        return std::nullopt;
    }
    const float t = tivra::exact::Tan(fieldOfView * 0.5f * kDegToRad);
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
    const float nx = glm::dot(rel, Right()) / (z * t * aspect);
    const float ny = glm::dot(rel, Up()) / (z * t);
    return glm::vec2((nx + 1) * 0.5f * screen.x, (ny + 1) * 0.5f * screen.y);
}

// With a tilt of 55 a local height of 1 becomes 0.57 up and 0.82 back, which matches the Up of a
// camera pitched 55 at yaw 0.
glm::vec3 SpriteBox::Local(glm::vec2 q) const {
    const float a = tilt * kDegToRad;
    // Leaning back: local up turns towards +z.
    return foot + glm::vec3(q.x, q.y * tivra::exact::Cos(a), q.y * tivra::exact::Sin(a));
}

// The sign of a cross product on the ground plane, height ignored: true when c lies left of the
// line from a to b, seen from above with +z ahead and +x to the right. A point on the line gives
// false.
bool Trapezoid::IsAbove(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x) > 0;
}

// The corners run clockwise from above, so the inside lies to the right of each edge; reversing
// their order would turn the test round. The border counts as inside.
bool Trapezoid::Contains(glm::vec3 p) const {
    const glm::vec3 p0 = GetPoint(0), p1 = GetPoint(1), p2 = GetPoint(2), p3 = GetPoint(3);
    return !(IsAbove(p0, p1, p) || IsAbove(p1, p2, p) || IsAbove(p2, p3, p) || IsAbove(p3, p0, p));
}

glm::vec3 TrapezoidUtilities::ScreenPointOnPlane(glm::vec2 screenPoint, const ViewCamera& camera, float planeY) {
    const Ray ray = camera.ScreenRay(screenPoint);
    const float d = ray.direction.y;
    if (Approximately(d, 0)) {
        return glm::vec3(0);
    }
    // From a height of 20 with a downward part of -0.8, the floor at 0 is reached at t = 25. A
    // negative t means that the plane lies behind the ray.
    const float t = (planeY - ray.origin.y) / d;
    return t > 0 ? ray.origin + ray.direction * t : glm::vec3(0);
}

// The corners are stored relative to `position`, so changing Position afterwards slides the whole
// shape without casting rays again. That holds while the camera's height above the floor, angles
// and lens stay the same. The y of `position` picks the floor plane.
Trapezoid TrapezoidUtilities::CalculateTrapezoidFromBounds(const ScreenBox& bounds, glm::vec3 position,
                                                           const ViewCamera& camera) {
    const glm::vec2 c = bounds.centre, e = bounds.extents;
    const glm::vec3 nl = ScreenPointOnPlane({c.x - e.x, c.y - e.y}, camera, position.y);
    const glm::vec3 fl = ScreenPointOnPlane({c.x - e.x, c.y + e.y}, camera, position.y);
    const glm::vec3 fr = ScreenPointOnPlane({c.x + e.x, c.y + e.y}, camera, position.y);
    const glm::vec3 nr = ScreenPointOnPlane({c.x + e.x, c.y - e.y}, camera, position.y);
    const glm::vec3 f = (fl + fr) * 0.5f, n = (nl + nr) * 0.5f;
    const glm::vec3 centre = (f + n) * 0.5f;
    const float depth = glm::length(f - n);
    Trapezoid t;
    t.Position = position;
    t.CenterOffset = position - centre;
    t.SizeMin = {glm::length(nr - nl), TRAPEZOID_HEIGHT, depth};
    t.SizeMax = {glm::length(fr - fl), TRAPEZOID_HEIGHT, depth};
    t.pointOffsets = {nl - position, fl - position, fr - position, nr - position};
    return t;
}

// Tests the floor that the picture covers as seen by the camera, not the floor under its foot, so
// a tall picture's top lands further back. Only the lower left and upper right corners are cast.
bool TrapezoidUtilities::IsSpriteInTrapezoid(const Trapezoid& trapezoid, const SpriteBox& sprite,
                                             const ViewCamera& camera, bool completely) {
    auto ground = [&](glm::vec2 q) {
        const std::optional<glm::vec2> s = camera.WorldToScreen(sprite.Local(q));
        return s ? ScreenPointOnPlane(*s, camera, trapezoid.Position.y) : glm::vec3(0);
    };
    const bool a = trapezoid.Contains(ground(sprite.LocalMin()));
    const bool b = trapezoid.Contains(ground(sprite.LocalMax()));
    if (completely) {
        return a && b;
    }
    // The middle point catches a picture wide or tall enough to have both tested corners outside.
    return a || b || trapezoid.Contains(ground({0, sprite.size.y * 0.5f}));
}

bool IsObjectOnScreen(const SpriteBox& sprite, const ViewCamera& camera, const ScreenBox& area, float threshold) {
    const std::optional<glm::vec2> a = camera.WorldToScreen(sprite.Local(sprite.LocalMin()));
    const std::optional<glm::vec2> b = camera.WorldToScreen(sprite.Local(sprite.LocalMax()));
    if (!a || !b) {
        return false;
    }
    // Sorting the two projected corners keeps the box valid when the camera's yaw swaps their left
    // and right.
    const glm::vec2 lo = glm::min(*a, *b), hi = glm::max(*a, *b);
    const glm::vec2 olo = glm::max(lo, area.Min()), ohi = glm::min(hi, area.Max());
    if (!(olo.x < ohi.x && olo.y < ohi.y)) {
        return false;
    }
    const glm::vec2 size = hi - lo;
    if (!(size.x > 0 && size.y > 0)) {
        return false;
    }
    // The shares of width and height multiply: a box of 100 by 200 with 50 by 160 inside gives 0.5
    // * 0.8 = 0.4, which fails a threshold of 0.45 and passes one of 0.25.
    const float fraction = ((ohi.x - olo.x) / size.x) * ((ohi.y - olo.y) / size.y);
    return fraction > threshold;
}

}  // namespace Tivra3PrimeHiddenObject
