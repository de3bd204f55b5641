#pragma once
// Rich-text tags: <b> <i> <s> <sup> <br> <size=..> <color=..> <alpha=..> <voffset=..> <cspace=..> <mspace=..> and
// <link=id>, each closed by </name>. Sizes and spacings are in the text's units, or relative with "em" or "%"
// ("size=+10" adds). A tag that is not one of these, or is malformed, is shown as it is written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/color.h"

namespace tivra {

struct RichStyle {
    bool bold = false;
    bool italic = false;
    bool strike = false;
    float size = 0;  // absolute size in the text's units
    bool hasColor = false;
    Color color;
    float alpha = 1;
    float voffset = 0;  // raised by this much
    float cspace = 0;   // extra advance after each character
    float mspace = 0;   // fixed advance of each character when above 0
    std::string link;   // the id of the <link="id"> around it, or empty
};

struct RichChar {
    char32_t c;
    RichStyle style;
};

// Parses UTF-8 text into characters with their styles. `baseSize` is the size untagged text has.
std::vector<RichChar> ParseRichText(std::string_view text, float baseSize, bool richText = true);
// The text as a player reads it: tags removed, <br> as a line break.
std::string StripTags(std::string_view text);

}  // namespace tivra
