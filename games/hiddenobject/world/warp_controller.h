#pragma once
// The grog's warp: while the points multiplier runs, the game camera's picture ripples through a material that
// eases its strength in and out; at rest the camera draws straight to the screen.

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

protected:
    void OnUpdate() override;

private:
    std::shared_ptr<tivra::Material> warpMaterial;
    WarpEase ease;
};

}  // namespace Tivra3PrimeHiddenObject
