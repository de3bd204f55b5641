/*
 * Lays out a label's text on demand and keeps the last layout, which measuring by box and painting
 * share until the box, text or style differs.
 */
#include "engine/text/label.h"

#include "engine/scene/scene.h"
#include "engine/text/rich_text.h"

namespace tivra {

Label::Label() {
    raycastTarget = false;
}

void Label::ReadFonts(const Scene& scene) {
    for (const Label* label : scene.FindComponents<Label>(true))
        Fonts::Get(label->style.family, label->style.weight, label->style.italic);
}

std::string Label::PlainText() const {
    return style.richText ? StripTags(text) : text;
}

// The reference is to the single cached layout, so a later call with another box overwrites what
// it shows.
const TextLayout& Label::LayoutIn(RectF box) {
    TextStyle s = style;
    s.color = color;
    if (box == cachedBox && text == cachedText && s == cachedStyle)
        return cached;
    cached = LayoutText(text, s, box);
    cachedBox = box;
    cachedText = text;
    cachedStyle = s;
    return cached;
}

RectF Label::Box() const {
    if (InCanvas() || wrapInWorld)
        return Rect();
    return {0, 0, 0, 0};  // aligned about the object's position
}

const TextLayout& Label::Layout() {
    return LayoutIn(Box());
}

Vec2 Label::PreferredSize(float width) {
    TextStyle s = style;
    // Cleared on a copy, so the label's own style keeps its setting.
    s.autoSize = false;
    return MeasureText(text, s, style.wrap ? width : 0);
}

void Label::PaintRect(Painter& painter, const Mat4& matrix, RectF rect, float alpha) {
    const TextLayout& layout = LayoutIn(InCanvas() || wrapInWorld ? rect : Box());
    TextEffects fx = effects;
    // Scales a copy, so fades don't build up over frames: 0.5 in effects painted at 0.5 gives 0.25
    // each time.
    fx.alpha *= alpha;
    PaintText(painter, layout, matrix, fx, glyphModifier);
}

}  // namespace tivra
