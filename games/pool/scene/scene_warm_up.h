#pragma once
// Before the game shows, everything the table and the hall draw is made ready off screen, so that the first
// frames of the menu, the break and play don't stop while the driver builds their shaders.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "sdk/api/services.h"

namespace tivra {
class Camera;
}

namespace Tivra3PrimePool {

class SceneWarmUp : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    tivra::Ref<tivra::Camera> camera;

    // The last step of the load, with the menu's view in place.
    void OnLoadScreenHide() override;
};

}  // namespace Tivra3PrimePool
