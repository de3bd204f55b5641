#include <gtest/gtest.h>

#include <map>

#include "engine/render3d/mesh_kit.h"

namespace tivra::meshkit {
namespace {

// Directed edges between welded positions: a closed, consistently wound surface has each edge once in each
// direction, and no triangle without area.
struct Topology {
    int openEdges = 0, repeatedEdges = 0, degenerate = 0;
};

Topology Check(const Mesh& m) {
    std::map<std::tuple<float, float, float>, int> weld;
    auto id = [&](Vec3 p) {
        // Round to a fine grid so that copies of one point (UV seams, face borders) weld together.
        auto key = std::make_tuple(std::round(p.x * 1e4f), std::round(p.y * 1e4f), std::round(p.z * 1e4f));
        return weld.emplace(key, int(weld.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    Topology t;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        int v[3] = {id(m.positions[m.indices[i]]), id(m.positions[m.indices[i + 1]]),
                    id(m.positions[m.indices[i + 2]])};
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) {
            t.degenerate++;
            continue;
        }
        for (int k = 0; k < 3; ++k)
            edges[{v[k], v[(k + 1) % 3]}]++;
    }
    for (auto& [e, count] : edges) {
        if (count > 1)
            t.repeatedEdges++;
        auto back = edges.find({e.second, e.first});
        if (back == edges.end())
            t.openEdges++;
    }
    return t;
}

// The enclosed volume by the divergence theorem: positive when faces point out.
float Volume(const Mesh& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        v += double(glm::dot(a, glm::cross(b, c))) / 6.0;
    }
    return float(v);
}

struct Case {
    const char* name;
    MeshPtr mesh;
    float volume;  // expected; the faceting of curves makes it a little smaller
    float tolerance;
};

TEST(MeshKit, SolidsAreClosedOutwardAndSmooth) {
    const float pi = kPi;
    std::vector<Case> cases = {
        {"sharp box", RoundedBox({2, 1, 3}, 0), 6, 0.001f},
        // The inner box grown by a ball of the radius: box, slabs, quarter cylinders, corner spheres.
        {"rounded box", RoundedBox({2, 1, 3}, 0.25f, 4),
         1.875f + 0.5f * 5.75f + pi * 0.0625f * 4.5f + 4 * pi / 3 * 0.015625f, 0.01f},
        {"uv sphere", Sphere(1.5f, 48, 24), 4 * pi / 3 * 3.375f, 0.02f},
        {"ico sphere", IcoSphere(1, 3), 4 * pi / 3, 0.02f},
        {"cylinder", Cylinder(0.5f, 2, 48), pi * 0.25f * 2, 0.01f},
        {"bevelled cylinder", Cylinder(0.5f, 2, 48, 0.1f), pi * 0.25f * 2, 0.03f},
        {"capsule", Capsule(0.5f, 3, 48), pi * 0.25f * 2 + 4 * pi / 3 * 0.125f, 0.02f},
        {"cone", Cone(1, 2, 64), pi * 2 / 3, 0.01f},
        {"lathe vase", Lathe({{0, 0}, {0.6f, 0}, {0.8f, 0.5f}, {0.4f, 1.2f}, {0.5f, 1.6f}, {0, 1.6f}}, 40), 0, 0},
        {"torus", Torus(2, 0.5f, 64, 24), 2 * pi * pi * 2 * 0.25f, 0.02f},
        {"extruded square", Extrude(RoundedRectOutline({2, 2}, 0), 0.5f), 2, 0.001f},
        {"bevelled star", Extrude(StarOutline(5, 1, 0.45f), 0.4f, 0.06f, 3), 0, 0},
        {"rounded plaque", Extrude(RoundedRectOutline({3, 1.5f}, 0.4f), 0.3f, 0.1f, 4), 0, 0},
        {"swept tube", Sweep(CircleOutline(0.2f, 24), {{0, 0, 0}, {1, 0.5f, 0}, {2, 0.5f, 1}, {2, 1.5f, 2}}), 0, 0},
        {"swept ring",
         Sweep(
             CircleOutline(0.25f, 24),
             [] {
                 std::vector<Vec3> p;
                 p.reserve(64);
                 for (int i = 0; i < 64; ++i)
                     p.push_back({2 * std::cos(float(i) * 2 * kPi / 64), 0, 2 * std::sin(float(i) * 2 * kPi / 64)});
                 return p;
             }(),
             true),
         2 * pi * pi * 2 * 0.0625f, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        ASSERT_TRUE(m.Valid());
        ASSERT_GT(m.TriangleCount(), 0u);
        EXPECT_EQ(m.uvs.size(), m.positions.size());
        Topology t = Check(m);
        EXPECT_EQ(t.openEdges, 0);
        EXPECT_EQ(t.repeatedEdges, 0);
        EXPECT_EQ(t.degenerate, 0);
        float volume = Volume(m);
        EXPECT_GT(volume, 0);
        if (c.volume > 0)
            EXPECT_NEAR(volume, c.volume, c.volume * c.tolerance + 1e-4f);
        // Unit normals that agree with the faces round them: a flipped or skewed normal shades a patch black.
        std::vector<Vec3> faceSum(m.positions.size(), Vec3(0));
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], cc = m.positions[m.indices[i + 2]];
            Vec3 f = glm::cross(b - a, cc - a);
            for (int k = 0; k < 3; ++k)
                faceSum[m.indices[i + size_t(k)]] += f;
        }
        int disagree = 0;
        for (size_t i = 0; i < m.positions.size(); ++i) {
            EXPECT_NEAR(glm::length(m.normals[i]), 1, 1e-4f);
            if (glm::length(faceSum[i]) > 1e-12f && glm::dot(glm::normalize(faceSum[i]), m.normals[i]) < 0.5f)
                disagree++;
        }
        EXPECT_EQ(disagree, 0);
        Bounds b = m.LocalBounds();
        EXPECT_FALSE(b.Empty());
    }
}

TEST(MeshKit, RoundedBoxKeepsItsSizeAndRoundsOnlyTheEdges) {
    auto m = RoundedBox({2, 1, 3}, 0.25f, 4);
    Bounds b = m->LocalBounds();
    EXPECT_NEAR(b.min.x, -1, 1e-5f);
    EXPECT_NEAR(b.max.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.max.z, 1.5f, 1e-5f);
    // A face's middle is flat with the face's normal; a corner's normal points diagonally out.
    bool flatTop = false, corner = false;
    for (size_t i = 0; i < m->positions.size(); ++i) {
        Vec3 p = m->positions[i], n = m->normals[i];
        if (std::fabs(p.y - 0.5f) < 1e-5f && std::fabs(p.x) <= 0.75f && std::fabs(p.z) <= 1.25f)
            flatTop |= glm::dot(n, Vec3(0, 1, 0)) > 0.9999f;
        if (p.x > 0.85f && p.y > 0.35f && p.z > 1.35f)
            corner |= n.x > 0.3f && n.y > 0.3f && n.z > 0.3f;
    }
    EXPECT_TRUE(flatTop);
    EXPECT_TRUE(corner);
}

TEST(MeshKit, PlanesAndHeightFieldsFaceUpAndFollowTheSlope) {
    auto plane = Plane({4, 2}, 4, 2, {2, 1});
    EXPECT_EQ(plane->VertexCount(), 15u);
    EXPECT_EQ(plane->TriangleCount(), 16u);
    for (size_t i = 0; i + 2 < plane->indices.size(); i += 3) {
        Vec3 a = plane->positions[plane->indices[i]], b = plane->positions[plane->indices[i + 1]],
             c = plane->positions[plane->indices[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0);
    }
    EXPECT_FLOAT_EQ(plane->uvs.back().x, 2);

    // A ramp rising one unit for each unit of X: every normal leans back against it at 45 degrees.
    std::vector<float> heights;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 5; ++x)
            heights.push_back(float(x));
    auto ramp = HeightField({4, 2}, 5, 3, heights);
    for (Vec3 n : ramp->normals) {
        EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-5f);
        EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-5f);
        EXPECT_NEAR(n.z, 0, 1e-6f);
    }
    EXPECT_NEAR(ramp->LocalBounds().max.y, 4, 1e-6f);
    // Too few samples: nothing, rather than reading past the end.
    EXPECT_EQ(HeightField({4, 2}, 5, 3, std::vector<float>(14, 0))->VertexCount(), 0u);
}

TEST(MeshKit, TransformsMergesAndTriangulation) {
    auto box = RoundedBox({1, 1, 1});
    // A mirror turns the faces round; the copy must still point out.
    auto mirrored = Transformed(*box, Place({3, 0, 0}, {0, 30, 0}, {-2, 1, 1}));
    EXPECT_NEAR(Volume(*mirrored), 2, 1e-4f);
    EXPECT_NEAR(mirrored->LocalBounds().Center().x, 3, 1e-5f);
    for (Vec3 n : mirrored->normals)
        EXPECT_NEAR(glm::length(n), 1, 1e-5f);

    auto sphere = Sphere(0.5f, 16, 8);
    Paint(*sphere, Color::Hex(0xff0000));
    auto merged = Merge({{box, Mat4(1)}, {sphere, Place({0, 2, 0})}});
    ASSERT_TRUE(merged->Valid());
    EXPECT_EQ(merged->VertexCount(), box->VertexCount() + sphere->VertexCount());
    EXPECT_EQ(merged->colors.size(), merged->VertexCount());
    EXPECT_EQ(merged->colors.front(), Color::White());  // the box had no colours
    EXPECT_EQ(merged->colors.back(), Color::Hex(0xff0000));
    EXPECT_NEAR(merged->LocalBounds().max.y, 2.5f, 1e-5f);

    // An L shape (concave) in either winding: ears cover exactly its area, all counter-clockwise.
    std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (int reversed = 0; reversed < 2; ++reversed) {
        if (reversed)
            std::reverse(l.begin(), l.end());
        auto tris = Triangulate(l);
        ASSERT_EQ(tris.size(), 12u);
        float area = 0;
        for (size_t i = 0; i < tris.size(); i += 3) {
            Vec2 a = l[tris[i]], b = l[tris[i + 1]], c = l[tris[i + 2]];
            float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_GT(twice, 0);
            area += twice * 0.5f;
        }
        EXPECT_NEAR(area, 3, 1e-5f);
    }
}

TEST(MeshKit, MeshChecksItsOwnArrays) {
    Mesh m;
    uint32_t a = m.AddVertex({0, 0, 0}, {0, 0, -1}), b = m.AddVertex({0, 1, 0}, {0, 0, -1});
    m.AddTriangle(a, b, 7);
    EXPECT_FALSE(m.Valid());  // an index past the end
    m.indices.back() = m.AddVertex({1, 0, 0}, {0, 0, -1});
    EXPECT_TRUE(m.Valid());
    m.normals = {Vec3(0, 1, 0)};
    m.RecalculateNormals();
    ASSERT_EQ(m.normals.size(), 3u);
    EXPECT_NEAR(m.normals[0].z, -1, 1e-6f);  // cross(b - a, c - a) of this triangle points at -Z
    m.FlipWinding();
    EXPECT_NEAR(m.normals[0].z, 1, 1e-6f);
}

}  // namespace
}  // namespace tivra::meshkit
