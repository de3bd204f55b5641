/*
 * Keeps one simulated mote per sprite, paired by index. OnStart scatters them over the whole box
 * so the air is full at once. OnUpdate then lifts, sways and fades each, and Respawn returns one
 * that passes the top to the bottom edge.
 */
#include "games/pyramid/ui/dust_motes.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeStonerise {

using tivra::UnseededRandom;

void DustMotes::Respawn(Mote& mote, bool anywhere) {
    mote.at.x = UnseededRandom::Range(-area.x / 2, area.x / 2);
    mote.at.y = anywhere ? UnseededRandom::Range(-area.y / 2, area.y / 2) : -area.y / 2;
    mote.speed = UnseededRandom::Range(riseSpeed.x, riseSpeed.y);
    mote.phase = UnseededRandom::Range(0.0f, 6.2832f);
    mote.sway = UnseededRandom::Range(0.05f, 0.18f);
}

void DustMotes::OnStart() {
    state.resize(motes.size());
    for (Mote& m : state) {
        Respawn(m, true);
    }
}

void DustMotes::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    clock += dt;
    // Both sizes are checked because the public list can change after OnStart sized the state.
    for (size_t i = 0; i < state.size() && i < motes.size(); ++i) {
        Mote& m = state[i];
        m.at.y += m.speed * dt;
        if (m.at.y > area.y / 2) {
            Respawn(m, false);
        }
        tivra::SpriteRenderer* r = motes[i].TryGet();
        if (!r) {
            continue;
        }
        const float x = m.at.x + std::sin(clock * 0.7f + m.phase) * m.sway;
        r->Owner().SetLocalPosition({x, m.at.y, 0});
        // Brightest in the middle of the climb, twinkling a little.
        const float height = 1 - std::abs(m.at.y) / (area.y / 2);
        // Zero at both edges, which hides the jump from top to bottom; halfway up either half, the
        // default brightness gives 0.07 to 0.175.
        r->color.a = brightness * height * (0.7f + 0.3f * std::sin(clock * 2.3f + m.phase * 3));
    }
}

}  // namespace Tivra3PrimeStonerise
