/*
 * Turns tagged text into positioned glyphs, strike lines and line metrics. LayoutText parses the
 * text at a base size, Flow breaks the characters into lines in a space whose top is y = 0, and
 * Place moves that block into the box according to the alignment. With auto-size, parsing and
 * flowing repeat at several sizes before a single Place, which must run once per layout because it
 * adds its shifts to the stored positions. MeasureText takes the same route and keeps the extent,
 * which Place leaves alone.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/rich_text.h"

namespace tivra {
namespace {

constexpr float kSlant = 0.2f;

// One character on a line while Flow works. `rc` points into the caller's `chars`, so these must
// not outlive that vector; LaidGlyph copies what it needs.
struct Placed {
    const RichChar* rc;
    Font* font;
    // Measured from the start of the line, with kerning already added.
    float x;
    // Includes the character spacing, so a line's width has to take the last one's spacing off
    // again.
    float advance;
    float slant;
    bool bold;
};

// Adds 300 but lands between 700 and 900: 300 becomes 700, 500 becomes 800 and 700 becomes 900. At
// 900 the weight comes back unchanged, which Flow takes as nothing bolder to ask for.
FontWeight Bolder(FontWeight w) {
    return FontWeight(std::min(900, std::max(int(w) + 300, 700)));
}

// Lays out with the box's top at y = 0, lines going down; the caller places the block.
TextLayout Flow(const std::vector<RichChar>& chars, const TextStyle& style, float maxWidth) {
    TextLayout out;
    out.size = style.size;
    std::vector<std::vector<Placed>> lines(1);
    FontPtr regular = Fonts::Get(style.family, style.weight, style.italic);
    float x = 0;
    // Where the current line may break: the index after the last space, and x there.
    int breakAt = -1;
    for (size_t i = 0; i < chars.size(); ++i) {
        const RichChar& rc = chars[i];
        auto& line = lines.back();
        if (rc.c == '\n') {
            lines.emplace_back();
            x = 0;
            breakAt = -1;
            continue;
        }
        bool italic = style.italic || rc.style.italic;
        FontWeight weight = rc.style.bold ? Bolder(style.weight) : style.weight;
        FontPtr font =
            (weight == style.weight && italic == style.italic) ? regular : Fonts::Get(style.family, weight, italic);
        if (!font)
            font = regular;
        // With no font at all the character is dropped, but '\n' was handled above, so written
        // line breaks still count.
        if (!font)
            continue;
        float size = rc.style.size;
        float advance;
        float kern = 0;
        // A fixed advance replaces the font's own and skips kerning, which would upset the even
        // columns.
        if (rc.style.mspace > 0) {
            advance = rc.style.mspace;
        } else {
            // Font metrics are per unit of size. Kerning applies between neighbours that share a
            // font, so it is 0 at a line's start.
            advance = font->Advance(rc.c) * size;
            if (!line.empty() && line.back().font == font.get())
                kern = font->Kerning(line.back().rc->c, rc.c) * size;
        }
        advance += rc.style.cspace + style.characterSpacing;
        bool space = rc.c == ' ' || rc.c == '\t';
        // The spacing after the character may hang over the edge, and a space never starts a new
        // line. An empty line takes its character however wide, so flowing always moves on. With
        // characters 10 wide and maxWidth 100, "aaaa bbbbbb" overflows at the last b (100 + 10):
        // breakAt is 5, the five b's from x = 50 move down to x = 0, and the last one lands at 50.
        // Without a space to break at, nothing is carried and the word splits here.
        if (style.wrap && maxWidth > 0 && !space &&
            x + kern + advance - rc.style.cspace - style.characterSpacing > maxWidth + 0.01f && !line.empty()) {
            std::vector<Placed> carry;
            if (breakAt > 0 && breakAt < int(line.size())) {
                carry.assign(line.begin() + breakAt, line.end());
                line.resize(breakAt);
            } else if (breakAt == int(line.size())) {
                // The break falls right here.
            }
            lines.emplace_back(std::move(carry));
            // Growing `lines` may have invalidated `line`, so the last line is fetched anew here
            // and below.
            auto& next = lines.back();
            float shift = next.empty() ? 0 : next.front().x;
            for (auto& p : next)
                p.x -= shift;
            x = next.empty() ? 0 : next.back().x + next.back().advance;
            kern = 0;
            breakAt = -1;
        }
        auto& current = lines.back();
        x += kern;
        float slant = italic && !font->IsItalic() ? kSlant : 0;
        // A heavier weight was wanted but the regular font came back, so the painter has to
        // thicken the glyph itself.
        bool bold = rc.style.bold && font.get() == regular.get() && weight != style.weight;
        current.push_back({&rc, font.get(), x, advance, slant, bold});
        x += advance;
        // Taken after the push, so the space stays at the end of the old line and the next word
        // opens the new one.
        if (space)
            breakAt = int(current.size());
    }

    float baseline = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        auto& line = lines[k];
        TextLayout::Line info;
        float lineSize = 0, lineHeight = 0;
        for (auto& p : line) {
            float size = p.rc->style.size;
            info.ascent = std::max(info.ascent, p.font->Ascender() * size);
            info.descent = std::min(info.descent, p.font->Descender() * size);
            info.capHeight = std::max(info.capHeight, p.font->CapHeight() * size);
            lineSize = std::max(lineSize, size);
            lineHeight = std::max(lineHeight, p.font->LineHeight() * size);
        }
        // Also covers a line whose characters all have size 0. The plain numbers serve when there
        // is no font: size 50 gives ascent 40, descent -10 and line height 60.
        if (line.empty() || lineSize == 0) {
            // An empty line still takes the base size's room.
            float size = style.size;
            info.ascent = (regular ? regular->Ascender() : 0.8f) * size;
            info.descent = (regular ? regular->Descender() : -0.2f) * size;
            lineHeight = (regular ? regular->LineHeight() : 1.2f) * size;
            info.capHeight = (regular ? regular->CapHeight() : 0.7f) * size;
        }
        lineHeight *= style.lineSpacing;
        // The first baseline hangs one ascent below 0, and each later one drops by its own line's
        // height. With ascent 30 and line height 40, three lines sit at -30, -70 and -110.
        baseline = k == 0 ? -info.ascent : baseline - lineHeight;
        info.baseline = baseline;
        // Trailing spaces take no room in the line's width.
        float width = 0;
        for (auto& p : line)
            if (p.rc->c != ' ' && p.rc->c != '\t')
                width = p.x + p.advance - p.rc->style.cspace - style.characterSpacing;
        info.width = width;
        out.lines.push_back(info);
        for (auto& p : line) {
            Color color = p.rc->style.hasColor ? p.rc->style.color : style.color;
            color.a *= p.rc->style.alpha;
            float offsetX = 0;
            // Centres the glyph in its fixed cell: one 12 wide in a cell of 20 moves right by 4.
            if (p.rc->style.mspace > 0)
                offsetX = (p.rc->style.mspace - p.font->Advance(p.rc->c) * p.rc->style.size) / 2;
            out.glyphs.push_back({p.rc->c,
                                  p.font,
                                  {p.x + offsetX, baseline + p.rc->style.voffset},
                                  p.rc->style.size,
                                  color,
                                  p.slant,
                                  p.bold,
                                  int(k)});
        }
        // Strike-through runs: joined over neighbouring struck characters of one colour.
        for (size_t i = 0; i < line.size(); ++i) {
            if (!line[i].rc->style.strike)
                continue;
            size_t j = i;
            while (j + 1 < line.size() && line[j + 1].rc->style.strike)
                ++j;
            Color color = line[i].rc->style.hasColor ? line[i].rc->style.color : style.color;
            float size = line[i].rc->style.size;
            out.strikes.push_back(
                {line[i].x, line[j].x + line[j].advance, baseline + size * 0.3f, size * 0.07f, int(k), color});
            // Resumes after the run, so no character is struck twice.
            i = j;
        }
    }
    float width = 0;
    for (auto& l : out.lines)
        width = std::max(width, l.width);
    float height =
        out.lines.empty() ? 0 : out.lines.front().ascent - (out.lines.back().baseline + out.lines.back().descent);
    out.extent = {width, height};
    return out;
}

void Place(TextLayout& layout, const TextStyle& style, RectF box) {
    float height = layout.extent.y;
    float top = style.valign == TextVAlign::Top ? box.YMax() : box.y + height;
    if (style.valign == TextVAlign::Middle && !layout.lines.empty()) {
        // Centre from the first line's capitals down to the last line's baseline.
        const auto& first = layout.lines.front();
        const auto& last = layout.lines.back();
        // With the capitals' top at -8 and the last baseline at -30, `top` lies 19 above the box's
        // middle, which puts the two at 11 above and 11 below it.
        float capsTop = first.baseline + first.capHeight, lastBaseline = last.baseline;  // both below 0
        top = box.y + box.height * 0.5f - (capsTop + lastBaseline) * 0.5f;
    }
    std::vector<float> shift(layout.lines.size());
    RectF bounds;
    bool first = true;
    for (size_t k = 0; k < layout.lines.size(); ++k) {
        auto& line = layout.lines[k];
        float left = style.align == TextAlign::Left     ? box.x
                     : style.align == TextAlign::Center ? box.x + (box.width - line.width) * 0.5f
                                                        : box.XMax() - line.width;
        line.left = left;
        shift[k] = left;
        line.baseline += top;
        RectF r{left, line.baseline + line.descent, line.width, line.ascent - line.descent};
        // The first line's box seeds the union; starting from the default `bounds` would mix in a
        // rectangle that belongs to no line.
        bounds = first ? r : RectF::MinMax(glm::min(bounds.Min(), r.Min()), glm::max(bounds.Max(), r.Max()));
        first = false;
    }
    for (auto& g : layout.glyphs) {
        g.pen.x += shift[g.line];
        g.pen.y += top;
    }
    for (auto& s : layout.strikes) {
        s.y += top;
        s.x0 += shift[size_t(s.line)];
        s.x1 += shift[size_t(s.line)];
    }
    layout.bounds = bounds;
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextStyle& style, RectF box) {
    TextStyle used = style;
    // Parses again for each size because relative tag sizes and spacings depend on the base size.
    // It leaves `used.size` at the last size tried.
    auto flowAt = [&](float size) {
        used.size = size;
        auto chars = ParseRichText(text, size, style.richText);
        TextLayout layout = Flow(chars, used, style.wrap ? box.width : 0);
        // The glyphs point into `chars` only while flowing; nothing keeps the pointers.
        return layout;
    };
    TextLayout layout = flowAt(style.size);
    if (style.autoSize && box.width > 0 && box.height > 0) {
        auto fits = [&](const TextLayout& l) {
            return l.extent.x <= box.width + 0.01f && l.extent.y <= box.height + 0.01f;
        };
        if (!fits(layout)) {
            // Halves the range between a size taken as good and one known to be too big. From 12
            // to 32 the gap of 20 drops below 0.25 after seven tries. `best` always holds the
            // layout for `lo`, so the smallest size is used even if it does not fit either.
            float lo = std::min(style.minSize, style.size), hi = style.size;
            TextLayout best = flowAt(lo);
            for (int i = 0; i < 10 && hi - lo > 0.25f; ++i) {
                float mid = (lo + hi) * 0.5f;
                TextLayout attempt = flowAt(mid);
                if (fits(attempt)) {
                    lo = mid;
                    best = std::move(attempt);
                } else {
                    hi = mid;
                }
            }
            layout = std::move(best);
            // The last attempt may have been one that failed, so the size goes back to the chosen
            // layout's.
            used.size = layout.size;
        }
    }
    Place(layout, used, box);
    return layout;
}

glm::vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    TextStyle used = style;
    // Measures at the style's full size; the box below has no height to shrink into.
    used.autoSize = false;
    used.wrap = style.wrap && maxWidth > 0;
    return LayoutText(text, used, {0, 0, maxWidth, 0}).extent;
}

}  // namespace tivra
