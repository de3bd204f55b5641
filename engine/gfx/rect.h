/*
 * A small value type for rectangles, held as a corner and a size, with the far edges worked out on
 * demand.
 */
#pragma once
// Axis-aligned rectangles: x, y is the lower-left corner in a Y-up space.

#include <algorithm>

#include <glm/vec2.hpp>

namespace tivra {

struct RectF {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr glm::vec2 Min() const { return {x, y}; }
    constexpr glm::vec2 Max() const { return {x + width, y + height}; }
    constexpr glm::vec2 Size() const { return {width, height}; }
    constexpr glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The far edges are outside, so a point on the border of two adjoining rectangles belongs to
    // just one.
    constexpr bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    constexpr bool Overlaps(const RectF& o) const {
        return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }
    // Disjoint rectangles give zero size, not negative: spans 0..2 and 5..7 yield x 5, width 0.
    constexpr RectF Intersect(const RectF& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const RectF&) const = default;

    // Does not reorder its corners: a min beyond max gives a negative size.
    static constexpr RectF MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
};

}  // namespace tivra
