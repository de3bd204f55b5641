/*
 * Paints a shaded disc and, over it, the dimples that face the viewer after the rotation is
 * applied. The dimple directions are worked out once and shared by all balls; only the turning and
 * projection happen on each paint.
 */
#include "games/golf/ui/pull_area_ball.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gfx/painter.h"

namespace Tivra3PrimeGolf {

namespace {

// Dimples spread over the ball: three rings of six, and the two poles.
std::array<tivra::Vec3, 20> Dimples() {
    std::array<tivra::Vec3, 20> out{};
    size_t n = 0;
    for (int ring = 0; ring < 3; ++ring) {
        const float lat = (float(ring) - 1) * 0.75f;
        for (int i = 0; i < 6; ++i) {
            // Steps of 60 degrees, each ring shifted 30 from the one below: the middle ring starts
            // at 30, while the top one starts at 60 and so lines up with the bottom.
            const float lon = (float(i) + 0.5f * float(ring)) * tivra::kPi / 3;
            out[n++] = {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
        }
    }
    out[n++] = {0, 1, 0};
    out[n++] = {0, -1, 0};
    return out;
}

}  // namespace

void PullAreaBall::PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF rect, float alpha) {
    const float radius = std::min(rect.width, rect.height) * 0.5f;
    if (radius <= 0) {
        return;
    }
    const tivra::Vec2 centre = rect.Center();
    tivra::Color light = color, shade = tivra::Lerp(color, tivra::Color::Hex(0x8a949e), 0.5f);
    light.a *= alpha;
    shade.a *= alpha;
    tivra::paint::RoundedRect(painter, matrix, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius,
                              shade, light);
    static const std::array<tivra::Vec3, 20> kDimples = Dimples();
    for (const tivra::Vec3& d : kDimples) {
        const tivra::Vec3 p = rotation * d;
        if (p.z <= 0.05f) {
            continue;  // on the far side
        }
        // Smaller and fainter toward the edge, as the ball curves away.
        const float size = radius * 0.22f * (0.5f + 0.5f * p.z);
        tivra::Color c = dimple;
        // Full strength from p.z of about 0.67 upward, fading to almost nothing at the cut-off
        // above.
        c.a *= alpha * std::clamp(p.z * 1.5f, 0.0f, 1.0f);
        // The 0.78 keeps dimples at the rim, with their own size, inside the disc.
        const tivra::Vec2 at = centre + tivra::Vec2(p.x, p.y) * radius * 0.78f;
        tivra::paint::RoundedRect(painter, matrix, {at.x - size * 0.5f, at.y - size * 0.5f, size, size}, size * 0.5f, c,
                                  c);
    }
}

}  // namespace Tivra3PrimeGolf
