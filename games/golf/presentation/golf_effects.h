#pragma once
// The course's effects: puffs of sand, dirt and grass where the ball lands, leaves where it goes through a tree, a
// splash in the water, a burst at the cup and a puff of the lie at the strike. Each kind has its template; effects
// are kept in pools and sent back when their particles are gone or their lifespan is over.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/common/audio/sound_player.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

const char* VfxName(EVFX vfx);
// The effect of a bounce on a surface at the speed the ball had before the step (none: nothing shows).
std::optional<EVFX> BounceEffect(ESurfaceType surface, float speedBefore);
// The effect of the club striking the ball from the shot's lie.
std::optional<EVFX> StrikeEffect(const ShotContext& context);

// What an effect looks like: a burst of particles of the palette thrown up and out, falling, shrinking and fading.
struct EffectTemplate {
    std::string name;
    std::vector<tivra::Color> palette;
    int count = 12;
    float speedMin = 1, speedMax = 3;
    float upward = 0.6f;  // share of the throw that goes up
    float size = 0.08f;
    float gravity = 6;
    float particleLife = 0.8f;
    float lifespan = 5;  // seconds; 0 or less: until the last particle is gone
};

// The template each kind spawns (the rough's kinds share the grass's); none for a kind without one.
const EffectTemplate* TemplateOf(EVFX vfx);

class ParticleEffect : public tivra::Component {
public:
    float lifespan = 5;
    float timeAccum = 0;

    // Starts the burst at the point: particles of the template, seeded for their throw.
    void Spawn(const EffectTemplate& effect, Vec3 at, const tivra::Quat* rotation, uint32_t seed);
    bool Live() const { return live; }
    // Seconds of particle life left; the effect despawns at 0 or at its lifespan.
    int LiveParticles() const;
    void Step(float dt);

protected:
    void OnUpdate() override;

private:
    struct Particle {
        tivra::Ref<tivra::SceneObject> object;
        Vec3 position{0}, velocity{0};
        float age = 0, life = 1;
    };
    void Despawn();
    std::vector<Particle> particles;
    // One of the static template table's entries, which lives as long as the program.
    const EffectTemplate* shape = nullptr;
    bool live = false;
};

class VFXMgr : public tivra::Component {
public:
    tivra::Ref<GWorld> world;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> player;
    tivra::Ref<tivra::SceneObject> camera;
    // Seconds between two foliage effects of one ball.
    float ballHitLeavesInterval = 0.25f;

    void Attach(GameController& controller);
    // Spawns the kind's effect at the point, turned to the rotation when one is given; false when the kind has
    // no template (logged).
    bool Trigger(EVFX vfx, Vec3 position, const tivra::Quat* rotation = nullptr);
    // The rustle's volume by the camera's distance to the leaves: full within 15 m, none past 120 m.
    static float BallHitLeavesDistToVolume(float metres);
    int Spawned() const { return spawned; }
    // Where the last effect was spawned.
    Vec3 LastSpawnedAt() const { return lastSpawnedAt; }
    int ActiveEffects() const;

private:
    ParticleEffect& Take(const EffectTemplate& effect);
    std::vector<tivra::Ref<ParticleEffect>> pool;
    Vec3 lastVelocity{0};
    float lastLeaves = -100;
    float clock = 0;
    bool splashed = false;
    int spawned = 0;
    Vec3 lastSpawnedAt{0};
};

}  // namespace Tivra3PrimeGolf
