#pragma once
// Draws laid-out text: a soft shadow, an outline and the fill (flat or a vertical gradient), all from the glyphs'
// distance fields.

#include <functional>

#include "engine/gfx/painter.h"
#include "engine/text/text_layout.h"

namespace tivra {

struct TextEffects {
    float outlineWidth = 0;  // in the text's units
    Color outlineColor = Color::Black();
    bool gradient = false;  // the fill runs from `gradientTop` at the line's top to `gradientBottom` at its bottom
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
    bool shadow = false;
    Vec2 shadowOffset{0, -4};
    float shadowSoftness = 0.3f;  // 0 sharp .. 1 very soft
    Color shadowColor = Color(0, 0, 0, 0.5f);
    float alpha = 1;  // times every colour's own alpha (group fades)
};

// Moves glyph corners before they are drawn: index of the glyph in the layout, and its four corners in the layout's
// space (counter-clockwise from the lower left). Curved or bobbing text uses it.
using GlyphModifier = std::function<void(size_t glyph, Vec2 (&corners)[4])>;

void PaintText(Painter& painter, const TextLayout& layout, const Mat4& matrix, const TextEffects& effects,
               const GlyphModifier& modifier = {});

}  // namespace tivra
