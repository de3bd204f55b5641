#pragma once
// Colour helpers for drawing: text forms ("#ffcc00") and the packed bytes of a vertex.

#include <cstdint>
#include <string_view>

#include "engine/core/math.h"

namespace tivra {

// "#RGB", "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out); false on anything else.
bool ParseColor(std::string_view text, Color& out);
// R, G, B, A bytes in memory order, clamped and rounded.
uint32_t PackColor(const Color& c);
inline constexpr Color Rgba8(int r, int g, int b, int a = 255) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
}
inline Color Multiply(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

}  // namespace tivra
