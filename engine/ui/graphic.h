#pragma once
// An interface element that draws (an image, a box, text). Inside a canvas it fills its RectTransform and draws in
// the order of the hierarchy; outside one it draws in the world like any renderer, over `worldSize` around its
// pivot. Graphics are what touches hit: `raycastTarget` makes it catch them.

#include <vector>

#include "engine/gfx/painter.h"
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
    // Paints its rectangle; with vertex modifiers on its object, what it paints passes through them first.
    void Paint(Painter& painter, const PaintContext& context) override;

protected:
    void OnDisable() override;
};

// A hook on the vertices of what the graphic on its object paints, each frame: given every vertex of it at once,
// in the space it is painted in (screen pixels inside a canvas), in order. Several run in the order they were
// added; a disabled one is passed over.
class VertexModifier : public Component {
public:
    virtual void ModifyVertices(std::vector<Vertex>& vertices) = 0;
};

}  // namespace tivra
