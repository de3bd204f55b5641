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

class WarpController : public tivra::Component {
public:
    tivra::Ref<HiddenWorld> world;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<BlurController> blur;
    float warpPower = 0.2f;
    float warpAnimationDuration = 0.5f;
    float WarpFrequency = 5, WarpSpeed = 2;
    float WarpPower() const { return power; }

protected:
    void OnUpdate() override;

private:
    std::shared_ptr<tivra::Material> warpMaterial;
    float power = 0;
};

}  // namespace Tivra3PrimeHiddenObject
