#pragma once
// Text on screen or in the world. In a canvas it lays out inside its rectangle. In the world its sizes are world
// units and it is aligned about its object's position, wrapping only with `wrapInWorld` (then inside `worldSize`
// around the pivot). The graphic's `color` is the colour of untagged text.

#include <string>

#include "engine/text/text_layout.h"
#include "engine/text/text_painter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"

namespace tivra {

class Scene;

class Label : public Graphic, public LayoutSource {
public:
    Label();

    TextStyle style;
    TextEffects effects;
    // Moves glyphs before they are drawn (curved titles, bobbing letters).
    GlyphModifier glyphModifier;
    bool wrapInWorld = false;

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // The text as it reads, without tags.
    std::string PlainText() const;

    // The layout for the current rectangle (measured without a display).
    const TextLayout& Layout();
    // The natural size: the text's extent, wrapped at `width` when it wraps (0: no limit).
    Vec2 PreferredSize(float width) override;

    void PaintRect(Painter& painter, const Mat4& matrix, RectF rect, float alpha) override;

    // Reads the font of every label of the scene, shown or not. With a display open, each new font has the glyphs
    // of most of its text made off the main thread from then on (Fonts::Get), so that the screen that first shows
    // it does not make them in its first frame.
    static void ReadFonts(const Scene& scene);

private:
    RectF Box() const;
    const TextLayout& LayoutIn(RectF box);

    std::string text;
    // The last layout and what it was made from.
    TextLayout cached;
    std::string cachedText;
    TextStyle cachedStyle;
    RectF cachedBox{-1, -1, -1, -1};
};

}  // namespace tivra
