// The render-order components: each gives its object's own material a queue at start and leaves the renderers that
// shared the material alone; the hall and the aiming guides carry them.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/pool/table/render_order.h"
#include "games/pool/table/table_builder.h"

namespace Tivra3PrimePool::testing {
namespace {

// Each test builds its objects in a fresh scene, adds the override components, steps one frame so
// that they start, then reads the queues back from the renderers. Settings made between
// AddComponent and Step are therefore in place when a component starts. The engine is a singleton,
// so it is reset on both sides of a test to keep objects from leaking into the next one.
struct RenderOrder : ::testing::Test {
    void SetUp() override {
        // Virtual time starts from the same epoch in each test, so the stepped frame does not
        // depend on the wall clock.
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        // Taken after the reset, since the scene has to belong to the engine state the test will
        // step.
        scene = &tivra::Engine::Get().Scenes().CreateScene("Order");
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    void Step() { tivra::Engine::Get().StepFrames(1); }

    tivra::Scene* scene = nullptr;
    // Built with the fixture, before SetUp, and destroyed after TearDown, so the counts below
    // cover the whole test.
    tivra::LogCapture log;
};

TEST_F(RenderOrder, AMeshGetsItsOwnMaterialInTheQueueWhenItStarts) {
    auto shared = tivra::LitMaterial::Make(tivra::Color::White());
    tivra::MeshRenderer* renderers[2];
    // A reference to the array slot, so that the assignment fills renderers and not a loop copy.
    for (auto*& r : renderers) {
        r = scene->CreateObject("Mesh")->AddComponent<tivra::MeshRenderer>();
        r->mesh = tivra::meshkit::Sphere(0.1f);
        r->material = shared;
    }
    auto* order = renderers[0]->Owner().AddComponent<MaterialRenderOrderOverride>();
    order->indexOverrideValue = 3100;
    EXPECT_EQ(renderers[0]->material->RenderQueue(), tivra::kRenderQueueGeometry);  // not before it starts
    Step();
    EXPECT_EQ(renderers[0]->material->RenderQueue(), 3100);
    // Compares pointers: the first renderer must have left the shared material, while the second
    // still holds the very same one.
    EXPECT_NE(renderers[0]->material, shared);
    EXPECT_EQ(renderers[1]->material, shared);
    EXPECT_EQ(shared->RenderQueue(), tivra::kRenderQueueGeometry);
    EXPECT_EQ(log.Count(tivra::LogLevel::Warning), 0);
}

TEST_F(RenderOrder, ASpriteGetsItsOwnMaterialInTheQueueWhenItStarts) {
    auto shared = std::make_shared<tivra::Material>();
    auto* a = scene->CreateObject("A")->AddComponent<tivra::SpriteRenderer>();
    auto* b = scene->CreateObject("B")->AddComponent<tivra::SpriteRenderer>();
    auto* bare = scene->CreateObject("C")->AddComponent<tivra::SpriteRenderer>();
    a->material = b->material = shared;
    a->Owner().AddComponent<SpriteMaterialRenderOrderOverride>()->indexOverrideValue = 2999;
    // The index is left unset here, so the 2000 expected below is the component's default.
    bare->Owner().AddComponent<SpriteMaterialRenderOrderOverride>();  // no material yet: one of its own
    Step();
    EXPECT_EQ(a->RenderQueue(), 2999);
    // The second sprite and the shared material both stay at -1, which shows that 2999 went to a
    // separate material and not through the shared pointer.
    EXPECT_EQ(b->RenderQueue(), -1);
    EXPECT_EQ(shared->renderQueue, -1);
    // ASSERT ends the test here if no material was made.
    ASSERT_TRUE(bare->material);
    EXPECT_EQ(bare->RenderQueue(), 2000);
}

// The components are crossed on purpose: the mesh override sits on a sprite and the sprite
// override on a mesh. One warning from each makes the two, and neither renderer gains a material.
TEST_F(RenderOrder, WithoutItsRendererEachWarnsAndChangesNothing) {
    tivra::SceneObject* sprite = scene->CreateObject("OnlySprite");
    sprite->AddComponent<tivra::SpriteRenderer>();
    sprite->AddComponent<MaterialRenderOrderOverride>();
    tivra::SceneObject* mesh = scene->CreateObject("OnlyMesh");
    auto* meshRenderer = mesh->AddComponent<tivra::MeshRenderer>();
    mesh->AddComponent<SpriteMaterialRenderOrderOverride>();
    Step();
    EXPECT_EQ(log.Count(tivra::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("[MaterialRenderOrderOverride] OnlySprite has no mesh renderer"));
    EXPECT_TRUE(log.Contains("[SpriteMaterialRenderOrderOverride] OnlyMesh has no sprite renderer"));
    EXPECT_FALSE(meshRenderer->material);
    EXPECT_FALSE(sprite->GetComponent<tivra::SpriteRenderer>()->material);
}

// The room behind the table draws after everything opaque on it; the cloth, with the apron and legs under it, after
// the pieces that stand on it, and the pockets between; the rest keeps its queue by mode.
TEST_F(RenderOrder, TheHallDrawsAfterTheTable) {
    BuildTable(*scene);
    BuildHall(*scene);
    Step();
    // The checks below compare with these constants by name, so their relative order has to be
    // pinned separately.
    EXPECT_LT(tivra::kRenderQueueGeometry, kPocketQueue);
    EXPECT_LT(kPocketQueue, kClothQueue);
    EXPECT_LT(kClothQueue, kHallQueue);
    EXPECT_LE(kHallQueue, tivra::kRenderQueueLastOpaque);
    int room = 0, underCloth = 0, pockets = 0;
    for (tivra::MeshRenderer* r : scene->FindComponents<tivra::MeshRenderer>()) {
        const std::string& name = r->Owner().Name();
        // rfind from position 0 can match only at the start, so this accepts any name beginning
        // with "Wall".
        const bool isRoom = name == "Floor" || name.rfind("Wall", 0) == 0;
        const bool isUnderCloth = name == "Cloth" || name == "Apron" || name == "Leg";
        const bool isPocket = name == "PocketHole" || name == "PocketRim";
        room += isRoom;
        underCloth += isUnderCloth;
        pockets += isPocket;
        // The name is tested before the mode, so a named part must have its group's queue whatever
        // its surface mode. Any other mesh falls through to 2000 if opaque and 3000 if not.
        const int expected = isRoom                                            ? kHallQueue
                             : isUnderCloth                                    ? kClothQueue
                             : isPocket                                        ? kPocketQueue
                             : r->material->mode == tivra::SurfaceMode::Opaque ? 2000
                                                                               : 3000;
        EXPECT_EQ(r->material->RenderQueue(), expected) << name;
    }
    // The totals catch parts that were never built or no longer match by name; the loop alone
    // would pass over a missing part in silence.
    EXPECT_EQ(room, 4);
    EXPECT_EQ(underCloth, 8);
    EXPECT_EQ(pockets, 12);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
