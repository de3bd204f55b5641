/*
 * Turns a tap into a new aim point, and projects world points back to pixels. OnPointerClick sends
 * the tap through TouchRay and GroundHit, then hands the point found to the controller. TouchRay
 * and ToScreen undo each other using the same field of view, aspect and pixel rectangle, so a
 * change to one must be mirrored in the other.
 */
#include "games/golf/ui/aim_touch.h"

#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "games/golf/ui/overpull_ring.h"

namespace Tivra3PrimeGolf {

tivra::Ray AimTouch::TouchRay(const tivra::Camera& camera, tivra::Vec2 screen) {
    const tivra::RectF px = camera.PixelRect();
    const float width = std::max(px.width, 1.0f), height = std::max(px.height, 1.0f);
    // Maps the rectangle to -1..1: with px.x = 0 and a width of 800, x = 600 gives 0.75 * 2 - 1 =
    // 0.5.
    const float ndcX = (screen.x - px.x) / width * 2 - 1;
    const float ndcY = (screen.y - px.y) / height * 2 - 1;
    const float tanHalf = tivra::exact::Tan(camera.fieldOfView * tivra::kDegToRad / 2);
    // In the camera's own space (left-handed, looking along +z).
    const float vx = ndcX * (camera.Aspect() * tanHalf), vy = ndcY * tanHalf, vz = 1;
    // Turned by the camera's rotation q: v + 2w(u x v) + 2u x (u x v), with u = (q.x, q.y, q.z).
    const tivra::Quat q = camera.Owner().Rotation();
    // t is 2(u x v), so w * t and u x t give both remaining terms; this holds only for a unit q.
    const float tx = 2 * (q.y * vz - q.z * vy), ty = 2 * (q.z * vx - q.x * vz), tz = 2 * (q.x * vy - q.y * vx);
    const float dx = vx + q.w * tx + (q.y * tz - q.z * ty);
    const float dy = vy + q.w * ty + (q.z * tx - q.x * tz);
    const float dz = vz + q.w * tz + (q.x * ty - q.y * tx);
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    const tivra::Vec3 direction =
        length > 1e-12f ? tivra::Vec3(dx / length, dy / length, dz / length) : tivra::Vec3(0, 0, 1);
    return {camera.Owner().Position(), direction};
}

tivra::Vec3 AimTouch::ToScreen(const tivra::Camera& camera, tivra::Vec3 world) {
    const tivra::Vec3 eye = camera.Owner().Position();
    const float vx = world.x - eye.x, vy = world.y - eye.y, vz = world.z - eye.z;
    // Into the camera's space by the inverse rotation (the conjugate of q).
    const tivra::Quat q = camera.Owner().Rotation();
    const float ux = -q.x, uy = -q.y, uz = -q.z;
    const float tx = 2 * (uy * vz - uz * vy), ty = 2 * (uz * vx - ux * vz), tz = 2 * (ux * vy - uy * vx);
    const float cx = vx + q.w * tx + (uy * tz - uz * ty);
    const float cy = vy + q.w * ty + (uz * tx - ux * tz);
    const float cz = vz + q.w * tz + (ux * ty - uy * tx);
    const tivra::RectF px = camera.PixelRect();
    const float tanHalf = tivra::exact::Tan(camera.fieldOfView * tivra::kDegToRad / 2);
    // Keeps the division finite near the eye's plane, while the returned z stays the true cz.
    // Behind the camera the negative depth mirrors x and y, so check z's sign before using the
    // pixels.
    const float depth = std::fabs(cz) > 1e-6f ? cz : 1e-6f;
    const float ndcX = cx / (depth * (camera.Aspect() * tanHalf)), ndcY = cy / (depth * tanHalf);
    return {px.x + (ndcX + 1) / 2 * px.width, px.y + (ndcY + 1) / 2 * px.height, cz};
}

std::optional<Vec3> AimTouch::GroundHit(const Hole& hole, Vec3 origin, Vec3 direction) {
    return hole.RayGroundHit(origin, direction, GameTuning::kWaterHeight, 1500);
}

void AimTouch::OnPointerClick(tivra::PointerEvent& event) {
    GWorld* w = world.TryGet();
    tivra::Camera* c = camera.TryGet();
    if (!w || !w->controller || !c || !w->controller->CurrentHole() || w->controller->State() != EState::PlanningIdle) {
        return;
    }
    const tivra::Ray ray = TouchRay(*c, event.position);
    if (const auto hit = GroundHit(*w->controller->CurrentHole(), ray.origin, ray.direction)) {
        const GameController& g = *w->controller;
        // A range of zero or less skips this check. With a range of 200, a tap 230 away over the
        // ground lights the ring, and the hit still goes to SetAimPoint unshortened.
        if (OverpullRing* ring = overpull.TryGet();
            ring && g.MaxTargetingRange() > 0 && DistanceXZ(g.Ball().position, *hit) > g.MaxTargetingRange()) {
            ring->AimPointPulledToMaxDistance();
        }
        w->controller->SetAimPoint(*hit);
    }
}

}  // namespace Tivra3PrimeGolf
