#pragma once
// The grog's warp: while the points multiplier runs, the game camera's picture ripples through a material that
// eases its strength in and out; at rest the camera draws straight to the screen. The grog switches it through
// ToggleWarp, on as it starts or is given its time again, off just before it ends or as it is let go.

#include <memory>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
class Material;
class SceneObject;
class Shader;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class BlurController;

// The warp's strength on its way to where the power-up wants it: each new target starts a fresh ease from the
// strength it has, over the whole duration, so that a warp turned off while still easing in reverses smoothly.
class WarpEase {
public:
    // One frame of `dt` seconds towards `target`; gives the strength.
    float Step(float target, float dt, float duration);
    float Power() const { return power; }

private:
    float power = 0, start = 0, target = 0, elapsed = 0;
};

// The full-screen ripple on the game camera: while enabled, the camera's picture is drawn through the distortion
// shader with its strength, frequency and speed; disabled, its material goes and the camera draws straight again.
// It gives the camera's picture up to the pause's blur while that shows.
class Warp : public tivra::Component {
public:
    float WarpPower = 0.2f, WarpFrequency = 5, WarpSpeed = 2;
    std::shared_ptr<tivra::Shader> warpShader;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<BlurController> blur;
    // The distortion shader the scene gives the effect.
    static std::shared_ptr<tivra::Shader> DistortionShader();

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    std::shared_ptr<tivra::Material> warpMaterial;
};

class WarpController : public tivra::Component {
public:
    tivra::Ref<Warp> warp;
    float warpPower = 0.2f;
    float warpAnimationDuration = 0.5f;
    float WarpPower() const { return ease.Power(); }
    float WarpAnimationDuration() const { return warpAnimationDuration; }
    // Eases the warp towards `warpPower` (on) or away (off) from the strength it has; the effect is enabled as it
    // turns on, and once an ease has run its course exactly when it is on.
    void ToggleWarp(bool on);
    // The state the last ease ended in.
    bool WarpActive() const { return warpActive; }
    // The first warp controller of the scene, the one on the game camera.
    static WarpController* FindIn(tivra::SceneObject& anyObject);

protected:
    void OnUpdate() override;

private:
    WarpEase ease;
    bool requested = false, warpActive = false;
};

}  // namespace Tivra3PrimeHiddenObject
