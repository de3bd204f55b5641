#pragma once
// Slides a sprite from `startPosition` to `endPosition` (its local positions) over `animationDuration` seconds, holds
// it there for `waitDuration` seconds, and starts again from `startPosition`, for as long as it is enabled. Started
// without a sprite it says so and switches itself off.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeMatch3 {

class SpriteMover : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> sprite;
    float animationDuration = 2;  // seconds
    float waitDuration = 1;       // seconds
    tivra::Vec3 startPosition{1.5f, -1, 0};
    tivra::Vec3 endPosition{-1.5f, 1, 0};
    float elapsedTime = 0;
    bool isMoving = false;
    bool isWaiting = false;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeMatch3
