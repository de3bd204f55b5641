#pragma once
// Draws a sprite in the world, at its pivot on the object, in world units (its pixels over pixels per unit).

#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"

namespace tivra {

class SpriteRenderer : public Renderer {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // world size for sliced and tiled drawing
    // Sliced and tiled: the sprite's pixels per unit are multiplied by it, so 2 draws tiles and borders half as big.
    float pixelsPerUnitMultiplier = 1;
    MaterialPtr material;
    // Given to each of its vertices for its material's own shader (see SpriteMeshOptions): zero unless set.
    Vec4 vertexParams{0};
    Vec2 vertexUv1{0};

    void Paint(Painter& painter, const PaintContext& context) override;
    bool LocalBounds(RectF& out) const override;
    int RenderQueue() const override { return material ? material->renderQueue : -1; }
    // Its sprite, colour and drawing options, and its material when it has the engine's own shader (another may read
    // the time).
    bool AppendPaintKey(std::string& key) const override;
};

}  // namespace tivra
