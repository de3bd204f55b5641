#include <cmath>

#include "engine/gfx/camera_shake.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/material.h"
#include "engine/gfx/painter.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/trail_renderer.h"
#include "engine/tests/gfx_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"

namespace tivra::testing {
namespace {

// A 4 x 4 picture: red top left, green top right, blue bottom left, white bottom right.
TexturePtr Quadrants() {
    std::vector<uint8_t> px(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &px[(y * 4 + x) * 4];
            bool top = y < 2, left = x < 2;
            uint32_t c = top ? (left ? 0xff0000 : 0x00ff00) : (left ? 0x0000ff : 0xffffff);
            p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c), p[3] = 255;
        }
    auto t = Texture::FromPixels(4, 4, TextureFormat::Rgba8, px, "quadrants");
    t->SetFilter(TextureFilter::Nearest);
    return t;
}

using DrawTest = GfxTest;

TEST_F(DrawTest, SpriteLandsUprightAtItsPlace) {
    if (!OpenDisplay(100, 100))
        return;
    MakeCamera(5);  // 10 pixels a unit
    SceneObject* o = scene->CreateObject("Sprite");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::FromTexture(Quadrants(), 1);  // 4 x 4 units around the origin
    Step();
    Bitmap img = Frame();
    Keep(img, "sprite");
    EXPECT_EQ(img.At(35, 35) >> 8, 0xff0000u);  // top left of the screen shows the picture's top left
    EXPECT_EQ(img.At(65, 35) >> 8, 0x00ff00u);
    EXPECT_EQ(img.At(35, 65) >> 8, 0x0000ffu);
    EXPECT_EQ(img.At(65, 65) >> 8, 0xffffffu);
    EXPECT_EQ(img.At(10, 10) >> 8, 0x000000u);  // the camera's background
    // Moved one unit right and turned half round: the quadrants swap.
    o->SetLocalPosition({1, 0, 0});
    o->SetLocalRotation(glm::angleAxis(kPi, Vec3(0, 0, 1)));
    img = Frame();
    EXPECT_EQ(img.At(45, 35) >> 8, 0xffffffu);
    EXPECT_EQ(img.At(75, 65) >> 8, 0xff0000u);
}

// A 10-pixel tile at 10 pixels a unit, tiled over 4 x 1 units: four tiles; with the pixels per unit doubled, eight
// across in two rows; at a quarter of them, one tile four units wide (cut to the one unit of height).
TEST_F(DrawTest, PixelsPerUnitMultiplierScalesTheTiles) {
    auto tile = Texture::FromPixels(10, 10, TextureFormat::Rgba8, std::vector<uint8_t>(10 * 10 * 4, 255), "tile");
    auto* r = scene->CreateObject("Tiles")->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::FromTexture(tile, 10);
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {4, 1};
    struct Case {
        float multiplier;
        size_t quads;
    };
    for (Case c : {Case{1, 4}, Case{2, 16}, Case{0.25f, 1}}) {
        r->pixelsPerUnitMultiplier = c.multiplier;
        Painter painter;
        painter.BeginCapture();
        r->Paint(painter, PaintContext{});
        size_t vertices = 0;
        for (const Painter::Piece& piece : painter.EndCapture())
            vertices += piece.vertices.size();
        EXPECT_EQ(vertices, c.quads * 4) << c.multiplier;
    }
}

TEST_F(DrawTest, WithDrawingOffTheFrameKeepsItsLastPicture) {
    if (!OpenDisplay(100, 100))
        return;
    MakeCamera(5);
    SceneObject* o = scene->CreateObject("Sprite");
    o->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(Quadrants(), 1);
    EXPECT_EQ(Frame().At(35, 35) >> 8, 0xff0000u);
    Graphics::SetDrawing(false);
    o->SetLocalPosition({3, 0, 0});
    EXPECT_EQ(Frame().At(35, 35) >> 8, 0xff0000u);
    Graphics::SetDrawing(true);
    EXPECT_EQ(Frame().At(35, 35) >> 8, 0x000000u);
}

TEST_F(DrawTest, SortingLayersAndOrderDecideWhatIsOnTop) {
    if (!OpenDisplay(100, 100))
        return;
    MakeCamera(5);
    auto make = [&](uint32_t rgb, int layer, int order, float z) {
        SceneObject* o = scene->CreateObject("S");
        o->SetLocalPosition({0, 0, z});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(Texture::White(), 0.25f);
        r->color = Color::Hex(rgb);
        r->sortingLayer = layer;
        r->sortingOrder = order;
        return r;
    };
    make(0xff0000, 1, 0, 0);
    make(0x00ff00, 0, 9, 0);  // a lower layer loses whatever its order
    make(0x0000ff, 1, 0, 5);  // same layer and order, farther: drawn first
    Step();
    EXPECT_EQ(Frame().At(50, 50) >> 8, 0xff0000u);
}

// The drawing list holds each live renderer once, however often it and its object are switched off and on.
TEST_F(DrawTest, ARendererSwitchedOffAndOnIsListedOnceWhileItIsOn) {
    auto listed = [](const Renderer* r) {
        return std::count(Graphics::Renderers().begin(), Graphics::Renderers().end(), r);
    };
    SceneObject* o = scene->CreateObject("S");
    auto* r = o->AddComponent<SpriteRenderer>();
    auto* other = scene->CreateObject("T")->AddComponent<SpriteRenderer>();
    Step();
    EXPECT_EQ(listed(r), 1);
    r->SetEnabled(false);
    EXPECT_EQ(listed(r), 0);
    r->SetEnabled(true);
    o->SetActive(false);
    EXPECT_EQ(listed(r), 0);
    o->SetActive(true);
    r->SetEnabled(true);
    EXPECT_EQ(listed(r), 1);
    EXPECT_EQ(listed(other), 1);
    Destroy(o);
    Step();
    EXPECT_EQ(listed(r), 0);
    EXPECT_EQ(listed(other), 1);
}

// Farther first; a renderer whose distance is not a number sorts as if at 0, so that the order stays one.
TEST_F(DrawTest, ARendererAtNoNumberedDistanceSortsAsIfAtZero) {
    Camera* camera = MakeCamera(5);
    auto make = [&](float z) {
        SceneObject* o = scene->CreateObject("S");
        o->SetLocalPosition({0, 0, z});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(Texture::White(), 1);
        return r;
    };
    SpriteRenderer* near = make(-1);
    SpriteRenderer* lost = make(std::nanf(""));
    SpriteRenderer* far = make(1);
    SpriteRenderer* middle = make(0.5f);
    EXPECT_EQ(Graphics::SortedFor(*camera), (std::vector<Renderer*>{far, middle, lost, near}));
}

TEST_F(DrawTest, TwoThousandSpritesOfOneAtlasTakeOneDrawCall) {
    if (!OpenDisplay(200, 200))
        return;
    MakeCamera(5);
    auto atlas = std::make_shared<Atlas>(
        Quadrants(), std::vector<Sprite>{{nullptr, {0, 0, 2, 2}, {0.5f, 0.5f}, 10, 1, {}, "red"},
                                         {nullptr, {2, 2, 2, 2}, {0.5f, 0.5f}, 10, 1, {}, "white"}});
    for (int i = 0; i < 2000; ++i) {
        SceneObject* o = scene->CreateObject("S" + std::to_string(i));
        o->SetLocalPosition({float(i % 50) * 0.2f - 5, float(i / 50) * 0.25f - 5, 0});
        o->AddComponent<SpriteRenderer>()->sprite = atlas->Find(i % 2 ? "red" : "white");
    }
    Step();
    Frame();
    EXPECT_EQ(Graphics::LastDrawCalls(), 1);
}

// Sprites that differ only by values their material's shader reads from their vertices share that material, and so
// one draw call, each still showing its own values.
TEST_F(DrawTest, SpritesGiveTheirOwnVertexValuesToOneSharedMaterial) {
    if (!OpenDisplay(100, 100))
        return;
    MakeCamera(5);
    auto material = std::make_shared<Material>(Shader::Create("test_vertex_values", R"(
void main() {
    fragColor = vec4(vParams.x, vUv1.x, vParams.z, 1.0);
}
)"));
    auto make = [&](float x, Vec4 params, Vec2 uv1) {
        SceneObject* o = scene->CreateObject("S");
        o->SetLocalPosition({x, 0, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(Texture::White(), 0.25f);
        r->material = material;
        r->vertexParams = params;
        r->vertexUv1 = uv1;
    };
    make(-2.5f, {1, 0, 0, 0}, {0, 0});
    make(2.5f, {0, 0, 1, 0}, {1, 0});
    Step();
    Bitmap img = Frame();
    EXPECT_EQ(img.At(25, 50) >> 8, 0xff0000u);
    EXPECT_EQ(img.At(75, 50) >> 8, 0x00ffffu);
    EXPECT_EQ(Graphics::LastDrawCalls(), 1);
}

// A card game draws face, rank, face, rank ... in turn. Pieces that overlap nothing of another texture since the
// last batch of their own join it, so such a row goes out as one call a texture; where they overlap, the order
// decides what is on top, as if each had been drawn alone.
TEST_F(DrawTest, PiecesOfTwoTexturesInTurnBatchByTextureUnlessTheyOverlap) {
    if (!OpenDisplay(180, 100))
        return;
    const uint32_t colours[2] = {0xff0000, 0x0000ff};
    std::vector<TexturePtr> textures;
    for (uint32_t c : colours)
        textures.push_back(Texture::FromPixels(1, 1, TextureFormat::Rgba8,
                                               {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255}, "plain"));
    // Sixteen sprites of one unit (ten pixels), `step` units apart from the left, in sorting order.
    auto frameOf = [&](float step) {
        Engine::Get().Reset();
        InterfaceSystem::Install();
        scene = &Engine::Get().Scenes().CreateScene("Row");
        MakeCamera(5);
        for (int i = 0; i < 16; ++i) {
            SceneObject* o = scene->CreateObject("S" + std::to_string(i));
            o->SetLocalPosition({float(i) * step - 8.5f, 0, 0});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sprite = Sprite::FromTexture(textures[size_t(i % 2)], 1);
            r->sortingOrder = i;
        }
        Step();
        return Frame();
    };
    Bitmap apart = frameOf(1);
    EXPECT_EQ(Graphics::LastDrawCalls(), 2);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(apart.At(i * 10 + 5, 50) >> 8, colours[i % 2]) << "sprite " << i;

    // Half over each other: every sprite covers the right half of the one before, so each needs its own call.
    Bitmap overlapping = frameOf(0.5f);
    EXPECT_EQ(Graphics::LastDrawCalls(), 16);
    for (int i = 0; i + 1 < 16; ++i)
        EXPECT_EQ(overlapping.At(i * 5 + 7, 50) >> 8, colours[(i + 1) % 2]) << "the overlap of " << i;
}

// What lies wholly outside the view draws nothing, so it costs no vertices and parts no batch: a blue piece just
// beyond the right edge overlaps the red one that straddles it, and drawn, it would keep that red piece out of the
// first red batch. What straddles the edge still shows. Each kind of blue piece: a sprite, a sprite with a material
// of the engine's shader, and a line (left out by the painter, as it paints).
TEST_F(DrawTest, WhatLiesWhollyOutOfViewDrawsNothingAndPartsNoBatch) {
    if (!OpenDisplay(100, 100))
        return;
    auto plain = [](uint32_t c) {
        return Texture::FromPixels(1, 1, TextureFormat::Rgba8, {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255},
                                   "plain");
    };
    const TexturePtr red = plain(0xff0000), blue = plain(0x0000ff);
    enum class Blue { Sprite, SpriteWithMaterial, Line };
    for (Blue kind : {Blue::Sprite, Blue::SpriteWithMaterial, Blue::Line}) {
        Engine::Get().Reset();
        InterfaceSystem::Install();
        scene = &Engine::Get().Scenes().CreateScene("Edge");
        MakeCamera(5);  // x from -5 to 5 units, 10 pixels a unit
        auto sprite = [&](const TexturePtr& t, float x, int order) {
            SceneObject* o = scene->CreateObject("S");
            o->SetLocalPosition({x, 0, 0});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sprite = Sprite::FromTexture(t, 1);
            r->sortingOrder = order;
            return r;
        };
        sprite(red, -2, 0);
        if (kind == Blue::Line) {
            SceneObject* o = scene->CreateObject("L");
            auto* line = o->AddComponent<LineRenderer>();
            line->points = {{5.6f, -0.3f, 0}, {6.4f, 0.3f, 0}};
            line->startWidth = line->endWidth = 0.5f;
            line->startColor = line->endColor = Color::Hex(0x0000ff);
            line->sortingOrder = 1;
        } else {
            SpriteRenderer* b = sprite(blue, 6, 1);  // 5.5 to 6.5
            if (kind == Blue::SpriteWithMaterial)
                b->material = std::make_shared<Material>();
        }
        sprite(red, 5.2f, 2);  // 4.7 to 5.7: its left third in view
        Step();
        Bitmap img = Frame();
        EXPECT_EQ(Graphics::LastDrawCalls(), 1) << int(kind);
        EXPECT_EQ(img.At(30, 50) >> 8, 0xff0000u) << int(kind);
        EXPECT_EQ(img.At(98, 50) >> 8, 0xff0000u) << int(kind);
        EXPECT_EQ(img.At(94, 50) >> 8, 0x000000u) << int(kind);
    }
}

TEST_F(DrawTest, MaskClipsToItsShapeAndNestedMasksIntersect) {
    if (!OpenDisplay(100, 100))
        return;
    Ui screen = Ui::Screen(*scene, "Canvas", {100, 100});
    // The left half masks a red sheet over the whole screen; inside it the bottom half masks a green one.
    Ui left = screen.Child("Left");
    left.Rect().Stretch(0, 0, 50, 0);
    left.Add<Image>()->color = Color::Hex(0x202020);
    left.Add<Mask>()->showGraphic = false;
    Ui red = left.Child("Red");
    red.Rect().Stretch(-100, -100, -100, -100);
    red.Add<Image>()->color = Color::Hex(0xff0000);
    Ui bottom = left.Child("Bottom");
    bottom.Rect().anchorMin = {0, 0};
    bottom.Rect().anchorMax = {2, 0.5f};  // reaches past its masked parent on the right
    bottom.Rect().sizeDelta = {0, 0};
    bottom.Add<Image>()->color = Color::Hex(0x0000ff);
    bottom.Add<Mask>();
    Ui green = bottom.Child("Green");
    green.Rect().Stretch(-100, -100, -100, -100);
    green.Add<Image>()->color = Color::Hex(0x00ff00);
    Ui after = screen.Child("After");  // drawn after both masks closed: not clipped
    after.At({1, 1}, {0, 0}, {10, 10});
    after.Add<Image>()->color = Color::Hex(0xffffff);
    Step();
    Bitmap img = Frame();
    Keep(img, "mask");
    EXPECT_EQ(img.At(25, 25) >> 8, 0xff0000u);
    EXPECT_EQ(img.At(25, 75) >> 8, 0x00ff00u);
    EXPECT_EQ(img.At(75, 75) >> 8, Graphics::clearColor == Color() ? 0u : img.At(75, 75) >> 8);
    EXPECT_NE(img.At(75, 75) >> 8, 0x00ff00u);
    EXPECT_NE(img.At(75, 25) >> 8, 0xff0000u);
    EXPECT_EQ(img.At(95, 5) >> 8, 0xffffffu);
}

TEST_F(DrawTest, NothingDrawsWithoutADisplayAndParticlesStillAge) {
    ASSERT_FALSE(Display::IsOpen());
    MakeCamera(5);
    SceneObject* o = scene->CreateObject("Burst");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.1f;
    ps->rate = 0;
    ps->bursts = {{0, 20}};
    ps->lifetime = {0.5f, 0.5f};
    ps->Play();
    Step();
    EXPECT_EQ(ps->ParticleCount(), 20);
    Graphics::DrawFrame();  // a no-op
    Bitmap img;
    EXPECT_FALSE(CaptureFrame(img));
    Step(40);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

// A component may steer the live particles: a velocity it sets is the one they move by.
TEST_F(DrawTest, ParticlesMoveByTheVelocityGivenThem) {
    SceneObject* o = scene->CreateObject("Steered");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rate = 0;
    ps->lifetime = {10, 10};
    ps->speed = {0, 0};
    ps->emitRadius = 0;
    ps->Emit(4);
    int seen = 0;
    ps->ForEachParticle([&seen](const Vec2&, Vec2& velocity) {
        velocity = {2, -1};
        ++seen;
    });
    EXPECT_EQ(seen, 4);
    ps->Simulate(0.5f);
    ps->ForEachParticle([](const Vec2& position, Vec2&) {
        EXPECT_NEAR(position.x, 1, 1e-5f);
        EXPECT_NEAR(position.y, -0.5f, 1e-5f);
    });
}

// A burst of 3 to 5 particles, repeated every 0.1 s three times in each 0.5 s loop, fires again as the loop begins.
TEST_F(DrawTest, ABurstRepeatsForItsCyclesWithACountInItsRangeEachLoop) {
    SceneObject* o = scene->CreateObject("Sparks");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->duration = 0.5f;
    ps->rate = 0;
    ps->lifetime = {10, 10};
    ps->bursts = {{.time = 0.05f, .count = 3, .maxCount = 5, .cycles = 3, .interval = 0.1f}};
    ps->Play();
    std::vector<int> counts;
    for (int frame = 0; frame < 60; ++frame) {
        ps->Simulate(0.05f);
        counts.push_back(ps->ParticleCount());
    }
    auto firedBy = [&](int frame) {
        int fired = 0;
        for (int i = 1; i <= frame; ++i)
            fired += counts[size_t(i)] > counts[size_t(i - 1)];
        return fired + (counts[0] > 0);
    };
    EXPECT_EQ(firedBy(9), 3);  // at 0.05, 0.15 and 0.25 s
    EXPECT_EQ(firedBy(19), 6);
    int total = counts[19];
    EXPECT_GE(total, 18);
    EXPECT_LE(total, 30);
    ps->bursts = {{.time = 0, .count = 2, .cycles = 0, .interval = 0}};  // endless, at most a hundred a second
    ps->Play();
    int before = ps->ParticleCount();
    ps->Simulate(0.105f);
    EXPECT_EQ(ps->ParticleCount() - before, 2 * 11);
}

// A bomb's shake: the camera sways within the strength, dies down over the curve and ends where it stood, the
// same sway every time.
TEST_F(DrawTest, AShakeSwaysTheCameraWithinItsStrengthAndEndsWhereItStood) {
    Camera* camera = MakeCamera(5);
    auto* shake = camera->Owner().AddComponent<CameraShake>();
    shake->duration = 0.5f;
    Vec3 rest = camera->Owner().LocalPosition();
    auto run = [&] {
        std::vector<Vec3> path;
        shake->StartShake(0.3f);
        for (int frame = 0; frame < 40; ++frame) {
            Step();
            path.push_back(camera->Owner().LocalPosition() - rest);
        }
        return path;
    };
    std::vector<Vec3> path = run();
    auto widest = [&](int from, int to) {
        float widest = 0;
        for (int frame = from; frame < to; ++frame)
            widest = std::max(widest, glm::length(path[size_t(frame)]));
        return widest;
    };
    EXPECT_LE(widest(0, 30), 0.3f * 1.42f);  // each axis within the strength
    float early = widest(0, 8), late = widest(22, 30);
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(late, early / 2);
    EXPECT_EQ(path.back(), Vec3(0));
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(run(), path);
    shake->StartShake(1);
    Step(3);
    camera->Owner().SetActive(false);
    EXPECT_EQ(camera->Owner().LocalPosition(), rest);
}

// A shot's trail takes the bounce off a wall between two frames, and stays behind to fade when the shot lands.
TEST_F(DrawTest, ATrailTakesABouncePointAndFadesAloneWhenLeftBehind) {
    SceneObject* shot = scene->CreateObject("Shot");
    auto* trail = shot->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    Step();
    shot->SetLocalPosition({1, 1, 0});
    trail->AddPosition({2, 0, 0});
    Step();
    EXPECT_EQ(trail->PointCount(), 3);
    Scene* owner = shot->GetScene();
    size_t objects = owner->RootCount();
    SceneObject* left = trail->Detach();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(trail->PointCount(), 0);
    shot->SetLocalPosition({5, 5, 0});
    Step();
    EXPECT_EQ(left->GetComponent<TrailRenderer>()->PointCount(), 3);  // emits nothing more
    EXPECT_EQ(trail->PointCount(), 1);
    EXPECT_EQ(owner->RootCount(), objects + 1);
    Step(40);
    EXPECT_EQ(owner->RootCount(), objects);
    EXPECT_EQ(trail->Detach(), nullptr);
}

// A 48 x 48 checkerboard of single pixels, light and dark.
std::vector<uint8_t> CheckerPixels() {
    std::vector<uint8_t> px(48 * 48 * 4, 255);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            if ((x + y) % 2)
                px[(y * 48 + x) * 4] = px[(y * 48 + x) * 4 + 1] = px[(y * 48 + x) * 4 + 2] = 0;
    return px;
}

// How far apart the lightest and darkest red of the picture's middle lie (the checker drawn there).
int MiddleSpread(const Bitmap& img) {
    int lo = 255, hi = 0;
    for (int y = 45; y < 55; ++y)
        for (int x = 45; x < 55; ++x) {
            lo = std::min(lo, R(img.At(x, y)));
            hi = std::max(hi, R(img.At(x, y)));
        }
    return hi - lo;
}

// A 48 x 48 checkerboard of single pixels drawn at a third of its size: sampled from the full picture it stays a
// pattern of light and dark; from mip maps (whose every level past the first is even grey) it is smooth.
TEST_F(DrawTest, MipBiasPicksTheLevelThatAShrunkPictureIsSampledFrom) {
    if (!OpenDisplay(100, 100))
        return;
    MakeCamera(5);  // 10 pixels a unit
    const std::vector<uint8_t> px = CheckerPixels();
    auto checker = Texture::FromPixels(48, 48, TextureFormat::Rgba8, px, "checker");
    SceneObject* o = scene->CreateObject("Checker");
    o->SetLocalPosition({0.025f, 0.025f, 0});  // a quarter pixel off, so that samples miss the texel corners
    o->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(checker, 30);  // 16 x 16 pixels
    auto spread = [&] { return MiddleSpread(Frame()); };
    struct Case {
        float bias;
        bool smooth;
    };
    // No bias: no mip maps. A small bias still lands past the full picture; -2 reaches back to it.
    for (Case c : {Case{0, false}, Case{-0.6f, true}, Case{-2, false}, Case{-0.6f, true}}) {
        checker->SetMipBias(c.bias);
        EXPECT_EQ(checker->MipBias(), c.bias);
        if (c.smooth) {
            EXPECT_LT(spread(), 12) << c.bias;
        } else {
            EXPECT_GT(spread(), 40) << c.bias;
        }
    }
}

// A picture whose mip maps are made ahead (a page of the bundle, which lets its pixels go once uploaded) is drawn
// from its full picture as before until a bias is set, and then from the maps already made.
TEST_F(DrawTest, MipMapsMadeAheadChangeNothingDrawnUntilABiasIsSet) {
    if (!OpenDisplay(100, 100))
        return;
    MakeCamera(5);
    const std::vector<uint8_t> px = CheckerPixels();
    auto checker = Texture::FromPixels(48, 48, TextureFormat::Rgba8, px, "checker");
    checker->SetSource([px] { return px; });
    SceneObject* o = scene->CreateObject("Checker");
    o->SetLocalPosition({0.025f, 0.025f, 0});
    o->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(checker, 30);
    auto spread = [&] { return MiddleSpread(Frame()); };
    EXPECT_FALSE(checker->MipChainReady());
    checker->PrepareMipChain();
    EXPECT_TRUE(checker->MipChainReady());
    EXPECT_GT(spread(), 40);  // still the full picture
    checker->SetMipBias(-0.6f);
    EXPECT_TRUE(checker->MipChainReady());
    EXPECT_LT(spread(), 12);
}

// A picture of four quadrants, each a checkerboard of one colour and black (red top left, green top right, blue
// bottom left, white bottom right), drawn at a sixth of its size with a mip bias: each quadrant shows its colour at
// half strength, in its own place, whether the picture kept its pixels or let them go after its upload (its mip maps
// are then made from the copy the GPU holds), and for an odd size too.
TEST_F(DrawTest, AShrunkPictureShowsTheMeanOfEachPartInItsPlace) {
    if (!OpenDisplay(100, 100))
        return;
    MakeCamera(5);  // 10 pixels a unit
    struct Case {
        int size;
        bool letGo;
    };
    for (Case c : {Case{96, false}, Case{96, true}, Case{95, false}, Case{95, true}}) {
        const int n = c.size;
        std::vector<uint8_t> px(size_t(n) * n * 4, 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                uint8_t* p = &px[(size_t(y) * n + x) * 4];
                p[3] = 255;
                if ((x + y) % 2)
                    continue;
                const bool top = y < n / 2, left = x < n / 2;
                p[0] = (top && left) || (!top && !left) ? 255 : 0;
                p[1] = (top && !left) || (!top && !left) ? 255 : 0;
                p[2] = !top ? 255 : 0;
            }
        auto picture = Texture::FromPixels(n, n, TextureFormat::Rgba8, px, "quadrant checkers");
        if (c.letGo) {
            picture->SetSource([px] { return px; });
            Frame();  // uploaded without mip maps; its pixels go
        }
        picture->SetMipBias(-0.6f);
        SceneObject* o = scene->CreateObject("Checkers");
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(picture, float(n) / 1.6f);  // 16 pixels across
        Bitmap img = Frame();
        struct Spot {
            int x, y;
            uint32_t full;
        };
        for (Spot spot :
             {Spot{46, 46, 0xff0000}, Spot{54, 46, 0x00ff00}, Spot{46, 54, 0x0000ff}, Spot{54, 54, 0xffffff}}) {
            const uint32_t p = img.At(spot.x, spot.y);
            const int got[3] = {R(p), G(p), B(p)};
            for (int k = 0; k < 3; ++k) {
                const bool lit = spot.full >> (16 - 8 * k) & 255;
                // An odd size is filtered at the same sample points as a linear blit to half the size, which
                // leaves some beat of the checkers.
                EXPECT_NEAR(got[k], lit ? 128 : 0, lit && n % 2 ? 60 : 12)
                    << n << (c.letGo ? " let go" : " kept") << " at " << spot.x << "," << spot.y << " channel " << k;
            }
        }
        Destroy(o);
        Step();
    }
}

// A picture held on the GPU alone (as a glyph atlas is): a block updated after its upload shows, and both its first
// pixels and the block survive the display closing and a new one opening, in either format.
TEST_F(DrawTest, APictureHeldOnTheGpuTakesItsUpdatesAndOutlivesTheDisplay) {
    for (TextureFormat format : {TextureFormat::R8, TextureFormat::Rgba8}) {
        if (!OpenDisplay(100, 100))
            return;
        MakeCamera(5);  // 10 pixels a unit
        const int bpp = format == TextureFormat::R8 ? 1 : 4;
        std::vector<uint8_t> px(size_t(4) * 4 * bpp, 40);
        auto picture = Texture::FromPixels(4, 4, format, px, "held");
        picture->SetFilter(TextureFilter::Nearest);
        picture->HoldOnGpu();
        SceneObject* o = scene->CreateObject("Held");
        o->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(picture, 0.4f);  // the whole screen
        // Each texel is 25 pixels across; the red channel carries the value in both formats.
        auto spots = [&] {
            Bitmap img = Frame();
            return std::pair{R(img.At(20, 80)), R(img.At(80, 20))};  // bottom left: as made; top right: the block
        };
        const auto made = spots();  // uploaded: its own copy goes
        EXPECT_EQ(made.first, made.second);
        std::vector<uint8_t> block(size_t(2) * 2 * bpp, 200);
        picture->Update(2, 0, 2, 2, block.data());
        const auto updated = spots();
        EXPECT_EQ(updated.first, made.first) << int(format);
        EXPECT_GT(updated.second, made.second + 80) << int(format);
        Display::Close();
        if (!OpenDisplay(100, 100))
            return;
        EXPECT_EQ(spots(), updated) << int(format) << " on a new display";
        Destroy(o);
        Step();
        Display::Close();
    }
}

}  // namespace
// Paints one sprite, one glyph and one soft rounded shape, each from its own texture so that each is a batch of
// one kind. With `mixed`, every piece also carries an unused vertex of another kind, so it draws with the shader
// that chooses per vertex, as a mixed batch does; `unknownMode` gives the sprite a mode the shader doesn't know.
class KindsRenderer : public Renderer {
public:
    TexturePtr picture, glyphs;
    bool mixed = false;
    float spriteMode = float(VertexMode::Sprite);

    void Paint(Painter& painter, const PaintContext&) override {
        auto quad = [](RectF r, RectF uv, Color color, glm::vec4 params, VertexMode mode, Vertex(&out)[5]) {
            const glm::vec2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
            const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}, {uv.x, uv.YMax()}};
            for (int i = 0; i < 4; ++i) {
                out[i].position = glm::vec3(corners[i], 0);
                out[i].uv = uvs[i];
                out[i].color = PackColor(color);
                out[i].params = params;
                out[i].mode = float(mode);
            }
            out[4] = out[0];
            out[4].mode = float(mode == VertexMode::Shape ? VertexMode::Sprite : VertexMode::Shape);
        };
        static const uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
        const int count = mixed ? 5 : 4;
        Vertex v[5];
        quad({-4, 0.5f, 3.5f, 3.5f}, {0, 0, 1, 1}, Color(1, 1, 1, 0.8f), {}, VertexMode::Sprite, v);
        for (Vertex& corner : v)
            if (corner.mode == float(VertexMode::Sprite))
                corner.mode = spriteMode;
        painter.Draw(v, count, kIndices, 6, picture.get());
        quad({0.5f, 0.5f, 3.5f, 3.5f}, {0, 0, 1, 1}, Color::Hex(0xffcc00), {0.5f, 0.02f, 0, 0}, VertexMode::Sdf, v);
        painter.Draw(v, count, kIndices, 6, glyphs.get());
        // A shape's uv is its position from its centre: a 2.4 x 2.4 square with round corners and a soft edge.
        quad({-2, -4, 4, 3.5f}, {-2, -1.75f, 4, 3.5f}, Color::Hex(0x40a0ff), {1.2f, 1.2f, 0.5f, 0.3f},
             VertexMode::Shape, v);
        painter.Draw(v, count, kIndices, 6, Texture::White().get());
    }
};

// Batches of one kind draw with a cut-down copy of the default shader: every pixel must be the one that the full
// shader gives.
TEST_F(DrawTest, EachKindDrawsAloneExactlyAsTheShaderThatChoosesPerVertex) {
    if (!OpenDisplay(100, 100))
        return;
    MakeCamera(5);
    // A distance ramp across the glyph's page: the edge (0.5) runs down its middle.
    std::vector<uint8_t> ramp(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ramp[size_t(y) * 32 + size_t(x)] = uint8_t(x * 8 + y / 4);
    auto* r = scene->CreateObject("Kinds")->AddComponent<KindsRenderer>();
    r->picture = Quadrants();
    r->glyphs = Texture::FromPixels(32, 32, TextureFormat::R8, ramp, "ramp");
    Step();
    const Bitmap alone = Frame();
    r->mixed = true;
    const Bitmap mixed = Frame();
    r->mixed = false;
    r->spriteMode = 7;  // unknown: drawn as a sprite, by the full shader
    const Bitmap unknown = Frame();
    Keep(alone, "kinds");
    int different = 0, differentUnknown = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            different += alone.At(x, y) != mixed.At(x, y);
            differentUnknown += alone.At(x, y) != unknown.At(x, y);
        }
    EXPECT_EQ(different, 0);
    EXPECT_EQ(differentUnknown, 0);
    // Each piece drew: a corner of the picture at 80% over black, the glyph's filled half, the shape's middle.
    const uint32_t corner = alone.At(12, 12);
    EXPECT_EQ(std::max({R(corner), G(corner), B(corner)}), 204);
    EXPECT_EQ(alone.At(85, 25) >> 8, 0xffcc00u);
    EXPECT_NE(alone.At(60, 25) >> 8, 0xffcc00u);
    EXPECT_EQ(alone.At(50, 72) >> 8, 0x40a0ffu);
    EXPECT_EQ(alone.At(50, 95) >> 8, alone.At(5, 95) >> 8);  // past the shape's soft edge
}

// A screen's backdrop and panel (large pieces of one texture) under a small piece of another kind and beside it.
class BackdropRenderer : public Renderer {
public:
    void Paint(Painter& painter, const PaintContext&) override {
        auto quad = [&](RectF r, glm::vec2 uvHalf, Color color, glm::vec4 params, VertexMode mode) {
            const glm::vec2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
            const glm::vec2 uvs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            Vertex v[4];
            for (int i = 0; i < 4; ++i) {
                v[i].position = glm::vec3(corners[i], 0);
                v[i].uv = mode == VertexMode::Shape ? uvs[i] * uvHalf : (uvs[i] + glm::vec2(1)) * 0.5f;
                v[i].color = PackColor(color);
                v[i].params = params;
                v[i].mode = float(mode);
            }
            painter.DrawQuad(v, nullptr);
        };
        quad({-5, -5, 10, 10}, {}, Color(1, 1, 1, 0.5f), {}, VertexMode::Sprite);  // the whole screen, half seen
        quad({-3, -3, 6, 6}, {3, 3}, Color::Hex(0x2040ff), {3, 3, 0.5f, 0}, VertexMode::Shape);
        quad({-1, -1, 2, 2}, {}, Color::Hex(0xff0000), {}, VertexMode::Sprite);  // on the panel
        quad({3.5f, 3.5f, 1, 1}, {0.5f, 0.5f}, Color::Hex(0x00ff00), {0.5f, 0.5f, 0, 0}, VertexMode::Shape);
    }
};

// Every branch of the shader that chooses per vertex runs for every pixel in software, so pieces that cover much
// of the screen draw in batches of their own kind; what is drawn stays in order.
TEST_F(DrawTest, LargePiecesDrawInBatchesOfTheirOwnKindAndKeepTheirOrder) {
    if (!OpenDisplay(100, 100))
        return;
    MakeCamera(5);
    scene->CreateObject("Backdrop")->AddComponent<BackdropRenderer>();
    Step();
    const Bitmap image = Frame();
    // The backdrop, the panel, and the small sprite with the small shape beside the panel: three calls, not one.
    EXPECT_EQ(Graphics::LastDrawCalls(), 3);
    const uint32_t backdrop = image.At(5, 50);
    EXPECT_NEAR(R(backdrop), 128, 1);
    EXPECT_EQ(R(backdrop), G(backdrop));
    EXPECT_EQ(R(backdrop), B(backdrop));
    EXPECT_EQ(image.At(25, 50) >> 8, 0x2040ffu);  // the panel over the backdrop
    EXPECT_EQ(image.At(50, 50) >> 8, 0xff0000u);  // the small sprite over the panel
    EXPECT_EQ(image.At(90, 10) >> 8, 0x00ff00u);  // the small shape over the backdrop
}

TEST_F(DrawTest, ACameraUnderALaterClearingCameraDrawsOnlyWhatShowsAroundIt) {
    if (!OpenDisplay(100, 100))
        return;
    // Behind: a green picture over the whole screen, on a layer of its own.
    Camera* back = MakeCamera(5);
    back->depth = -10;
    back->background = Color(1, 0, 0, 1);
    back->cullingMask = 1u << 8;
    SceneObject* sea = scene->CreateObject("Sea");
    sea->layer = 8;
    sea->SetLocalScale(Vec3(12, 12, 1));
    auto* seaSprite = sea->AddComponent<SpriteRenderer>();
    seaSprite->sprite = Sprite::FromTexture(Texture::White(), 1);
    seaSprite->color = Color(0, 1, 0, 1);
    // In front: a camera that clears a box 80 wide and 70 high, off centre, and draws nothing of the sea.
    Camera* front = MakeCamera(5);
    front->background = Color(0, 0, 1, 1);
    front->cullingMask = ~(1u << 8);
    front->viewport = {0.1f, 0.2f, 0.8f, 0.7f};
    Step();
    Bitmap image = Frame();
    // The sea shows in every band around the box, up to its edges, and the box is the front camera's.
    for (auto [x, y] : {std::pair{0, 50},
                        {9, 50},
                        {90, 50},
                        {99, 50},
                        {50, 0},
                        {50, 9},
                        {50, 80},
                        {50, 99},
                        {0, 0},
                        {99, 99},
                        {0, 99},
                        {99, 0}})
        EXPECT_EQ(image.At(x, y) >> 8, 0x00ff00u) << x << ", " << y;
    for (auto [x, y] : {std::pair{10, 10}, {89, 10}, {10, 79}, {89, 79}, {50, 50}})
        EXPECT_EQ(image.At(x, y) >> 8, 0x0000ffu) << x << ", " << y;
    // Over the whole screen, the front camera hides the back one entirely: the sea takes no draw.
    front->viewport = {0, 0, 1, 1};
    image = Frame();
    EXPECT_EQ(image.At(0, 0) >> 8, 0x0000ffu);
    EXPECT_EQ(Graphics::LastDrawCalls(), 0);
    // A front camera that clears nothing hides nothing.
    front->clear = Camera::Clear::Nothing;
    image = Frame();
    EXPECT_EQ(image.At(50, 50) >> 8, 0x00ff00u);
    EXPECT_EQ(Graphics::LastDrawCalls(), 1);
}

TEST_F(DrawTest, TheFrameShowsTheBackgroundWhereverNoCameraClearsFirst) {
    if (!OpenDisplay(100, 100))
        return;
    const Color before = Graphics::clearColor;
    Graphics::clearColor = Color(0, 0, 1, 1);
    const uint32_t background = 0x0000ffu;
    Camera* camera = MakeCamera(5);
    camera->background = Color(1, 0, 0, 1);
    // Red over the whole screen first, so that a pixel the next frames fail to clear would stay red.
    EXPECT_EQ(Frame().At(50, 50) >> 8, 0xff0000u);
    struct Case {
        const char* what;
        RectF viewport;
        Camera::Clear clear;
        uint32_t left, right;
    };
    for (const Case& c :
         {Case{"the left half cleared", {0, 0, 0.5f, 1}, Camera::Clear::SolidColor, 0xff0000u, background},
          Case{"the whole screen cleared", {0, 0, 1, 1}, Camera::Clear::SolidColor, 0xff0000u, 0xff0000u},
          Case{"nothing cleared", {0, 0, 1, 1}, Camera::Clear::Nothing, background, background},
          Case{"past the screen's edges", {-0.5f, -0.5f, 2, 2}, Camera::Clear::SolidColor, 0xff0000u, 0xff0000u}}) {
        camera->viewport = c.viewport;
        camera->clear = c.clear;
        Bitmap image = Frame();
        EXPECT_EQ(image.At(10, 50) >> 8, c.left) << c.what;
        EXPECT_EQ(image.At(90, 50) >> 8, c.right) << c.what;
    }
    // A camera drawing into a picture of its own goes first and leaves the frame to the screen's cameras.
    auto picture = RenderTexture::Create(8, 8);
    Camera* offscreen = MakeCamera(5);
    offscreen->target = picture;
    offscreen->background = Color(0, 1, 0, 1);
    camera->viewport = {0, 0, 1, 1};
    camera->clear = Camera::Clear::SolidColor;
    Frame();
    camera->viewport = {0, 0, 0.5f, 1};
    Bitmap image = Frame();
    EXPECT_EQ(image.At(10, 50) >> 8, 0xff0000u);
    EXPECT_EQ(image.At(90, 50) >> 8, background);
    Graphics::clearColor = before;
}

TEST_F(DrawTest, ACameraClearingABoxWipesWhatTheCamerasBeforeItDrewThere) {
    if (!OpenDisplay(100, 100))
        return;
    // The whole screen red behind, a camera between that clears nothing and draws a green bar across the screen, and
    // a blue box in front over the middle.
    Camera* back = MakeCamera(5);
    back->depth = -10;
    back->background = Color(1, 0, 0, 1);
    back->cullingMask = 1u << 8;
    Camera* between = MakeCamera(5);
    between->depth = -5;
    between->clear = Camera::Clear::Nothing;
    between->cullingMask = 1u << 9;
    SceneObject* bar = scene->CreateObject("Bar");
    bar->layer = 9;
    bar->SetLocalScale(Vec3(12, 2, 1));
    auto* barSprite = bar->AddComponent<SpriteRenderer>();
    barSprite->sprite = Sprite::FromTexture(Texture::White(), 1);
    barSprite->color = Color(0, 1, 0, 1);
    Camera* front = MakeCamera(5);
    front->background = Color(0, 0, 1, 1);
    front->cullingMask = 1u << 10;
    front->viewport = {0.25f, 0.25f, 0.5f, 0.5f};
    Step();
    for (bool barShown : {true, false}) {
        between->SetEnabled(barShown);
        Bitmap image = Frame();
        EXPECT_EQ(image.At(50, 50) >> 8, 0x0000ffu) << barShown;  // the box wipes the bar
        EXPECT_EQ(image.At(10, 50) >> 8, barShown ? 0x00ff00u : 0xff0000u) << barShown;
        EXPECT_EQ(image.At(10, 10) >> 8, 0xff0000u) << barShown;
        EXPECT_EQ(image.At(30, 70) >> 8, 0x0000ffu) << barShown;
    }
    // The box moved: none of its last place is left blue.
    front->viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    Bitmap image = Frame();
    EXPECT_EQ(image.At(30, 70) >> 8, 0xff0000u);
    EXPECT_EQ(image.At(75, 25) >> 8, 0x0000ffu);
    // A camera drawn through a material paints its whole box, the front one's too, which then clears it.
    between->SetEnabled(true);
    between->clear = Camera::Clear::SolidColor;
    between->background = Color(0, 1, 0, 1);
    between->postMaterial = std::make_shared<Material>();
    image = Frame();
    EXPECT_EQ(image.At(10, 10) >> 8, 0x00ff00u);
    EXPECT_EQ(image.At(75, 25) >> 8, 0x0000ffu);
}

}  // namespace tivra::testing
