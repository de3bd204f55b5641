// The stadium as built: the crowd in sections along its stands, and the figure it is made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/fieldgoal/scene/crowd_figure.h"
#include "games/fieldgoal/scene/stadium.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

// Each stand's crowd is cut into sections a few metres long, one mesh a colour and section, so that a camera draws
// only what it sees of a stand: the sections of a colour lie side by side along the stand, none over another, and
// every one holds whole figures.
TEST(FieldGoalStadium, TheCrowdStandsInSectionsAlongEachStand) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Stadium");
    const StadiumParts parts = BuildStadium(scene, false);
    const size_t figure = CrowdFigure({0.45f, 0.7f, 0.35f}, 0.12f)->VertexCount();
    int stands = 0;
    for (size_t i = 0; i < parts.root->ChildCount(); ++i) {
        tivra::SceneObject* stand = parts.root->Child(i);
        if (stand->Name() != "Stand") {
            continue;
        }
        ++stands;
        std::map<const tivra::LitMaterial*, std::vector<tivra::Bounds>> sections;
        for (size_t k = 0; k < stand->ChildCount(); ++k) {
            tivra::SceneObject* crowd = stand->Child(k);
            auto* r = crowd->GetComponent<tivra::MeshRenderer>();
            if (crowd->Name() != "Crowd" || !r) {
                continue;
            }
            EXPECT_EQ(r->mesh->VertexCount() % figure, 0u);
            EXPECT_GT(r->mesh->VertexCount(), 0u);
            sections[r->material.get()].push_back(r->mesh->LocalBounds());
        }
        ASSERT_EQ(sections.size(), 5u) << "one material a colour";
        for (auto& [material, boxes] : sections) {
            EXPECT_GE(boxes.size(), 10u) << "a stand is 70 m long at least";
            std::sort(boxes.begin(), boxes.end(),
                      [](const tivra::Bounds& a, const tivra::Bounds& b) { return a.min.x < b.min.x; });
            for (size_t k = 0; k < boxes.size(); ++k) {
                EXPECT_LE(boxes[k].max.x - boxes[k].min.x, 6.5f);
                if (k > 0) {
                    EXPECT_GT(boxes[k].min.x, boxes[k - 1].max.x);
                }
            }
        }
    }
    EXPECT_EQ(stands, 3);
    tivra::Engine::Get().Reset();
}

// A figure is a closed solid of the size asked for, every triangle facing out with vertex normals on its side, and
// its cut edges and corners a bevel in from every face: a hole or a triangle wound inwards is a gap in the crowd.
TEST(FieldGoalStadium, ACrowdFigureIsAClosedBoxWithItsEdgesCut) {
    for (const float bevel : {0.12f, 0.05f}) {
        SCOPED_TRACE(bevel);
        const tivra::Vec3 size{0.45f, 0.7f, 0.35f};
        const tivra::MeshPtr figure = CrowdFigure(size, bevel);
        ASSERT_TRUE(figure->Valid());
        EXPECT_EQ(figure->TriangleCount(), 44u);
        EXPECT_LT(glm::length(figure->LocalBounds().max - size * 0.5f), 1e-6f);
        EXPECT_LT(glm::length(figure->LocalBounds().min + size * 0.5f), 1e-6f);
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        const auto& p = figure->positions;
        const auto& idx = figure->indices;
        for (size_t i = 0; i < idx.size(); i += 3) {
            const tivra::Vec3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
            const tivra::Vec3 facing = glm::cross(b - a, c - a);
            if (glm::length(facing) > 1e-9f) {
                EXPECT_GT(glm::dot(facing, a + b + c), 0) << "triangle " << i / 3 << " faces in";
                for (size_t k = 0; k < 3; ++k) {
                    EXPECT_GT(glm::dot(figure->normals[idx[i + k]], facing), 0) << "triangle " << i / 3;
                }
            }
            for (size_t k = 0; k < 3; ++k) {
                ++edges[{idx[i + k], idx[i + (k + 1) % 3]}];
            }
        }
        // Closed: each edge runs once each way, by the same vertices (no crack where two faces' vertices meet).
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
        }
        // Every face keeps a flat part a bevel in from its edges.
        for (size_t v = 0; v < p.size(); ++v) {
            for (int k = 0; k < 3; ++k) {
                const float along = std::abs(p[v][k]);
                if (std::abs(figure->normals[v][k]) > 0.5f) {
                    EXPECT_FLOAT_EQ(along, size[k] / 2);
                } else {
                    EXPECT_NEAR(along, size[k] / 2 - bevel, 1e-6f);
                }
            }
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
