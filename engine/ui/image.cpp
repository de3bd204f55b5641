/*
 * Fits a sprite, or plain white when there is none, into the rectangle and hands it to the sprite
 * painter with the image's draw and fill settings.
 */
#include "engine/ui/image.h"

namespace tivra {

void Image::PaintRect(Painter& painter, const Mat4& matrix, RectF rect, float alpha) {
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0)
        return;
    static const SpritePtr white = Sprite::FromTexture(Texture::White());
    const Sprite& s = sprite && sprite->texture ? *sprite : *white;
    if (preserveAspect && sprite && sprite->rect.height > 0 && rect.height > 0) {
        float aspect = sprite->rect.width / sprite->rect.height;
        // The rectangle shrinks around its centre on whichever side is too long. A 100 by 50
        // sprite has aspect 2; in a 200 by 200 rectangle its height becomes 100 and y moves up by
        // 50.
        if (rect.width / rect.height > aspect) {
            float w = rect.height * aspect;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        } else {
            float h = rect.width / aspect;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    SpriteMeshOptions o;
    o.mode = sprite ? type : SpriteDrawMode::Simple;
    o.unitsPerPixel = 1 / PixelsPerUnit();
    o.fill = fill;
    o.fillAmount = fillAmount;
    o.fillReverse = fillReverse;
    PaintSprite(painter, s, rect, matrix, c, o, material.get());
}

bool Image::Opaque() const {
    // The default material blends by alpha; a picture cut to its aspect or filled part-way leaves some of its
    // rectangle bare.
    if (color.a < 1 || material || preserveAspect || (fill != FillMethod::None && fillAmount < 1))
        return false;
    return !sprite || (sprite->texture && sprite->opaque);
}

float Image::PixelsPerUnit() const {
    float p = (sprite ? sprite->pixelsPerPoint : 1) * pixelsPerUnitMultiplier;
    // Callers divide by this, so zero or less falls back to 1. At 2 pixels per unit a sprite 100
    // pixels wide prefers 50.
    return p > 0 ? p : 1;
}

Vec2 Image::PreferredSize(float) {
    if (!sprite)
        return {-1, -1};
    return {sprite->rect.width / PixelsPerUnit(), sprite->rect.height / PixelsPerUnit()};
}

}  // namespace tivra
