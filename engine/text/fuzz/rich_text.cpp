// Fuzzes rich text: tags parsed, stripped and laid out in a box, glyphs rendered into the atlas. The first two
// bytes pick the base size, the box and the style switches; the rest is the text.
// Beyond not crashing, every laid glyph must have a finite position and a size the atlas can serve.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz property failed: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    uint8_t shape = data[0], flags = data[1];
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    float baseSize = float(4 + (shape & 0x3F));
    for (const tivra::RichChar& rc : tivra::ParseRichText(text, baseSize, (flags & 1) == 0)) {
        Check(rc.style.size > 0 && std::isfinite(rc.style.size), "a character's size is positive and finite");
    }
    tivra::StripTags(text);

    tivra::TextStyle style;
    style.size = baseSize;
    style.wrap = (flags & 2) != 0;
    style.autoSize = (flags & 4) != 0;
    style.italic = (flags & 8) != 0;
    style.weight = (flags & 16) != 0 ? tivra::FontWeight::Bold : tivra::FontWeight::Regular;
    style.align = tivra::TextAlign((flags >> 5) % 3);
    style.richText = (flags & 1) == 0;
    float width = float((shape >> 6) * 120);
    tivra::TextLayout layout = tivra::LayoutText(text, style, {0, 0, width, width / 2});
    for (const tivra::LaidGlyph& glyph : layout.glyphs) {
        Check(std::isfinite(glyph.pen.x) && std::isfinite(glyph.pen.y), "a glyph's pen is finite");
        Check(glyph.line >= 0 && size_t(glyph.line) < layout.lines.size(), "a glyph is on one of the lines");
        glyph.font->Rendered(glyph.c);
    }
    return 0;
}
