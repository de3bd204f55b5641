#pragma once
// Fonts read with FreeType. Measuring needs only the outlines' metrics; glyphs are drawn from signed-distance atlas
// pages that fill as text needs them, so they stay crisp at any size. A font makes its first page when it first
// draws a glyph (a font only measured never needs one) and adds another when it is full: a glyph never moves, so
// text already laid out or queued for drawing stays right.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/rect.h"
#include "engine/gfx/texture.h"

namespace tivra {

enum class FontWeight {
    Thin = 100,
    Light = 300,
    Regular = 400,
    Medium = 500,
    SemiBold = 600,
    Bold = 700,
    ExtraBold = 800,
    Black = 900
};

class Font {
public:
    // Null (logged) when the file can't be read as a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // From the bytes of a font file (a bundle's font); `name` is for messages.
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, const std::string& name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path; }
    bool IsItalic() const { return italic; }

    // Metrics for a font size of 1 (multiply by the size), Y up from the baseline.
    float Ascender() const { return ascender; }
    float Descender() const { return descender; }  // negative
    float LineHeight() const { return lineHeight; }
    // The height of capitals: text centred in a box centres its capitals and figures, as the eye expects.
    float CapHeight() const { return capHeight; }

    struct Glyph {
        float advance = 0;
        // Where the atlas cell sits around the pen (size-1 units), the page it is on and where (uv).
        RectF quad;
        RectF uv;
        Texture* page = nullptr;
        bool drawable = false;  // has an atlas cell (spaces have none)
    };
    // Metrics only; a character the font lacks comes back as its missing-glyph box.
    float Advance(char32_t c);
    float Kerning(char32_t left, char32_t right);
    // Puts the glyph's distance field in the atlas when it is not there yet.
    const Glyph& Rendered(char32_t c);
    // Has these glyphs made off the main thread, so that the frame that first draws them only puts them on a page.
    // Fonts::Get asks for the printable ASCII of each font it reads while a display is open.
    void MakeAhead(std::u32string_view characters);
    // Waits until every glyph asked for ahead is made; how many of them wait to be put on a page.
    size_t WaitForAhead();
    // Puts up to `most` of the glyphs made ahead so far on its page, leaving those still being made; how many it put.
    // Done where nothing drawn yet samples the pages: a glyph put on a page that the frame has drawn with makes the
    // driver finish those draws before the page can change.
    size_t PlaceMadeAhead(size_t most = SIZE_MAX);
    // The pages so far: none until a glyph is drawn, or until glyphs are asked ahead with a display open (the
    // first page is made and sent then).
    const std::vector<TexturePtr>& Pages() const { return pages; }
    // Distance-field units: how far (in size-1 units) the field spreads from the edge, for outlines and shadows.
    float Spread() const;

private:
    Font() = default;
    struct Entry {
        char32_t c;
        Glyph glyph;
        bool rendered = false;
    };
    Entry& Find(char32_t c);
    // Puts a glyph's distance field (w by h, its cell's corner at left, top from the pen) on the last page.
    const Glyph& Place(Entry& entry, int w, int h, int left, int top, const std::vector<uint8_t>& field);

    static std::shared_ptr<Font> Make(void* face, std::string name);

    std::string path;
    std::shared_ptr<const std::vector<uint8_t>> bytes;  // the file, for a font read from memory
    void* face = nullptr;                               // FT_Face
    bool italic = false;
    bool hasKerning = false;
    float ascender = 0.8f, descender = -0.2f, lineHeight = 1.2f, capHeight = 0.7f;
    std::vector<Entry> glyphs;  // sorted by character
    std::vector<TexturePtr> pages;
    int penX = 1, penY = 1, rowHeight = 0;  // shelf packing on the last page

public:
    struct AheadQueue;

private:
    std::shared_ptr<AheadQueue> ahead;  // the glyphs being made off the main thread
};

using FontPtr = std::shared_ptr<Font>;

// Finds font files by family, weight and slant: beside the program (fonts/), in the folders added here and in the
// system's font folders. The two families the games use are "Inter" (body text) and "League Spartan" (titles).
class Fonts {
public:
    // Makes a font read from bytes (a bundle's) the one a family gives at that weight and slant.
    static void Register(const std::string& family, FontWeight weight, bool italic, FontPtr font);
    // The nearest weight the family has; italic falls back to upright (the caller slants it). Null when the family is
    // missing, logged once.
    static FontPtr Get(const std::string& family, FontWeight weight = FontWeight::Regular, bool italic = false);
    // Up to `most` of the loaded fonts' glyphs made ahead so far put on their pages, the rest left for the next call:
    // the load's warm-up puts them all, each frame before it draws a few, so that no frame changes a page it has
    // drawn with.
    static void PlaceMadeAhead(size_t most = SIZE_MAX);
    // Forgets loaded fonts (a new launch starts clean).
    static void Clear();
};

}  // namespace tivra
