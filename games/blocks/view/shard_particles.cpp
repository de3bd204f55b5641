/*
 * Emit adds a burst of shards to one shared list, OnUpdate moves and ages them and drops the
 * expired, and PaintRect draws those that remain as shrinking, fading rounded squares.
 */
#include "games/blocks/view/shard_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/painter.h"

namespace Tivra3PrimeTilepath {

void ShardParticles::Emit(tivra::Vec2 point, tivra::Color color) {
    for (int i = 0; i < shardsPerCell; ++i) {
        // A full circle in radians; at a speed of 200 the upward part below runs from -70 to 250,
        // so some shards start downwards.
        const float angle = tivra::UnseededRandom::Range(0.0f, 6.2831853f);
        const float speed = tivra::UnseededRandom::Range(speedMin, speedMax);
        Shard shard;
        shard.position = point;
        // Thrown mostly upwards, then falling.
        shard.velocity = {std::cos(angle) * speed, std::sin(angle) * speed * 0.8f + speed * 0.45f};
        shard.size = tivra::UnseededRandom::Range(sizeMin, sizeMax);
        shard.color = color;
        shards.push_back(shard);
    }
}

void ShardParticles::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    for (Shard& shard : shards) {
        shard.age += dt;
        // Velocity changes before position, so gravity already acts in this step.
        shard.velocity.y += gravity * dt;
        shard.position += shard.velocity * dt;
    }
    std::erase_if(shards, [this](const Shard& s) { return s.age >= lifeSeconds; });
}

void ShardParticles::PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF rect, float alpha) {
    for (const Shard& shard : shards) {
        const float t = std::clamp(shard.age / lifeSeconds, 0.0f, 1.0f);
        // Halfway through its life a shard has 70% of its size and, by the squared fade below, 75%
        // of its opacity.
        const float size = shard.size * (1 - 0.6f * t);
        tivra::Color c = shard.color;
        c.a *= alpha * color.a * (1 - t * t);
        const tivra::RectF r{rect.x + shard.position.x - size / 2, rect.y + shard.position.y - size / 2, size, size};
        tivra::paint::RoundedRect(painter, matrix, r, size * 0.25f, c, c);
    }
}

}  // namespace Tivra3PrimeTilepath
