#pragma once
// Makes ready, once the load is over, what the round draws later and the first frames don't show: the club, the
// target and aim markers, the ball's trail, the wind's arrows, the rain. Their programs and driver states are built
// over the start screen's frames rather than in the frame of the shot that first shows each.

#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeGolf {

class GolfWarmUp : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    tivra::Ref<tivra::Camera> camera;

    // The start screen's hole is laid out by the world in the same step: the scene is read a frame later.
    void OnLoadScreenHide() override { pending = true; }
    void OnUpdate() override;

private:
    bool pending = false;
};

}  // namespace Tivra3PrimeGolf
