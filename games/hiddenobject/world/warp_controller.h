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
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class BlurController;
class HiddenWorld;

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

class WarpController : public tivra::Component {
public:
    tivra::Ref<HiddenWorld> world;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<BlurController> blur;
    float warpPower = 0.2f;
    float warpAnimationDuration = 0.5f;
    float WarpFrequency = 5, WarpSpeed = 2;
    float WarpPower() const { return ease.Power(); }
    float WarpAnimationDuration() const { return warpAnimationDuration; }
    // Eases the warp towards `warpPower` (on) or away (off) from the strength it has; the effect shows from the
    // moment it is turned on until an ease off has run its course.
    void ToggleWarp(bool on);
    // The state the last ease ended in.
    bool WarpActive() const { return warpActive; }
    // The first warp of the scene, the one on the game camera.
    static WarpController* FindIn(tivra::SceneObject& anyObject);

protected:
    void OnUpdate() override;

private:
    std::shared_ptr<tivra::Material> warpMaterial;
    WarpEase ease;
    bool requested = false, warpActive = false, effectEnabled = false;
};

}  // namespace Tivra3PrimeHiddenObject
