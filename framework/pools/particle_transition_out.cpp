/*
 * Stops particle systems when a pooled effect is despawned and reports when their last particles
 * are gone. Both steps gather the systems anew, so one destroyed in between no longer holds up the
 * despawn.
 */
#include "framework/pools/particle_transition_out.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace TivProto {

std::vector<tivra::ParticleSystem*> ParticleTransitionOut::Systems() const {
    std::vector<tivra::ParticleSystem*> systems;
    for (const auto& listed : particleSystems) {
        tivra::ParticleSystem* system = listed.TryGet();
        if (!system) {
            continue;
        }
        for (tivra::ParticleSystem* found : system->Owner().GetComponentsInChildren<tivra::ParticleSystem>(true)) {
            // A listed system may also lie below another listed one: with A above B and both
            // listed, the result is A, B.
            if (std::find(systems.begin(), systems.end(), found) == systems.end()) {
                systems.push_back(found);
            }
        }
    }
    return systems;
}

void ParticleTransitionOut::TransitionOut() {
    for (tivra::ParticleSystem* system : Systems()) {
        system->Stop();
    }
}

// With no systems left or listed, this is true at once.
bool ParticleTransitionOut::IsTransitionOutDone() {
    for (tivra::ParticleSystem* system : Systems()) {
        if (system->ParticleCount() > 0) {
            return false;
        }
    }
    return true;
}

}  // namespace TivProto
