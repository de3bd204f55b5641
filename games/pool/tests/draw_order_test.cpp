#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/gfx/camera.h"
#include "engine/gfx/screenshot.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/scene_object.h"
#include "engine/tests/gfx_fixture.h"
#include "games/pool/physics/ball_info.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/scene/scene_warm_up.h"
#include "games/pool/table/render_order.h"
#include "games/pool/table/table_builder.h"

namespace Tivra3PrimePool {
namespace {

using tivra::Vec3;

class DrawOrderTest : public tivra::testing::GfxTest {
protected:
    tivra::Camera* camera = nullptr;

    void Look(Vec3 from, Vec3 at) {
        if (!camera) {
            camera = scene->CreateObject("Eye")->AddComponent<tivra::Camera>();
            camera->projection = tivra::Camera::Projection::Perspective;
            camera->fieldOfView = 40;
            camera->nearPlane = 0.05f;
            camera->farPlane = 40;
        }
        camera->Owner().SetLocalPosition(from);
        camera->Owner().SetLocalRotation(glm::quatLookAtLH(glm::normalize(at - from), Vec3(0, 1, 0)));
    }

    // Every pixel of two pictures of one size that differs.
    static int Differing(const tivra::Bitmap& a, const tivra::Bitmap& b) {
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        int differing = 0;
        for (int y = 0; y < std::min(a.height, b.height); ++y) {
            for (int x = 0; x < std::min(a.width, b.width); ++x) {
                differing += a.At(x, y) != b.At(x, y);
            }
        }
        return differing;
    }
};

// Looking down on the hall's floor, the sky behind it is not drawn and the picture is the same; a view that shows
// the room's open side above its walls draws the sky as ever.
TEST_F(DrawOrderTest, TheSkyIsLeftOutOnlyWhereTheFloorFillsTheView) {
    if (!OpenDisplay(270, 480)) {
        return;
    }
    BuildTable(*scene);
    BuildHall(*scene);
    const std::vector<tivra::Environment*> environments = scene->FindComponents<tivra::Environment>();
    ASSERT_EQ(environments.size(), 1u);
    tivra::Environment* env = environments[0];
    const tivra::Bounds cover = env->skyCover;
    ASSERT_FALSE(cover.Empty());
    struct View {
        Vec3 from, at;
        bool covered;
    };
    for (const View& v : {View{{0.1f, 3.4f, 0.05f}, {0, 0, 0}, true}, View{{0.3f, 2.2f, -1.2f}, {0, 0, 0.2f}, true},
                          View{{0.2f, 0.6f, -1.9f}, {0, 0, 0}, false}, View{{0, 0.9f, -2.2f}, {0, 1.2f, 2}, false},
                          View{{0, 1.2f, 1.5f}, {0, 1.4f, -3}, false}}) {
        env->skyCover = cover;
        Look(v.from, v.at);
        EXPECT_EQ(tivra::pass3d::SkyCovered(*camera, *env), v.covered) << v.from.z;
        Step();
        const tivra::Bitmap left = Frame();
        env->skyCover = {};
        EXPECT_FALSE(tivra::pass3d::SkyCovered(*camera, *env));
        // Moved away and back, so that the picture is drawn again rather than kept.
        Look(v.from + Vec3(0, 0.5f, 0), v.at);
        Step();
        Frame();
        Look(v.from, v.at);
        Step();
        EXPECT_EQ(Differing(left, Frame()), 0) << v.from.z;
    }
    // The cover must be level: a box of some height covers nothing.
    env->skyCover = cover;
    env->skyCover.max.y += 0.5f;
    Look({0.1f, 3.4f, 0.05f}, {0, 0, 0});
    EXPECT_FALSE(tivra::pass3d::SkyCovered(*camera, *env));
}

// The cloth, the apron, the legs and the pockets draw in queues of their own so that the pieces in front of them are
// drawn first, the sights draw only their upper halves, the pockets' rims only what lies outside the rails and
// cushions and their holes only what faces up or out: from above, from low behind the table's end, close by a corner
// pocket and from beside the rails, every pixel is what the table's pieces in one queue, whole, give.
TEST_F(DrawOrderTest, TheTablesQueuesAndTheSightsUpperHalvesDrawTheSamePicture) {
    if (!OpenDisplay(270, 480)) {
        return;
    }
    BuiltTable table = BuildTable(*scene);
    BuildHall(*scene);
    struct View {
        Vec3 from, at;
    };
    const View views[] = {{{0.1f, 3.4f, 0.05f}, {0, 0, 0}},
                          {{0.2f, 0.45f, -1.9f}, {0, 0, 0}},
                          {{0.9f, 0.3f, 1.5f}, {0.56f, 0, 1.12f}},
                          {{-0.25f, 0.35f, -0.1f}, {0.62f, 0.05f, 0.4f}},
                          {{1.5f, 0.3f, 0.3f}, {0.6f, 0, 0}}};
    std::vector<tivra::Bitmap> built;
    for (const View& v : views) {
        Look(v.from, v.at);
        Step();
        built.push_back(Frame());
    }

    std::vector<tivra::MeshRenderer*> renderers = table.root.TryGet()->GetComponentsInChildren<tivra::MeshRenderer>();
    int sights = 0, rims = 0, holes = 0, queued = 0;
    const tivra::MeshPtr wholeHole = tivra::meshkit::Cylinder(TableInfo::kPocketRadius + 0.012f, 0.003f, 40);
    for (tivra::MeshRenderer* r : renderers) {
        if (r->Owner().Name() == "PocketHole") {
            EXPECT_LT(r->mesh->TriangleCount(), wholeHole->TriangleCount());
            r->mesh = wholeHole;
            holes++;
        }
        if (r->Owner().Name() == "Sight" || r->Owner().Name() == "PocketRim") {
            ASSERT_TRUE(r->shadowMesh);
            EXPECT_LT(r->mesh->TriangleCount(), r->shadowMesh->TriangleCount()) << r->Owner().Name();
            r->mesh = r->shadowMesh;
            (r->Owner().Name() == "Sight" ? sights : rims)++;
        }
        if (const int q = r->material->renderQueue; q == kClothQueue || q == kPocketQueue) {
            queued++;
        }
    }
    // The cloth, the apron, six legs, six holes and six rims.
    EXPECT_EQ(sights, 18);
    EXPECT_EQ(rims, 6);
    EXPECT_EQ(holes, 6);
    EXPECT_EQ(queued, 20);
    for (tivra::MeshRenderer* r : renderers) {
        r->material->renderQueue = -1;
    }

    for (size_t i = 0; i < std::size(views); ++i) {
        Look(views[i].from, views[i].at);
        Step();
        const tivra::Bitmap one = Frame();
        ASSERT_EQ(one.width, built[i].width);
        ASSERT_EQ(one.height, built[i].height);
        int differing = 0, shown = 0;
        for (int y = 0; y < one.height; ++y) {
            for (int x = 0; x < one.width; ++x) {
                differing += one.At(x, y) != built[i].At(x, y);
                shown += one.At(x, y) != one.At(0, 0);
            }
        }
        EXPECT_EQ(differing, 0) << "view " << i;
        EXPECT_GT(shown, one.width * one.height / 4) << "view " << i;
    }
}

// Until its program without the lookup is built, the cloth draws the rest of itself by the shadowed parts' program:
// the lookup finds the rest lit, so every pixel is as the two programs draw it, from above and low by a rail, with
// balls' shadows on the cloth and the cushions' along its edges.
TEST_F(DrawOrderTest, TheClothLookedUpWholeDrawsTheSamePicture) {
    if (!OpenDisplay(270, 480)) {
        return;
    }
    BuiltTable table = BuildTable(*scene);
    BuildHall(*scene);
    for (int id : {0, 3, 9}) {
        BuildBall(*scene, table.root.TryGet(), id)
            ->Owner()
            .SetLocalPosition(Vec3(0.12f * float(id) - 0.4f, TableInfo::kBallRadius, 0.3f - 0.1f * float(id)));
    }
    tivra::MeshRenderer* cloth = table.clothRenderer.TryGet();
    ASSERT_TRUE(cloth && cloth->shadowRegions);
    const std::pair<Vec3, Vec3> views[] = {{{0.1f, 3.4f, 0.05f}, {0, 0, 0}},
                                           {{-0.25f, 0.35f, -0.1f}, {0.62f, 0.05f, 0.4f}}};
    for (const auto& [from, at] : views) {
        Look(from, at);
        cloth->regionsLookedUpWhole = false;
        Step();
        const tivra::Bitmap two = Frame();
        cloth->regionsLookedUpWhole = true;
        Step();
        EXPECT_EQ(Differing(Frame(), two), 0) << from.y;
    }
}

// The cloth's program without the lookup is not built in the load: the last of the warm-up's cases over the menu's
// frames builds it, and the frame after gives the cloth its two programs back.
TEST_F(DrawOrderTest, TheLoadLeavesTheClothsProgramWithoutTheLookupToTheMenusFrames) {
    if (!OpenDisplay(270, 480)) {
        return;
    }
    BuiltTable table = BuildTable(*scene);
    tivra::MeshRenderer* floor = BuildHall(*scene);
    Look({0.1f, 3.4f, 0.05f}, {0, 0, 0});
    Step();
    tivra::MeshRenderer* cloth = table.clothRenderer.TryGet();
    ASSERT_TRUE(cloth && cloth->material);
    auto* warmUp = camera->Owner().AddComponent<SceneWarmUp>();
    warmUp->camera = tivra::Ref(camera);
    warmUp->floor = tivra::Ref(floor);
    warmUp->cloth = table.clothRenderer;
    tivra::pass3d::S().litPrograms = {};
    warmUp->OnLoadScreenHide();
    // Drawn with: the driver builds its code at a program's first draw (the warm-up links some ahead, undrawn).
    auto built = [&](int shadows) {
        const tivra::pass3d::LitChoice choice = tivra::pass3d::ChooseLit(
            *cloth->material, cloth->Owner().layer, false, tivra::pass3d::LightingBounds(cloth), shadows, true);
        const tivra::pass3d::Program& p = tivra::pass3d::S().litPrograms[size_t(choice.variant.Key())];
        return p.id != 0 && p.lights != tivra::pass3d::DrawLights{-1, -1};
    };
    ASSERT_GT(tivra::pass3d::FrameShadows(), 0);
    EXPECT_TRUE(built(tivra::pass3d::FrameShadows()));
    EXPECT_FALSE(built(0)) << "built in the load";
    EXPECT_TRUE(cloth->regionsLookedUpWhole);
    ASSERT_GT(tivra::World3D::PendingWarmCases(), 0u);
    for (int frames = 0; frames < 600 && tivra::World3D::PendingWarmCases() > 0; ++frames) {
        EXPECT_TRUE(cloth->regionsLookedUpWhole) << frames;
        Step();
        Frame();
    }
    ASSERT_EQ(tivra::World3D::PendingWarmCases(), 0u);
    EXPECT_TRUE(built(0)) << "by the last case";
    Step();
    EXPECT_FALSE(cloth->regionsLookedUpWhole);
    EXPECT_FALSE(warmUp->ClothLookedUpWhole());
}

}  // namespace
}  // namespace Tivra3PrimePool
