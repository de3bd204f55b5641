/*
 * Keeps a list of live particles that each update moves, ages and thins out, and that Paint turns
 * into one quad apiece. OnUpdate feeds scaled frame time to Simulate, which first advances the
 * particles already alive, then, while playing, adds new ones through FireBursts and the steady
 * rate, both ending in Emit. The clock, the fractional remainder and the burst counts belong to
 * the current run, so Play resets them together.
 */
#include "engine/gfx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/color.h"
#include "engine/scene/scene_object.h"

namespace tivra {
namespace {

float Pick(const ParticleSystem::Range& r) {
    return r.max > r.min ? UnseededRandom::Range(r.min, r.max) : r.min;
}

}  // namespace

void ParticleSystem::OnStart() {
    if (playOnStart)
        Play();
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::DeltaTime() * simulationSpeed);
}

void ParticleSystem::Play() {
    playing = true;
    elapsed = 0;
    toEmit = 0;
    burstCycles.clear();
}

// Without `clear` the live particles finish their lives, since Simulate goes on moving them;
// onFinished is not raised here.
void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear)
        particles.clear();
}

// Works whether or not the system is playing, and stops early once maxParticles are alive.
void ParticleSystem::Emit(int count) {
    Vec2 origin = worldSpace ? Vec2(Owner().Position()) : Vec2(0);
    for (int i = 0; i < count && int(particles.size()) < maxParticles; ++i) {
        Particle p;
        float a = (direction + (UnseededRandom::Value() - 0.5f) * spread) * kDegToRad;
        Vec2 d(std::cos(a), std::sin(a));
        // The square root spreads births evenly over the area; a plain random radius would crowd
        // them at the centre.
        float r = emitRadius > 0 ? emitRadius * std::sqrt(UnseededRandom::Value()) : 0;
        p.position = origin + d * r;
        p.velocity = d * Pick(speed);
        p.age = 0;
        // Paint divides by the life, so it must stay above zero.
        p.life = std::max(Pick(lifetime), 1e-3f);
        p.size = Pick(size);
        p.angle = Pick(rotation);
        p.spin = Pick(spin);
        p.color = palette.empty() ? Color::White() : palette[size_t(UnseededRandom::Range(0, int(palette.size())))];
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0)
        return;
    for (auto& p : particles) {
        p.age += dt;
        // The factor stops at 0 so that a long step cannot reverse the motion: damping 2 with dt
        // 0.6 would give -0.2.
        p.velocity += gravity * dt;
        if (damping > 0)
            p.velocity *= std::max(0.0f, 1 - damping * dt);
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    // Done before emission, so the dead make room under maxParticles in the same step.
    particles.erase(
        std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.life; }),
        particles.end());
    if (!playing)
        return;
    elapsed += dt;
    FireBursts();
    // The fraction carries over: at rate 10 and dt 0.016 each step adds 0.16, so the seventh
    // reaches 1.12, emits one and keeps 0.12.
    toEmit += rate * dt;
    int whole = int(toEmit);
    toEmit -= float(whole);
    Emit(whole);
    if (elapsed >= duration) {
        if (loop) {
            // The overshoot counts towards the next loop: with duration 1, 1.03 becomes 0.03, and
            // bursts due by then fire at once.
            elapsed = std::fmod(elapsed, std::max(duration, 1e-3f));
            burstCycles.clear();
            FireBursts();
        } else {
            // Cleared before the event, so that a handler calling Play is not undone.
            playing = false;
            onFinished.Raise();
        }
    }
}

void ParticleSystem::FireBursts() {
    burstCycles.resize(bursts.size(), 0);
    for (size_t i = 0; i < bursts.size(); ++i) {
        const Burst& burst = bursts[i];
        // An endless burst repeats no more often than a hundred times a second.
        float interval = std::max(burst.interval, 0.01f);
        auto more = [&] { return burst.cycles <= 0 || burstCycles[i] < burst.cycles; };
        // Catches up on every cycle a long step passed: time 0.2 and interval 0.5 fall due at 0.2,
        // 0.7, 1.2, so a jump to 0.8 fires two.
        while (more() && burst.time + interval * float(burstCycles[i]) <= elapsed) {
            ++burstCycles[i];
            int count =
                burst.maxCount > burst.count ? UnseededRandom::Range(burst.count, burst.maxCount + 1) : burst.count;
            Emit(count);
        }
    }
}

void ParticleSystem::Paint(Painter& painter, const PaintContext& context) {
    // World-space particles ignore the object's matrix: they were placed in the world at birth.
    Mat4 m = worldSpace ? Mat4(1) : context.matrix;
    for (const auto& p : particles) {
        float t = p.age / p.life;
        Color c = p.color;
        c.a *= (1 + (endAlpha - 1) * t) * context.alpha;
        float s = p.size * (1 + (endSize - 1) * t);
        Vec2 half = Vec2(s * aspect.x, s * aspect.y) * 0.5f;
        float a = p.angle * kDegToRad, ca = std::cos(a), sa = std::sin(a);
        auto corner = [&](float x, float y) {
            Vec2 q(x * ca - y * sa, x * sa + y * ca);
            return Vec3(m * Vec4(p.position + q, 0, 1));
        };
        Vertex v[4];
        const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        uint32_t packed = PackColor(c);
        for (int k = 0; k < 4; ++k) {
            v[k].position = corner(local[k].x, local[k].y);
            v[k].color = packed;
            if (sprite) {
                v[k].uv = sprite->Uv({k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f});
                v[k].mode = float(VertexMode::Sprite);
            } else {
                // A disc with a soft rim, from the shape mode.
                v[k].uv = local[k];
                // The smaller half extent as radius makes a square particle a circle and a
                // stretched one a capsule.
                float r = std::min(half.x, half.y);
                v[k].params = {half.x, half.y, r, r * 0.25f};
                v[k].mode = float(VertexMode::Shape);
            }
        }
        painter.DrawQuad(v, sprite ? sprite->texture.get() : nullptr);
    }
}

}  // namespace tivra
