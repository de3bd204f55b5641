/*
 * Ages a set of sparks by the frame's time step and draws each one as a turned, tinted quad. Play
 * reseeds the generator and emits the burst; from then on OnUpdate feeds Simulate, which moves the
 * sparks, drops the dead ones and lets the stream add new ones. Painting only reads what Simulate
 * left. Positions are kept in the space of the object's rectangle, so the matrix given at painting
 * places them on the canvas.
 */
#include "games/slotsdice/ui/ui_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/color.h"
#include "engine/gfx/painter.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeSlotsDice {

namespace {
constexpr float kDegToRad = 3.14159265f / 180;
}

// The top 24 bits of the product fill a float exactly, so the largest result is 16777215/16777216
// and 1 is never returned.
float UIParticles::Next() {
    // xorshift64*: the sparks' own stream, so that they draw the engine's generator once a showing.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return float((state * 0x2545f4914f6cdd1dull) >> 40) / float(1u << 24);
}

void UIParticles::Play() {
    // Sparks without their picture still draw, as soft discs; the missing picture is worth a word once.
    if (!sprite && !warnedNoTexture) {
        warnedNoTexture = true;
        tivra::Log::Warning("No main texture at all on object " + Owner().Name());
    }
    // The low bit is forced on because a zero state would stay zero and every draw would be 0.
    state = tivra::UnseededRandom::Next() | 1;
    sparks.clear();
    emitting = true;
    elapsed = 0;
    toEmit = 0;
    Emit(burst);
}

void UIParticles::Stop(bool clear) {
    emitting = false;
    if (clear) {
        sparks.clear();
    }
}

// A running stream keeps its sparks and only has its clock moved; one at rest plays afresh, burst
// included, before the clock is set.
void UIParticles::Restart(float at) {
    if (!emitting) {
        Play();
    }
    elapsed = std::max(0.0f, at);
}

void UIParticles::Emit(int count) {
    const tivra::RectF r = Rect();
    for (int i = 0; i < count; ++i) {
        Spark s{};
        s.position = source == Source::LeftEdge ? tivra::Vec2{r.x, r.y + r.height * Next()}
                                                : tivra::Vec2{r.x + r.width * Next(), r.y + r.height * Next()};
        // A direction of 90 with a spread of 360 covers -90 to 270 degrees.
        const float angle = (direction + (Next() - 0.5f) * spread) * kDegToRad;
        const float v = Pick(speed);
        s.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        // The floor keeps the life above zero, as PaintRect divides by it.
        s.life = std::max(0.05f, Pick(lifetime));
        s.size = Pick(size);
        s.angle = Next() * 360;
        s.spin = Pick(spin);
        s.color =
            palette.empty() ? tivra::Color::White() : palette[size_t(Next() * float(palette.size())) % palette.size()];
        sparks.push_back(s);
    }
}

void UIParticles::Simulate(float dt) {
    if (dt <= 0) {
        return;
    }
    for (Spark& s : sparks) {
        s.age += dt;
        s.velocity += gravity * dt;
        s.position += s.velocity * dt;
        s.angle += s.spin * dt;
    }
    // The dead go before new sparks are born, so a newborn is first aged on the next step.
    std::erase_if(sparks, [](const Spark& s) { return s.age >= s.life; });
    if (!emitting) {
        return;
    }
    elapsed += dt;
    if (!loop && elapsed >= duration) {
        emitting = false;
        return;
    }
    // The fraction is carried over: at 30 sparks a second and steps of 0.05, the first step makes
    // 1.5 and emits 1, the next reaches 2 and emits 2.
    toEmit += rate * dt;
    const int whole = int(toEmit);
    toEmit -= float(whole);
    Emit(whole);
}

void UIParticles::OnUpdate() {
    Simulate(tivra::Time::DeltaTime());
}

void UIParticles::PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF, float alpha) {
    for (const Spark& s : sparks) {
        const float t = s.age / s.life;
        tivra::Color c = tivra::Multiply(s.color, color);
        // A quick flare in, then the fade towards its end.
        c.a *= std::min(1.0f, t * 8) * (1 + (endAlpha - 1) * t) * alpha;
        // Halfway through its life, an endSize of 0.35 leaves a spark at 0.675 of its size.
        const float half = s.size * (1 + (endSize - 1) * t) * 0.5f;
        const float a = s.angle * kDegToRad, ca = std::cos(a), sa = std::sin(a);
        const tivra::Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        tivra::Vertex v[4];
        const uint32_t packed = tivra::PackColor(c);
        for (int k = 0; k < 4; ++k) {
            const tivra::Vec2 q{local[k].x * ca - local[k].y * sa, local[k].x * sa + local[k].y * ca};
            v[k].position = tivra::Vec3(matrix * tivra::Vec4(s.position + q, 0, 1));
            v[k].color = packed;
            if (sprite) {
                v[k].uv = sprite->Uv({k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f});
                v[k].mode = float(tivra::VertexMode::Sprite);
            } else {
                v[k].uv = local[k];
                v[k].params = {half, half, half, half * 0.5f};
                v[k].mode = float(tivra::VertexMode::Shape);
            }
        }
        painter.DrawQuad(v, sprite ? sprite->texture.get() : nullptr);
    }
}

}  // namespace Tivra3PrimeSlotsDice
