#pragma once
// Lays text out into lines and glyph positions. It needs no display, so layout, measuring and auto-size behave the
// same with drawing off.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gfx/color.h"
#include "engine/gfx/rect.h"
#include "engine/text/font.h"

namespace tivra {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    std::string family = "Inter";
    FontWeight weight = FontWeight::Regular;
    bool italic = false;
    float size = 32;
    Color color = Color::White();
    bool richText = true;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;       // times the font's own line height
    float characterSpacing = 0;  // extra advance after every character, in the text's units
    // Shrinks (never grows beyond `size`) until the text fits its box, down to `minSize`.
    bool autoSize = false;
    float minSize = 12;

    bool operator==(const TextStyle&) const = default;
};

struct LaidGlyph {
    char32_t c;
    Font* font;
    glm::vec2 pen;  // the baseline origin, in the box's space
    float size;
    Color color;
    float slant;  // synthetic italic: x shift per unit of height
    bool bold;    // asked for bold that the font can't give: thicken the field
    int line;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    struct Line {
        float left = 0, width = 0, baseline = 0, ascent = 0, descent = 0, capHeight = 0;
    };
    std::vector<Line> lines;
    struct Strike {
        float x0, x1, y, thickness;
        int line;
        Color color;
    };
    std::vector<Strike> strikes;
    float size = 0;  // the base size used, after auto-size
    // The union of the lines' boxes, in the box's space.
    RectF bounds;
    // The text's natural size (widest line, all lines' height).
    glm::vec2 extent{0};
};

// Lays `text` out in a box of `box` (x, y: lower left; width 0: no wrapping and aligned about x; height 0: aligned
// about y). Fonts that are missing give an empty layout with the right line count.
TextLayout LayoutText(std::string_view text, const TextStyle& style, RectF box);
// The size the text takes when wrapped at `maxWidth` (0 for no wrapping).
glm::vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0);

}  // namespace tivra
