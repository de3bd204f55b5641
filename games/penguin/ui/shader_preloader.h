#pragma once
// The shader warm-up of the loading screen: what stands under this object is drawn while the game loads, which
// makes the engine prepare those shaders before play; once the load screen hides the object goes.

#include "engine/scene/component.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeGlaciby {

class ShaderPreloader : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    void OnLoadScreenHide() override;
};

}  // namespace Tivra3PrimeGlaciby
