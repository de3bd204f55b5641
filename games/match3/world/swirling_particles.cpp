#include "games/match3/world/swirling_particles.h"

#include <cmath>

#include "engine/gfx/particle_system.h"

namespace Tivra3PrimeMatch3 {

namespace {

// The vector's direction, or none for a vector of no length (a particle on the centre stands still).
tivra::Vec2 Unit(tivra::Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1e-6f ? v / length : tivra::Vec2(0, 0);
}

}  // namespace

void SwirlingParticles::OnUpdate() {
    tivra::ParticleSystem* system = particleSystemComp.TryGet();
    if (!system) {
        return;
    }
    system->ForEachParticle([this](const tivra::Vec2& p, tivra::Vec2& velocity) {
        const tivra::Vec2 inward = Unit({-p.x, -p.y});
        const tivra::Vec2 tangent = Unit({p.y, -p.x});
        velocity = tangent * swirlSpeed + inward * inwardSpeed;
    });
}

}  // namespace Tivra3PrimeMatch3
