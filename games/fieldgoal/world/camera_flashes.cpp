/*
 * Emits flashes at a rate in flashes per second, ages them and redraws the lit ones as sparks each
 * update. The manager turns the streak into an intensity, and the intensity sets the rate. A
 * flurry is a routine that takes over the rate while it runs; an intensity arriving meanwhile
 * waits in pendingIntensity and is taken up when the routine ends.
 */
#include "games/fieldgoal/world/camera_flashes.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/fieldgoal/world/particle_effect.h"

namespace Tivra3PrimeFieldGoalKicker {

void CameraFlasher::OnStart() {
    SetRate(currentIntensity);
    Redraw();
}

void CameraFlasher::SetRate(float intensity) {
    // At the defaults an intensity of 0.5 gives 1.5 + 22.5 * 0.5 = 12.75 flashes a second; values
    // above 1, as a flurry may use, go past maxFlashRate.
    rate = minFlashRate + (maxFlashRate - minFlashRate) * intensity;
}

void CameraFlasher::SetIntensity(float intensity) {
    pendingIntensity = intensity;
    if (!isFlurrying) {
        currentIntensity = intensity;
        SetRate(intensity);
    }
}

void CameraFlasher::StartFlurry(float seconds, bool interruptible) {
    if (isFlurrying && doNotInterrupt) {
        return;
    }
    doNotInterrupt = !interruptible;
    flurry.Stop();
    isFlurrying = true;
    // SetIntensity leaves currentIntensity alone during a flurry, so a restarted one multiplies
    // the resting intensity, not the boosted one.
    flurry = Start(Flurry(seconds, currentIntensity));
}

tivra::Routine CameraFlasher::Flurry(float seconds, float intensity) {
    SetRate(intensity * flurryMultiplier);
    co_await tivra::WaitSeconds(double(seconds));
    // From intensity 1 at the defaults the rate runs at 69, then 18.375 for one second, then back
    // to 24.
    SetRate(intensity * flurryMultiplier * 0.25f);
    co_await tivra::WaitSeconds(1.0);
    SetRate(intensity);
    flurryCooldownStart = tivra::Time::Now();
    isFlurrying = false;
    currentIntensity = pendingIntensity;
    SetRate(currentIntensity);
    doNotInterrupt = false;
}

void CameraFlasher::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    for (Flash& f : lit) {
        f.age += dt;
    }
    std::erase_if(lit, [this](const Flash& f) { return f.age >= flashSeconds; });
    if (!points.empty()) {
        // The fraction carries over between frames: 24 a second at 60 frames a second adds 0.4 a
        // frame, so the third frame lights one flash and keeps 0.2.
        toEmit += rate * dt;
        for (; toEmit >= 1; toEmit -= 1) {
            lit.push_back({points[size_t(tivra::UnseededRandom::Range(0, int(points.size())))], 0});
        }
    }
    Redraw();
}

void CameraFlasher::Redraw() {
    tivra::MeshRenderer* r = GlowRenderer(Owner());
    tivra::Mesh& mesh = *r->mesh;
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.colors.clear();
    mesh.indices.clear();
    for (const Flash& f : lit) {
        const float fade = 1 - f.age / flashSeconds;
        AppendSpark(mesh, f.at, 0.12f + 0.08f * fade, tivra::Color(1, 1, 0.95f, fade));
    }
    mesh.Changed();
    r->SetEnabled(!lit.empty());
}

void CameraFlashesMgr::CurrentStreakChanged(int streak) {
    const float intensity = StreakLengthToFlashIntensity.Evaluate(float(streak));
    for (const tivra::Ref<CameraFlasher>& f : cameraFlashers) {
        if (CameraFlasher* flasher = f.TryGet()) {
            flasher->SetIntensity(intensity);
        }
    }
}

void CameraFlashesMgr::ShotMade() {
    for (const tivra::Ref<CameraFlasher>& f : cameraFlashers) {
        if (CameraFlasher* flasher = f.TryGet()) {
            flasher->StartFlurry(0.25f, true);
        }
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
