/*
 * Gathers vertices, uvs, normals, triangles and optional colours for simple shapes, which `Apply`
 * copies into a mesh to draw. Shapes append to the arrays already held, with indices offset by the
 * vertex count at their start, so several can share one mesh until `Clear` starts over. The
 * terrain functions take points to world space through the caller's matrix, set their height there
 * and bring them back through its inverse, so that matrix must be invertible and match the one the
 * mesh is drawn with.
 */
#include "games/golf/ui/proto_dynamic_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render3d/mesh_renderer.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kTwoPi = 6.2831853f;

Vec3 TransformPoint(const tivra::Mat4& m, Vec3 p) {
    const glm::vec4 r = m * glm::vec4(p, 1);
    return r.w != 0 ? Vec3(r) / r.w : Vec3(r);
}

}  // namespace

// `minHeight` is a floor on the ground, applied before callers add their offset: ground at 7 with
// a floor of 9 and an offset of 0.5 ends at 9.5, ground at 12 at 12.5.
float ProtoDynamicMesh::AdjustedHeight(const TerrainField& terrain, Vec3 world, std::optional<float> minHeight) {
    const float h = terrain.WorldHeight(world);
    return minHeight ? std::max(h, *minHeight) : h;
}

void ProtoDynamicMesh::Clear() {
    vertices.clear();
    normals.clear();
    uvs.clear();
    colors.reset();
    triangles.clear();
}

// Turns colours on and fills in white for the vertices already there, so that the next colour
// appended belongs to the next vertex.
void ProtoDynamicMesh::EnsureColors() {
    if (!colors) {
        colors.emplace();
    }
    PadColors();
}

void ProtoDynamicMesh::PadColors() {
    // Shapes added before the first colour, or without one, are white: the colours stay one a vertex.
    if (colors && colors->size() < vertices.size()) {
        colors->resize(vertices.size(), tivra::Color::White());
    }
}

// Copies the arrays, so this object can be cleared and built again without touching what the mesh
// holds. Normals and uvs that fall short are filled with straight up and (0, 0), and the mesh gets
// no colours when none have been turned on.
void ProtoDynamicMesh::Apply(tivra::MeshPtr& mesh) const {
    if (!mesh) {
        mesh = std::make_shared<tivra::Mesh>();
    }
    const size_t n = vertices.size();
    mesh->positions = vertices;
    mesh->normals = normals;
    mesh->normals.resize(n, Vec3(0, 1, 0));
    mesh->indices = triangles;
    mesh->colors.clear();
    if (colors) {
        mesh->colors = *colors;
        mesh->colors.resize(n, tivra::Color::White());
    }
    mesh->uvs = uvs;
    mesh->uvs.resize(n, Vec2(0));
    mesh->Changed();
}

void ProtoDynamicMesh::Apply(tivra::MeshRenderer* renderer) const {
    if (!renderer) {
        tivra::Log::Error("ProtoDynamicMesh.Apply failing - mesh filter is null");
        return;
    }
    // The renderer's own pointer is passed by reference, so a mesh made inside stays on the
    // renderer.
    Apply(renderer->mesh);
}

void ProtoDynamicMesh::AddTriangle(const VertexData& a, const VertexData& b, const VertexData& c,
                                   std::optional<Vec3> normal) {
    PadColors();
    const auto base = uint32_t(vertices.size());
    for (const VertexData* v : {&a, &b, &c}) {
        vertices.push_back(v->pos);
        uvs.push_back(v->uv);
        // A vertex's own normal wins over the triangle's, and straight up is used when neither is
        // given.
        normals.push_back(v->normal ? *v->normal : normal ? *normal : Vec3(0, 1, 0));
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void ProtoDynamicMesh::AddQuad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec2 uvLL, Vec2 uvUR, std::optional<Vec3> normal) {
    PadColors();
    const auto base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), {p0, p1, p2, p3});
    // The corners run lower left, upper left, upper right, lower right, so `p0` takes `uvLL` and
    // `p2` takes `uvUR`.
    uvs.insert(uvs.end(), {Vec2(uvLL.x, uvLL.y), Vec2(uvLL.x, uvUR.y), Vec2(uvUR.x, uvUR.y), Vec2(uvUR.x, uvLL.y)});
    const Vec3 n = normal ? *normal : Cross(p1 - p0, p2 - p0);
    normals.insert(normals.end(), {n, n, n, n});
    triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void ProtoDynamicMesh::AddLine(Vec3 a, Vec3 b, float width, std::optional<tivra::Color> color) {
    // Colours must be on and padded before the line's vertices go in, or the four colours added
    // below would land on earlier vertices.
    if (color) {
        EnsureColors();
    }
    PadColors();
    const auto base = uint32_t(vertices.size());
    const Vec3 d = Normalized(b - a);
    const Vec3 s = Cross(d, Vec3(0, 1, 0)) * width;
    vertices.insert(vertices.end(), {a - s, a + s, b + s, b - s});
    uvs.insert(uvs.end(), {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
    if (colors) {
        colors->insert(colors->end(), 4, color.value_or(tivra::Color::White()));
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Lays `radiusSteps + 1` arcs of `thetaSteps + 1` points from `radius0` to `radius1` and joins
// each to the one before. With 256 and 3 steps that is 4 arcs of 257 points, 1028 vertices and
// 1536 triangles. On a full turn the last point of an arc falls on the first, so that u can reach
// 1 at the seam instead of wrapping back to 0.
void ProtoDynamicMesh::Row(Vec3, float radius0, float radius1, float uvy0, float uvy1, int thetaSteps, int radiusSteps,
                           float theta0, float theta1) {
    PadColors();
    if (radiusSteps < 0 || thetaSteps < 1) {
        return;
    }
    uint32_t previous = 0;
    for (int i = 0; i <= radiusSteps; ++i) {
        // With no radius steps there is a single arc at `radius0` and no triangles; the test
        // avoids dividing by 0.
        const float t = radiusSteps > 0 ? std::clamp(float(i) / float(radiusSteps), 0.0f, 1.0f) : 0.0f;
        const float r = radius0 + t * (radius1 - radius0);
        const float v = uvy0 + t * (uvy1 - uvy0);
        const auto start = uint32_t(vertices.size());
        for (int j = 0; j <= thetaSteps; ++j) {
            const float u = float(j) / float(thetaSteps);
            const float angle = theta0 + (theta1 - theta0) * std::clamp(u, 0.0f, 1.0f);
            vertices.emplace_back(r * std::cos(angle), 0.0f, r * std::sin(angle));
            normals.emplace_back(0, 1, 0);
            uvs.emplace_back(u, v);
        }
        if (i > 0) {
            for (int j = 0; j < thetaSteps; ++j) {
                const auto J = uint32_t(j);
                // By the right-hand rule both triangles face up, like the normals, when radius and
                // angle both grow; swapping only the radii or only the angles turns them over.
                triangles.insert(triangles.end(), {previous + J, previous + J + 1, start + J, previous + J + 1,
                                                   start + J + 1, start + J});
            }
        }
        previous = start;
    }
}

void ProtoDynamicMesh::AddRing(Vec3 center, float radius0, float radius1, float uvy0, float uvy1, int thetaSteps,
                               int radiusSteps) {
    Row(center, radius0, radius1, uvy0, uvy1, thetaSteps, radiusSteps, 0, kTwoPi);
}

void ProtoDynamicMesh::AddRingSegment(Vec3 center, float radius0, float radius1, float uvy0, float uvy1, int thetaSteps,
                                      int radiusSteps, float theta0, float theta1) {
    Row(center, radius0, radius1, uvy0, uvy1, thetaSteps, radiusSteps, theta0, theta1);
}

// One centre vertex, then `radiusSteps` rings of `thetaSteps` points: 8 and 2 give 17 vertices and
// 24 triangles. The rings have no repeated seam point, unlike those of `Row`, so `(j + 1) % steps`
// joins the last point to the first.
void ProtoDynamicMesh::AddCircle(Vec3 center, float radius, int thetaSteps, int radiusSteps) {
    PadColors();
    if (thetaSteps < 1 || radiusSteps < 1) {
        return;
    }
    const auto centre = uint32_t(vertices.size());
    vertices.push_back(center);
    uvs.emplace_back(0, 0);
    for (int k = 0; k < radiusSteps; ++k) {
        const float f = float(k + 1) / float(radiusSteps);
        for (int j = 0; j < thetaSteps; ++j) {
            const float angle = kTwoPi * float(j) / float(thetaSteps);
            vertices.emplace_back(radius * f * std::cos(angle), 0.0f, radius * f * std::sin(angle));
            uvs.emplace_back(f, float(j) / float(thetaSteps));
        }
    }
    const auto steps = uint32_t(thetaSteps);
    for (uint32_t j = 0; j < steps; ++j) {
        const uint32_t next = (j + 1) % steps;
        triangles.insert(triangles.end(), {centre, centre + 1 + next, centre + 1 + j});
    }
    for (uint32_t k = 1; k < uint32_t(radiusSteps); ++k) {
        const uint32_t p = centre + 1 + (k - 1) * steps, s = centre + 1 + k * steps;
        for (uint32_t j = 0; j < steps; ++j) {
            const uint32_t next = (j + 1) % steps;
            triangles.insert(triangles.end(), {p + j, p + next, s + j, p + next, s + next, s + j});
        }
    }
}

void ProtoDynamicMesh::AddSquare(float size, int resolution) {
    AddRectangle(size, size, resolution, resolution, Vec2(0), Vec2(1));
}

// A flat grid centred on the origin, `resolutionX` by `resolutionY` cells: 2 by 3 gives 12
// vertices and 12 triangles. `matrix` moves the points but not the normals, which stay straight
// up.
void ProtoDynamicMesh::AddRectangle(float sizeX, float sizeY, int resolutionX, int resolutionY, Vec2 uv0, Vec2 uv1,
                                    const std::optional<tivra::Mat4>& matrix) {
    PadColors();
    if (resolutionX < 0 || resolutionY < 0) {
        return;
    }
    const auto base = uint32_t(vertices.size());
    // A resolution of 0 is allowed and gives a single line of points, so the divisor is held at 1
    // or more.
    const float rx = float(std::max(resolutionX, 1)), ry = float(std::max(resolutionY, 1));
    for (int i = 0; i <= resolutionX; ++i) {
        for (int j = 0; j <= resolutionY; ++j) {
            const float fi = float(i) / rx, fj = float(j) / ry;
            Vec3 p(fi * sizeX - sizeX / 2, 0, fj * sizeY - sizeY / 2);
            if (matrix) {
                p = TransformPoint(*matrix, p);
            }
            vertices.push_back(p);
            uvs.push_back(uv0 + (uv1 - uv0) * Vec2(std::clamp(fi, 0.0f, 1.0f), std::clamp(fj, 0.0f, 1.0f)));
            normals.emplace_back(0, 1, 0);
        }
    }
    if (resolutionX == 0) {
        return;
    }
    const auto stride = uint32_t(resolutionY + 1);
    auto v = [&](int i, int j) { return base + uint32_t(i) * stride + uint32_t(j); };
    for (int i = 1; i <= resolutionX; ++i) {
        for (int j = 1; j <= resolutionY; ++j) {
            triangles.insert(triangles.end(),
                             {v(i - 1, j - 1), v(i - 1, j), v(i, j - 1), v(i - 1, j), v(i, j), v(i, j - 1)});
        }
    }
}

// Spreads an even grid over the rectangle and asks the terrain for the height under each point,
// whatever the spacing of the terrain's own samples. Without terrain data, or with a resolution
// below 1, nothing is added.
void ProtoDynamicMesh::AddTerrainMappedRectangleSimple(float sizeX, float sizeY, const tivra::Mat4& transform,
                                                       float heightOffset, int resolution, const TerrainField* terrain,
                                                       std::optional<float> uvRotation,
                                                       std::optional<float> minHeight) {
    PadColors();
    if (!terrain || !terrain->HasData() || resolution < 1) {
        return;
    }
    const tivra::Mat4 inverse = glm::inverse(transform);
    const auto base = uint32_t(vertices.size());
    const float r = float(resolution);
    const float c = uvRotation ? std::cos(*uvRotation) : 1.0f, s = uvRotation ? std::sin(*uvRotation) : 0.0f;
    for (int i = 0; i <= resolution; ++i) {
        for (int j = 0; j <= resolution; ++j) {
            const float u = float(i) / r, v = float(j) / r;
            Vec3 world = TransformPoint(transform, Vec3(u * sizeX - sizeX / 2, 0, v * sizeY - sizeY / 2));
            world.y = AdjustedHeight(*terrain, world, minHeight) + heightOffset;
            vertices.push_back(TransformPoint(inverse, world));
            // The texture turned about its centre: how a ring texture is turned to the wind.
            uvs.emplace_back((u - 0.5f) * c - (v - 0.5f) * s + 0.5f, (v - 0.5f) * c + (u - 0.5f) * s + 0.5f);
            normals.emplace_back(0, 1, 0);
        }
    }
    const auto stride = uint32_t(resolution + 1);
    auto at = [&](int i, int j) { return base + uint32_t(i) * stride + uint32_t(j); };
    for (int i = 1; i <= resolution; ++i) {
        for (int j = 0; j < resolution; ++j) {
            triangles.insert(triangles.end(),
                             {at(i - 1, j), at(i - 1, j + 1), at(i, j), at(i - 1, j + 1), at(i, j + 1), at(i, j)});
        }
    }
}

// Puts the inner grid lines on the terrain's own samples, every `resolution` of them, so that the
// mesh follows the stored heights; the first and last lines lie on the rectangle's edges. The grid
// is aligned with the world axes and spans the box between two opposite transformed corners.
void ProtoDynamicMesh::AddTerrainMappedRectangle(float sizeX, float sizeY, const tivra::Mat4& transform,
                                                 float heightOffset, int resolution, const TerrainField* terrain,
                                                 std::optional<float> uvRotation, std::optional<float> minHeight) {
    PadColors();
    if (!terrain || !terrain->HasData() || resolution < 1 || !(sizeX > 0) || !(sizeY > 0)) {
        return;
    }
    const int steps = terrain->Samples() - 1;
    const float size = terrain->Size();
    const Vec3 corner = terrain->Corner();
    const Vec3 a = TransformPoint(transform, Vec3(-sizeX / 2, 0, -sizeY / 2));
    const Vec3 b = TransformPoint(transform, Vec3(sizeX / 2, 0, sizeY / 2));
    const Vec3 lo = glm::min(a, b), hi = glm::max(a, b);
    auto sample = [&](float world, float edge) {
        return int(std::floor(std::clamp((world - edge) / size, 0.0f, 1.0f) * float(steps)));
    };
    const int ix0 = sample(lo.x, corner.x), ix1 = sample(hi.x, corner.x);
    const int iz0 = sample(lo.z, corner.z), iz1 = sample(hi.z, corner.z);
    // With 101 samples over a size of 200 from corner 0, x from 31 to 47 gives samples 15 to 23;
    // at resolution 2 `nx` is 4 and the columns stand at 31, 34, 38, 42, 46 and 47. `ix0 + nx *
    // resolution` can't pass `ix1`, so the sample reads stay in range.
    const int nx = (ix1 - ix0) / resolution, nz = (iz1 - iz0) / resolution;
    const size_t count = size_t(nx + 2) * size_t(nz + 2);
    vertices.reserve(vertices.size() + count);
    uvs.reserve(uvs.size() + count);
    normals.reserve(normals.size() + count);
    triangles.reserve(triangles.size() + size_t(nx + 1) * size_t(nz + 1) * 6);
    const tivra::Mat4 inverse = glm::inverse(transform);
    const auto base = uint32_t(vertices.size());
    const float cr = uvRotation ? std::cos(*uvRotation) : 1.0f, sr = uvRotation ? std::sin(*uvRotation) : 0.0f;
    const float spacing = size / float(steps);
    for (int c = 0; c <= nx + 1; ++c) {
        const float x = c == 0 ? lo.x : c == nx + 1 ? hi.x : corner.x + spacing * float(ix0 + c * resolution);
        for (int r = 0; r <= nz + 1; ++r) {
            const float z = r == 0 ? lo.z : r == nz + 1 ? hi.z : corner.z + spacing * float(iz0 + r * resolution);
            const bool inner = c > 0 && c <= nx && r > 0 && r <= nz;
            float y = inner ? terrain->BaseHeight() + terrain->HeightSample(ix0 + c * resolution, iz0 + r * resolution)
                            : terrain->WorldHeight(Vec3(x, 0, z));
            if (minHeight) {
                y = std::max(y, *minHeight);
            }
            const Vec3 local = TransformPoint(inverse, Vec3(x, y + heightOffset, z));
            vertices.push_back(local);
            // Taken from the local position, not the grid index, because the outer cells can
            // differ in width from the inner ones and the texture would stretch there.
            const float u = (local.x + sizeX / 2) / sizeX, v = (local.z + sizeY / 2) / sizeY;
            uvs.emplace_back((u - 0.5f) * cr - (v - 0.5f) * sr + 0.5f, (v - 0.5f) * cr + (u - 0.5f) * sr + 0.5f);
            normals.emplace_back(0, 1, 0);
        }
    }
    PadColors();
    const auto stride = uint32_t(nz + 2);
    for (int c = 1; c <= nx + 1; ++c) {
        for (int r = 1; r <= nz + 1; ++r) {
            const uint32_t v = base + uint32_t(c - 1) * stride + uint32_t(r - 1);
            triangles.insert(triangles.end(), {v, v + 1, v + stride, v + 1, v + stride + 1, v + stride});
        }
    }
}

// Two vertices a column, bottom then top, so column j starts at `base + 2 * j`. On terrain each
// bottom point is set on the ground and its top is `height` above it in local space, so the wall
// keeps its height over a slope; without terrain the foot stays at y 0.
void ProtoDynamicMesh::AddVerticalRing(const tivra::Mat4& parentTransform, float radius1, float height, float uvy0,
                                       float uvy1, int thetaSteps, const TerrainField* terrain,
                                       std::optional<float> minHeight) {
    if (thetaSteps < 0) {
        return;
    }
    const uint32_t base = uint32_t(vertices.size());
    const bool ground = terrain && terrain->HasData();
    const tivra::Mat4 inverse = glm::inverse(parentTransform);
    const float steps = float(std::max(thetaSteps, 1));
    for (int j = 0; j <= thetaSteps; ++j) {
        const float u = float(j) / steps;
        const float angle = 6.2831853f * u;
        const float c = std::cos(angle), sn = std::sin(angle);
        Vec3 bottom(radius1 * c, 0, radius1 * sn);
        if (ground) {
            Vec3 world = TransformPoint(parentTransform, bottom);
            world.y = AdjustedHeight(*terrain, world, minHeight);
            bottom = TransformPoint(inverse, world);
        }
        const Vec3 normal(c, 0, sn);
        vertices.push_back(bottom);
        uvs.push_back(Vec2(u, uvy0));
        normals.push_back(normal);
        vertices.push_back(bottom + Vec3(0, height, 0));
        uvs.push_back(Vec2(u, uvy1));
        normals.push_back(normal);
    }
    PadColors();
    for (int j = 0; j < thetaSteps; ++j) {
        const uint32_t a = base + uint32_t(2 * j);
        triangles.insert(triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

// Moves every vertex held, from all the shapes added since `Clear`, and replaces its world height
// instead of adding to it. Call it before adding shapes that carry height of their own, such as a
// vertical ring, which it would flatten onto the ground.
void ProtoDynamicMesh::AdjustToTerrain(const tivra::Mat4& parentTransform, float height, const TerrainField* terrain,
                                       std::optional<float> minHeight) {
    if (!terrain || !terrain->HasData()) {
        return;
    }
    const tivra::Mat4 inverse = glm::inverse(parentTransform);
    for (Vec3& v : vertices) {
        Vec3 world = TransformPoint(parentTransform, v);
        world.y = AdjustedHeight(*terrain, world, minHeight) + height;
        v = TransformPoint(inverse, world);
    }
}

}  // namespace Tivra3PrimeGolf
