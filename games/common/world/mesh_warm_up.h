#pragma once
// Makes ready, once the load is over, what a 3D game draws later and its first frames don't show: a ball in
// flight, markers, effects, a second camera's view. The programs and driver states of every mesh of the scene,
// shown or not, are built over the start screen's frames rather than in the frame of play that first shows each.

#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeCommon {

class MeshWarmUp : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    // The camera whose frames the cases are drawn for (its lights, its shadow map).
    tivra::Ref<tivra::Camera> camera;
    // Each mesh drawn without the shadow map's lookup too, as frames draw it whose camera has no map in hand: an
    // inset view, or a camera that sees no caster.
    bool unshadowedToo = true;
    // About how long each start-screen frame spends on the cases, in ms of that frame.
    double msPerFrame = 2;
    // The blended meshes' cases drawn in the load rather than over the start screen's frames (WarmCase::inLoad): a
    // software driver's cache may not hand their states back on the next launch, and building one stops its frame.
    bool blendedInLoad = false;

    // The start screen's scene is laid out by the game in the same step: the scene is read a frame later.
    void OnLoadScreenHide() override { pending = true; }
    void OnUpdate() override;

private:
    bool pending = false;
};

}  // namespace Tivra3PrimeCommon
