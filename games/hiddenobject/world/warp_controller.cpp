/*
 * Eases a ripple over the game camera's picture in and out. ToggleWarp records the wish and, when
 * turning on, enables the effect; the controller's OnUpdate then steps the ease, writes the
 * strength into the Warp and disables it once an ease to 0 has ended. While enabled, the Warp puts
 * its material on the camera each frame, unless the blur is active.
 */
#include "games/hiddenobject/world/warp_controller.h"

#include <algorithm>
#include <vector>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/hiddenobject/world/blur_controller.h"

namespace Tivra3PrimeHiddenObject {

float WarpEase::Step(float wanted, float dt, float duration) {
    if (wanted != target) {
        target = wanted;
        // Turned off at 0.1 on the way to 0.2, with a duration of 0.5, the strength takes a full
        // 0.5 seconds from 0.1 down to 0.
        start = power;
        elapsed = 0;
    }
    if (power == target) {
        return power;
    }
    elapsed += dt;
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    // Lands on `target` itself, not on a rounded sum, because OnUpdate tests for the end with ==.
    power = t >= 1 ? target : start + (target - start) * t;
    return power;
}

WarpController* WarpController::FindIn(tivra::SceneObject& anyObject) {
    tivra::Scene* scene = anyObject.GetScene();
    if (!scene) {
        return nullptr;
    }
    const std::vector<WarpController*> found = scene->FindComponents<WarpController>();
    return found.empty() ? nullptr : found.front();
}

void WarpController::ToggleWarp(bool on) {
    requested = on;
    // Turning off leaves the effect enabled, so that the ease out can still be seen.
    if (Warp* w = warp.TryGet(); w && on) {
        w->SetEnabled(true);
    }
}

void WarpController::OnUpdate() {
    const float target = requested ? warpPower : 0.0f;
    const float power = ease.Step(target, tivra::Time::DeltaTime(), warpAnimationDuration);
    Warp* w = warp.TryGet();
    if (w) {
        w->WarpPower = power;
    }
    if (power == target) {
        // The ease has run its course: a warp turned off is switched off only now.
        warpActive = requested;
        // With nothing requested yet, power and target are both 0, so the first update switches
        // off a warp that began enabled.
        if (w && w->Enabled() != requested) {
            w->SetEnabled(requested);
        }
    }
}

std::shared_ptr<tivra::Shader> Warp::DistortionShader() {
    static const std::shared_ptr<tivra::Shader> kShader = tivra::Shader::Create("hiddenobject_warp", R"(
uniform float _Warp;
uniform float _WarpFrequency;
uniform float _WarpSpeed;
void main() {
    vec2 uv = vUv;
    float t = uTime * _WarpSpeed;
    uv.x += sin(uv.y * _WarpFrequency * 6.2831 + t) * _Warp * 0.04;
    uv.y += cos(uv.x * _WarpFrequency * 6.2831 + t * 0.8) * _Warp * 0.03;
    vec4 c = texture(uTexture, clamp(uv, 0.0, 1.0)) * vColor;
    fragColor = vec4(c.rgb + vec3(0.05, 0.12, 0.06) * (_Warp / 0.2), 1.0);
}
)");
    return kShader;
}

void Warp::OnUpdate() {
    tivra::Camera* c = camera.TryGet();
    if (!c || !warpShader) {
        return;
    }
    if (BlurController* b = blur.TryGet(); b && b->BlurActive()) {
        // The pause's blur has the camera's picture meanwhile.
        return;
    }
    if (!warpMaterial) {
        warpMaterial = std::make_shared<tivra::Material>(warpShader);
    }
    warpMaterial->SetFloat("_Warp", WarpPower);
    warpMaterial->SetFloat("_WarpFrequency", WarpFrequency);
    warpMaterial->SetFloat("_WarpSpeed", WarpSpeed);
    // Set again each frame, so the warp takes the picture back on its first update after the blur.
    c->postMaterial = warpMaterial;
}

void Warp::OnDisable() {
    // Removes only this warp's own material; another effect's stays on the camera.
    if (tivra::Camera* c = camera.TryGet(); c && warpMaterial && c->postMaterial == warpMaterial) {
        c->postMaterial = nullptr;
    }
    warpMaterial.reset();
}

}  // namespace Tivra3PrimeHiddenObject
