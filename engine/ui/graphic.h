#pragma once
// An interface element that draws (an image, a box, text). Inside a canvas it fills its RectTransform and draws in
// the order of the hierarchy; outside one it draws in the world like any renderer, over `worldSize` around its
// pivot. Graphics are what touches hit: `raycastTarget` makes it catch them.

#include "engine/gfx/renderer.h"

namespace tivra {

class RectTransform;

class Graphic : public Renderer {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Outside a canvas: the size and pivot of its rectangle in world units.
    Vec2 worldSize{1, 1};
    Vec2 worldPivot{0.5f, 0.5f};

    // The rectangle it fills, in its own space.
    RectF Rect() const;
    RectTransform* Transform() const;
    bool InCanvas() const override;
    bool LocalBounds(RectF& out) const override {
        out = Rect();
        return true;
    }

    // Draws within `rect` (its own space); the context's alpha multiplies every colour.
    virtual void PaintRect(Painter& painter, const Mat4& matrix, RectF rect, float alpha) = 0;
    // True when PaintRect at full alpha paints every pixel of its rectangle fully opaque, hiding what lies behind.
    virtual bool Opaque() const { return false; }
    void Paint(Painter& painter, const PaintContext& context) override {
        PaintRect(painter, context.matrix, Rect(), context.alpha);
    }

protected:
    void OnDisable() override;
};

}  // namespace tivra
