// Where the shadows of the map's casters can fall on a level surface, and which meshes are such a surface: a level
// receiver looks its shadow up only there.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/render3d/light.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/pass_3d.h"

namespace tivra::pass3d {

namespace {

// The convex outline round points, counter-clockwise from x towards z (Andrew's monotone chain).
std::vector<Vec2> Outline(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3)
        return points;
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            k--;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            k--;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

// What of a convex outline lies inside a rectangle (min x, min z, max x, max z).
std::vector<Vec2> Clip(std::vector<Vec2> outline, const Vec4& area) {
    // Each side in turn: the signed distance inside it of a point.
    const std::function<float(Vec2)> sides[4] = {
        [&](Vec2 p) { return p.x - area.x; }, [&](Vec2 p) { return p.y - area.y; },
        [&](Vec2 p) { return area.z - p.x; }, [&](Vec2 p) { return area.w - p.y; }};
    for (const auto& inside : sides) {
        std::vector<Vec2> kept;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            const float da = inside(a), db = inside(b);
            if (da >= 0)
                kept.push_back(a);
            if ((da >= 0) != (db >= 0))
                kept.push_back(a + (b - a) * (da / (da - db)));
        }
        outline = std::move(kept);
    }
    return outline.size() >= 3 ? outline : std::vector<Vec2>{};
}

// The area inside a convex outline.
float Area(const std::vector<Vec2>& outline) {
    float twice = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * std::fabs(twice);
}

}  // namespace

std::vector<std::vector<Vec2>> ShadowRegions(float height, const Vec4& area) {
    State& s = S();
    std::vector<std::vector<Vec2>> regions;
    const Light* key = KeyLight();
    if (!s.shadowReady || !key || s.shadowHolds.size() < 2)
        return regions;
    const Vec3 dir = key->Direction();
    if (dir.y > -1e-3f) {
        // Light along the surface or from below it: a shadow may fall anywhere.
        regions.push_back({{area.x, area.y}, {area.z, area.y}, {area.z, area.w}, {area.x, area.w}});
        return regions;
    }
    // How far round a point the filter reads: the point moves out along its normal by 1.5 texels (under 0.6 of
    // the map's across the light), the taps lie 0.9 texel off it and each blends the texels within one: three
    // texels' width on the surface, slanted by the light, hold it all.
    const float margin = 3.0f * s.shadowTexelWorld / -dir.y;
    s.casterOutlines.resize(s.shadowHolds.size());
    for (size_t i = 1; i < s.shadowHolds.size(); ++i) {
        const ShadowCaster& caster = s.shadowHolds[i];
        State::CasterOutline& last = s.casterOutlines[i];
        if (last.caster == caster && last.direction == dir && last.margin == margin && last.height == height &&
            last.area == area) {
            if (!last.outline.empty())
                regions.push_back(last.outline);
            continue;
        }
        last = {caster, dir, margin, height, area, {}};
        const Bounds local = caster.mesh->LocalBounds();
        if (local.Empty() || local.Transformed(caster.model).max.y <= height)
            continue;  // wholly under the surface: the light comes from above
        // Two outlines that hold its shadow, of which the smaller is kept: round its own box, turned as it is (a cue
        // lying across the table casts a thin slanting strip, not its bounds' square), and round the sphere that
        // holds its points (a ball, turned any way as it rolls). Each is that box's corners carried along the light
        // down to the surface (those under it, back up), widened by the margin.
        auto outlineOf = [&](const std::array<Vec3, 8>& corners) {
            std::vector<Vec2> points;
            for (const Vec3& c : corners) {
                const Vec3 p = c + dir * ((c.y - height) / -dir.y);
                for (Vec2 side : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
                    points.push_back(Vec2(p.x, p.z) + side * margin);
            }
            return Clip(Outline(std::move(points)), area);
        };
        std::array<Vec3, 8> turned, round;
        const Vec3 centre = local.Center();
        float radius = 0;
        for (const Vec3& p : caster.mesh->positions)
            radius = std::max(radius, glm::length(p - centre));
        const glm::mat3 m(caster.model);
        radius *= std::max({glm::length(m[0]), glm::length(m[1]), glm::length(m[2])});
        const Vec3 middle(caster.model * Vec4(centre, 1));
        for (int k = 0; k < 8; ++k) {
            turned[size_t(k)] =
                Vec3(caster.model * Vec4(k & 1 ? local.max.x : local.min.x, k & 2 ? local.max.y : local.min.y,
                                         k & 4 ? local.max.z : local.min.z, 1));
            const Vec3 side(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
            round[size_t(k)] = middle + side * radius;
        }
        std::vector<Vec2> outline = outlineOf(turned), other = outlineOf(round);
        if (!other.empty() && (outline.empty() || Area(other) < Area(outline)))
            outline = std::move(other);
        if (!outline.empty()) {
            last.outline = outline;
            regions.push_back(std::move(outline));
        }
    }
    return regions;
}

bool LevelSurfaceOf(const Mesh& mesh, LevelSurface& out) {
    const auto& p = mesh.positions;
    if (p.size() < 3 || mesh.uvs.size() != p.size() || mesh.normals.size() != p.size())
        return false;
    const float height = p[0].y;
    for (size_t i = 0; i < p.size(); ++i)
        if (std::fabs(p[i].y - height) > 1e-5f || mesh.normals[i].y < 0.9999f)
            return false;
    if (!mesh.colors.empty())
        for (const Color& c : mesh.colors)
            if (c.r != mesh.colors[0].r || c.g != mesh.colors[0].g || c.b != mesh.colors[0].b ||
                c.a != mesh.colors[0].a)
                return false;
    // Three corners that span it: the first point, the farthest from it, and the farthest from the line of both.
    auto xz = [&](size_t i) { return Vec2(p[i].x, p[i].z); };
    size_t b = 0, c = 0;
    for (size_t i = 1; i < p.size(); ++i)
        if (glm::length(xz(i) - xz(0)) > glm::length(xz(b) - xz(0)))
            b = i;
    auto across = [&](size_t i) {
        const Vec2 d1 = xz(b) - xz(0), d2 = xz(i) - xz(0);
        return std::fabs(d1.x * d2.y - d1.y * d2.x);
    };
    for (size_t i = 1; i < p.size(); ++i)
        if (across(i) > across(c))
            c = i;
    const glm::mat2 span(xz(b) - xz(0), xz(c) - xz(0));
    if (std::fabs(glm::determinant(span)) < 1e-10f)
        return false;
    const glm::mat2 uvSpan(mesh.uvs[b] - mesh.uvs[0], mesh.uvs[c] - mesh.uvs[0]);
    const glm::mat2 perUnit = uvSpan * glm::inverse(span);
    const Vec2 offset = mesh.uvs[0] - perUnit * xz(0);
    for (size_t i = 0; i < p.size(); ++i)
        if (glm::length(perUnit * xz(i) + offset - mesh.uvs[i]) > 1e-4f * (1.0f + glm::length(mesh.uvs[i])))
            return false;  // the coordinates don't change evenly across it
    out.height = height;
    out.uvMap = glm::mat3x2(perUnit[0], perUnit[1], offset);
    out.color = mesh.colors.empty() ? Color::White() : mesh.colors[0];
    return true;
}

}  // namespace tivra::pass3d
