/*
 * Lays a ring on the ground round the ball and fades it in and out. Each overpull stamps the
 * unscaled clock and, with a controller and hole at hand, remeshes the ring for the present club
 * and spin, while the per-frame update only moves the material's alpha. Both work on the renderer
 * `Build` makes and skip their drawing when it is gone.
 */
#include "games/golf/ui/overpull_ring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGolf {

// `k.y` is the share at no spin, `k.z` at -1 and `k.x` at 1; spin beyond those is capped. With k =
// (1.1, 1, 0.8), s = -0.5 gives 0.9 and s = 2 gives 1.1.
float OverpullRing::SpinFactor(Vec3 k, float s) {
    if (s < 0) {
        return k.y + (k.z - k.y) * std::min(-s, 1.0f);
    }
    return k.y + (k.x - k.y) * std::min(s, 1.0f);
}

OverpullRing* OverpullRing::Build(tivra::Scene& scene, GWorld& world) {
    tivra::SceneObject* object = scene.CreateObject("OverpullRing");
    auto* ring = object->AddComponent<OverpullRing>();
    ring->world = tivra::Ref(&world);
    tivra::SceneObject* shown = object->CreateChild("OverpullRingMR");
    auto* renderer = shown->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = std::make_shared<tivra::Mesh>();
    renderer->material = tivra::LitMaterial::Make(tivra::Color::Hex(0xff6a4a, 0));
    renderer->material->unlit = true;
    renderer->material->mode = tivra::SurfaceMode::Transparent;
    renderer->castShadows = false;
    renderer->SetEnabled(false);
    ring->renderer = tivra::Ref(renderer);
    return ring;
}

void OverpullRing::AimPointPulledToMaxDistance() {
    timeLastOverpulled = tivra::Time::UnscaledNow();
    GWorld* w = world.TryGet();
    if (w && w->controller) {
        Rebuild(*w->controller);
    }
}

void OverpullRing::Rebuild(const GameController& c) {
    tivra::MeshRenderer* r = renderer.TryGet();
    const Hole* hole = c.CurrentHole();
    if (!r || !hole) {
        return;
    }
    const ClubSubTuning& sub = c.CurrentClubSubTuning();
    inner = c.MaxTargetingRange() * SpinFactor(sub.backspinDistCoef, c.CurrentShotParams().spin.y);
    const auto& keys = c.Tunings().flow.executePullToPowerCurve.Keys();
    // A last curve value below 1 counts as 1, so the outer edge stays 0.6 or more beyond the
    // inner: inner 200 with a last value of 1.1 gives 220.6.
    const float outer = inner * (keys.empty() ? 1.0f : std::max(keys.back().value, 1.0f)) + 0.6f;
    const Vec3 ball = c.Ball().position;
    r->Owner().SetPosition(ball);
    dm.Clear();
    dm.AddRing(Vec3(0), inner, outer, 0, 1, 256, 3);
    dm.AdjustToTerrain(glm::translate(tivra::Mat4(1), ball), 0.5f, &hole->Terrain(), 9.0f);
    dm.Apply(r->mesh);
}

void OverpullRing::OnUpdate() {
    tivra::MeshRenderer* r = renderer.TryGet();
    if (!r) {
        return;
    }
    const float dt = tivra::Time::UnscaledDeltaTime();
    // The stamp starts at -1, so the ring stays dark until the first overpull even while the clock
    // is still under `duration`.
    const bool lit = timeLastOverpulled >= 0 && tivra::Time::UnscaledNow() - timeLastOverpulled < double(duration);
    if (!lit && alpha <= 0) {
        return;
    }
    r->SetEnabled(true);
    if (lit) {
        alpha = std::min(alpha + alphaUpSpeed * dt, maxAlpha);
    } else {
        alpha -= alphaDownSpeed * dt;
        if (alpha < 0) {
            alpha = 0;
            r->SetEnabled(false);
        }
    }
    r->material->baseColor.a = alpha;
}

}  // namespace Tivra3PrimeGolf
