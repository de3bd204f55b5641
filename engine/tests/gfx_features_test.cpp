#include <filesystem>
#include <functional>
#include <tuple>

#include "bundles/covers.h"
#include "bundles/demo.h"
#include "engine/assets/bundles.h"
#include "engine/core/paths.h"
#include "engine/gfx/bundle_sprites.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/sprite_mask.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/trail_renderer.h"
#include "engine/tests/gfx_fixture.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/ui.h"

namespace tivra::testing {
namespace {

using FeatureTest = GfxTest;

TEST_F(FeatureTest, AWindowWithNoWindowSystemIsOneClearLine) {
    // Tests run on the offscreen driver: a desktop window can't open there.
    ASSERT_FALSE(Display::Open({.width = 100, .height = 100, .window = true}));
    EXPECT_FALSE(Display::IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("No display"));
    // Everything else goes on: a frame runs and drawing does nothing.
    MakeCamera();
    Step(2);
    Bitmap img;
    EXPECT_FALSE(CaptureFrame(img));
    std::string error;
    EXPECT_FALSE(SaveScreenshot(std::string(TIVRA_BINARY_DIR) + "/never.png", &error));
    EXPECT_FALSE(error.empty());
}

// Offscreen there is no window system to copy to: the text stays in the process, the last copy winning.
TEST_F(FeatureTest, CopiedTextWithoutAWindowStaysInTheProcess) {
    Display::SetClipboardText("tournament-42");
    Display::SetClipboardText("tournament-43 \u00e9");
    EXPECT_EQ(Display::ClipboardText(), "tournament-43 \u00e9");
}

TEST_F(FeatureTest, ACameraDrawsIntoATextureThatACustomMaterialShows) {
    if (!OpenDisplay(100, 100))
        return;
    // A second camera films a green square into a texture, away from the main camera's view.
    auto target = RenderTexture::Create(32, 32);
    SceneObject* filmer = scene->CreateObject("Filmer");
    filmer->SetLocalPosition({100, 0, -10});
    auto* cam = filmer->AddComponent<Camera>();
    cam->target = target;
    cam->background = Color(0, 0, 1, 1);
    cam->orthographicSize = 2;
    filmer->layer = 1;
    SceneObject* square = scene->CreateObject("Square");
    square->SetLocalPosition({100, 0, 0});  // its bottom edge on the middle: the upper half of the picture
    auto* sq = square->AddComponent<SpriteRenderer>();
    sq->sprite =
        std::make_shared<Sprite>(Sprite{Texture::White(), {0, 0, 1, 1}, {0.5f, 0}, 0.25f, 1, {}, "w"});  // 4 x 4 units
    sq->color = Color(0, 1, 0, 1);
    MakeCamera(5);
    // The screen shows the texture through a material that swaps red and green.
    auto shader = Shader::Create("swap", R"(
uniform float uGain;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = vec4(c.g, c.r * uGain, c.b, c.a);
}
)");
    auto material = std::make_shared<Material>(shader);
    material->SetFloat("uGain", 1);
    SceneObject* screen = scene->CreateObject("Screen");
    auto* shown = screen->AddComponent<SpriteRenderer>();
    shown->sprite = Sprite::FromTexture(target->GetTexture(), 4);  // 8 x 8 units
    shown->material = material;
    Step();
    Bitmap img = Frame();
    Keep(img, "render_texture");
    // Upper half of the picture: the green square, shown red; lower half: the blue background.
    EXPECT_EQ(img.At(50, 30) >> 8, 0xff0000u);
    EXPECT_EQ(img.At(50, 70) >> 8, 0x0000ffu);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A value given to every material (an effects switch) reaches a custom program; a material's own value wins, and
// the next launch starts without it.
TEST_F(FeatureTest, AGlobalShaderValueReachesEveryMaterialUnlessItSetsItsOwn) {
    if (!OpenDisplay(100, 100))
        return;
    MakeCamera(5);
    auto shader = Shader::Create("tinted", R"(
uniform float uEffect;
void main() {
    fragColor = vec4(uEffect, 0.0, 1.0 - uEffect, 1.0);
}
)");
    auto shared = std::make_shared<Material>(shader);
    auto own = std::make_shared<Material>(shader);
    own->SetFloat("uEffect", 0);
    for (auto [name, material, x] : {std::tuple{"Shared", shared, -2.5f}, std::tuple{"Own", own, 2.5f}}) {
        SceneObject* quad = scene->CreateObject(name);
        quad->SetLocalPosition({x, 0, 0});
        auto* sprite = quad->AddComponent<SpriteRenderer>();
        sprite->sprite = std::make_shared<Sprite>(
            Sprite{Texture::White(), {0, 0, 1, 1}, {0.5f, 0.5f}, 0.25f, 1, {}, "w"});  // 4 x 4 units
        sprite->material = material;
    }
    std::string before, after;
    shared->AppendKey(before);
    Material::SetGlobalFloat("uEffect", 1);
    shared->AppendKey(after);
    EXPECT_NE(before, after);  // a kept picture drawn with it is drawn again
    EXPECT_FLOAT_EQ(Material::GetGlobalFloat("uEffect"), 1);
    Step();
    Bitmap img = Frame();
    EXPECT_EQ(img.At(25, 50) >> 8, 0xff0000u);
    EXPECT_EQ(img.At(75, 50) >> 8, 0x0000ffu);
    Engine::Get().ResetSubsystems();
    EXPECT_FLOAT_EQ(Material::GetGlobalFloat("uEffect", -1), -1);
}

// A board's frame hides the pieces outside it; what is drawn after the masked run is whole again, a masked run after
// that is bounded again by the shape written once for both runs, and with no mask a masked piece is not seen at all.
TEST_F(FeatureTest, ASpriteMaskBoundsOnlyTheRenderersSeenInsideIt) {
    if (!OpenDisplay(100, 100))
        return;
    Camera* camera = MakeCamera(5);  // 10 pixels a unit
    camera->background = Color(0, 0, 1, 1);
    auto square = [&](const char* name, Vec2 at, float units, Color color, int order) {
        SceneObject* o = scene->CreateObject(name);
        o->SetLocalPosition({at.x, at.y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite =
            std::make_shared<Sprite>(Sprite{Texture::White(), {0, 0, 1, 1}, {0.5f, 0.5f}, 1 / units, 1, {}, "w"});
        r->color = color;
        r->sortingOrder = order;
        return r;
    };
    auto* piece = square("Piece", {0, 0}, 8, Color(1, 0, 0, 1), 0);
    piece->maskInteraction = MaskInteraction::VisibleInsideMask;
    square("Badge", {-3.5f, 0}, 2, Color(0, 1, 0, 1), 1);
    auto* lid = square("Lid", {0, 2}, 3, Color(1, 1, 0, 1), 2);  // its lower half in the frame
    lid->maskInteraction = MaskInteraction::VisibleInsideMask;
    SceneObject* frame = scene->CreateObject("Frame");
    auto* mask = frame->AddComponent<SpriteMask>();
    mask->size = {4, 4};
    Step();
    for (int drawn = 0; drawn < 2; ++drawn) {  // the shape is wiped after the pass: the next frame is the same
        Bitmap img = Frame();
        Keep(img, "sprite_mask");
        EXPECT_EQ(img.At(50, 50) >> 8, 0xff0000u);  // inside the frame
        EXPECT_EQ(img.At(50, 40) >> 8, 0xffff00u);  // the lid, inside it
        EXPECT_EQ(img.At(50, 20) >> 8, 0x0000ffu);  // the piece and the lid, outside it
        EXPECT_EQ(img.At(15, 50) >> 8, 0x00ff00u);  // drawn between the runs, unmasked
        // The shape written and wiped once, and a call for each of the three runs.
        EXPECT_EQ(Graphics::LastDrawCalls(), 5);
    }
    Bitmap img;
    frame->SetActive(false);
    Step();
    img = Frame();
    EXPECT_EQ(img.At(50, 50) >> 8, 0x0000ffu);
    EXPECT_EQ(img.At(15, 50) >> 8, 0x00ff00u);
}

// A camera on the right half of the screen is seen through a material that swaps red and green, and only there.
TEST_F(FeatureTest, ACameraDrawsThroughAMaterialOntoItsPartOfTheScreen) {
    if (!OpenDisplay(100, 100))
        return;
    Camera* back = MakeCamera(5);
    back->background = Color(0, 0, 1, 1);
    back->depth = -1;
    back->cullingMask = 0;
    Camera* warped = MakeCamera(5);
    warped->viewport = {0.5f, 0, 0.5f, 1};
    warped->background = Color(0, 0, 0, 1);
    warped->postMaterial = std::make_shared<Material>(Shader::Create("swap", R"(
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = vec4(c.g, c.r, c.b, 1.0);
}
)"));
    SceneObject* top = scene->CreateObject("Top");
    top->SetLocalPosition({0, 2.5f, 0});
    auto* red = top->AddComponent<SpriteRenderer>();
    red->sprite = std::make_shared<Sprite>(Sprite{Texture::White(), {0, 0, 1, 1}, {0.5f, 0.5f}, 0.2f, 1, {}, "w"});
    red->color = Color(1, 0, 0, 1);  // 5 x 5 units over the upper half of the camera's view
    Step();
    Bitmap img = Frame();
    Keep(img, "post_material");
    EXPECT_EQ(img.At(75, 25) >> 8, 0x00ff00u);  // the red square, through the material
    EXPECT_EQ(img.At(75, 75) >> 8, 0x000000u);  // the camera's own background below it
    EXPECT_EQ(img.At(25, 50) >> 8, 0x0000ffu);  // the other camera's half
    warped->postMaterial = nullptr;
    Step();
    img = Frame();
    EXPECT_EQ(img.At(75, 25) >> 8, 0xff0000u);
}

TEST_F(FeatureTest, ChosenCamerasDrawIntoAPictureWithOrWithoutTheInterface) {
    if (!OpenDisplay(200, 100))
        return;
    Camera* red = MakeCamera();
    red->background = Color(1, 0, 0, 1);
    Camera* blue = MakeCamera();
    blue->background = Color(0, 0, 1, 1);
    blue->depth = 1;
    blue->viewport = {0.5f, 0, 0.5f, 1};
    Ui screen = Ui::Screen(*scene, "Canvas", {200, 100});
    screen.Child("Badge").At({0.5f, 1}, {0, 0}, {200, 20}).Add<Image>()->color = Color(0, 1, 0, 1);
    Step();
    auto picture = RenderTexture::Create(200, 100);
    std::vector<uint8_t> rgba;
    auto at = [&rgba](int x, int y) {
        const uint8_t* p = &rgba[(size_t(y) * 200 + size_t(x)) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    };
    // Only the red camera, and no interface: red everywhere, the top row too.
    ASSERT_TRUE(Graphics::DrawCameras({red}, *picture, false));
    ASSERT_TRUE(picture->ReadPixels(rgba));
    ASSERT_EQ(rgba.size(), size_t(200 * 100 * 4));
    EXPECT_GT(at(150, 50).r, 0.9f);
    EXPECT_GT(at(100, 5).r, 0.9f);
    // Both, listed in any order, draw by depth; the interface goes over them, its top row first in the picture.
    ASSERT_TRUE(Graphics::DrawCameras({blue, red}, *picture, true));
    ASSERT_TRUE(picture->ReadPixels(rgba));
    EXPECT_GT(at(50, 50).r, 0.9f);
    EXPECT_GT(at(150, 50).b, 0.9f);
    EXPECT_GT(at(100, 5).g, 0.9f);
    EXPECT_GT(at(100, 95).r + at(100, 95).b, 0.9f);
}

TEST_F(FeatureTest, WarmingUpDrawsCamerasIntoTheirOwnPicturesAndLeavesTheScreenAlone) {
    EXPECT_FALSE(Graphics::WarmUp());  // no display yet
    if (!OpenDisplay(100, 100))
        return;
    // A camera films a green square into its own picture, which the screen's camera does not show.
    auto target = RenderTexture::Create(32, 32);
    SceneObject* filmer = scene->CreateObject("Filmer");
    filmer->SetLocalPosition({100, 0, -10});
    auto* cam = filmer->AddComponent<Camera>();
    cam->target = target;
    cam->background = Color(0, 0, 1, 1);
    cam->orthographicSize = 2;
    SceneObject* square = scene->CreateObject("Square");
    square->SetLocalPosition({100, 0, 0});
    auto* sq = square->AddComponent<SpriteRenderer>();
    sq->sprite = std::make_shared<Sprite>(Sprite{Texture::White(), {0, 0, 1, 1}, {0.5f, 0}, 0.25f, 1, {}, "w"});
    sq->color = Color(0, 1, 0, 1);
    MakeCamera(5)->background = Color(1, 0, 0, 1);
    Step();
    Bitmap before = Frame();
    const uint64_t frames = Graphics::FramesDrawn();
    const int calls = Graphics::LastDrawCalls();
    // Then the screen gains a sprite and an interface badge, and the square turns white: nothing shows it yet.
    SceneObject* sprite = scene->CreateObject("Sprite");
    sprite->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(Texture::White(), 0.1f);
    sq->color = Color(1, 1, 1, 1);
    Ui screen = Ui::Screen(*scene, "Canvas", {100, 100});
    screen.Child("Badge").At({0.5f, 1}, {0, 0}, {100, 20}).Add<Image>()->color = Color(0, 1, 0, 1);
    // Laid out in a frame that is not drawn, as a load's frames are.
    Graphics::SetDrawing(false);
    Step();
    Graphics::SetDrawing(true);
    ASSERT_TRUE(Graphics::WarmUp());
    // The camera's own picture is drawn as the next frame will show it ...
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(target->ReadPixels(rgba));
    const uint8_t* upper = &rgba[(8 * 32 + 16) * 4];
    EXPECT_EQ(int(upper[0]) + int(upper[1]) + int(upper[2]), 3 * 255);
    // ... while the screen still shows the last frame, and the frame's figures are the last frame's.
    Bitmap after;
    ASSERT_TRUE(CaptureFrame(after));
    EXPECT_EQ(after.pixels, before.pixels);
    EXPECT_EQ(Graphics::FramesDrawn(), frames);
    EXPECT_EQ(Graphics::LastDrawCalls(), calls);
    // The next frame draws it all.
    Bitmap next = Frame();
    EXPECT_EQ(next.At(50, 50) >> 8, 0xffffffu);
    EXPECT_EQ(next.At(50, 5) >> 8, 0x00ff00u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A material that only a later screen draws with is drawn by each warm-up once it is named, and no longer once it
// or its picture is gone. Its program is made at its first draw, so a program that can't be built says when that is.
TEST_F(FeatureTest, WarmingUpDrawsTheMaterialsNamedForLaterWhileTheyLive) {
    if (!OpenDisplay(100, 100))
        return;
    MakeCamera(5);
    Step();
    auto broken = [](const char* name) {
        return std::make_shared<Material>(Shader::Create(name, "void main() { fragColor = nothing; }"));
    };
    auto picture = Texture::FromPixels(2, 2, TextureFormat::Rgba8, std::vector<uint8_t>(16, 255), "later picture");
    std::shared_ptr<Material> kept = broken("kept for later");
    std::shared_ptr<Material> gone = broken("gone before the warm-up");
    Graphics::WarmUpAlso(kept, picture);
    Graphics::WarmUpAlso(gone, picture);
    gone.reset();
    ASSERT_TRUE(Graphics::WarmUp());
    EXPECT_TRUE(log.Contains("kept for later"));
    EXPECT_FALSE(log.Contains("gone before the warm-up"));
    log.Clear();
}

TEST_F(FeatureTest, WorldLabelsLinesAndTrailsDrawAndInspectionSeesWorldText) {
    if (!OpenDisplay(200, 200))
        return;
    MakeCamera(5);  // 20 pixels a unit
    SceneObject* o = scene->CreateObject("Score");
    o->SetLocalPosition({0, 2, 0});
    auto* label = o->AddComponent<Label>();
    label->SetText("<b>+60</b>");
    label->style.size = 1.5f;  // world units
    label->style.align = TextAlign::Center;
    label->style.valign = TextVAlign::Middle;
    SceneObject* line = scene->CreateObject("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->points = {{-4, -2, 0}, {4, -2, 0}};
    lr->startWidth = lr->endWidth = 0.5f;
    lr->startColor = lr->endColor = Color(1, 0, 0, 1);
    SceneObject* comet = scene->CreateObject("Comet");
    auto* trail = comet->AddComponent<TrailRenderer>();
    trail->time = 10;
    trail->startWidth = trail->endWidth = 0.5f;
    trail->startColor = trail->endColor = Color(0, 1, 0, 1);
    for (int i = 0; i <= 10; ++i) {
        comet->SetLocalPosition({-4 + i * 0.8f, -4, 0});
        Step();
    }
    EXPECT_GE(trail->PointCount(), 10);
    Bitmap img = Frame();
    Keep(img, "world");
    auto bright = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += R(img.At(x, y)) > 200 && G(img.At(x, y)) > 200;
        return n;
    };
    EXPECT_GT(bright(60, 40, 140, 80), 100);      // the white text around y = 60 from the top
    EXPECT_EQ(img.At(100, 140) >> 8, 0xff0000u);  // the line at y = -2
    EXPECT_EQ(img.At(100, 180) >> 8, 0x00ff00u);  // the trail at y = -4
    auto nodes = InspectScreen();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].text, "+60");
    EXPECT_EQ(nodes[0].path, "Score");
    EXPECT_NEAR(nodes[0].rect.Center().x, 100, 3);
    EXPECT_NEAR(nodes[0].rect.Center().y, 60, 6);
}

TEST_F(FeatureTest, GroupAlphaFillsAndNineSlices) {
    if (!OpenDisplay(200, 100))
        return;
    Ui screen = Ui::Screen(*scene, "Canvas", {200, 100});
    screen.Add<Image>()->color = Color(0, 0, 0, 1);
    // Half transparent through its group: white over black reads mid grey.
    Ui faded = screen.Child("Faded").At({0, 1}, {0, 0}, {40, 40});
    faded.Add<CanvasGroup>()->alpha = 0.5f;
    faded.Child("Inner").Add<Image>();
    // A bar filled to a quarter from the left.
    Ui bar = screen.Child("Bar").At({0, 0}, {0, 0}, {200, 20});
    auto fill = bar.Add<Image>();
    fill->fill = FillMethod::Horizontal;
    fill->fillAmount = 0.25f;
    // A radial timer at three quarters: the top-left quarter (the last to fill, clockwise from the top) is empty.
    Ui timer = screen.Child("Timer").At({0.5f, 0.5f}, {0, 0}, {40, 40});
    auto radial = timer.Add<Image>();
    radial->fill = FillMethod::Radial360;
    radial->fillAmount = 0.75f;
    // A nine-slice frame: a 3 x 3 picture with a red border and a white centre, stretched; borders stay 1 pixel.
    std::vector<uint8_t> px(9 * 4, 255);
    for (int i = 0; i < 9; ++i)
        if (i != 4)
            px[i * 4 + 1] = px[i * 4 + 2] = 0;
    auto frameTexture = Texture::FromPixels(3, 3, TextureFormat::Rgba8, px, "frame");
    frameTexture->SetFilter(TextureFilter::Nearest);
    auto frameSprite =
        std::make_shared<Sprite>(Sprite{frameTexture, {0, 0, 3, 3}, {0.5f, 0.5f}, 100, 1, {1, 1, 1, 1}, "f"});
    Ui frame = screen.Child("Frame").At({1, 1}, {0, 0}, {40, 40});
    auto sliced = frame.Add<Image>();
    sliced->sprite = frameSprite;
    sliced->type = SpriteDrawMode::Sliced;
    Step();
    Bitmap img = Frame();
    Keep(img, "fills");
    EXPECT_NEAR(R(img.At(20, 20)), 128, 3);
    EXPECT_EQ(img.At(25, 90) >> 8, 0xffffffu);
    EXPECT_EQ(img.At(75, 90) >> 8, 0x000000u);
    EXPECT_EQ(img.At(110, 40) >> 8, 0xffffffu);  // top right quarter of the timer: filled
    EXPECT_EQ(img.At(110, 60) >> 8, 0xffffffu);
    EXPECT_EQ(img.At(90, 60) >> 8, 0xffffffu);
    EXPECT_EQ(img.At(90, 40) >> 8, 0x000000u);   // top left: still empty
    EXPECT_EQ(img.At(160, 20) >> 8, 0xff0000u);  // the frame's edge
    EXPECT_EQ(img.At(162, 20) >> 8, 0xffffffu);  // two pixels in: the centre
    EXPECT_EQ(img.At(180, 0) >> 8, 0xff0000u);   // the top edge, one pixel thick
    EXPECT_EQ(img.At(180, 1) >> 8, 0xffffffu);
}

TEST_F(FeatureTest, BundlePicturesBecomeSpritesSharingOnePageTexture) {
    Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "test-bundles");
    SpritePtr button = BundleSprites::Get(bundles::demo::sprites::button);
    SpritePtr card = BundleSprites::Get(bundles::demo::sprites::card);
    ASSERT_TRUE(button && card);
    EXPECT_EQ(button->texture, card->texture);
    EXPECT_EQ(BundleSprites::Get(bundles::demo::sprites::button), button);
    // Baked at two pixels a point: its borders are in pixels, its natural size in points.
    EXPECT_FLOAT_EQ(button->pixelsPerPoint, 2);
    EXPECT_FLOAT_EQ(button->border.w, 40);
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    auto image = screen.Picture(button);
    EXPECT_EQ(image->PreferredSize(0), Vec2(96, button->rect.height / 2));
    EXPECT_EQ(BundleSprites::Get(SpriteId{"demo", "nothing"}), nullptr);
    EXPECT_TRUE(log.Contains("nothing"));
    BundleSprites::Clear();
    Bundles::UnloadAll();
}

// A screen shown now and then holds its pictures' size alone until it is readied; read then, or at the first draw
// if nothing readied it, they draw as pictures read at once, opaque ones known as opaque.
TEST_F(FeatureTest, APictureLeftForLaterIsReadWhenReadiedAndDrawsAsOneReadAtOnce) {
    int reads = 0;
    TexturePtr later = Texture::FromSource(2, 1, TextureFormat::Rgba8, [&reads] {
        ++reads;
        return std::vector<uint8_t>(8, 200);
    });
    EXPECT_FALSE(later->Prepared());
    EXPECT_EQ(later->Width(), 2);
    EXPECT_EQ(reads, 0);
    later->Prepare();
    later->Prepare();
    EXPECT_TRUE(later->Prepared());
    EXPECT_EQ(reads, 1);

    if (!OpenDisplay(200, 100))
        return;
    Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "test-bundles");
    MakeCamera()->background = Color(1, 0, 0, 1);
    Ui screen = Ui::Screen(*scene, "Canvas", {200, 100});
    Ref<Image> image = screen.Child("Cover").Fill().Add<Image>();
    auto draw = [&](SpritePtr sprite) {
        image->sprite = std::move(sprite);
        Step();
        return Frame();
    };
    const Bitmap atOnce = draw(BundleSprites::Get(bundles::covers::sprites::backdrop));
    BundleSprites::Clear();

    SpritePtr backdrop = BundleSprites::GetLater(bundles::covers::sprites::backdrop);
    ASSERT_TRUE(backdrop);
    EXPECT_FALSE(backdrop->texture->Prepared());
    EXPECT_FALSE(backdrop->opaque);  // unknown till its page is read
    BundleSprites::Ready(backdrop);
    EXPECT_TRUE(backdrop->texture->Prepared());
    EXPECT_TRUE(backdrop->opaque);
    Bitmap readied = draw(backdrop);
    EXPECT_TRUE(Graphics::LastFrameCovered());
    BundleSprites::Clear();

    // Nothing readies it: the first draw reads it.
    Bitmap drawn = draw(BundleSprites::GetLater(bundles::covers::sprites::backdrop));
    BundleSprites::Clear();
    // Someone wanting the page at once gets it read.
    SpritePtr wanted = BundleSprites::GetLater(bundles::covers::sprites::panel);
    ASSERT_TRUE(wanted);
    EXPECT_EQ(BundleSprites::Get(bundles::covers::sprites::panel), wanted);
    EXPECT_TRUE(wanted->texture->Prepared());
    for (auto [x, y] : {std::pair{100, 50}, std::pair{3, 3}, std::pair{190, 90}}) {
        EXPECT_EQ(readied.At(x, y), atOnce.At(x, y));
        EXPECT_EQ(drawn.At(x, y), atOnce.At(x, y));
    }
    BundleSprites::Clear();
    Bundles::UnloadAll();
}

// An opaque picture over the whole screen hides the cameras and whatever the interface drew before it, so none of
// it is drawn; anything that lets a pixel of them through draws them all as before.
TEST_F(FeatureTest, AnOpaqueScreenHidesTheCamerasAndTheInterfaceBeneath) {
    if (!OpenDisplay(200, 100))
        return;
    Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "test-bundles");
    MakeCamera()->background = Color(1, 0, 0, 1);
    Ui screen = Ui::Screen(*scene, "Canvas", {200, 100});
    screen.Child("Under").Fill().Add<Image>()->color = Color(0, 1, 0, 0.6f);
    Ui cover = screen.Child("Cover").Fill();
    Ref<Image> image = cover.Add<Image>();
    screen.Child("Badge").At({0, 1}, {0, 0}, {20, 20}).Add<Image>()->color = Color(1, 1, 1, 1);
    SpritePtr backdrop = BundleSprites::Get(bundles::covers::sprites::backdrop);
    SpritePtr panel = BundleSprites::Get(bundles::covers::sprites::panel);
    ASSERT_TRUE(backdrop && panel);
    EXPECT_TRUE(backdrop->opaque);
    EXPECT_FALSE(panel->opaque);  // rounded corners

    struct Case {
        const char* name;
        std::function<void()> set;
        bool hides;
    };
    const Case cases[] = {
        {"a flat colour", [&] { image->color = Color(0, 0, 1, 1); }, true},
        {"an opaque picture", [&] { image->sprite = backdrop; }, true},
        {"a picture with clear corners", [&] { image->sprite = panel; }, false},
        {"a translucent colour", [&] { image->color = Color(0, 0, 1, 0.5f); }, false},
        {"a faded group", [&] { cover.Add<CanvasGroup>()->alpha = 0.9f; }, false},
        {"a turned picture", [&] { cover.Object()->SetLocalRotation(AngleAxis(5, Vec3(0, 0, 1))); }, false},
        {"a smaller picture", [&] { cover.Fill(1); }, false},
        {"a picture filled part-way",
         [&] {
             image->fill = FillMethod::Horizontal;
             image->fillAmount = 0.99f;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->sprite = nullptr;
        image->fill = FillMethod::None;
        image->fillAmount = 1;
        image->color = Color(0, 0, 1, 1);
        if (auto* group = cover.Object()->GetComponent<CanvasGroup>())
            group->alpha = 1;
        cover.Object()->SetLocalRotation(Quat(1, 0, 0, 0));
        cover.Fill();
        c.set();
        Step();
        Bitmap img = Frame();
        EXPECT_EQ(Graphics::LastFrameCovered(), c.hides);
        EXPECT_EQ(img.At(5, 5) >> 8, 0xffffffu);  // what lies over the cover still draws
        if (c.hides) {
            EXPECT_LT(R(img.At(100, 50)), 40);  // the cover's own blue
            EXPECT_LT(G(img.At(100, 50)), 80);
        } else {
            // An edge shows the green beneath.
            EXPECT_GT(G(img.At(0, 99)) + G(img.At(199, 50)), 20);
        }
    }
    BundleSprites::Clear();
    Bundles::UnloadAll();
}

// A bundle's page lives on the GPU alone once uploaded; a new display reads it from the bundle again and draws the
// same picture.
TEST_F(FeatureTest, ABundlePageDrawsTheSameOnANewDisplay) {
    Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "test-bundles");
    if (!OpenDisplay(200, 200))
        return;
    MakeCamera(1);  // 100 pixels a unit
    SceneObject* o = scene->CreateObject("Card");
    o->AddComponent<SpriteRenderer>()->sprite = BundleSprites::Get(bundles::demo::sprites::card);
    Step();
    Bitmap first = Frame();
    Display::Close();
    ASSERT_TRUE(OpenDisplay(200, 200));
    Bitmap again = Frame();
    ASSERT_EQ(first.pixels.size(), again.pixels.size());
    EXPECT_TRUE(first.pixels == again.pixels);
    EXPECT_NE(first.At(100, 100) >> 8, 0u) << "the card shows at the centre";
    BundleSprites::Clear();
    Bundles::UnloadAll();
}

TEST_F(FeatureTest, CamerasMapScreenAndWorldBothWays) {
    Display::SetSize(200, 100);
    Camera* flat = MakeCamera(5);  // 10 units high, 20 wide: 10 pixels a unit
    EXPECT_FLOAT_EQ(flat->Aspect(), 2);
    struct Case {
        Vec2 screen;
        Vec3 world;
    };
    const Case cases[] = {
        {{100, 50}, {0, 0, 0}}, {{0, 0}, {-10, -5, 0}}, {{200, 100}, {10, 5, 0}}, {{150, 80}, {5, 3, 0}}};
    for (const Case& c : cases) {
        Vec3 w = flat->ScreenToWorld(c.screen);
        EXPECT_NEAR(glm::distance(w, c.world), 0, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(glm::distance(flat->WorldToScreen(c.world), c.screen), 0, 1e-3f);
    }
    // Moved and zoomed: the view follows the camera's object, not its scale.
    flat->Owner().SetLocalPosition({3, 1, -10});
    flat->Owner().SetLocalScale(4);
    flat->orthographicSize = 2.5f;
    EXPECT_NEAR(glm::distance(flat->ScreenToWorld({150, 50}), Vec3(5.5f, 1, 0)), 0, 1e-4f);
    // In perspective, points on the plane z = 10 in front of the camera map back to themselves.
    flat->projection = Camera::Projection::Perspective;
    flat->Owner().SetLocalPosition({0, 0, -10});
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(2, -1, 0), Vec3(-3, 2, 5)}) {
        Vec2 s = flat->WorldToScreen(p);
        EXPECT_NEAR(glm::distance(flat->ScreenToWorld(s, p.z), p), 0, 1e-3f);
    }
    // Farther things look smaller.
    float near = glm::distance(flat->WorldToScreen({1, 0, 0}), flat->WorldToScreen({0, 0, 0}));
    float far = glm::distance(flat->WorldToScreen({1, 0, 20}), flat->WorldToScreen({0, 0, 20}));
    EXPECT_GT(near, far * 2);
}

}  // namespace
}  // namespace tivra::testing
