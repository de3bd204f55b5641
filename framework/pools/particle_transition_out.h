#pragma once
// Lets a pooled effect's despawn wait for its particles: the despawn stops every listed system and the systems
// below them (they emit no more, live particles run out), and ends once none of them shows a particle.

#include <vector>

#include "engine/gfx/particle_system.h"
#include "framework/pools/pooled_component.h"

namespace TivProto {

class ParticleTransitionOut : public PooledComponent, public PoolObjectTransitionOut {
public:
    std::vector<tivra::Ref<tivra::ParticleSystem>> particleSystems;

    void TransitionOut() override;
    bool IsTransitionOutDone() override;

private:
    // Each listed system with the systems on the objects below it, each once.
    std::vector<tivra::ParticleSystem*> Systems() const;
};

}  // namespace TivProto
