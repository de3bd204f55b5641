/*
 * Keeps a queue of recent ball positions, oldest at the front, and turns it into a two-sided strip
 * mesh. Each late update reads the ball and camera and calls Step, which ages, drops and adds
 * points, then has Rebuild write the whole strip again, since it must turn with the eye even when
 * no point changes. The renderer shares the mesh made in Build, so editing it in place is enough.
 */
#include "games/golf/presentation/ball_trail.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/golf/course/golf_vector.h"
#include "games/golf/presentation/golf_meshes.h"

namespace Tivra3PrimeGolf {

BallTrail* BallTrail::Build(tivra::SceneObject& parent) {
    auto material = tivra::LitMaterial::Make(tivra::Color::White(), 0.5f);
    material->unlit = true;
    material->mode = tivra::SurfaceMode::Transparent;
    material->doubleSided = true;
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = "BallTrail";
    tivra::SceneObject* object = MeshChild(parent, "BallTrail", mesh, material, false);
    auto* trail = object->AddComponent<BallTrail>();
    trail->mesh = mesh;
    return trail;
}

void BallTrail::ClearTrail() {
    points.clear();
    hasLast = false;
    Rebuild(lastBall);
}

void BallTrail::Step(Vec3 ball, bool live, float deltaTime, Vec3 eye) {
    // A ball placed somewhere new (a tee, a drop, the next hole) leaves nothing behind it.
    if (hasLast && Length(ball - lastBall) > 30.0f) {
        points.clear();
    }
    // Ageing comes before adding, so a new point starts at age 0 and ages fall from front to back;
    // that order lets the next loop look only at the front.
    for (Point& p : points) {
        p.age += std::max(deltaTime, 0.0f);
    }
    while (!points.empty() && points.front().age > kLifetime) {
        points.pop_front();
    }
    if (live && (points.empty() || Length(ball - points.back().position) >= kSpacing)) {
        points.push_back({ball, 0});
        // At 60 frames a second 2.5 s gives at most 150 points, so age does the trimming; at
        // higher rates this cap can.
        if (points.size() > kMostPoints) {
            points.pop_front();
        }
    }
    lastBall = ball;
    hasLast = true;
    Rebuild(eye);
}

void BallTrail::Rebuild(Vec3 eye) {
    if (!mesh) {
        return;
    }
    mesh->positions.clear();
    mesh->normals.clear();
    mesh->uvs.clear();
    mesh->colors.clear();
    mesh->indices.clear();
    if (points.size() >= 2) {
        // Widening from the tail and fading with age, and gone within a few metres of the eye.
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec3 at = points[i].position;
            // The direction runs from the previous point to the next, one-sided at the ends. It
            // can vanish when the ball doubles back, hence the fallback before normalising.
            Vec3 along = points[i + 1 < points.size() ? i + 1 : i].position - points[i > 0 ? i - 1 : i].position;
            along = Length(along) < 1e-4f ? Vec3(0, 0, 1) : Normalized(along);
            const Vec3 toEye = eye - at;
            Vec3 across = Cross(along, toEye);
            across = Length(across) < 1e-4f ? Vec3(1, 0, 0) : Normalized(across);
            const float share = float(i) / float(points.size() - 1);
            const float fade = 1 - std::clamp(points[i].age / kLifetime, 0.0f, 1.0f);
            // Invisible within 2 m of the eye, half strength at 5 m, full from 8 m.
            const float near = std::clamp((Length(toEye) - 2.0f) / 6.0f, 0.0f, 1.0f);
            const float width = kHalfWidth * (0.35f + 0.65f * share);
            const tivra::Color color(1, 1, 1, 0.6f * fade * near * (0.2f + 0.8f * share));
            const Vec3 normal = Length(toEye) > 1e-4f ? Normalized(toEye) : Vec3(0, 1, 0);
            for (const float side : {-1.0f, 1.0f}) {
                mesh->positions.push_back(at + across * (width * side));
                mesh->normals.push_back(normal);
                mesh->colors.push_back(color);
            }
        }
        for (uint32_t i = 0; i + 1 < uint32_t(points.size()); ++i) {
            // Point i owns vertices 2i and 2i + 1, so the first quad is 0, 1, 3, 2, going round
            // its edge.
            const uint32_t v = i * 2;
            mesh->AddQuad(v, v + 1, v + 3, v + 2);
        }
    }
    mesh->Changed();
}

void BallTrail::OnLateUpdate() {
    GWorld* w = world.TryGet();
    if (!w || !w->controller) {
        return;
    }
    const GameController& controller = *w->controller;
    // Without a camera the ribbon faces a point 50 m above the ball.
    const tivra::SceneObject* eye = camera.TryGet();
    Step(controller.Ball().position, controller.State() == EState::LiveShot && controller.Ball().IsLive(),
         tivra::Time::DeltaTime(), eye ? eye->Position() : controller.Ball().position + Vec3(0, 50, 0));
}

}  // namespace Tivra3PrimeGolf
