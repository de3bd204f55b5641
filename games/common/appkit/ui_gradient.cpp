/*
 * Builds a grid of coloured points over a rectangle and paints it as one indexed triangle mesh.
 * Build works in the rectangle's own space; PaintRect then moves the points by the matrix and
 * tints their colours. The mesh is made afresh on each paint, so a change to the step counts or
 * colours shows at the next one.
 */
#include "games/common/appkit/ui_gradient.h"

#include "engine/gfx/color.h"
#include "engine/gfx/painter.h"
#include "engine/gfx/texture.h"

namespace Tivra3PrimeAppKit {

UIGradient::Mesh UIGradient::Build(tivra::RectF rect) const {
    Mesh mesh;
    const int nx = m_xStepCount, ny = m_yStepCount;
    // A single point along a side would divide by zero below; the empty mesh makes PaintRect draw
    // nothing.
    if (nx < 2 || ny < 2) {
        return mesh;
    }
    for (int i = 0; i < ny; ++i) {
        for (int j = 0; j < nx; ++j) {
            // Row 0 lies at rect.y + rect.height and later rows step down from it, since y grows
            // upward here.
            mesh.positions.emplace_back(rect.x + float(j) * rect.width / float(nx - 1),
                                        rect.y + rect.height - float(i) * rect.height / float(ny - 1));
            mesh.uvs.emplace_back(float(j) / float(nx), float(i) / float(ny));
            const size_t k = size_t(j + i * nx);
            mesh.colors.push_back(k < m_colors.size() ? m_colors[k] : tivra::Color::Black());
        }
    }
    // Each cell's diagonal runs toward the grid's middle, so that the quarters mirror one another.
    for (int i = 0; i < ny - 1; ++i) {
        for (int j = 1; j < nx; ++j) {
            const uint32_t upperLeft = uint32_t((j - 1) + i * nx), upperRight = uint32_t(j + i * nx);
            const uint32_t lowerLeft = uint32_t((j - 1) + (i + 1) * nx), lowerRight = uint32_t(j + (i + 1) * nx);
            // In a 3 by 3 grid the middle is point 4. The cell at i = 0, j = 1 is upper but not
            // right, so its diagonal joins points 0 and 4; the cell at i = 0, j = 2 is both, so
            // its diagonal joins 2 and 4.
            const bool upper = i < ny / 2;
            const bool right = j - 1 >= nx / 2;
            if (upper != right) {
                mesh.indices.insert(mesh.indices.end(),
                                    {upperLeft, lowerRight, lowerLeft, upperLeft, upperRight, lowerRight});
            } else {
                mesh.indices.insert(mesh.indices.end(),
                                    {upperRight, lowerLeft, upperLeft, upperRight, lowerRight, lowerLeft});
            }
        }
    }
    return mesh;
}

void UIGradient::PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF rect, float alpha) {
    const Mesh mesh = Build(rect);
    if (mesh.indices.empty()) {
        return;
    }
    std::vector<tivra::Vertex> vertices(mesh.positions.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        const tivra::Vec4 p = matrix * tivra::Vec4(mesh.positions[v], 0, 1);
        vertices[v].position = {p.x, p.y, p.z};
        vertices[v].uv = mesh.uvs[v];
        tivra::Color c = tivra::Multiply(mesh.colors[v], color);
        // The caller's alpha scales opacity alone, on top of the alpha that the tint has already
        // multiplied in.
        c.a *= alpha;
        vertices[v].color = tivra::PackColor(c);
    }
    painter.Draw(vertices.data(), int(vertices.size()), mesh.indices.data(), int(mesh.indices.size()),
                 tivra::Texture::White().get());
}

}  // namespace Tivra3PrimeAppKit
