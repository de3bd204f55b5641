/*
 * Takes one named value, "brightness", clamps it to 0 to 1 and spreads it as an equal grey over
 * the live sprites and drifts. Other names return false and change nothing.
 */
#include "games/spider/ui/backdrop_shade.h"

#include <algorithm>

#include "engine/gfx/sprite_renderer.h"
#include "games/common/decor/material_basic_scroll.h"

namespace Tivra3PrimeSpider {

bool BackdropShade::SetAnimatedValue(std::string_view property, float value) {
    if (property != "brightness") {
        return false;
    }
    brightness = std::clamp(value, 0.0f, 1.0f);
    for (const auto& s : sprites) {
        if (tivra::SpriteRenderer* r = s.TryGet()) {
            // Alpha stays the sprite's own, so shading never undoes a fade.
            r->color = {brightness, brightness, brightness, r->color.a};
        }
    }
    for (const auto& d : drifts) {
        if (Tivra3PrimeCommon::MaterialBasicScroll* m = d.TryGet()) {
            m->tint = {brightness, brightness, brightness, 1};
        }
    }
    return true;
}

}  // namespace Tivra3PrimeSpider
