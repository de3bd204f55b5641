/*
 * Turns a list of points into a ribbon of triangles, two vertices a point, and hands it to the
 * painter in one draw. The renderer spreads its start and end values over the points, then passes
 * the arrays to the shared strip builder. The cache key and the bounds are worked out from the
 * same fields without building geometry.
 */
#include "engine/gfx/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/byte_key.h"
#include "engine/gfx/color.h"

namespace tivra {

void PaintPolyline(Painter& painter, const Mat4& matrix, const std::vector<Vec3>& points,
                   const std::vector<float>& widths, const std::vector<Color>& colors, bool loop, Material* material) {
    size_t n = points.size();
    if (n < 2 || widths.size() != n || colors.size() != n)
        return;
    std::vector<Vertex> verts;
    std::vector<uint32_t> idx;
    verts.reserve(n * 2 + 2);
    auto dirAt = [&](size_t a, size_t b) {
        // Directions ignore z, so the ribbon widens in the xy plane only; coincident points fall
        // back to +x instead of dividing by zero.
        Vec2 d = Vec2(points[b] - points[a]);
        float len = glm::length(d);
        return len > 1e-9f ? d / len : Vec2(1, 0);
    };
    // A loop visits its first point again, so the closing segment gets its own pair of vertices.
    size_t count = loop ? n + 1 : n;
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        bool first = !loop && i == 0, last = !loop && i == n - 1;
        Vec2 in = first ? dirAt(0, 1) : dirAt((i + n - 1) % n, i);
        Vec2 out = last ? dirAt(n - 2, n - 1) : dirAt(i, (i + 1) % n);
        Vec2 tangent = in + out;
        float tl = glm::length(tangent);
        // When the line doubles back on itself the two directions cancel, and the outgoing one is
        // used.
        tangent = tl > 1e-6f ? tangent / tl : out;
        Vec2 normal(-tangent.y, tangent.x);
        // A mitre keeps the width across a corner; sharp corners are capped at twice the width.
        float cosHalf = glm::dot(normal, Vec2(-out.y, out.x));
        // A right-angle turn has cosHalf 0.707 and scale 1.414; the cap takes over once the turn
        // passes 120 degrees.
        float scale = std::min(1 / std::max(cosHalf, 1e-3f), 2.0f);
        float half = widths[i] * 0.5f * scale;
        uint32_t color = PackColor(colors[i]);
        for (float side : {-1.0f, 1.0f}) {
            Vertex v;
            Vec3 p = points[i] + Vec3(normal * half * side, 0);
            v.position = Vec3(matrix * Vec4(p, 1));
            v.color = color;
            // A flat shape with a wide rim reads no texture.
            v.mode = float(VertexMode::Shape);
            v.uv = {0, 0};
            // With uv at 0 and half sizes this large, every pixel lies deep inside the shape and
            // gets full coverage.
            v.params = {1e6f, 1e6f, 0, 0};
            verts.push_back(v);
        }
    }
    for (uint32_t k = 0; k + 1 < count; ++k) {
        uint32_t a = k * 2;
        // Segment 0 gives triangles 0 1 3 and 0 3 2.
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    painter.Draw(verts.data(), int(verts.size()), idx.data(), int(idx.size()), nullptr, material);
}

void LineRenderer::Paint(Painter& painter, const PaintContext& context) {
    size_t n = points.size();
    if (n < 2)
        return;
    std::vector<float> widths(n);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
        // By index, not distance: three points get 0, 0.5 and 1 however they are spaced.
        float t = float(i) / float(n - 1);
        widths[i] = startWidth + (endWidth - startWidth) * t;
        colors[i] = Lerp(startColor, endColor, t);
        colors[i].a *= context.alpha;
    }
    PaintPolyline(painter, worldSpace ? Mat4(1) : context.matrix, points, widths, colors, loop, material.get());
}

bool LineRenderer::AppendPaintKey(std::string& key) const {
    // Refuses before appending, so the key stays as it was.
    if (material && material->GetShader() != Shader::Default())
        return false;
    AppendKey(key, points.size());
    for (const Vec3& p : points)
        AppendKey(key, p);
    AppendKey(key, startWidth);
    AppendKey(key, endWidth);
    AppendKey(key, startColor);
    AppendKey(key, endColor);
    AppendKey(key, loop);
    AppendKey(key, worldSpace);
    AppendKey(key, material != nullptr);
    if (material)
        material->AppendKey(key);
    return true;
}

bool LineRenderer::LocalBounds(RectF& out) const {
    if (points.empty() || worldSpace)
        return false;
    Vec2 lo(points[0]), hi(points[0]);
    for (auto& p : points) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    float w = std::max(startWidth, endWidth) * 0.5f;
    out = RectF::MinMax(lo - Vec2(w), hi + Vec2(w));
    return true;
}

}  // namespace tivra
