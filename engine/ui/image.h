#pragma once
// A picture filling its rectangle: simple, nine-slice or tiled, optionally filled part-way (bars, timers).
// Without a sprite it is a flat rectangle of its colour.

#include "engine/gfx/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"

namespace tivra {

class Image : public Graphic, public LayoutSource {
public:
    SpritePtr sprite;
    SpriteDrawMode type = SpriteDrawMode::Simple;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    bool fillReverse = false;
    bool preserveAspect = false;
    MaterialPtr material;
    // Scales the sprite's own pixels per point for nine-slice borders, tiles and the natural size.
    float pixelsPerUnitMultiplier = 1;

    void PaintRect(Painter& painter, const Mat4& matrix, RectF rect, float alpha) override;
    bool Opaque() const override;
    Vec2 PreferredSize(float width) override;

private:
    float PixelsPerUnit() const;
};

}  // namespace tivra
