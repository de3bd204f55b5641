/*
 * Advances the scroll every frame, sprite or not, and hands it to a private material on the
 * renderer, which is built on the first frame that has a sprite to draw.
 */
#include "games/match3/world/scroll_uv.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "games/common/decor/material_basic_scroll.h"

namespace Tivra3PrimeMatch3 {

void ScrollUV::OnUpdate() {
    offset += tivra::Time::DeltaTime() * ScrollSpeed;
    if (offset > 1) {
        offset -= std::floor(offset);
    }
    tivra::SpriteRenderer* renderer = MyRenderer.TryGet();
    if (!renderer || !renderer->sprite) {
        return;
    }
    // Also rebuilds when something else has replaced the renderer's material; the sprite's UV
    // corners are read only here.
    if (!material || renderer->material != material) {
        material = std::make_shared<tivra::Material>(Tivra3PrimeCommon::ImageScrollShader());
        const tivra::Vec2 lo = renderer->sprite->Uv({0, 0}), hi = renderer->sprite->Uv({1, 1});
        material->SetVector("_UvRect", {lo.x, lo.y, hi.x, hi.y});
        renderer->material = material;
    }
    material->SetVector("_Offset", {offset, 0, 0, 0});
}

}  // namespace Tivra3PrimeMatch3
