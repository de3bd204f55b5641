/*
 * Turns game events into glow brightness and pulse speed. The event methods only set excitement,
 * flash and boost. OnUpdate drains the last two and writes every glow's alpha.
 */
#include "games/pyramid/ui/glyph_mat_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/sprite_renderer.h"

namespace Tivra3PrimeStonerise {

void GlyphMatManager::BoostExcitement(float b) {
    const float previous = excitement;
    excitement = std::min(excitement + 0.03f, 1.0f);
    flash = b * 0.6f + previous * 0.15f + 0.05f;
    boost = (2 * b + 1) * 2 + 2 * excitement;
}

void GlyphMatManager::Sizzle(float b) {
    flash = b * 0.6f + excitement * 0.15f + 0.05f;
    boost = (2 * b + 1) * 2 + 2 * excitement;
}

void GlyphMatManager::GameEnd() {
    ended = true;
    increaseOverTime = false;
    flash = 1;
    boost = 6 + 2 * excitement;
}

void GlyphMatManager::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (increaseOverTime && excitement < 1) {
        excitement = std::min(1.0f, excitement + dt * 0.0015f);
    }
    // Boost drains ten a second and flash one: Sizzle(1) at no excitement sets 6 and 0.65, gone in
    // about 0.6 seconds each.
    boost = std::max(0.0f, boost - 10 * dt);
    flash = std::max(0.0f, flash - dt);
    if (ended) {
        dim = std::max(0.45f, dim - dt * 0.35f);
    }
    // Summed step by step, so a change of speed never makes the wave jump.
    matTime += dt * (1 + 4 * excitement + 10 * boost * (excitement + 1));
    for (size_t i = 0; i < glows.size(); ++i) {
        if (tivra::SpriteRenderer* r = glows[i].TryGet()) {
            const float wave = 0.5f + 0.5f * std::sin(matTime * 1.3f + float(i) * 1.7f);
            const float glow = 0.18f + 0.3f * excitement + 0.25f * wave * (0.4f + excitement);
            // Flash is added after dim, so the final surge isn't dimmed.
            r->color.a = std::clamp(glow * dim + flash, 0.0f, 1.0f);
        }
    }
}

}  // namespace Tivra3PrimeStonerise
