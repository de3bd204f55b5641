#pragma once
// Particles: emitted over time and in bursts, moved, aged and faded in the update (so their lifetimes run with
// drawing off), drawn as sprites or soft discs.

#include <vector>

#include "engine/core/event.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"

namespace tivra {

class ParticleSystem : public Renderer {
public:
    struct Range {
        float min = 1, max = 1;
    };
    // `count` particles at `time` into each loop (a count drawn from count to maxCount when that is larger), again
    // every `interval` seconds for `cycles` in all (0 or less: until the loop ends).
    struct Burst {
        float time = 0;
        int count = 10;
        int maxCount = 0;
        int cycles = 1;
        float interval = 0.01f;
    };

    float duration = 1;
    bool loop = true;
    bool playOnStart = false;
    float rate = 10;  // per second while playing
    std::vector<Burst> bursts;
    Range lifetime{1, 1};
    Range speed{1, 2};
    Range size{0.2f, 0.2f};
    Range rotation{0, 0};  // degrees at birth
    Range spin{0, 0};      // degrees a second
    float direction = 90;  // degrees, 0 along +X
    float spread = 360;    // degrees around the direction
    float emitRadius = 0;
    Vec2 gravity{0, 0};
    float damping = 0;  // share of speed lost a second
    // A random colour of the palette at birth (white when empty), faded to `endAlpha` and scaled to `endSize`.
    std::vector<Color> palette;
    float endAlpha = 0;
    float endSize = 1;
    Vec2 aspect{1, 1};  // width and height of a particle relative to its size (confetti is wider than tall)
    SpritePtr sprite;   // null: a soft disc
    int maxParticles = 1000;
    bool worldSpace = true;     // particles stay where they were born when the object moves
    float simulationSpeed = 1;  // how fast the update runs the system: 2 plays it at double speed

    Event<> onFinished;

    void Play();
    void Stop(bool clear = false);
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    // Playing, or still showing particles.
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return int(particles.size()); }
    // Hands each live particle's position and velocity (in the system's space) to `visit`, which may change the
    // velocity (or the position) to steer it.
    template <class Visit>
    void ForEachParticle(Visit&& visit) {
        for (Particle& p : particles)
            visit(static_cast<const Vec2&>(p.position), p.velocity);
    }
    void Simulate(float dt);

    void Paint(Painter& painter, const PaintContext& context) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, size, angle, spin;
        Color color;
    };
    std::vector<Particle> particles;
    bool playing = false;
    float elapsed = 0;
    float toEmit = 0;
    std::vector<int> burstCycles;  // how many of each burst's cycles this loop has fired
    void FireBursts();
};

}  // namespace tivra
