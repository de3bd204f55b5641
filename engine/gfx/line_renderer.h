#pragma once
// A line through points, with a width and colour that run from its start to its end. Points are in the object's
// space (or the world's with `worldSpace`); corners are mitred, up to a limit.

#include <vector>

#include "engine/gfx/material.h"
#include "engine/gfx/renderer.h"

namespace tivra {

// Builds the strip of a polyline; shared by lines and trails. Widths and colours are given per point.
void PaintPolyline(Painter& painter, const Mat4& matrix, const std::vector<Vec3>& points,
                   const std::vector<float>& widths, const std::vector<Color>& colors, bool loop,
                   Material* material = nullptr);

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool loop = false;
    bool worldSpace = false;
    MaterialPtr material;  // none: the engine's own, blended over

    void Paint(Painter& painter, const PaintContext& context) override;
    bool LocalBounds(RectF& out) const override;
    // A line whose material asks for a queue of the 3D pass is drawn in it, among the meshes, as a sprite is.
    int RenderQueue() const override { return material ? material->renderQueue : -1; }
    bool AppendPaintKey(std::string& key) const override;
};

}  // namespace tivra
