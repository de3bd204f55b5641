#pragma once
// The shader warm-up of the loading screen: what stands under this object is drawn while the game loads, which
// makes the engine prepare those shaders before play; as the load screen hides, every model a run draws is drawn
// once for the run's camera, and the object goes.

#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeGlaciby {

class ShaderPreloader : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    // The camera the run is drawn through.
    tivra::Ref<tivra::Camera> camera;

    void OnLoadScreenHide() override;
};

}  // namespace Tivra3PrimeGlaciby
