/*
 * Turns flares and the colour scheme into the glyphs' colour, alpha and place on each update.
 * Sizzle and GameEnd only set levels (flash, boost, excitementTarget); OnUpdate lets them decay,
 * advances matTime by them and works out every glyph afresh from that clock. SetColors paints the
 * backdrop, sky and camera at once, so those must be assigned before it is called, while the
 * glyphs pick up new colours on the next update.
 */
#include "games/freecell/ui/glyph_background.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/decor/material_basic_scroll.h"

namespace Tivra3PrimeSolitaireFreecell {

void GlyphBackground::Sizzle(float b) {
    const double now = tivra::Time::Now();
    // A negative lastFlash means no flare has come yet, so the first one passes whatever the time.
    // A refused call changes no level.
    if (lastFlash >= 0 && now - lastFlash <= 0.1) {
        return;
    }
    // Three quarters of the running flash carries over, so quick flares build on each other but
    // level off. From rest with b = 1 and excitement 0.1, flash becomes 0.6 + 0.015 + 0.05 =
    // 0.665. The boost below is replaced, not added to: 3.6 + 0.12 = 3.72.
    flash = 0.6f * b + 0.75f * flash + 0.15f * excitement + 0.05f;
    lastFlash = now;
    boost = 1.2f * (2 * b + 1) + 1.2f * excitement;
}

void GlyphBackground::GameEnd() {
    gameEnds += 1;
    flash = 1;
    boost = 3 + 1.2f * excitement;
    excitementTarget = 0.6f;
    // Shares Sizzle's time stamp, so a card's flare in the next 0.1 s cannot overwrite this one.
    lastFlash = tivra::Time::Now();
}

void GlyphBackground::SetColors(const BackgroundColors& c) {
    colors = c;
    PaintBackdrop();
    // The sky's light is white in its picture: it takes a brighter shade of the sky's top, so that each scheme is
    // lit in its own hue.
    if (tivra::SpriteRenderer* s = sky.TryGet()) {
        s->color = {std::min(1.0f, c.top.r * 2.2f), std::min(1.0f, c.top.g * 2.2f), std::min(1.0f, c.top.b * 2.2f), 1};
    }
    if (tivra::Camera* cam = camera.TryGet()) {
        cam->background = c.bottom * 0.5f;
        cam->background.a = 1;
    }
}

void GlyphBackground::PaintBackdrop() {
    tivra::Mesh* mesh = backdrop.get();
    if (!mesh) {
        return;
    }
    const tivra::Color middle = tivra::Lerp(colors.top, colors.bottom, 0.5f) * 0.75f;
    // The stops must descend, as the gap between neighbours is the divisor below. Heights beyond
    // the ends keep the plain top or bottom colour.
    const float stops[] = {backdropStops.x, backdropStops.y, backdropStops.z};
    const tivra::Color shades[] = {colors.top, middle, colors.bottom};
    mesh->colors.resize(mesh->positions.size());
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const float y = mesh->positions[i].y;
        tivra::Color shade = y >= stops[0] ? shades[0] : shades[2];
        for (int k = 0; k < 2; ++k) {
            if (y <= stops[k] && y >= stops[k + 1]) {
                // With stops 5, 0 and -6, a vertex at y = -3 lies in the second band at 3 / 6,
                // half way from the middle shade to the bottom one.
                shade = tivra::Lerp(shades[k], shades[k + 1], (stops[k] - y) / (stops[k] - stops[k + 1]));
            }
        }
        const float g = backdropGrey > 0 ? backdropGrey : 1;
        mesh->colors[i] = {std::min(1.0f, shade.r / g), std::min(1.0f, shade.g / g), std::min(1.0f, shade.b / g), 1};
    }
    mesh->Changed();
}

void GlyphBackground::StopAnim() {
    boost = 0;
    flash = 0;
}

void GlyphBackground::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (Tivra3PrimeCommon::MaterialBasicScroll* d = drift.TryGet()) {
        d->scrollVector = enableAnimation ? driftVector : tivra::Vec2(0, 0);
    }
    if (enableAnimation) {
        boost = std::max(0.0f, boost - 10 * dt);
        flash = std::max(0.0f, flash - dt);
        excitement += (excitementTarget - excitement) * std::min(1.0f, dt * 2);
        // At excitement 0.1 the clock runs at 1.4 times real time; a boost of 3.72 lifts that to
        // about 42 until it decays, at 10 a second.
        matTime += dt * (4 * excitement + 1 + 10 * boost * (excitement + 1));
    } else if (matTime > 0) {
        // The decay above does not run while the animation is off, so a flare is cleared here
        // instead of staying lit. matTime holds its value, which freezes the glyphs where they
        // are.
        boost = 0;
        flash = 0;
    }
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& g = glyphs[i];
        tivra::SpriteRenderer* r = g.renderer.TryGet();
        if (!r) {
            continue;
        }
        // A flare warms every glyph towards the glow colour.
        const tivra::Color base = i % 2 == 0 ? colors.glyph1 : colors.glyph2;
        const float warm = std::min(1.0f, flash);
        r->color.r = base.r + (colors.glow.r - base.r) * warm;
        r->color.g = base.g + (colors.glow.g - base.g) * warm;
        r->color.b = base.b + (colors.glow.b - base.b) * warm;
        const float t = matTime * 0.15f * g.speed + g.phase;
        const float breathe = 0.5f + 0.5f * std::sin(t * 1.7f);
        const float alpha = std::min(1.0f, g.alpha * (0.55f + 0.45f * breathe) + flash * 0.5f);
        r->color.a = alpha;
        // Offsets are taken from home, not from the last position, so no error builds up over
        // time.
        r->Owner().SetLocalPosition(g.home + tivra::Vec3(std::sin(t) * 0.12f, std::cos(t * 0.8f) * 0.16f, 0));
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
