/*
 * Builds the vertices and triangles of a flat rectangle with a round hole and the wall of a tube
 * going down from it. Four plain rectangles leave a square gap round the hole, a ring of quads
 * fills the gap between that square and the rim, and a second strip of quads makes the wall. One
 * Builder gathers it all, so indices count from the start of its single vertex list.
 */
#include "games/cornhole/field/deck_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"

namespace Tivra3PrimeCornhole {

using tivra::Vec2;
using tivra::Vec3;

namespace {

struct Builder {
    DeckShape shape;
    float hw, hl;
    uint32_t Top(float x, float z) {
        shape.positions.push_back({x, 0, z});
        shape.normals.push_back({0, 1, 0});
        shape.uvs.push_back({(x + hw) / (2 * hw), (z + hl) / (2 * hl)});
        return uint32_t(shape.positions.size() - 1);
    }
    // A quad facing up, its corners in turn round it anticlockwise seen from above.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        shape.indices.insert(shape.indices.end(), {a, c, b, a, d, c});
    }
    void Rect(float x0, float z0, float x1, float z1) {
        // A strip with no area adds nothing, as when r equals halfWidth and the side strips shrink
        // to zero width.
        if (x1 <= x0 || z1 <= z0) {
            return;
        }
        Quad(Top(x0, z0), Top(x1, z0), Top(x1, z1), Top(x0, z1));
    }
};

}  // namespace

DeckShape MakeDeck(float halfWidth, float halfLength, float holeAlong, float r, float depth, int segments) {
    Builder b{{}, halfWidth, halfLength};
    const float z0 = holeAlong - r, z1 = holeAlong + r;
    b.Rect(-halfWidth, -halfLength, halfWidth, z0);
    b.Rect(-halfWidth, z1, halfWidth, halfLength);
    b.Rect(-halfWidth, z0, -r, z1);
    b.Rect(r, z0, halfWidth, z1);
    // The square round the hole: each point of the rim joined to where its ray from the centre meets the square.
    const int n = std::max(8, segments / 8 * 8);
    std::vector<uint32_t> rim, square;
    for (int k = 0; k < n; ++k) {
        const float a = float(k) * 6.2831855f / float(n);
        const float c = tivra::exact::Cos(a), s = tivra::exact::Sin(a);
        rim.push_back(b.Top(c * r, holeAlong + s * r));
        // Stretches the ray to the square: at 0 degrees the scale is r, at 45 degrees about 1.414
        // r, which lands on the corner (r, r) from the centre.
        const float scale = r / std::max(std::fabs(c), std::fabs(s));
        square.push_back(b.Top(c * scale, holeAlong + s * scale));
    }
    for (int k = 0; k < n; ++k) {
        const int next = (k + 1) % n;
        b.Quad(rim[size_t(k)], square[size_t(k)], square[size_t(next)], rim[size_t(next)]);
    }
    // The tube: its wall faces inwards.
    DeckShape& shape = b.shape;
    // The rim's points are added again here because the wall needs normals towards the axis, not
    // up. Point k has its top at base + 2k and its bottom at base + 2k + 1.
    const uint32_t base = uint32_t(shape.positions.size());
    for (int k = 0; k < n; ++k) {
        const float a = float(k) * 6.2831855f / float(n);
        const float c = tivra::exact::Cos(a), s = tivra::exact::Sin(a);
        for (float y : {0.0f, -depth}) {
            shape.positions.push_back({c * r, y, holeAlong + s * r});
            shape.normals.push_back({-c, 0, -s});
            shape.uvs.push_back({float(k) / float(n), y == 0 ? 0.0f : 1.0f});
        }
    }
    for (int k = 0; k < n; ++k) {
        const uint32_t a = base + uint32_t(2 * k), next = base + uint32_t(2 * ((k + 1) % n));
        shape.indices.insert(shape.indices.end(), {a, a + 1, next + 1, a, next + 1, next});
    }
    return shape;
}

}  // namespace Tivra3PrimeCornhole
