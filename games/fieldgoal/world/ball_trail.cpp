/*
 * Rebuilds the ribbon's mesh from scratch every late update: it ages the points, drops the expired
 * ones, adds or moves the newest point while emitting, then redraws what is left. Points are kept
 * oldest first, and both the taper and the quad order in Redraw rely on that. Begin starts an
 * empty ribbon; once emitting ends, the remaining points age out and the renderer is switched off.
 */
#include "games/fieldgoal/world/ball_trail.h"

#include <algorithm>
#include <memory>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec3;

void BallTrail::Begin() {
    points.clear();
    emitting = true;
}

void BallTrail::OnLateUpdate() {
    const float dt = tivra::Time::DeltaTime();
    for (Point& p : points) {
        p.age += dt;
    }
    std::erase_if(points, [this](const Point& p) { return p.age >= time; });
    if (const tivra::SceneObject* ball = target.TryGet(); ball && emitting) {
        const Vec3 at = ball->Position();
        if (points.empty() || glm::length(at - points.back().at) >= minStep) {
            points.push_back({at, 0});
        } else {
            points.back().at = at;
        }
    }
    Redraw();
}

// Each point's pair of corners stands across the trail as the camera sees it.
void BallTrail::Redraw() {
    tivra::MeshRenderer* r = Owner().GetComponent<tivra::MeshRenderer>();
    if (!r) {
        return;
    }
    if (!r->mesh) {
        r->mesh = std::make_shared<tivra::Mesh>();
    }
    tivra::Mesh& m = *r->mesh;
    m.positions.clear();
    m.normals.clear();
    m.uvs.clear();
    m.colors.clear();
    m.indices.clear();
    const tivra::Camera* cam = tivra::Camera::Main();
    const Vec3 eye = cam ? cam->Owner().Position() : Vec3(0, 2, -30);
    const size_t n = points.size();
    for (size_t i = 0; n >= 2 && i < n; ++i) {
        // The direction at a point runs from its neighbour before to its neighbour after; an end
        // point stands in for its own missing neighbour.
        const Vec3 a = points[i == 0 ? 0 : i - 1].at, b = points[i + 1 < n ? i + 1 : i].at;
        const Vec3 along = b - a, toEye = eye - points[i].at;
        Vec3 side = glm::cross(along, toEye);
        const float len = glm::length(side);
        // Points that coincide, or a trail seen end on, give no cross product to normalise, so a
        // fixed sideways direction avoids a division by zero.
        side = len > 1e-6f ? side / len : Vec3(1, 0, 0);
        // Thin and clear at the tail, full at the head; older points fade.
        const float head = float(i) / float(n - 1);
        const float fade = 1 - points[i].age / time;
        const float half = width * 0.5f * head;
        const tivra::Color c = colour.WithAlpha(colour.a * fade * head);
        const Vec3 normal = len > 1e-6f ? glm::normalize(toEye) : Vec3(0, 1, 0);
        m.AddVertex(points[i].at - side * half, normal);
        m.AddVertex(points[i].at + side * half, normal);
        m.colors.resize(m.positions.size(), c);
        if (i > 0) {
            const uint32_t k = uint32_t(2 * i);
            // Joins this pair of corners to the one before: for i = 1, k is 2 and the quad is 0,
            // 1, 3, 2.
            m.AddQuad(k - 2, k - 1, k + 1, k);
        }
    }
    m.Changed();
    r->SetEnabled(n >= 2);
}

}  // namespace Tivra3PrimeFieldGoalKicker
