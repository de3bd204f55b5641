/*
 * Turns a ring's state and the time spent in it into opacity. SetState restarts the age when the
 * state changes; each late update then adds the frame's time, asks Shown for the share and writes
 * it to the material. The renderer is looked up when the held reference is empty, then kept.
 */
#include "games/golf/presentation/target_ring.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/clock.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGolf {

float TargetRing::Shown(EState state, float age) {
    switch (state) {
        case EState::Idle:
        case EState::On:
            return 1;
        case EState::Off:
            return 0;
        case EState::Collected:
            return std::clamp(1 - age / kCollectFade, 0.0f, 1.0f);
        case EState::OtherCollected:
            return 0.35f;
    }
    throw std::out_of_range("state: " + std::to_string(int(state)));
}

void TargetRing::SetState(EState next) {
    Shown(next, 0);  // throws before anything changes
    // Setting the same state again keeps its age, so a caller may repeat Collected every frame, as
    // TargetView does, and the fade still reaches its end.
    if (next != state) {
        age = 0;
    }
    state = next;
}

void TargetRing::OnLateUpdate() {
    age += tivra::Time::DeltaTime();
    tivra::MeshRenderer* renderer = meshRendererComp.TryGet();
    if (!renderer) {
        renderer = Owner().GetComponent<tivra::MeshRenderer>();
        meshRendererComp = tivra::Ref(renderer);
    }
    const float shown = Shown(state, age);
    if (renderer && renderer->material) {
        renderer->material->baseColor.a = Alpha * shown;
    }
    // A collected ring that has faded away goes; lit again, its owner brings it back.
    if (state == EState::Collected && shown <= 0) {
        Owner().SetActive(false);
    }
}

}  // namespace Tivra3PrimeGolf
