/*
 * Places a sprite by its pivot, hands it to PaintSprite, and writes down what the picture depends
 * on so that a camera can keep it. Paint takes its rect from LocalBounds, so drawing and bounds
 * agree.
 */
#include "engine/gfx/sprite_renderer.h"

#include "engine/core/byte_key.h"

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
    // At 100 pixels per unit and a multiplier of 2 a pixel is 0.005 units, so a 20 pixel border is
    // 0.1 wide.
    options.unitsPerPixel = 1 / (sprite->pixelsPerUnit * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1));
    options.flipX = flipX;
    options.flipY = flipY;
    options.params = vertexParams;
    options.uv1 = vertexUv1;
    PaintSprite(painter, *sprite, rect, context.matrix, c, options, material.get());
}

// Whatever Paint comes to read must be added here too, or a kept picture would go on showing the
// old value.
bool SpriteRenderer::AppendPaintKey(std::string& key) const {
    // Its masks move on their own.
    if ((material && material->GetShader() != Shader::Default()) || maskInteraction != MaskInteraction::None)
        return false;
    if (sprite) {
        // Texture::Update takes a new revision, so changed pixels change the key.
        AppendKey(key, sprite->texture ? sprite->texture->Revision() : 0);
        AppendKey(key, sprite->rect);
        AppendKey(key, sprite->pivot);
        AppendKey(key, sprite->pixelsPerUnit);
        AppendKey(key, sprite->border);
    }
    AppendKey(key, sprite != nullptr);
    AppendKey(key, color);
    AppendKey(key, flipX);
    AppendKey(key, flipY);
    AppendKey(key, drawMode);
    AppendKey(key, size);
    AppendKey(key, pixelsPerUnitMultiplier);
    AppendKey(key, vertexParams);
    AppendKey(key, vertexUv1);
    AppendKey(key, material != nullptr);
    if (material)
        material->AppendKey(key);
    return true;
}

}  // namespace tivra
