#include "engine/gfx/sprite_renderer.h"

namespace tivra {

bool SpriteRenderer::LocalBounds(RectF& out) const {
    if (!sprite)
        return false;
    Vec2 s = drawMode == SpriteDrawMode::Simple ? sprite->Size() : size;
    out = {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
    return true;
}

void SpriteRenderer::Paint(Painter& painter, const PaintContext& context) {
    RectF rect;
    if (!LocalBounds(rect) || !sprite->texture)
        return;
    Color c = color;
    c.a *= context.alpha;
    SpriteMeshOptions options;
    options.mode = drawMode;
    options.unitsPerPixel = 1 / sprite->pixelsPerUnit;
    options.flipX = flipX;
    options.flipY = flipY;
    PaintSprite(painter, *sprite, rect, context.matrix, c, options, material.get());
}

}  // namespace tivra
