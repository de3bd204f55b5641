#include "engine/ui/rounded_box.h"

#include <algorithm>

#include "engine/gfx/color.h"

namespace tivra {
namespace {

Color Faded(Color c, const Color& tint, float alpha) {
    c = Multiply(c, tint);
    c.a *= alpha;
    return c;
}

}  // namespace

void PaintBox(Painter& p, const Mat4& m, RectF r, const BoxLook& look, Color tint, float alpha) {
    if (alpha <= 0 || r.width <= 0 || r.height <= 0)
        return;
    float radius = std::min(look.radius, std::min(r.width, r.height) * 0.5f);
    // The face sits above the lip: the whole box spans the rect.
    RectF face{r.x, r.y + look.lip, r.width, r.height - look.lip};
    if (look.shadow) {
        RectF s{r.x + look.shadowOffset.x, r.y + look.shadowOffset.y, r.width, r.height};
        Color c = Faded(look.shadowColor, tint, alpha);
        paint::RoundedRect(p, m, s, radius, c, c, look.shadowBlur);
    }
    if (look.lip > 0) {
        Color c = Faded(look.lipColor, tint, alpha);
        paint::RoundedRect(p, m, {r.x, r.y, r.width, r.height - look.lip}, radius, c, c);
    }
    RectF fill = face;
    float fillRadius = radius;
    if (look.borderWidth > 0) {
        // A ring, so that a see-through face shows what lies behind it rather than the border's colour; it reaches
        // a pixel under the face, so that no seam opens between the two soft edges.
        Color c = Faded(look.border, tint, alpha);
        float b = look.borderWidth;
        paint::RoundedRing(p, m, face, radius, b + 1, c);
        fill = {face.x + b, face.y + b, face.width - 2 * b, face.height - 2 * b};
        fillRadius = std::max(0.0f, radius - b);
    }
    paint::RoundedRect(p, m, fill, fillRadius, Faded(look.bottom, tint, alpha), Faded(look.top, tint, alpha));
    if (look.gloss > 0) {
        // The lit band: an inset pill over the top half, fading out downwards.
        float inset = std::max(2.0f, std::min(fill.height * 0.08f, 6.0f));
        float h = fill.height * 0.42f;
        RectF band{fill.x + inset * 2, fill.YMax() - inset - h, fill.width - inset * 4, h};
        Color top = look.glossColor;
        top.a *= look.gloss;
        Color bottom = top.WithAlpha(top.a * 0.15f);
        paint::RoundedRect(p, m, band, std::min(fillRadius, h * 0.5f), Faded(bottom, tint, alpha),
                           Faded(top, tint, alpha));
    }
}

void RoundedBox::PaintRect(Painter& painter, const Mat4& matrix, RectF rect, float alpha) {
    PaintBox(painter, matrix, rect, look, color, alpha);
}

}  // namespace tivra
