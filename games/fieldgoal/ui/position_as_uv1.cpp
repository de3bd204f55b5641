#include "games/fieldgoal/ui/position_as_uv1.h"

#include <algorithm>
#include <cstdint>

#include "engine/gfx/color.h"

namespace Tivra3PrimeFieldGoalKicker {

namespace {

// Where v lies from lo to hi, within 0 and 1; a span of nothing puts every vertex at its start.
float Fraction(float v, float lo, float hi) {
    return hi > lo ? std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void PositionAsUV1::ModifyVertices(std::vector<tivra::Vertex>& vertices) {
    if (vertices.empty()) {
        return;
    }
    tivra::Vec2 lo(vertices[0].position), hi(vertices[0].position);
    for (const tivra::Vertex& v : vertices) {
        lo = glm::min(lo, tivra::Vec2(v.position));
        hi = glm::max(hi, tivra::Vec2(v.position));
    }
    for (tivra::Vertex& v : vertices) {
        const float x = Fraction(v.position.x, lo.x, hi.x), y = Fraction(v.position.y, lo.y, hi.y);
        v.uv1 = {x, y};
        // Opaque black to opaque white, a byte a channel.
        const int grey = int(255.0f * y);
        v.color = tivra::PackColor(tivra::Rgba8(grey, grey, grey, 255));
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
