// The drifting texture: its offset wraps into [0, 1) either way it runs, on a private copy of the material that is
// taken again when the renderer is given another material.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tests/gfx_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "games/common/decor/material_basic_scroll.h"

namespace Tivra3PrimeCommon {
namespace {

TEST(MaterialBasicScroll, DriftsAPrivateCopyWrappedIntoTheUnitSquare) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Scroll");
    tivra::SceneObject* object = scene.CreateObject("Card");
    auto* renderer = object->AddComponent<tivra::MeshRenderer>();
    auto red = tivra::LitMaterial::Make(tivra::Color(1, 0, 0));
    red->textureOffset = {0.25f, 0};
    renderer->material = red;
    auto* scroll = object->AddComponent<MaterialBasicScroll>();
    scroll->scrollVector = {-0.7f, 2.3f};
    scroll->tint = tivra::Color(1, 1, 1, 0.5f);

    tivra::Engine::Get().StepFrames(90, 1.0f / 60);
    EXPECT_NE(renderer->material, red) << "the shared material is left as it was";
    EXPECT_EQ(red->textureOffset, tivra::Vec2(0.25f, 0));
    const tivra::Vec2 offset = scroll->Offset();
    EXPECT_GE(offset.x, 0);
    EXPECT_LT(offset.x, 1);
    EXPECT_GE(offset.y, 0);
    EXPECT_LT(offset.y, 1);
    // 1.5 s: -1.05 wraps to 0.95, 3.45 to 0.45.
    EXPECT_NEAR(offset.x, 0.95f, 0.02f);
    EXPECT_NEAR(offset.y, 0.45f, 0.04f);
    // The texture offset runs against the drift, so that the picture moves with it.
    EXPECT_NEAR(renderer->material->textureOffset.x, 0.25f - offset.x, 1e-5f);
    EXPECT_FLOAT_EQ(renderer->material->baseColor.a, 0.5f);

    // A recolour: the new material is copied, the drift goes on from where it was.
    auto blue = tivra::LitMaterial::Make(tivra::Color(0, 0, 1));
    renderer->material = blue;
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_NE(renderer->material, blue);
    EXPECT_EQ(renderer->material->baseColor.b, 1.0f);
    EXPECT_NEAR(scroll->Offset().y, offset.y + 2.3f / 60, 0.01f);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeCommon {
namespace {

TEST(MaterialBasicScroll, DriftsATiledSpriteByWholeTilesFromWhereItStarted) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Scroll2D");
    tivra::SceneObject* object = scene.CreateObject("Pattern");
    object->SetLocalPosition({1, 2, 5});
    auto* renderer = object->AddComponent<tivra::SpriteRenderer>();
    auto sprite = std::make_shared<tivra::Sprite>();
    sprite->rect = {0, 0, 200, 100};
    sprite->pixelsPerUnit = 100;  // a tile of 2 x 1 world units
    renderer->sprite = sprite;
    renderer->drawMode = tivra::SpriteDrawMode::Tiled;
    renderer->color = tivra::Color(1, 0.5f, 1, 1);
    auto* scroll = object->AddComponent<MaterialBasicScroll>();
    scroll->scrollVector = {0.5f, -0.3f};
    scroll->tint = tivra::Color(0.5f, 1, 1, 0.5f);

    tivra::Engine::Get().StepFrames(150, 1.0f / 60);  // 2.5 s: 1.25 wraps to 0.25, -0.75 to 0.25
    EXPECT_NEAR(scroll->Offset().x, 0.25f, 0.02f);
    EXPECT_NEAR(scroll->Offset().y, 0.25f, 0.02f);
    EXPECT_NEAR(object->LocalPosition().x, 1 + 0.25f * 2, 0.04f) << "never further than one tile from its start";
    EXPECT_NEAR(object->LocalPosition().y, 2 + 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(object->LocalPosition().z, 5);
    EXPECT_FLOAT_EQ(renderer->color.r, 0.5f);
    EXPECT_FLOAT_EQ(renderer->color.g, 0.5f) << "the tint multiplies the sprite's own colour, once";
    EXPECT_FLOAT_EQ(renderer->color.a, 0.5f);
    tivra::Engine::Get().Reset();
}

TEST(MaterialBasicScroll, ATiledSpriteCoversTheWholeViewHoweverItMovesOrReshapes) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Cover");
    tivra::SceneObject* cameraObject = scene.CreateObject("Camera");
    cameraObject->SetLocalPosition({3.3f, -1.2f, -10});
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->orthographicSize = 4;
    tivra::SceneObject* object = scene.CreateObject("Pattern");
    object->SetLocalPosition({0, 0, 5});
    object->SetLocalScale(0.5f);
    auto* renderer = object->AddComponent<tivra::SpriteRenderer>();
    auto sprite = std::make_shared<tivra::Sprite>();
    sprite->rect = {0, 0, 200, 100};
    sprite->pixelsPerUnit = 100;  // 2 x 1 units, a tile of 1 x 0.5 at this scale
    renderer->sprite = sprite;
    auto* scroll = object->AddComponent<MaterialBasicScroll>();
    scroll->scrollVector = {0.3f, 0.2f};
    scroll->coverView = tivra::Ref(camera);

    auto expectCovered = [&](const char* when) {
        const float k = object->LocalScale().x;
        const tivra::Vec3 at = object->LocalPosition();
        const tivra::Vec3 eye = cameraObject->Position();
        const float halfHeight = camera->orthographicSize, halfWidth = halfHeight * camera->Aspect();
        EXPECT_LE(at.x - renderer->size.x * k / 2, eye.x - halfWidth) << when;
        EXPECT_GE(at.x + renderer->size.x * k / 2, eye.x + halfWidth) << when;
        EXPECT_LE(at.y - renderer->size.y * k / 2, eye.y - halfHeight) << when;
        EXPECT_GE(at.y + renderer->size.y * k / 2, eye.y + halfHeight) << when;
        EXPECT_FLOAT_EQ(at.z, 5) << when;
        // On the world's grid of tiles, shifted by the drift.
        const float gridX = at.x - scroll->Offset().x * 1.0f, gridY = at.y - scroll->Offset().y * 0.5f;
        EXPECT_NEAR(gridX, std::round(gridX), 1e-4f) << when;
        EXPECT_NEAR(gridY / 0.5f, std::round(gridY / 0.5f), 1e-4f) << when;
    };
    tivra::Engine::Get().StepFrames(40, 1.0f / 60);
    EXPECT_EQ(renderer->drawMode, tivra::SpriteDrawMode::Tiled);
    expectCovered("at first");
    camera->viewport = {0, 0, 1, 0.3f};  // a much wider view
    cameraObject->SetLocalPosition({-7.6f, 4.1f, -10});
    camera->orthographicSize = 2.5f;
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    expectCovered("after the view moved and widened");
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeCommon {
namespace {

TEST(MaterialBasicScroll, WritesItsVertexColourAndDrawingOrderOnlyWhenTheyChange) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Colours");
    auto shared = std::make_shared<tivra::Mesh>();
    shared->AddQuad(shared->AddVertex({0, 0, 0}, {0, 0, -1}), shared->AddVertex({1, 0, 0}, {0, 0, -1}),
                    shared->AddVertex({1, 1, 0}, {0, 0, -1}), shared->AddVertex({0, 1, 0}, {0, 0, -1}));
    tivra::SceneObject* object = scene.CreateObject("Strip");
    auto* renderer = object->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = shared;
    renderer->material = tivra::LitMaterial::Make(tivra::Color::White());
    renderer->sortingOrder = 7;
    auto* scroll = object->AddComponent<MaterialBasicScroll>();
    tivra::Engine::Get().StepFrames(2, 1.0f / 60);
    EXPECT_EQ(renderer->mesh, shared) << "white, as it starts, writes nothing";
    EXPECT_TRUE(shared->colors.empty());
    EXPECT_EQ(renderer->sortingOrder, 7) << "an order left at 0 leaves the renderer's own";

    scroll->color = tivra::Color(0.2f, 0.4f, 1, 0.5f);
    scroll->sortingOrder = -3;
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    ASSERT_NE(renderer->mesh, shared) << "the shared mesh keeps its colours";
    EXPECT_TRUE(shared->colors.empty());
    ASSERT_EQ(renderer->mesh->colors.size(), 4u);
    for (const tivra::Color& c : renderer->mesh->colors) {
        EXPECT_FLOAT_EQ(c.b, 1);
        EXPECT_FLOAT_EQ(c.a, 0.5f);
    }
    EXPECT_EQ(renderer->sortingOrder, -3);
    // Set again by hand, the renderer's order stays until the scroller's own changes.
    renderer->sortingOrder = 2;
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_EQ(renderer->sortingOrder, 2);

    // A sprite: its colour carries the vertex colour, and its sorting layer and order come from the scroller.
    tivra::SceneObject* veil = scene.CreateObject("Veil");
    auto* sprite = veil->AddComponent<tivra::SpriteRenderer>();
    auto picture = std::make_shared<tivra::Sprite>();
    picture->rect = {0, 0, 100, 100};
    picture->pixelsPerUnit = 100;
    sprite->sprite = picture;
    sprite->color = tivra::Color(1, 1, 1, 0.5f);
    auto* drift = veil->AddComponent<MaterialBasicScroll>();
    drift->color = tivra::Color(1, 0.5f, 1, 0.4f);
    drift->sortingLayer = -1;
    drift->sortingOrder = -90;
    tivra::Engine::Get().StepFrames(2, 1.0f / 60);
    EXPECT_FLOAT_EQ(sprite->color.g, 0.5f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.2f) << "the sprite's own alpha times the vertex colour's, once";
    EXPECT_EQ(sprite->sortingLayer, -1);
    EXPECT_EQ(sprite->sortingOrder, -90);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeCommon {
namespace {

using ImageScroll = tivra::testing::GfxTest;

// An interface image's picture slides along the vector and wraps within its own part of the page: the texture's
// neighbours on either side never show.
TEST_F(ImageScroll, APictureSlidesWithinItsOwnPartOfThePage) {
    if (!OpenDisplay(200, 100)) {
        return;
    }
    // A page of four pixels, red, green, blue, white; the sprite is the green and blue middle.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto page = tivra::Texture::FromPixels(4, 1, tivra::TextureFormat::Rgba8, px, "page");
    page->SetFilter(tivra::TextureFilter::Nearest);
    auto sprite = std::make_shared<tivra::Sprite>(
        tivra::Sprite{page, {1, 0, 2, 1}, {0.5f, 0.5f}, 100, 1, {0, 0, 0, 0}, "middle"});
    tivra::Ui screen = tivra::Ui::Screen(*scene, "Canvas", {200, 100});
    tivra::Ui band = screen.Child("Band").Fill();
    auto image = band.Add<tivra::Image>();
    image->sprite = sprite;
    auto* scroll = band.Object()->AddComponent<MaterialBasicScroll>();
    scroll->scrollVector = {0.25f, 0};
    scroll->unscaledTime = false;
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    const tivra::MaterialPtr own = image->material;
    ASSERT_TRUE(own);
    tivra::Bitmap still = Frame();
    EXPECT_EQ(still.At(25, 50) >> 8, 0x00ff00u);
    EXPECT_EQ(still.At(175, 50) >> 8, 0x0000ffu);

    // A second on the game's clock: the picture has moved a quarter of its width to the right, its blue end coming
    // round again on the left.
    tivra::Engine::Get().StepFrames(59, 1.0f / 60);
    EXPECT_NEAR(scroll->Offset().x, 0.25f, 0.01f);
    tivra::Bitmap moved = Frame();
    EXPECT_EQ(moved.At(25, 50) >> 8, 0x0000ffu);
    EXPECT_EQ(moved.At(100, 50) >> 8, 0x00ff00u);
    EXPECT_EQ(moved.At(140, 50) >> 8, 0x00ff00u);
    EXPECT_EQ(moved.At(175, 50) >> 8, 0x0000ffu);

    // The game's clock held, it stands; hidden and shown again, it goes on with the material it had.
    tivra::Time::SetTimeScale(0);
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_NEAR(scroll->Offset().x, 0.25f, 0.01f);
    tivra::Time::SetTimeScale(1);
    band.Object()->SetActive(false);
    band.Object()->SetActive(true);
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_EQ(image->material, own);
    EXPECT_NEAR(scroll->Offset().x, 0.375f, 0.01f);
}

}  // namespace
}  // namespace Tivra3PrimeCommon
