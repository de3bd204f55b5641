#pragma once
// A graphic that fills its rectangle with a grid of colours: `m_xStepCount` by `m_yStepCount` points, row by row from
// the top, each with its colour from `m_colors` (opaque black past its end), blended between them. The menu's
// backdrop lights its middle with one.

#include <vector>

#include "engine/ui/graphic.h"

namespace Tivra3PrimeAppKit {

class UIGradient : public tivra::Graphic {
public:
    int m_xStepCount = 3;
    int m_yStepCount = 3;
    std::vector<tivra::Color> m_colors;

    struct Mesh {
        std::vector<tivra::Vec2> positions;  // in the rectangle's space
        std::vector<tivra::Vec2> uvs;
        std::vector<tivra::Color> colors;
        std::vector<uint32_t> indices;  // two triangles a cell
    };
    // The grid over a rectangle.
    Mesh Build(tivra::RectF rect) const;

    void PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF rect, float alpha) override;
};

}  // namespace Tivra3PrimeAppKit
