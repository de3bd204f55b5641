#pragma once
// Switches a camera's depth texture on ("depth") once, as it is enabled, then switches itself off: for scenes
// whose camera is set up by a component of its own rather than by the game's camera driver.

#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeCommon {

class CamDepthEnable : public tivra::Component {
public:
    tivra::Ref<tivra::Camera> cam;

protected:
    void OnEnable() override;
};

}  // namespace Tivra3PrimeCommon
