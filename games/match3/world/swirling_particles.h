#pragma once
// Swirls the live particles of a system about its centre, clockwise: each frame every particle moves along the
// circle through it at `swirlSpeed` and towards the centre at `inwardSpeed` (units of the system's space a second).

#include "engine/scene/component.h"

namespace tivra {
class ParticleSystem;
}

namespace Tivra3PrimeMatch3 {

class SwirlingParticles : public tivra::Component {
public:
    tivra::Ref<tivra::ParticleSystem> particleSystemComp;
    float swirlSpeed = 5;
    float inwardSpeed = 2;

protected:
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeMatch3
