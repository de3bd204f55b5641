// The stadium as built: the crowd in sections along its stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/fieldgoal/scene/stadium.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

// Each stand's crowd is cut into sections a few metres long, one mesh a colour and section, so that a camera draws
// only what it sees of a stand: the sections of a colour lie side by side along the stand, none over another, and
// every one holds whole figures (96 vertices each).
TEST(FieldGoalStadium, TheCrowdStandsInSectionsAlongEachStand) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Stadium");
    const StadiumParts parts = BuildStadium(scene, false);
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
            EXPECT_EQ(r->mesh->VertexCount() % 96, 0u);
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

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
