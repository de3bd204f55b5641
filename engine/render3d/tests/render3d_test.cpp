#include <functional>

#include "engine/gfx/gpu.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/render3d/picking.h"
#include "engine/render3d/render_quality.h"
#include "engine/render3d/world_3d.h"
#include "engine/render3d/world_label.h"
#include "engine/tests/gfx_fixture.h"

namespace tivra::testing {
namespace {

int Luma(uint32_t p) {
    return (R(p) * 3 + G(p) * 6 + B(p)) / 10;
}

// How many lit programs are built, of those whose key holds every bit of `bits` (none: all of them).
int LitProgramsBuilt(int bits = 0) {
    int n = 0;
    for (size_t k = 0; k < pass3d::S().litPrograms.size(); ++k)
        n += pass3d::S().litPrograms[k].id != 0 && (int(k) & bits) == bits;
    return n;
}

class Render3DTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        // Multisampled, as on a phone, unless a test asks for the filter.
        RenderQuality q;
        q.edgeSmoothing = RenderQuality::EdgeSmoothing::Multisample;
        RenderQuality::Set(q);
    }
    void TearDown() override {
        RenderQuality::Reset();
        GfxTest::TearDown();
    }
    // A perspective camera at `from` looking at `at`, over a black background.
    Camera* LookFrom(Vec3 from, Vec3 at = Vec3(0), float fov = 40) {
        SceneObject* o = scene->CreateObject("Camera");
        o->SetLocalPosition(from);
        o->SetLocalRotation(glm::quatLookAtLH(glm::normalize(at - from), Vec3(0, 1, 0)));
        auto* c = o->AddComponent<Camera>();
        c->projection = Camera::Projection::Perspective;
        c->fieldOfView = fov;
        c->nearPlane = 0.1f;
        c->farPlane = 100;
        c->background = Color::Black();
        return c;
    }
    Light* KeyLight(Vec3 travel, float intensity = 1) {
        SceneObject* o = scene->CreateObject("Key");
        o->SetLocalRotation(glm::quatLookAtLH(
            glm::normalize(travel), std::fabs(travel.y) > 0.9f * glm::length(travel) ? Vec3(0, 0, 1) : Vec3(0, 1, 0)));
        auto* l = o->AddComponent<Light>();
        l->intensity = intensity;
        return l;
    }
    MeshRenderer* Add(MeshPtr mesh, LitMaterialPtr material, Vec3 at, const char* name = "Mesh") {
        SceneObject* o = scene->CreateObject(name);
        o->SetLocalPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(material);
        return r;
    }
    // Where the camera shows a world point, in the bitmap's pixels (from the top left).
    static IVec2 PixelOf(const Camera& c, Vec3 world) {
        Vec2 s = c.WorldToScreen(world);
        return {int(s.x), int(c.TargetSize().y - 1 - s.y)};
    }
    static uint32_t At(const Bitmap& img, IVec2 p) { return img.At(p.x, p.y); }
};

TEST_F(Render3DTest, ALitSphereIsBrighterTowardsTheLightAndHasAHighlight) {
    if (!OpenDisplay(200, 200))
        return;
    Camera* camera = LookFrom({0, 0, -6});
    KeyLight({1, -0.3f, 0.6f});  // travels right, down and away: lights the sphere's left, upper front
    Add(meshkit::Sphere(1.5f, 48, 24), LitMaterial::Make(Color::Hex(0x3070d0), 0.2f), {0, 0, 0});
    Step();
    Bitmap img = Frame();
    Keep(img, "render3d_lit_sphere");
    uint32_t lit = At(img, PixelOf(*camera, {-1.0f, 0.3f, -0.9f}));
    uint32_t dark = At(img, PixelOf(*camera, {1.0f, -0.3f, -0.9f}));
    EXPECT_GT(Luma(lit), Luma(dark) + 60);
    EXPECT_GT(B(dark), 15);     // the ambient fill keeps the far side from black
    EXPECT_GT(B(lit), R(lit));  // still the material's colour where it is lit
    // The highlight: the brightest pixel nearly white, between the light and the eye, above the centre's left.
    int best = 0;
    IVec2 at{0, 0};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (int l = Luma(img.At(x, y)); l > best) {
                best = l;
                at = {x, y};
            }
    EXPECT_GT(best, 230);
    EXPECT_LT(at.x, 100);
    EXPECT_LT(at.y, 100);
    EXPECT_EQ(img.At(5, 5) >> 8, 0u);  // the background is left alone
}

TEST_F(Render3DTest, AHoleInASurfaceShowsWhatLiesUnderItAndNothingElseChanges) {
    if (!OpenDisplay(200, 200))
        return;
    Camera* camera = LookFrom({0, 6, -3});
    KeyLight({0.3f, -1, 0.2f});
    auto ground = LitMaterial::Make(Color::Hex(0xe0e0e0), 0.9f);
    ground->holePosition = Vec3(1, 5, 0.5f);  // the height does not count: the hole goes straight down
    ground->holeRadius = 0.8f;
    Add(meshkit::Plane({10, 10}), ground, {0, 0, 0});
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0xd02020), 0.9f), {0, -1, 0});
    Step();
    const IVec2 inHole = PixelOf(*camera, {1, 0, 0.5f}), pastRim = PixelOf(*camera, {1.95f, 0, 0.5f});
    Bitmap img = Frame();
    Keep(img, "render3d_hole");
    // Through the hole the red floor beneath; a little past its rim the ground itself.
    EXPECT_GT(R(At(img, inHole)), G(At(img, inHole)) + 60);
    EXPECT_LT(std::abs(R(At(img, pastRim)) - G(At(img, pastRim))), 12);
    // Without a radius the ground is whole.
    ground->holeRadius = 0;
    img = Frame();
    EXPECT_LT(std::abs(R(At(img, inHole)) - G(At(img, inHole))), 12);
}

TEST_F(Render3DTest, ACameraKeepingItsDepthLetsABlendedSurfaceFadeWhereTheGroundIsCloseBehind) {
    if (!OpenDisplay(200, 200))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    KeyLight({0.3f, -1, 0.2f});
    Add(meshkit::Plane({6, 6}), LitMaterial::Make(Color::Hex(0xd02020), 0.9f), {0, 0, 0});
    auto water = LitMaterial::Make(Color::Hex(0x2040d0, 0.9f), 0.9f);
    water->mode = SurfaceMode::Transparent;
    Add(meshkit::Plane({14, 14}), water, {0, 0.2f, 0});
    Step();
    // Over the floor, 0.2 m under the surface; and past the floor's edge, where nothing lies behind.
    const IVec2 shallow = PixelOf(*camera, {0, 0.2f, 0}), open = PixelOf(*camera, {0, 0.2f, 5});
    // Into a multisampled frame, and into the edge filter's own picture.
    for (auto smoothing : {RenderQuality::EdgeSmoothing::Multisample, RenderQuality::EdgeSmoothing::Filter}) {
        RenderQuality q;
        q.edgeSmoothing = smoothing;
        RenderQuality::Set(q);
        water->depthFade = 2;
        camera->depthTextureMode = Camera::DepthTextureMode::Depth;
        const Bitmap kept = Frame();
        Keep(kept, "render3d_depth_fade");
        camera->depthTextureMode = Camera::DepthTextureMode::None;
        const Bitmap none = Frame();
        // Without the kept depth the surface covers the floor; with it the floor shows through the shallows.
        EXPECT_GT(B(At(none, shallow)), R(At(none, shallow)) + 60) << int(smoothing);
        EXPECT_GT(R(At(kept, shallow)), B(At(kept, shallow)) + 60) << int(smoothing);
        // Where nothing lies behind, the surface is drawn whole either way.
        EXPECT_NEAR(B(At(kept, open)), B(At(none, open)), 4) << int(smoothing);
        EXPECT_GT(B(At(kept, open)), 100) << int(smoothing);
        // A surface that asks for no fade is drawn whole under a camera that keeps its depth.
        camera->depthTextureMode = Camera::DepthTextureMode::Depth;
        water->depthFade = 0;
        const Bitmap unfaded = Frame();
        EXPECT_NEAR(B(At(unfaded, shallow)), B(At(none, shallow)), 4) << int(smoothing);
    }
}

TEST_F(Render3DTest, AShadowFallsOnThePlaneAndGoesWithTheQuality) {
    if (!OpenDisplay(200, 200))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    KeyLight({0, -1, 0.0001f});  // straight down
    MeshRenderer* floor = Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0});
    Add(meshkit::RoundedBox({1.5f, 0.5f, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0});
    Step();
    IVec2 under = PixelOf(*camera, {0, 0, -0.6f}), open = PixelOf(*camera, {2.5f, 0, -0.6f});
    Bitmap img = Frame();
    Keep(img, "render3d_shadow");
    // Check the picked spot really is on the floor, not the box.
    EXPECT_LT(std::abs(R(At(img, under)) - G(At(img, under))), 10);
    EXPECT_LT(Luma(At(img, under)), Luma(At(img, open)) * 2 / 3);

    for (auto shadows : {RenderQuality::Shadows::Off, RenderQuality::Shadows::Hard}) {
        RenderQuality q;
        q.shadows = shadows;
        q.shadowResolution = 0;
        RenderQuality::Set(q);
        img = Frame();
        if (shadows == RenderQuality::Shadows::Off)
            EXPECT_NEAR(Luma(At(img, under)), Luma(At(img, open)), 6);
        else
            EXPECT_LT(Luma(At(img, under)), Luma(At(img, open)) * 2 / 3);
    }
    // A floor that takes no shadows is drawn without them, at any quality.
    floor->material->receiveShadows = false;
    for (auto shadows : {RenderQuality::Shadows::Hard, RenderQuality::Shadows::Soft}) {
        RenderQuality q;
        q.shadows = shadows;
        RenderQuality::Set(q);
        img = Frame();
        EXPECT_NEAR(Luma(At(img, under)), Luma(At(img, open)), 6);
    }
}

// A light may hold its map under what the picture would give it: the shadow still falls, from a smaller map.
TEST_F(Render3DTest, ALightsMapLimitKeepsItsShadowMapSmaller) {
    if (!OpenDisplay(200, 200))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    Light* key = KeyLight({0, -1, 0.0001f});
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0});
    Add(meshkit::RoundedBox({1.5f, 0.5f, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0});
    Step();
    IVec2 under = PixelOf(*camera, {0, 0, -0.6f}), open = PixelOf(*camera, {2.5f, 0, -0.6f});
    for (int limit : {0, 256, 4096}) {
        key->shadowMapLimit = limit;
        Bitmap img = Frame();
        EXPECT_EQ(pass3d::S().shadowSize, limit == 256 ? 256 : 512) << limit;
        EXPECT_LT(Luma(At(img, under)), Luma(At(img, open)) * 2 / 3) << limit;
    }
}

// A renderer wholly beyond the shadow distance, on any side of the camera, is neither fitted into the map nor drawn
// into it: the frame is the one drawn without it, in as many calls.
TEST_F(Render3DTest, ARendererBeyondTheShadowDistanceLeavesTheMapAsItWas) {
    if (!OpenDisplay(200, 200))
        return;
    LookFrom({0, 6, -6});
    KeyLight({0, -1, 0.0001f});
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0});
    Add(meshkit::RoundedBox({1.5f, 0.5f, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0});
    Step();
    const Bitmap alone = Frame();
    const Mat4 fit = pass3d::S().lightViewProjection;
    const int calls = World3D::LastDrawCalls();
    MeshRenderer* far =
        Add(meshkit::RoundedBox({1, 1, 1}, 0.1f), LitMaterial::Make(Color::Hex(0x40c040)), {60, 0.5f, 0}, "Far");
    // Out of the camera's view, and more than the shadow distance (20) from it along one axis or several.
    for (Vec3 at : {Vec3(60, 0.5f, 0), Vec3(-60, 0.5f, -6), Vec3(0, 0.5f, -60), Vec3(-30, 40, -30)}) {
        SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y << ", " << at.z);
        far->Owner().SetLocalPosition(at);
        const Bitmap img = Frame();
        EXPECT_EQ(pass3d::S().lightViewProjection, fit);
        EXPECT_EQ(World3D::LastDrawCalls(), calls);
        EXPECT_TRUE(img.pixels == alone.pixels);
    }
    // Within the distance it casts again, out of view as it stays.
    far->Owner().SetLocalPosition({15, 0.5f, -6});
    Frame();
    EXPECT_NE(pass3d::S().lightViewProjection, fit);
}

// The light's view follows what the camera sees in whole steps: a camera gliding a little over ground that runs past
// the shadow distance keeps the map it has, and the shadow stays under its caster.
TEST_F(Render3DTest, ACameraMovingALittleKeepsTheShadowMap) {
    if (!OpenDisplay(200, 200))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    KeyLight({-0.3f, -1, -0.2f});
    Add(meshkit::Plane({80, 80}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0});
    Add(meshkit::RoundedBox({1.5f, 0.5f, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0});
    Step();
    Frame();
    const int view = World3D::LastDrawCalls();  // a still frame: no shadow pass
    int redrawn = 0;
    for (int i = 1; i <= 10; ++i) {
        camera->Owner().SetLocalPosition({0.04f * float(i), 6 - 0.03f * float(i), -6 + 0.05f * float(i)});
        const Bitmap img = Frame();
        redrawn += World3D::LastDrawCalls() > view;
        const Vec3 under = Vec3(-0.45f, 0, -0.8f), open = Vec3(1.5f, 0, -0.8f);
        EXPECT_LT(Luma(At(img, PixelOf(*camera, under))), Luma(At(img, PixelOf(*camera, open))) * 2 / 3) << i;
    }
    EXPECT_LE(redrawn, 1) << "of ten small moves";
}

// A caster that comes to stand while another moves on is drawn into the still casters' depth alone, not with all of
// them again, and the map is the one drawn whole.
TEST_F(Render3DTest, ACasterComingToStandJoinsTheKeptDepthAlone) {
    if (!OpenDisplay(200, 200))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    KeyLight({0, -1, 0.0001f});
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0});
    Add(meshkit::RoundedBox({1.5f, 0.5f, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0});
    MeshRenderer* ball = Add(meshkit::Sphere(0.4f, 24, 12), LitMaterial::Make(Color::Hex(0x4040c0)), {2.5f, 1, 1});
    MeshRenderer* cube =
        Add(meshkit::RoundedBox({0.6f, 0.6f, 0.6f}, 0.1f), LitMaterial::Make(Color::Hex(0x40c040)), {-2.5f, 1, 1});
    Step();
    auto moveBall = [&](int i) { ball->Owner().SetLocalPosition({2.5f, 1, i % 2 ? 1.5f : 0.5f}); };
    auto moveCube = [&](int i) { cube->Owner().SetLocalPosition({-2.5f, 1, i % 2 ? 1.5f : 0.5f}); };
    Bitmap whole;
    for (int i = 0; i < 12; ++i) {
        moveBall(i);
        moveCube(i);
        const Bitmap img = Frame();
        if (i == 1)
            whole = img;  // nothing has stood yet: every caster drawn, the ball and the cube where they end
    }
    const int view = 4;
    EXPECT_EQ(World3D::LastDrawCalls(), view + 2) << "the ball and the cube over the floor's and the box's depth";
    // The cube stands from here on; the ball moves on.
    std::vector<int> calls;
    for (int i = 12; i < 24; ++i) {
        moveBall(i);
        Frame();
        calls.push_back(World3D::LastDrawCalls());
    }
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_LE(calls[i], view + 2) << "draw " << i << ": nothing drawn again but the movers and the cube joining";
    EXPECT_EQ(calls.back(), view + 1) << "the ball alone once the cube has joined";
    moveBall(1);
    const Bitmap kept = Frame();
    const int open = Luma(At(kept, PixelOf(*camera, {0, 0, -2})));
    EXPECT_LT(Luma(At(kept, PixelOf(*camera, {-2.5f, 0, 1.3f}))), open * 2 / 3) << "the cube's shadow";
    EXPECT_LT(Luma(At(kept, PixelOf(*camera, {0, 0, -0.6f}))), open * 2 / 3) << "the box's";
    EXPECT_TRUE(whole.pixels == kept.pixels) << "the kept depth with the cube in it shows what the whole map showed";
}

// A camera cut from one shot to another and back, while a ball moves in each: with the map standing through
// cuts, the still boxes of one shot stay in the kept depth while the other shows, and once the map's depth range
// has taken in both shots a cut draws the new shot's ball alone; the pictures are those of the map drawn whole.
TEST_F(Render3DTest, ACutBetweenShotsKeepsTheStillCastersWhenTheMapStandsThroughCuts) {
    if (!OpenDisplay(200, 200))
        return;
    Camera* camera = LookFrom({-6, 6, -6}, {-6, 0, 0});
    Light* key = KeyLight({0.2f, -1, 0.3f});
    key->castersOnlyIntoView = true;
    // The ground receives alone: the map is fitted over the boxes and balls, which both shots reach.
    Add(meshkit::Plane({60, 60}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0})->castShadows = false;
    for (int i = 0; i < 3; ++i) {
        const float w = 0.5f + 0.2f * float(i);  // a mesh each: a call each where they are drawn one by one
        Add(meshkit::RoundedBox({w, 1, w}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {-7.5f + 1.5f * i, 1, 0});
        Add(meshkit::RoundedBox({w, 1.2f, w}, 0.1f), LitMaterial::Make(Color::Hex(0x40c040)), {4.5f + 1.5f * i, 1, 0});
    }
    MeshPtr sphere = meshkit::Sphere(0.4f, 24, 12);
    MeshRenderer* balls[] = {Add(sphere, LitMaterial::Make(Color::Hex(0x4040c0)), {-6, 1, -1}),
                             Add(sphere, LitMaterial::Make(Color::Hex(0x4040c0)), {6, 1, -1})};
    Step();
    const Vec3 left{-6, 6, -6}, right{6, 6, -6};
    auto shot = [&](Vec3 from) {
        camera->Owner().SetLocalPosition(from);
        camera->Owner().SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(from.x, 0, 0) - from), Vec3(0, 1, 0)));
    };
    // Frames of the left shot and the right in turn; the calls of each cut's first frame and its picture.
    auto play = [&](std::vector<int>& cutCalls, std::vector<Bitmap>& cutPictures) {
        int frame = 0;
        for (Vec3 from : {left, right, left, right, left}) {
            shot(from);
            for (int i = 0; i < 12; ++i, ++frame) {
                for (int k = 0; k < 2; ++k)  // within the casters' outline: the map's fit stays
                    balls[k]->Owner().SetLocalPosition({(k ? 6.0f : -6.0f) + (frame % 2 ? 0.2f : -0.2f), 1, -1});
                const Bitmap img = Frame();
                if (i == 0) {
                    cutCalls.push_back(World3D::LastDrawCalls());
                    cutPictures.push_back(img);
                }
            }
        }
    };
    std::vector<int> wholeCalls, standCalls;
    std::vector<Bitmap> whole, stand;
    play(wholeCalls, whole);
    key->mapStandsThroughCuts = true;
    play(standCalls, stand);
    // The left shot's view: the ground, three boxes and the ball; its map after the cut back: the ball alone.
    EXPECT_EQ(standCalls[4], 5 + 1) << "the ball alone over the kept depth";
    EXPECT_GT(wholeCalls[4], standCalls[4]) << "without the option the cut back draws the boxes into the map again";
    EXPECT_LE(standCalls[3], 5 + 1) << "nor the right shot's, kept from its first showing";
    for (size_t i = 1; i < whole.size(); ++i) {
        int apart = 0;
        for (size_t p = 0; p < whole[i].pixels.size(); ++p)
            apart += std::abs(Luma(whole[i].pixels[p]) - Luma(stand[i].pixels[p])) > 8;
        EXPECT_EQ(apart, 0) << "cut " << i;
    }
}

// A second camera whose picture wants a map of another size, shown while a caster moves, keeps the still casters'
// depth from its map's second draw on: how long they stood was counted in the other camera's map.
TEST_F(Render3DTest, ASecondCamerasNewMapKeepsTheStillCastersFromItsSecondDraw) {
    if (!OpenDisplay(600, 600))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    KeyLight({0, -1, 0.0001f});
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0});
    Add(meshkit::RoundedBox({1.5f, 0.5f, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0});
    MeshRenderer* ball = Add(meshkit::Sphere(0.4f, 24, 12), LitMaterial::Make(Color::Hex(0x4040c0)), {2.5f, 1, 1});
    Camera* second = LookFrom({0, 5, -4});
    second->viewport = {0.7f, 0.7f, 0.3f, 0.3f};
    second->depth = 1;
    second->SetEnabled(false);
    Step();
    auto moveBall = [&](int i) { ball->Owner().SetLocalPosition({2.5f, 1, i % 2 ? 1.5f : 0.5f}); };
    for (int i = 0; i < 12; ++i) {
        moveBall(i);
        Frame();
    }
    const int firstSize = pass3d::S().shadowSize;
    second->SetEnabled(true);
    std::vector<int> calls;
    for (int i = 12; i < 16; ++i) {
        moveBall(i);
        Frame();
        calls.push_back(World3D::LastDrawCalls());
    }
    EXPECT_NE(pass3d::S().shadowSize, firstSize) << "the second camera's map is of its own size";
    Frame();  // the ball stands: both maps as they were
    const int views = World3D::LastDrawCalls();
    EXPECT_GT(calls[0], views + 2) << "the new map's first draw holds every caster";
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], views + 2) << "the ball alone into each map, draw " << i;
    const Bitmap img = Frame();
    EXPECT_LT(Luma(At(img, PixelOf(*camera, {0, 0, -0.6f}))),
              Luma(At(img, PixelOf(*camera, {-2.5f, 0, -0.6f}))) * 2 / 3);
}

// The shadow map is drawn again only when something it holds changed: a still scene costs no shadow pass, and a
// moved caster, a changed mesh or a turned light each move the shadow at once.
TEST_F(Render3DTest, TheShadowMapIsRedrawnOnlyWhenACasterOrTheLightChanges) {
    if (!OpenDisplay(200, 200))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    Light* key = KeyLight({0, -1, 0.0001f});
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0});
    MeshRenderer* box =
        Add(meshkit::RoundedBox({1.5f, 0.5f, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0});
    Step();
    auto luma = [&](const Bitmap& img, Vec3 floor) { return Luma(At(img, PixelOf(*camera, floor))); };
    Bitmap img = Frame();
    const int open = luma(img, {-2.5f, 0, -0.6f});
    EXPECT_LT(luma(img, {0, 0, -0.6f}), open * 2 / 3);
    Frame();
    const int still = World3D::LastDrawCalls();  // the same map: no depth pass
    EXPECT_EQ(still, 2);

    struct Change {
        const char* name;
        std::function<void()> make;
        Vec3 shadowed, cleared;
    };
    const Change changes[] = {
        {"the caster moves",
         [&] { box->Owner().SetLocalPosition({-2.5f, 1.5f, 0}); },
         {-2.5f, 0, -0.6f},
         {0, 0, -0.6f}},
        {"its mesh changes",
         [&] {
             for (Vec3& p : box->mesh->positions)
                 p.x += 2.5f;
             box->mesh->Changed();
         },
         {0, 0, -0.6f},
         {-2.5f, 0, -0.6f}},
        {"the light turns",
         [&] { key->Owner().SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(1, -1, 0)), Vec3(0, 1, 0))); },
         {1.6f, 0, -0.6f},
         {-0.5f, 0, -0.6f}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.make();
        img = Frame();
        EXPECT_GT(World3D::LastDrawCalls(), still);
        EXPECT_LT(luma(img, c.shadowed), open * 2 / 3);
        EXPECT_GT(luma(img, c.cleared), open * 5 / 6);
        Frame();
        EXPECT_EQ(World3D::LastDrawCalls(), still);
    }
}

// While one caster moves, the casters standing still keep their depth in a map of their own: each new map draws the
// moving one alone over it, and looks as one drawn whole. A still caster that moves, or a light that turns, draws the
// still ones again, and their shadows go with them.
TEST_F(Render3DTest, TheCastersStandingStillAreDrawnOnceWhileAnotherMoves) {
    if (!OpenDisplay(200, 200))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    Light* key = KeyLight({0, -1, 0.0001f});
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0});
    MeshRenderer* box =
        Add(meshkit::RoundedBox({1.5f, 0.5f, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0});
    MeshRenderer* ball = Add(meshkit::Sphere(0.4f, 24, 12), LitMaterial::Make(Color::Hex(0x4040c0)), {2.5f, 1, 1});
    Step();
    auto luma = [&](const Bitmap& img, Vec3 floor) { return Luma(At(img, PixelOf(*camera, floor))); };
    auto moveBall = [&](int i) { ball->Owner().SetLocalPosition({2.5f, 1, i % 2 ? 1.5f : 0.5f}); };
    moveBall(1);
    Frame();
    EXPECT_EQ(pass3d::S().stillShadows.fbo, 0u) << "no picture for still casters before one is kept";
    ball->Owner().SetLocalPosition({2.5f, 1, 1});
    const Bitmap whole = Frame();  // nothing has stood yet: every caster drawn
    const int view = 3, wholeMap = World3D::LastDrawCalls() - view;
    EXPECT_EQ(wholeMap, 3);
    int calls = 0;
    for (int i = 0; i < 12; ++i) {
        moveBall(i);
        Frame();
        calls = World3D::LastDrawCalls();
    }
    EXPECT_EQ(calls, view + 1) << "the ball alone over the kept depth of the floor and the box";
    ball->Owner().SetLocalPosition({2.5f, 1, 1});
    const Bitmap kept = Frame();
    EXPECT_EQ(World3D::LastDrawCalls(), view + 1);
    EXPECT_TRUE(kept.pixels == whole.pixels) << "the kept depth shows what the whole map showed";
    const int open = luma(kept, {-2.5f, 0, -0.6f});
    EXPECT_LT(luma(kept, {0, 0, -0.6f}), open * 2 / 3);
    // Only the texels the ball reached are copied back each time: a ball that travels leaves no shadow behind it,
    // and back where it stood the picture is the whole map's again.
    for (float x : {-2.5f, -1.0f}) {
        ball->Owner().SetLocalPosition({x, 1, -1.5f});
        const Bitmap away = Frame();
        EXPECT_EQ(World3D::LastDrawCalls(), view + 1);
        EXPECT_GT(luma(away, {2.5f, 0, 0.4f}), open * 5 / 6) << "nothing left where the ball stood";
        EXPECT_LT(luma(away, {x, 0, -1.6f}), open * 2 / 3) << "its shadow where it stands";
    }
    ball->Owner().SetLocalPosition({2.5f, 1, 1});
    EXPECT_TRUE(Frame().pixels == whole.pixels);

    struct Change {
        const char* name;
        std::function<void()> make;
        Vec3 shadowed, cleared;
    };
    const Change changes[] = {
        {"a still caster moves",
         [&] { box->Owner().SetLocalPosition({-2.5f, 1.5f, 0}); },
         {-2.5f, 0, -0.6f},
         {0, 0, -0.6f}},
        {"the light turns",
         [&] { key->Owner().SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(1, -1, 0)), Vec3(0, 1, 0))); },
         {-1.1f, 0, -0.6f},
         {-2.6f, 0, -0.6f}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.make();
        moveBall(0);
        Bitmap img = Frame();
        EXPECT_GE(World3D::LastDrawCalls(), view + wholeMap);
        EXPECT_LT(luma(img, c.shadowed), open * 2 / 3);
        EXPECT_GT(luma(img, c.cleared), open * 5 / 6);
        for (int i = 1; i < 12; ++i) {
            moveBall(i);
            img = Frame();
        }
        EXPECT_EQ(World3D::LastDrawCalls(), view + 1);
        EXPECT_LT(luma(img, c.shadowed), open * 2 / 3);
        EXPECT_GT(luma(img, c.cleared), open * 5 / 6);
    }
}

// A light whose scene keeps standing casters apart can have their depth picture made with the map, before any of
// them has stood: the frame in which the first comes to stand makes none, and the picture is the whole map's.
TEST_F(Render3DTest, TheStandingCastersPictureCanBeMadeWithTheMap) {
    if (!OpenDisplay(200, 200))
        return;
    LookFrom({0, 6, -6});
    Light* key = KeyLight({0, -1, 0.0001f});
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0});
    Add(meshkit::RoundedBox({1.5f, 0.5f, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0});
    MeshRenderer* ball = Add(meshkit::Sphere(0.4f, 24, 12), LitMaterial::Make(Color::Hex(0x4040c0)), {2.5f, 1, 1});
    Step();
    Frame();
    EXPECT_EQ(pass3d::S().stillShadows.texture, 0u) << "by default made only once a caster stands";
    key->stillCastersMapEarly = true;
    const Bitmap whole = Frame();
    const unsigned made = pass3d::S().stillShadows.texture;
    EXPECT_NE(made, 0u);
    for (int i = 0; i < 12; ++i) {
        ball->Owner().SetLocalPosition({2.5f, 1, i % 2 ? 1.5f : 0.5f});
        Frame();
    }
    EXPECT_EQ(World3D::LastDrawCalls(), 3 + 1) << "the view's three, and the ball over the kept depth";
    EXPECT_EQ(pass3d::S().stillShadows.texture, made);
    ball->Owner().SetLocalPosition({2.5f, 1, 1});
    EXPECT_TRUE(Frame().pixels == whole.pixels);
}

// The map that follows a new standing casters' depth may draw them again instead of copying that depth in whole:
// every frame, before, at and after it, shows what the whole map showed with the mover where it stands.
TEST_F(Render3DTest, TheStandingCastersCanBeDrawnAgainRatherThanCopiedIn) {
    if (!OpenDisplay(200, 200))
        return;
    LookFrom({0, 6, -6});
    KeyLight({0, -1, 0.0001f})->standingDrawnAgain = true;
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0});
    Add(meshkit::RoundedBox({1.5f, 0.5f, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0});
    MeshRenderer* ball = Add(meshkit::Sphere(0.4f, 24, 12), LitMaterial::Make(Color::Hex(0x4040c0)), {2.5f, 1, 1});
    Step();
    const Vec3 places[2] = {{2.5f, 1, 0.5f}, {-2, 1, -1.5f}};
    Bitmap whole[2];
    for (int i = 0; i < 2; ++i) {
        ball->Owner().SetLocalPosition(places[i]);
        whole[i] = Frame();  // nothing has stood yet: every caster drawn
    }
    for (int i = 0; i < 14; ++i) {
        ball->Owner().SetLocalPosition(places[i % 2]);
        EXPECT_TRUE(Frame().pixels == whole[i % 2].pixels) << "frame " << i;
    }
    EXPECT_EQ(World3D::LastDrawCalls(), 3 + 1) << "the view's three, and the ball over the kept depth";
}

// A light that casts only into the view leaves out a caster whose shadow falls beside it, and keeps one that stands
// outside the view but throws its shadow in: the picture is the one the whole map gives.
TEST_F(Render3DTest, CastersWhoseShadowsMissTheViewCanBeLeftOut) {
    if (!OpenDisplay(200, 200))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    Light* key = KeyLight({1, -1, 0.0001f});
    Add(meshkit::Plane({30, 30}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0});
    MeshRenderer* box =
        Add(meshkit::RoundedBox({1, 1, 1}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 0.5f, 0});
    Add(meshkit::Sphere(0.5f, 24, 12), LitMaterial::Make(Color::Hex(0x4040c0)), {-5, 2.5f, 0});
    Add(meshkit::Sphere(0.6f, 24, 12), LitMaterial::Make(Color::Hex(0x40c040)), {-13, 1, 0});
    Step();
    // The box moved away and back: the map is drawn again, whole.
    auto drawn = [&] {
        box->Owner().SetLocalPosition({0, 0.5f, 0.2f});
        Frame();
        box->Owner().SetLocalPosition({0, 0.5f, 0});
        return Frame();
    };
    const Bitmap whole = drawn();
    const int calls = World3D::LastDrawCalls();
    const int open = Luma(At(whole, PixelOf(*camera, {-1, 0, -2})));
    EXPECT_LT(Luma(At(whole, PixelOf(*camera, {-2.5f, 0, 0}))), open * 2 / 3) << "the shadow thrown into the view";
    key->castersOnlyIntoView = true;
    const Bitmap only = drawn();
    EXPECT_EQ(World3D::LastDrawCalls(), calls - 1) << "the caster far off to the side left out";
    EXPECT_TRUE(only.pixels == whole.pixels);
}

TEST_F(Render3DTest, NearerSurfacesHideFartherOnesWhateverTheOrder) {
    if (!OpenDisplay(100, 100))
        return;
    LookFrom({0, 0, -10});
    KeyLight({0, 0, 1});
    auto unlit = [](uint32_t rgb) {
        auto m = LitMaterial::Make(Color::Hex(rgb));
        m->unlit = true;
        return m;
    };
    // Two crossing slabs: each is in front over half the screen, so no ordering of whole meshes can pass.
    auto slab = meshkit::RoundedBox({6, 6, 0.1f});
    MeshRenderer* red = Add(slab, unlit(0xff0000), {0, 0, 0});
    MeshRenderer* green = Add(slab, unlit(0x00ff00), {0, 0, 0});
    red->Owner().SetLocalRotation(glm::angleAxis(0.5f, Vec3(0, 1, 0)));
    green->Owner().SetLocalRotation(glm::angleAxis(-0.5f, Vec3(0, 1, 0)));
    Step();
    Bitmap img = Frame();
    Keep(img, "render3d_depth");
    // The red slab turns its left edge towards the camera (rotation about +Y in a left-handed space).
    uint32_t left = img.At(25, 50) >> 8, right = img.At(75, 50) >> 8;
    EXPECT_NE(left, right);
    EXPECT_TRUE((left == 0xff0000 && right == 0x00ff00) || (left == 0x00ff00 && right == 0xff0000));
    // The same answer when they are switched on the other way round.
    red->SetEnabled(false);
    red->SetEnabled(true);
    img = Frame();
    EXPECT_EQ(img.At(25, 50) >> 8, left);
    EXPECT_EQ(img.At(75, 50) >> 8, right);
}

TEST_F(Render3DTest, TransparentMeshesBlendOverOpaqueOnesFromBackToFront) {
    if (!OpenDisplay(100, 100))
        return;
    LookFrom({0, 0, -10});
    auto flat = [](uint32_t rgb, float alpha) {
        auto m = LitMaterial::Make(Color::Hex(rgb, alpha));
        m->unlit = true;
        if (alpha < 1)
            m->mode = SurfaceMode::Transparent;
        return m;
    };
    // Switched on nearest first: the pass must still draw the far glass before the near one, and both after the wall.
    Add(meshkit::RoundedBox({2, 2, 0.1f}), flat(0x0000ff, 0.5f), {0, 0, -2}, "Near glass");
    Add(meshkit::RoundedBox({4, 4, 0.1f}), flat(0x00ff00, 0.5f), {0, 0, 0}, "Far glass");
    Add(meshkit::RoundedBox({8, 8, 0.1f}), flat(0xff0000, 1), {0, 0, 2}, "Wall");
    Step();
    Bitmap img = Frame();
    Keep(img, "render3d_transparent");
    // Centre: wall, then green over it, then blue over that: (64, 64, 128) within rounding.
    uint32_t c = img.At(50, 50);
    EXPECT_NEAR(R(c), 64, 3);
    EXPECT_NEAR(G(c), 64, 3);
    EXPECT_NEAR(B(c), 128, 3);
    // Outside the near glass, only green over red.
    uint32_t side = img.At(50, 28);
    EXPECT_NEAR(R(side), 128, 3);
    EXPECT_NEAR(G(side), 128, 3);
    EXPECT_NEAR(B(side), 0, 3);
}

TEST_F(Render3DTest, CamerasKeepToTheirLayersViewportsAndTargets) {
    if (!OpenDisplay(200, 100))
        return;
    auto unlit = [](uint32_t rgb) {
        auto m = LitMaterial::Make(Color::Hex(rgb));
        m->unlit = true;
        return m;
    };
    MeshRenderer* a = Add(meshkit::Sphere(1), unlit(0xff0000), {0, 0, 0});
    MeshRenderer* b = Add(meshkit::Sphere(1), unlit(0x0000ff), {0, 0, 0});
    a->Owner().layer = 1;
    b->Owner().layer = 2;
    Camera* left = LookFrom({0, 0, -5});
    left->viewport = {0, 0, 0.5f, 1};
    left->cullingMask = 1u << 1;
    Camera* right = LookFrom({0, 0, -5});
    right->viewport = {0.5f, 0, 0.5f, 1};
    right->cullingMask = 1u << 2;
    Step();
    Bitmap img = Frame();
    Keep(img, "render3d_viewports");
    EXPECT_EQ(img.At(50, 50) >> 8, 0xff0000u);
    EXPECT_EQ(img.At(150, 50) >> 8, 0x0000ffu);
    // Into a texture: the screen's cameras go on drawing as before, and the 3D pass counts its draws.
    auto texture = RenderTexture::Create(64, 64);
    Camera* offscreen = LookFrom({0, 0, -5});
    offscreen->target = texture;
    Step();
    img = Frame();
    EXPECT_EQ(img.At(50, 50) >> 8, 0xff0000u);
    EXPECT_EQ(World3D::LastDrawCalls(), 4);  // one sphere each on screen, both in the texture
    EXPECT_GE(Graphics::LastDrawCalls(), 4);
}

TEST_F(Render3DTest, MultisamplingSoftensEdges) {
    if (!OpenDisplay(100, 100))
        return;
    LookFrom({0, 0, -10});
    auto m = LitMaterial::Make(Color::White());
    m->unlit = true;
    Add(meshkit::RoundedBox({4, 4, 0.1f}), m, {0, 0, 0})->Owner().SetLocalRotation(glm::angleAxis(0.3f, Vec3(0, 0, 1)));
    Step();
    auto partial = [&](int samples) {
        RenderQuality q;
        q.antiAliasing = samples;
        q.edgeSmoothing = RenderQuality::EdgeSmoothing::Multisample;
        RenderQuality::Set(q);
        Bitmap img = Frame();
        int count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (int r = R(img.At(x, y)); r > 20 && r < 235)
                    count++;
        return count;
    };
    EXPECT_EQ(partial(0), 0);
    EXPECT_GT(partial(4), 40);  // the four tilted edges are blended
}

// Flat pictures smooth their own edges: the frame takes the multisampled buffer, four times the fill, only while a
// camera of the screen shows 3D meshes.
TEST_F(Render3DTest, OnlyAFrameThatShowsMeshesIsMultisampled) {
    if (!OpenDisplay(100, 100))
        return;
    Camera* camera = MakeCamera(5);
    SceneObject* square = scene->CreateObject("Square");
    square->SetLocalRotation(glm::angleAxis(0.3f, Vec3(0, 0, 1)));
    square->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(Texture::White(), 0.25f);  // 4 x 4 units
    auto m = LitMaterial::Make(Color::White());
    m->unlit = true;
    Add(meshkit::RoundedBox({1, 1, 1}), m, {0, 20, 0})->Owner().layer = 1;  // above the view
    RenderQuality q;
    q.antiAliasing = 4;
    q.edgeSmoothing = RenderQuality::EdgeSmoothing::Multisample;
    RenderQuality::Set(q);
    Step();
    auto partial = [&] {
        Bitmap img = Frame();
        int count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (int r = R(img.At(x, y)); r > 20 && r < 235)
                    count++;
        return count;
    };
    camera->cullingMask = 1u;  // the mesh's layer is not shown
    EXPECT_EQ(partial(), 0);
    camera->cullingMask = 3u;
    EXPECT_GT(partial(), 40);  // the square's tilted edges are blended
    camera->cullingMask = 1u;
    EXPECT_EQ(partial(), 0);
}

// Render queues: a lower queue draws first, whatever the distance or the order the renderers came in. Two
// coplanar squares show the later drawn one (the depth test passes on equal depth), two see-through ones the one
// drawn last over the other.
TEST_F(Render3DTest, RenderQueuesDecideTheOrderOfDrawing) {
    if (!OpenDisplay(100, 100))
        return;
    Camera* camera = LookFrom({0, 0, -5});
    auto square = meshkit::Plane({2, 2});
    const Quat facing = glm::angleAxis(-1.5708f, Vec3(1, 0, 0));  // the plane's +Y towards the camera
    auto flat = [&](Color c, float z, SurfaceMode mode, int queue) {
        auto m = LitMaterial::Make(c);
        m->unlit = true;
        m->mode = mode;
        m->renderQueue = queue;
        MeshRenderer* r = Add(square, m, {0, 0, z});
        r->Owner().SetLocalRotation(facing);
        return r;
    };
    struct Case {
        const char* name;
        SurfaceMode mode;
        float firstZ, secondZ;  // the first renderer added, red; the second, green
        int firstQueue, secondQueue;
        bool redWins;
    };
    const Case cases[] = {
        // Coplanar opaque squares: the red one came first, and its higher queue still draws it last.
        {"opaque, later queue", SurfaceMode::Opaque, 0, 0, 2100, -1, true},
        {"opaque, same queue", SurfaceMode::Opaque, 0, 0, -1, -1, false},
        // See-through: the nearer red one in a lower queue is covered by the farther green one drawn after it.
        {"blended, nearer in a lower queue", SurfaceMode::Transparent, -1, 1, 2999, -1, false},
        {"blended, same queue far to near", SurfaceMode::Transparent, -1, 1, -1, -1, true},
        // At or below the last opaque queue even see-through surfaces go near to far.
        {"blended in an opaque queue, near to far", SurfaceMode::Transparent, -1, 1, 2000, 2000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float alpha = c.mode == SurfaceMode::Transparent ? 0.6f : 1;
        MeshRenderer* red = flat(Color(1, 0, 0, alpha), c.firstZ, c.mode, c.firstQueue);
        MeshRenderer* green = flat(Color(0, 1, 0, alpha), c.secondZ, c.mode, c.secondQueue);
        Step();
        uint32_t p = At(Frame(), PixelOf(*camera, {0, 0, 0}));
        if (c.redWins)
            EXPECT_GT(R(p), G(p) + 40) << R(p) << " " << G(p);
        else
            EXPECT_GT(G(p), R(p) + 40) << R(p) << " " << G(p);
        Destroy(&red->Owner());
        Destroy(&green->Owner());
        Step();
    }
}

// A sprite whose material asks for a queue is drawn among the meshes, and a nearer mesh hides it; without one it is
// painted over the 3D picture, as the 2D order has it.
TEST_F(Render3DTest, ASpriteWithARenderQueueStandsAmongTheMeshes) {
    if (!OpenDisplay(100, 100))
        return;
    Camera* camera = LookFrom({0, 0, -5});
    auto m = LitMaterial::Make(Color(0, 0, 1));
    m->unlit = true;
    Add(meshkit::RoundedBox({1, 1, 0.2f}), m, {0, 0, 0});
    SceneObject* o = scene->CreateObject("Sprite");
    o->SetLocalPosition({0, 0, 2});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromTexture(Texture::White(), 0.5f);  // 2 x 2 units, behind the box
    sprite->color = Color(1, 0, 0);
    Step();
    IVec2 centre = PixelOf(*camera, {0, 0, 0});
    uint32_t over = At(Frame(), centre);
    EXPECT_GT(R(over), 200);
    EXPECT_LT(B(over), 40);
    sprite->material = std::make_shared<Material>();
    sprite->material->renderQueue = kRenderQueueTransparent;
    Bitmap img = Frame();
    EXPECT_GT(B(At(img, centre)), 200);
    EXPECT_LT(R(At(img, centre)), 40);
    EXPECT_GT(R(At(img, PixelOf(*camera, {0.8f, 0.8f, 2}))), 200);  // still drawn where nothing stands before it
}

// So is a line: with a queue a nearer mesh hides it; without one it is painted over the 3D picture.
TEST_F(Render3DTest, ALineWithARenderQueueStandsAmongTheMeshes) {
    if (!OpenDisplay(100, 100))
        return;
    Camera* camera = LookFrom({0, 0, -5});
    auto m = LitMaterial::Make(Color(0, 0, 1));
    m->unlit = true;
    Add(meshkit::RoundedBox({1, 1, 0.2f}), m, {0, 0, 0});
    SceneObject* o = scene->CreateObject("Line");
    o->SetLocalPosition({0, 0, 2});
    auto* line = o->AddComponent<LineRenderer>();
    line->points = {{-2, 0, 0}, {2, 0, 0}};
    line->startWidth = line->endWidth = 0.6f;
    line->startColor = line->endColor = Color(1, 0, 0);
    Step();
    IVec2 centre = PixelOf(*camera, {0, 0, 0});
    uint32_t over = At(Frame(), centre);
    EXPECT_GT(R(over), 200);
    EXPECT_LT(B(over), 40);
    line->material = std::make_shared<Material>();
    line->material->renderQueue = kRenderQueueTransparent;
    Bitmap img = Frame();
    EXPECT_GT(B(At(img, centre)), 200);
    EXPECT_LT(R(At(img, centre)), 40);
    EXPECT_GT(R(At(img, PixelOf(*camera, {1.6f, 0, 2}))), 200);  // still drawn where nothing stands before it
}

// A renderer's own material: a change to it reaches no renderer that shared the material.
TEST_F(Render3DTest, ARenderersOwnMaterialIsACopyMadeOnce) {
    auto shared = LitMaterial::Make(Color::Hex(0x336699));
    MeshRenderer* a = Add(meshkit::Sphere(1), shared, {0, 0, 0});
    MeshRenderer* b = Add(meshkit::Sphere(1), shared, {0, 0, 0});
    a->OwnMaterial().renderQueue = 3100;
    LitMaterial* own = a->material.get();
    a->OwnMaterial().baseColor = Color::White();
    EXPECT_EQ(a->material.get(), own);  // made once
    EXPECT_EQ(a->material->RenderQueue(), 3100);
    EXPECT_EQ(a->material->baseColor.g, 1.0f);
    EXPECT_EQ(b->material, shared);
    EXPECT_EQ(shared->RenderQueue(), kRenderQueueGeometry);
    EXPECT_EQ(shared->baseColor.g, Color::Hex(0x336699).g);
    // Handing the renderer another shared material makes the next call copy again.
    a->material = shared;
    a->OwnMaterial();
    EXPECT_NE(a->material, shared);
}

// The edge filter smooths a mesh's edges without multisampling the frame (a flat picture is drawn as it is), and
// leaves flat areas their colour.
TEST_F(Render3DTest, TheEdgeFilterSmoothsMeshEdgesWithoutMultisamplingTheFrame) {
    if (!OpenDisplay(100, 100))
        return;
    Camera* camera = LookFrom({0, 0, -6});
    auto m = LitMaterial::Make(Color::White());
    m->unlit = true;
    Add(meshkit::RoundedBox({2, 2, 0.1f}, 0), m, {0, 0, 0})
        ->Owner()
        .SetLocalRotation(glm::angleAxis(0.3f, Vec3(0, 0, 1)));
    auto partial = [&](const Bitmap& img) {
        int count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (int r = R(img.At(x, y)); r > 20 && r < 235)
                    count++;
        return count;
    };
    RenderQuality q;
    q.antiAliasing = 0;
    RenderQuality::Set(q);
    Step();
    EXPECT_EQ(partial(Frame()), 0);
    q.antiAliasing = 4;
    q.edgeSmoothing = RenderQuality::EdgeSmoothing::Filter;
    RenderQuality::Set(q);
    Bitmap img = Frame();
    Keep(img, "render3d_edge_filter");
    EXPECT_GT(partial(img), 40);
    EXPECT_FALSE(gpu::FrameMultisampled());
    EXPECT_EQ(img.At(50, 50) >> 8, 0xffffffu);  // inside: white as drawn
    EXPECT_EQ(img.At(3, 3) >> 8, 0u);           // the background: black
    EXPECT_EQ(At(img, PixelOf(*camera, {0, 0, 0})) >> 8, 0xffffffu);

    // A camera over the upper right quarter of the frame filters its own picture, where it stands.
    camera->viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    img = Frame();
    EXPECT_GT(partial(img), 10);
    EXPECT_EQ(img.At(75, 25) >> 8, 0xffffffu);  // its middle: white
    EXPECT_EQ(img.At(52, 48) >> 8, 0u);         // its own corner: background

    // Over a red camera beneath, a camera that clears nothing shows the red around its meshes.
    Camera* under = LookFrom({0, 0, -6});
    under->depth = -1;
    under->cullingMask = 0;
    under->background = Color::Hex(0xff0000);
    camera->clear = Camera::Clear::Nothing;
    img = Frame();
    EXPECT_EQ(img.At(52, 48) >> 8, 0xff0000u);
    EXPECT_EQ(img.At(75, 25) >> 8, 0xffffffu);
}

// Clouds are drawn over the upper sky only when the surroundings give them a cover: none by default or at a cover of
// 0 (the gradient alone, to the pixel), some of the sky at a cover between, moving with their offset, none below
// the horizon.
TEST_F(Render3DTest, CloudsCoverPartOfTheUpperSkyOnlyWhenGivenACover) {
    if (!OpenDisplay(120, 120))
        return;
    Camera* camera = LookFrom({0, 0, 0}, {0, 1, 0.5f}, 60);
    auto* surroundings = scene->CreateObject("Surroundings")->AddComponent<Environment>();
    surroundings->skyTop = Color::Hex(0x2050c0);
    surroundings->skyHorizon = Color::Hex(0x80a0e0);
    auto differing = [](const Bitmap& a, const Bitmap& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                n += std::abs(Luma(a.At(x, y)) - Luma(b.At(x, y))) > 24 ? 1 : 0;
        return n;
    };
    const Bitmap clear = Frame();
    surroundings->cloudColor = Color(1, 1, 1, 0);
    const Bitmap noCover = Frame();
    for (int y = 0; y < clear.height; ++y)
        for (int x = 0; x < clear.width; ++x)
            ASSERT_EQ(noCover.At(x, y), clear.At(x, y)) << x << "," << y;

    surroundings->cloudColor = Color(1, 1, 1, 0.5f);
    surroundings->cloudShadowColor = Color::Hex(0x8890a0);
    const Bitmap cloudy = Frame();
    const int covered = differing(clear, cloudy);
    const int all = clear.width * clear.height;
    EXPECT_GT(covered, all / 10);
    EXPECT_LT(covered, all * 9 / 10);
    surroundings->cloudOffset = Vec2(0.37f, 0.81f);
    EXPECT_GT(differing(cloudy, Frame()), all / 20);

    // Looking down at the ground's side of the sky, there is no cloud to see.
    camera->Owner().SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, -1, 0.5f)), Vec3(0, 1, 0)));
    const Bitmap below = Frame();
    surroundings->cloudColor.a = 0;
    EXPECT_EQ(differing(below, Frame()), 0);
}

// A sky drawn by the program without the clouds' code while no cloud covers it is the gradient to the pixel, above
// the horizon and below; given a cover, it draws the clouds as the sky without the option does.
TEST_F(Render3DTest, ACloudlessSkyProgramDrawsTheSameSkyAndMeetsCloudsWithTheirProgram) {
    if (!OpenDisplay(96, 96))
        return;
    LookFrom({0, 0, 0}, {0, 0.4f, 1}, 90);
    auto* surroundings = scene->CreateObject("Surroundings")->AddComponent<Environment>();
    surroundings->skyTop = Color::Hex(0x2050c0);
    surroundings->skyHorizon = Color::Hex(0x80a0e0);
    surroundings->skyBottom = Color::Hex(0x604830);
    const Bitmap withClouds = Frame();
    surroundings->cloudlessSkyProgram = true;
    const Bitmap without = Frame();
    int sky = 0;
    for (int y = 0; y < without.height; ++y)
        for (int x = 0; x < without.width; ++x) {
            ASSERT_EQ(without.At(x, y), withClouds.At(x, y)) << x << "," << y;
            // Over the black background.
            sky += (without.At(x, y) >> 8) != 0 ? 1 : 0;
        }
    EXPECT_GT(sky, without.width * without.height / 2);

    surroundings->cloudColor = Color(1, 1, 1, 0.5f);
    const Bitmap cloudy = Frame();
    surroundings->cloudlessSkyProgram = false;
    const Bitmap cloudyBefore = Frame();
    int differing = 0;
    for (int y = 0; y < cloudy.height; ++y)
        for (int x = 0; x < cloudy.width; ++x) {
            ASSERT_EQ(cloudy.At(x, y), cloudyBefore.At(x, y)) << x << "," << y;
            differing += cloudy.At(x, y) != without.At(x, y) ? 1 : 0;
        }
    EXPECT_GT(differing, cloudy.width * cloudy.height / 20);
}

// The surroundings' modes: each fog mode fogs a far wall by as much as it says, and flat ambient lights a sphere's
// underside as its top, where the gradient leaves it dark.
TEST_F(Render3DTest, TheFogAndAmbientModesDrawAsTheySay) {
    if (!OpenDisplay(64, 64))
        return;
    LookFrom({0, 0, 0}, {0, 0, 1}, 30);
    auto* surroundings = scene->CreateObject("Surroundings")->AddComponent<Environment>();
    surroundings->drawSky = false;
    surroundings->fogColor = Color::White();
    auto black = LitMaterial::Make(Color::Black());
    black->unlit = true;
    MeshRenderer* wall = Add(meshkit::RoundedBox({40, 40, 0.1f}), black, {0, 0, 20});
    struct Case {
        Environment::FogMode mode;
        float start, end, density;
    };
    for (const Case& c :
         {Case{Environment::FogMode::Linear, 0, 40, 0}, Case{Environment::FogMode::Exponential, 0, 0, 0.04f},
          Case{Environment::FogMode::ExponentialSquared, 0, 0, 0.04f}}) {
        surroundings->fogMode = c.mode;
        surroundings->fogStart = c.start;
        surroundings->fogEnd = c.end;
        surroundings->fogDensity = c.density;
        ASSERT_TRUE(surroundings->FogOn());
        const float wanted = surroundings->FogAmount(20);
        EXPECT_NEAR(R(Frame().At(32, 32)) / 255.0f, wanted, 0.03f) << int(c.mode);
    }
    EXPECT_NEAR(surroundings->FogAmount(20), 1 - std::exp(-0.64f), 1e-5f);
    surroundings->fogDensity = 0;
    EXPECT_FALSE(surroundings->FogOn()) << "an exponential fog of no density";
    EXPECT_EQ(R(Frame().At(32, 32)), 0);

    wall->SetEnabled(false);
    surroundings->skyLight = Color::White();
    surroundings->groundLight = Color::Black();
    surroundings->ambientIntensity = 1;
    scene->Find("Camera")->SetLocalPosition({0, 0, -8});
    Add(meshkit::Sphere(2, 32, 16), LitMaterial::Make(Color::White(), 1), {0, 0, 0});
    const Bitmap gradient = Frame();
    surroundings->ambientMode = Environment::AmbientMode::Flat;
    const Bitmap flat = Frame();
    const IVec2 bottom{32, 32 + 9}, top{32, 32 - 9};
    EXPECT_LT(Luma(At(gradient, bottom)) + 40, Luma(At(gradient, top)));
    EXPECT_GT(Luma(At(flat, bottom)), Luma(At(gradient, bottom)) + 40);
    EXPECT_NEAR(Luma(At(flat, bottom)), Luma(At(flat, top)), 12);
}

// Under the edge filter a camera's picture is kept while nothing it is drawn from changes: the frame shows it again
// without drawing a mesh. Each kind of change draws it anew, and shows.
TEST_F(Render3DTest, TheFilteredPictureIsKeptUntilSomethingInItChanges) {
    if (!OpenDisplay(120, 120))
        return;
    RenderQuality q;
    q.edgeSmoothing = RenderQuality::EdgeSmoothing::Filter;
    q.shadowResolution = 0;
    RenderQuality::Set(q);
    Camera* camera = LookFrom({0, 5, -6});
    Light* key = KeyLight({0.3f, -1, 0.4f});
    SceneObject* env = scene->CreateObject("Surroundings");
    auto* surroundings = env->AddComponent<Environment>();
    surroundings->drawSky = false;
    auto floorMaterial = LitMaterial::Make(Color::Hex(0xa0a0a0), 0.9f);
    Add(meshkit::Plane({8, 8}), floorMaterial, {0, 0, 0}, "Floor");
    auto pixels = std::vector<uint8_t>(4 * 4 * 4, 255);
    auto texture = Texture::FromPixels(4, 4, TextureFormat::Rgba8, pixels);
    auto boxMaterial = LitMaterial::Make(Color::Hex(0xc04040));
    boxMaterial->texture = texture;
    MeshRenderer* box = Add(meshkit::RoundedBox({1.5f, 1, 1.5f}, 0.1f), boxMaterial, {0, 0.5f, 0}, "Box");
    SceneObject* marker = scene->CreateObject("Marker");
    marker->SetLocalPosition({-2, 0.01f, -1});
    marker->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
    auto* ring = marker->AddComponent<SpriteRenderer>();
    ring->sprite = Sprite::FromTexture(Texture::White(), 2);  // half a unit across
    ring->material = std::make_shared<Material>();
    ring->material->renderQueue = kRenderQueueTransparent;
    Step();

    Bitmap before = Frame();
    const uint32_t top = At(before, PixelOf(*camera, {0, 1, 0}));
    ASSERT_GT(R(top), G(top) + 40);  // the box
    auto keptAsItWas = [&](const std::string& after) {
        Bitmap again = Frame();
        EXPECT_EQ(World3D::LastMeshesDrawn(), 0) << after;
        EXPECT_TRUE(again.pixels == before.pixels) << after;
    };
    keptAsItWas("nothing");

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the box moves", [&] { box->Owner().SetLocalPosition({0.5f, 0.5f, 0}); }},
        {"a material's colour", [&] { floorMaterial->baseColor = Color::Hex(0x6080a0); }},
        {"the light", [&] { key->intensity = 0.5f; }},
        {"the light turns",
         [&] { key->Owner().SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(-1, -1, 0.2f)), Vec3(0, 1, 0))); }},
        {"the surroundings", [&] { surroundings->ambientIntensity = 0.9f; }},
        {"the mesh's arrays",
         [&] {
             for (Vec3& p : box->mesh->positions)
                 p.y *= 1.5f;
             box->mesh->Changed();
         }},
        {"the texture's pixels",
         [&] {
             std::vector<uint8_t> dark(4 * 4 * 4, 40);
             texture->Update(0, 0, 4, 4, dark.data());
         }},
        {"the camera", [&] { camera->Owner().SetLocalPosition({0.3f, 5, -6}); }},
        {"a sprite in the queue", [&] { ring->color = Color(0, 1, 0); }},
        {"a sprite's place", [&] { marker->SetLocalPosition({-1.5f, 0.01f, -1}); }},
        {"the quality",
         [&] {
             RenderQuality off = q;
             off.shadows = RenderQuality::Shadows::Off;
             RenderQuality::Set(off);
         }},
        {"the box goes", [&] { box->SetEnabled(false); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        Bitmap after = Frame();
        EXPECT_GT(World3D::LastMeshesDrawn(), 0) << change;
        EXPECT_FALSE(after.pixels == before.pixels) << change;
        before = after;
        keptAsItWas(change);
    }

    // A label in the world is laid out anew each frame: the picture is drawn each frame too.
    SceneObject* text = scene->CreateObject("Label");
    text->AddComponent<WorldLabel>()->text = "8";
    Frame();
    Frame();
    EXPECT_GT(World3D::LastMeshesDrawn(), 0);
}

// A picture that changes whole frame after frame (its camera on the move) is filtered straight into the frame and
// not kept, and shows what the kept picture would; once the camera stands it is kept again and shown undrawn.
TEST_F(Render3DTest, ACameraOnTheMoveIsFilteredStraightIntoTheFrameAndKeptOnceItStands) {
    if (!OpenDisplay(120, 120))
        return;
    RenderQuality q;
    q.edgeSmoothing = RenderQuality::EdgeSmoothing::Filter;
    q.shadowResolution = 0;
    RenderQuality::Set(q);
    Camera* camera = LookFrom({0, 5, -6});
    KeyLight({0.3f, -1, 0.4f});
    Add(meshkit::Plane({8, 8}), LitMaterial::Make(Color::Hex(0xa0a0a0), 0.9f), {0, 0, 0}, "Floor");
    Add(meshkit::RoundedBox({1.5f, 1, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 0.5f, 0}, "Box");
    Step();
    const float places[4] = {0, 0.3f, 0.6f, 0.9f};
    auto forget = [] {
        pass3d::S().edgeRecord = pass3d::S().edgeShown = {};
        pass3d::S().edgeWholeChanges = 0;
    };
    Bitmap kept[4];
    for (int i = 0; i < 4; ++i) {
        camera->Owner().SetLocalPosition({places[i], 5, -6});
        forget();
        kept[i] = Frame();
        ASSERT_FALSE(pass3d::S().edgeRecord.Empty());
    }
    forget();
    for (int i = 0; i < 4; ++i) {
        camera->Owner().SetLocalPosition({places[i], 5, -6});
        EXPECT_TRUE(Frame().pixels == kept[i].pixels) << i;
        EXPECT_EQ(pass3d::S().edgeRecord.Empty(), i > 0) << "not kept from the second move on: " << i;
    }
    EXPECT_TRUE(Frame().pixels == kept[3].pixels);
    EXPECT_GT(World3D::LastMeshesDrawn(), 0) << "drawn again, to be kept";
    EXPECT_FALSE(pass3d::S().edgeRecord.Empty());
    EXPECT_TRUE(Frame().pixels == kept[3].pixels);
    EXPECT_EQ(World3D::LastMeshesDrawn(), 0);
}

// An inset camera in a corner, seeing a layer of its own, draws its mesh over the frame every frame (here one that
// changes colour each frame) while the filtered, shadowed picture beneath it is kept and its shadow map too.
TEST_F(Render3DTest, AnInsetCameraDrawsOverAKeptPictureAndItsShadowMap) {
    if (!OpenDisplay(120, 120))
        return;
    RenderQuality q;
    q.edgeSmoothing = RenderQuality::EdgeSmoothing::Filter;
    RenderQuality::Set(q);
    Camera* camera = LookFrom({0, 6, -6});
    camera->cullingMask = 1u;
    KeyLight({0, -1, 0.0001f});
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0xd0d0d0), 0.9f), {0, 0, 0}, "Floor");
    Add(meshkit::RoundedBox({1.5f, 0.5f, 1.5f}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0}, "Box");
    auto gauge = LitMaterial::Make(Color::Hex(0x00ff00));
    gauge->unlit = true;
    MeshRenderer* needle = Add(meshkit::Sphere(1), gauge, {0, -50, 0}, "Gauge");
    needle->Owner().layer = 5;
    Camera* inset = LookFrom({0, -50, -3}, {0, -50, 0});
    inset->viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    inset->cullingMask = 1u << 5;
    inset->clear = Camera::Clear::Nothing;
    inset->depth = 1;
    inset->inset = true;
    Step();
    auto luma = [&](const Bitmap& img, Vec3 floor) { return Luma(At(img, PixelOf(*camera, floor))); };
    Frame();
    for (uint32_t rgb : {0x00ff00u, 0x0000ffu, 0xffff00u}) {
        gauge->baseColor = Color::Hex(rgb);
        Bitmap img = Frame();
        SCOPED_TRACE(img.At(105, 15));
        EXPECT_EQ(World3D::LastMeshesDrawn(), 1);  // the gauge alone: the picture beneath is kept
        EXPECT_EQ(World3D::LastDrawCalls(), 1);    // no shadow pass, no filter
        EXPECT_FALSE(gpu::FrameMultisampled());
        EXPECT_EQ(img.At(105, 15) >> 8, rgb);  // the inset's middle, in the upper right corner
        EXPECT_LT(luma(img, {0, 0, -0.6f}), luma(img, {2.5f, 0, -0.6f}) * 2 / 3);  // the shadow beneath stays
        EXPECT_GT(R(At(img, PixelOf(*camera, {0, 1.75f, 0}))), 100);               // and the box
    }
    // Off the flag, the same camera filters a picture of its own size, drawn every frame (what its clear leaves is
    // read from the frame), while the one beneath keeps its own picture and shadow map: each size has its own.
    inset->inset = false;
    Frame();
    Frame();
    for (uint32_t rgb : {0xff00ffu, 0x00ffffu}) {
        gauge->baseColor = Color::Hex(rgb);
        Bitmap img = Frame();
        EXPECT_EQ(World3D::LastMeshesDrawn(), 1);
        EXPECT_EQ(img.At(105, 15) >> 8, rgb);
        EXPECT_LT(luma(img, {0, 0, -0.6f}), luma(img, {2.5f, 0, -0.6f}) * 2 / 3);
        EXPECT_GT(R(At(img, PixelOf(*camera, {0, 1.75f, 0}))), 100);
    }
}

TEST_F(Render3DTest, LabelsStandInTheWorldBehindNearerMeshes) {
    if (!OpenDisplay(200, 200))
        return;
    LookFrom({0, 0, -10});
    SceneObject* o = scene->CreateObject("Label");
    auto* label = o->AddComponent<WorldLabel>();
    label->text = "HELLO";
    label->style.size = 1.5f;
    label->style.color = Color::Hex(0xffff00);
    label->size = {8, 2};
    Step();
    auto yellow = [](const Bitmap& img) {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (uint32_t p = img.At(x, y); R(p) > 200 && G(p) > 200 && B(p) < 60)
                    n++;
        return n;
    };
    Bitmap img = Frame();
    Keep(img, "render3d_label");
    int shown = yellow(img);
    EXPECT_GT(shown, 200);
    // A wall in front hides it; moved behind the label, it doesn't.
    auto m = LitMaterial::Make(Color::Hex(0x202020));
    m->unlit = true;
    MeshRenderer* wall = Add(meshkit::RoundedBox({10, 10, 0.1f}), m, {0, 0, -2});
    EXPECT_EQ(yellow(Frame()), 0);
    wall->Owner().SetLocalPosition({0, 0, 2});
    EXPECT_NEAR(yellow(Frame()), shown, shown / 10);
}

TEST_F(Render3DTest, AOneSidedLabelIsLeftOutSeenFromBehind) {
    if (!OpenDisplay(200, 200))
        return;
    LookFrom({0, 0, -10});
    SceneObject* o = scene->CreateObject("Label");
    auto* label = o->AddComponent<WorldLabel>();
    label->text = "HELLO";
    label->billboard = false;
    label->style.size = 1.5f;
    label->style.color = Color::Hex(0xffff00);
    label->size = {8, 2};
    auto yellow = [](const Bitmap& img) {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (uint32_t p = img.At(x, y); R(p) > 200 && G(p) > 200 && B(p) < 60)
                    n++;
        return n;
    };
    Step();
    const int shown = yellow(Frame());
    EXPECT_GT(shown, 200);
    // Turned most of the way round, its back to the camera: drawn mirrored unless it is one-sided.
    o->SetLocalRotation(glm::angleAxis(glm::radians(150.0f), Vec3(0, 1, 0)));
    EXPECT_GT(yellow(Frame()), 100);
    label->oneSided = true;
    EXPECT_EQ(yellow(Frame()), 0);
    // Turned to face the camera at a slant, and square on again, it is drawn as before.
    o->SetLocalRotation(glm::angleAxis(glm::radians(-60.0f), Vec3(0, 1, 0)));
    EXPECT_GT(yellow(Frame()), 100);
    o->SetLocalRotation(Quat(1, 0, 0, 0));
    EXPECT_EQ(yellow(Frame()), shown);
}

TEST_F(Render3DTest, LabelsInARowShareTheirDrawsAndKeepTheirOrder) {
    if (!OpenDisplay(200, 200))
        return;
    LookFrom({0, 0, -10});
    auto label = [&](const char* text, Color color, Vec3 at, const char* family) {
        SceneObject* o = scene->CreateObject("Label");
        o->SetLocalPosition(at);
        auto* l = o->AddComponent<WorldLabel>();
        l->text = text;
        l->style.family = family;
        l->style.size = 1.5f;
        l->style.color = color;
        l->size = {8, 2};
        return l;
    };
    // The near one switched on first: the far one must still be drawn under it.
    label("MMMM", Color::Hex(0xff0000), {0, 0, -1}, "Inter");
    label("MMMM", Color::Hex(0x00ff00), {0, 0, 1}, "Inter");
    Step();
    Frame();
    const int two = Graphics::LastDrawCalls();
    Bitmap img = Frame();
    int red = 0, green = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            uint32_t p = img.At(x, y);
            red += R(p) > 200 && G(p) < 60;
            green += G(p) > 200 && R(p) < 60;
        }
    EXPECT_GT(red, 200);
    EXPECT_LT(green, red);  // only the far label's edges past the near one's show

    // More labels of that font, between them and around, overlapping, add no draw call; one of another font, apart
    // from them, one at most; a label that ignores depth goes in a pass of its own.
    for (int i = 0; i < 6; ++i)
        label("AB", Color::Hex(0x4080ff), {float(i) - 2.5f, 2.5f, float(i % 3) - 1}, "Inter");
    label("MMMM", Color::Hex(0x0000ff), {0, -3, 0}, "League Spartan");
    Frame();
    const int many = Graphics::LastDrawCalls();
    EXPECT_LE(many, two + 1);
    label("X", Color::White(), {0, -3, -2}, "Inter")->depthTest = false;
    Frame();
    EXPECT_GT(Graphics::LastDrawCalls(), many);
    EXPECT_LE(Graphics::LastDrawCalls(), many + 2);
}

TEST_F(Render3DTest, AWhollyClearMeshIsNotDrawnAndChangesNothing) {
    if (!OpenDisplay(100, 100))
        return;
    LookFrom({0, 0, -10});
    auto wall = LitMaterial::Make(Color::Hex(0xff0000));
    wall->unlit = true;
    Add(meshkit::RoundedBox({8, 8, 0.1f}), wall, {0, 0, 2}, "Wall");
    Step();
    Bitmap bare = Frame();
    const int calls = World3D::LastDrawCalls();
    for (SurfaceMode mode : {SurfaceMode::Transparent, SurfaceMode::Additive}) {
        auto glass = LitMaterial::Make(Color(0, 1, 0, 0));
        glass->unlit = true;
        glass->mode = mode;
        MeshRenderer* pane = Add(meshkit::RoundedBox({4, 4, 0.1f}), glass, {0, 0, 0}, "Glass");
        Bitmap clear = Frame();
        EXPECT_EQ(World3D::LastDrawCalls(), calls);
        EXPECT_TRUE(clear.pixels == bare.pixels);
        // Given some colour, it draws again.
        pane->OwnMaterial().baseColor.a = 0.5f;
        Bitmap shown = Frame();
        EXPECT_EQ(World3D::LastDrawCalls(), calls + 1);
        EXPECT_GT(G(shown.At(50, 50)), 100);
        Destroy(&pane->Owner());
        Step();
    }
}

TEST_F(Render3DTest, BlobShadowsDarkenTheGroundAndFadeWithHeight) {
    if (!OpenDisplay(100, 100))
        return;
    Camera* camera = LookFrom({0, 8, -3});
    auto m = LitMaterial::Make(Color::White());
    m->unlit = true;
    Add(meshkit::Plane({10, 10}), m, {0, 0, 0});
    SceneObject* ball = scene->CreateObject("Ball");
    auto* blob = ball->AddComponent<BlobShadow>();
    blob->radius = 1;
    ball->SetLocalPosition({0, 0.2f, 0});
    Step();
    IVec2 centre = PixelOf(*camera, {0, 0, 0});
    int low = R(At(Frame(), centre));
    ball->SetLocalPosition({0, 2, 0});
    int high = R(At(Frame(), centre));
    ball->SetLocalPosition({0, 5, 0});
    int gone = R(At(Frame(), centre));
    EXPECT_LT(low, 160);
    EXPECT_GT(high, low + 20);
    EXPECT_GT(gone, 250);
}

TEST_F(Render3DTest, TexturesRepeatAndPointLightsPoolTheirColour) {
    if (!OpenDisplay(100, 100))
        return;
    Camera* camera = LookFrom({0, 10, -0.5f}, {0, 0, 0}, 30);
    // A 2 x 2 checker, black and white, repeated twice each way over the plane.
    std::vector<uint8_t> px = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255};
    auto checker = Texture::FromPixels(2, 2, TextureFormat::Rgba8, px, "checker");
    checker->SetFilter(TextureFilter::Nearest);
    checker->SetWrap(TextureWrap::Repeat);
    auto m = LitMaterial::Make(Color::White());
    m->unlit = true;
    m->texture = checker;
    m->textureScale = {2, 2};
    MeshRenderer* board = Add(meshkit::Plane({4, 4}), m, {0, 0, 0});
    Step();
    Bitmap img = Frame();
    // Cells of one unit: neighbours differ, cells two apart match.
    auto cell = [&](float x, float z) { return R(At(img, PixelOf(*camera, {x, 0, z}))); };
    EXPECT_NE(cell(-1.5f, 0.5f), cell(-0.5f, 0.5f));
    EXPECT_EQ(cell(-1.5f, 0.5f), cell(0.5f, 0.5f));
    EXPECT_EQ(cell(-1.5f, 0.5f), cell(-0.5f, -0.5f));

    // A red point light over one side of a grey, lit floor, and no key light: only that side turns red.
    auto grey = LitMaterial::Make(Color::Hex(0x808080), 0.9f);
    MeshRenderer* floor = Add(meshkit::Plane({4, 4}), grey, {0, 0.01f, 0});
    SceneObject* lamp = scene->CreateObject("Neon");
    lamp->SetLocalPosition({-1.2f, 0.6f, 0});
    auto* neon = lamp->AddComponent<Light>();
    neon->type = Light::Type::Point;
    neon->color = Color::Hex(0xff2040);
    neon->intensity = 2;
    neon->range = 1.5f;
    img = Frame();
    uint32_t near = At(img, PixelOf(*camera, {-1.2f, 0, 0})), far = At(img, PixelOf(*camera, {1.2f, 0, 0}));
    EXPECT_GT(R(near), R(far) + 80);
    EXPECT_GT(R(near), G(near) + 60);
    EXPECT_LT(std::abs(R(far) - G(far)), 12);  // untouched: the ambient fill only
    // Mirrored by a negative scale, the floor still shows its upper face (over nothing, now).
    board->SetEnabled(false);
    floor->Owner().SetLocalScale(Vec3(-1, 1, 1));
    img = Frame();
    EXPECT_GT(R(At(img, PixelOf(*camera, {1.2f, 0, 0}))), 20);
}

// A floor's light baked into a picture and drawn unlit looks as the lit floor did: the shadow of a box off the
// centre, a red lamp's pool on one side and the open floor each keep their place and colour.
TEST_F(Render3DTest, ABakedFloorLooksAsTheLitFloorDid) {
    if (!OpenDisplay(120, 120))
        return;
    Camera* camera = LookFrom({0, 8, -0.5f}, {0, 0, 0}, 40);
    KeyLight({0.3f, -1, 0.2f});
    MeshRenderer* floor = Add(meshkit::Plane({6, 6}), LitMaterial::Make(Color::Hex(0x90a0b0), 0.9f), {0, 0, 0});
    Add(meshkit::RoundedBox({1, 0.4f, 1}, 0.05f), LitMaterial::Make(Color::Hex(0x404040)), {0.8f, 1.2f, 1.2f});
    SceneObject* lamp = scene->CreateObject("Lamp");
    lamp->SetLocalPosition({-1.5f, 0.8f, -1});
    auto* red = lamp->AddComponent<Light>();
    red->type = Light::Type::Point;
    red->color = Color::Hex(0xff3020);
    red->intensity = 1.5f;
    red->range = 2;
    Step();
    const std::vector<Vec3> spots = {{0.5f, 0, 0.9f}, {-1.5f, 0, -1}, {1.8f, 0, -1.8f}, {-2, 0, 2}, {0, 0, 0}};
    Bitmap lit = Frame();
    auto spot = [&](const Bitmap& img, Vec3 p) { return At(img, PixelOf(*camera, p)); };
    ASSERT_LT(Luma(spot(lit, spots[0])), Luma(spot(lit, spots[2])) * 3 / 4);  // in the box's shadow
    ASSERT_GT(R(spot(lit, spots[1])), R(spot(lit, spots[2])) + 40);           // in the lamp's pool

    TexturePtr light = World3D::BakeLight(*camera, *floor, 256);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->Width(), 256);
    auto baked = std::make_shared<LitMaterial>(*floor->material);
    baked->unlit = true;
    baked->baseColor = Color::White();
    baked->texture = light;
    floor->material = baked;
    Bitmap img = Frame();
    Keep(img, "render3d_baked_floor");
    for (Vec3 p : spots) {
        uint32_t a = spot(lit, p), b = spot(img, p);
        EXPECT_NEAR(R(a), R(b), 4) << p.x << ", " << p.z;
        EXPECT_NEAR(G(a), G(b), 4) << p.x << ", " << p.z;
        EXPECT_NEAR(B(a), B(b), 4) << p.x << ", " << p.z;
    }
}

// A still surface drawn from its baked still light looks as the fully lit one did: the lamp's pool from the map, the
// key light, its shadow and the broad highlight live; and a map made from a surface that already has one is the same.
TEST_F(Render3DTest, AStillSurfaceLooksAsTheLitOneDid) {
    if (!OpenDisplay(120, 120))
        return;
    Camera* camera = LookFrom({0, 5, -5}, {0, 0, 0}, 50);
    KeyLight({0.3f, -1, 0.2f});
    auto cloth = LitMaterial::Make(Color::Hex(0x30a060), 0.95f);
    MeshRenderer* floor = Add(meshkit::Plane({6, 6}, 24, 24), cloth, {0, 0, 0}, "Cloth");
    floor->castShadows = false;
    Add(meshkit::RoundedBox({1, 0.4f, 1}, 0.05f), LitMaterial::Make(Color::Hex(0x404040)), {0.8f, 1.2f, 1.2f});
    SceneObject* lamp = scene->CreateObject("Lamp");
    lamp->SetLocalPosition({-1.2f, 1.2f, -0.8f});
    auto* warm = lamp->AddComponent<Light>();
    warm->type = Light::Type::Point;
    warm->color = Color::Hex(0xffc080);
    warm->intensity = 0.8f;
    warm->range = 2.5f;
    Step();
    const Bitmap lit = Frame();
    TexturePtr still = World3D::BakeStillLight(*camera, *floor, 128);
    ASSERT_TRUE(still);
    cloth->stillLight = still;
    const Bitmap img = Frame();
    Keep(img, "render3d_still_light");
    int differing = 0, worst = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            const uint32_t a = lit.At(x, y), b = img.At(x, y);
            const int d = std::max({std::abs(R(a) - R(b)), std::abs(G(a) - G(b)), std::abs(B(a) - B(b))});
            differing += d > 2;
            worst = std::max(worst, d);
        }
    EXPECT_EQ(differing, 0) << "worst " << worst;
    auto spot = [&](const Bitmap& b, Vec3 p) { return At(b, PixelOf(*camera, p)); };
    EXPECT_LT(Luma(spot(img, {0.8f + 0.36f, 0, 1.2f + 0.24f})), Luma(spot(img, {1.8f, 0, -1.8f})) * 3 / 4);
    EXPECT_GT(R(spot(img, {-1.2f, 0, -0.8f})), R(spot(img, {1.8f, 0, -1.8f})) + 30);
    // The still light holds no key light: baked again from the still surface, it draws the same frame.
    TexturePtr again = World3D::BakeStillLight(*camera, *floor, 128);
    ASSERT_TRUE(again);
    cloth->stillLight = again;
    const Bitmap redone = Frame();
    int changed = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            changed += redone.At(x, y) != img.At(x, y);
    EXPECT_EQ(changed, 0);
}

// A renderer with a shadow mesh of its own casts that mesh's shadow, not its own mesh's (one inside its bounds, as a
// coarser copy is); and the map follows when it changes.
TEST_F(Render3DTest, AShadowMeshCastsTheShadowInsteadOfTheMesh) {
    if (!OpenDisplay(160, 160))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    KeyLight({0, -1, 0.0001f});  // straight down
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0x909090), 0.9f), {0, 0, 0})->castShadows = false;
    MeshRenderer* plate =
        Add(meshkit::RoundedBox({2.6f, 0.1f, 2.6f}), LitMaterial::Make(Color::Hex(0xc04040)), {0, 1.5f, 0});
    const IVec2 wide = PixelOf(*camera, {1.8f, 0, -1.5f});
    Step();
    Bitmap img = Frame();
    const int open = Luma(At(img, wide));
    // Off the plate's near edge, looking past it: the floor below it in its shadow, beside it in the open.
    const IVec2 shaded = PixelOf(*camera, {0.9f, 0, -1.1f});
    ASSERT_LT(Luma(At(img, shaded)), open * 2 / 3);
    plate->shadowMesh = meshkit::Sphere(0.3f, 16, 8);
    img = Frame();
    EXPECT_GT(Luma(At(img, shaded)), open - 6);  // the small ball's shadow lies under the plate's middle alone
    plate->shadowMesh = meshkit::RoundedBox({2.6f, 0.1f, 0.5f});
    img = Frame();
    EXPECT_LT(Luma(At(img, PixelOf(*camera, {0.9f, 0, -0.1f}))), open * 2 / 3);  // a bar across: its shadow
    EXPECT_GT(Luma(At(img, shaded)), open - 6);
}

// A renderer that no camera draws still casts its shadow and takes rays, and the copies drawn together with it are
// drawn as before.
TEST_F(Render3DTest, ARendererNotDrawnStillCastsAndTakesRays) {
    if (!OpenDisplay(160, 160))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    KeyLight({0, -1, 0.0001f});  // straight down
    Add(meshkit::Plane({10, 10}), LitMaterial::Make(Color::Hex(0x909090), 0.9f), {0, 0, 0})->castShadows = false;
    auto red = LitMaterial::Make(Color::Hex(0xc04040));
    red->instancing = true;
    MeshPtr box = meshkit::RoundedBox({1, 1, 1}, 0.1f);
    MeshRenderer* hidden = Add(box, red, {-1.2f, 1.5f, 0});
    MeshRenderer* shown = Add(box, red, {1.2f, 1.5f, 0});
    Step();
    auto redness = [](uint32_t p) { return int(R(p)) - int(G(p)); };
    const Vec3 shadowOf[] = {{-1.2f, 0, -0.3f}, {1.2f, 0, -0.3f}};
    Bitmap img = Frame();
    const int open = Luma(At(img, PixelOf(*camera, {0, 0, -2.5f})));
    for (MeshRenderer* r : {hidden, shown})
        ASSERT_GT(redness(At(img, PixelOf(*camera, r->Owner().Position()))), 30);
    hidden->drawn = false;
    img = Frame();
    EXPECT_LT(redness(At(img, PixelOf(*camera, hidden->Owner().Position()))), 10);
    EXPECT_GT(redness(At(img, PixelOf(*camera, shown->Owner().Position()))), 30);
    for (Vec3 floor : shadowOf)
        EXPECT_LT(Luma(At(img, PixelOf(*camera, floor))), open * 2 / 3) << floor.x;
    MeshHit hit;
    ASSERT_TRUE(RaycastMeshes(ScreenPointToRay(*camera, camera->WorldToScreen(hidden->Owner().Position())), hit));
    EXPECT_EQ(hit.renderer, hidden);
}

// The shadow map holds depth alone: every caster of one mesh (its own or a shadow mesh) goes into it in one call,
// whatever its look, its winding or whether its look asks for instancing, and the map is the one that a call for
// each caster draws.
TEST_F(Render3DTest, CastersOfOneMeshGoIntoTheShadowMapInOneCall) {
    if (!OpenDisplay(160, 160))
        return;
    LookFrom({0, 8, -8}, {0, 0, 0}, 50);
    KeyLight({0.4f, -1, 0.5f});
    Add(meshkit::Plane({12, 12}), LitMaterial::Make(Color::Hex(0x909090), 0.9f), {0, 0, 0})->castShadows = false;
    auto box = meshkit::RoundedBox({0.8f, 0.8f, 0.8f}, 0.1f);
    auto ball = meshkit::Sphere(0.5f, 24, 12), stand = meshkit::Sphere(0.5f, 8, 4);
    const LitMaterialPtr looks[] = {LitMaterial::Make(Color::Hex(0xc04040)), LitMaterial::Make(Color::Hex(0x40c040)),
                                    LitMaterial::Make(Color::Hex(0x4040c0), 0.3f)};
    std::vector<MeshRenderer*> casters;
    for (int i = 0; i < 6; ++i) {
        casters.push_back(Add(box, looks[i % 3], {float(i) - 2.5f, 1 + 0.3f * float(i % 2), -1}));
        casters.back()->Owner().SetLocalRotation(glm::angleAxis(0.3f * float(i), Vec3(0, 1, 0)));
    }
    casters[5]->Owner().SetLocalScale(Vec3(-1, 1, 1));  // mirrored
    for (int i = 0; i < 2; ++i) {
        casters.push_back(Add(ball, looks[i], {float(i) * 2 - 1, 1.2f, 1.5f}));
        casters.back()->shadowMesh = stand;
    }
    Step();
    // The map is drawn again only after a caster moved: move one away and back.
    casters[0]->Owner().SetLocalPosition({-2.5f, 1.2f, -1});
    Frame();
    casters[0]->Owner().SetLocalPosition({-2.5f, 1, -1});
    const Bitmap shared = Frame();
    const int sharedCalls = World3D::LastDrawCalls();
    // Each caster with a copy of its meshes of its own: a call for each in the map, and the same picture.
    for (MeshRenderer* r : casters) {
        r->mesh = std::make_shared<Mesh>(*r->mesh);
        if (r->shadowMesh)
            r->shadowMesh = std::make_shared<Mesh>(*r->shadowMesh);
    }
    const Bitmap apart = Frame();
    EXPECT_EQ(World3D::LastDrawCalls(), sharedCalls + 8 - 2);
    EXPECT_TRUE(shared.pixels == apart.pixels);
    const int open = Luma(shared.At(150, 150));
    int shaded = 0;
    for (uint32_t p : shared.pixels)
        shaded += Luma(p) < open * 2 / 3 ? 1 : 0;
    EXPECT_GT(shaded, 200) << "the casters' shadows lie on the floor";
}

TEST_F(Render3DTest, LightsLightOnlyTheLayersInTheirMasks) {
    if (!OpenDisplay(120, 60))
        return;
    Camera* camera = LookFrom({0, 0, -8}, {0, 0, 0}, 30);
    camera->cullingMask = (1u << 1) | (1u << 2);
    Light* key = KeyLight({0, 0, 1});
    auto grey = LitMaterial::Make(Color::Hex(0x808080), 0.9f);
    MeshRenderer* left = Add(meshkit::RoundedBox({1.6f, 1.6f, 0.2f}), grey, {-1, 0, 0}, "Left");
    MeshRenderer* right = Add(meshkit::RoundedBox({1.6f, 1.6f, 0.2f}), grey, {1, 0, 0}, "Right");
    left->Owner().layer = 1;
    right->Owner().layer = 2;
    SceneObject* lamp = scene->CreateObject("Lamp");
    lamp->SetLocalPosition({0, 0, -1});
    auto* red = lamp->AddComponent<Light>();
    red->type = Light::Type::Point;
    red->color = Color::Hex(0xff0000);
    red->intensity = 2;
    red->range = 4;
    Step();
    Bitmap img = Frame();
    uint32_t l = At(img, PixelOf(*camera, {-1, 0, -0.1f})), r = At(img, PixelOf(*camera, {1, 0, -0.1f}));
    EXPECT_LT(std::abs(R(l) - R(r)), 6);  // alike while every light lights every layer
    // The red lamp now lights only the left layer, the key light only the right one.
    red->cullingMask = 1u << 1;
    key->cullingMask = 1u << 2;
    img = Frame();
    l = At(img, PixelOf(*camera, {-1, 0, -0.1f}));
    r = At(img, PixelOf(*camera, {1, 0, -0.1f}));
    EXPECT_GT(R(l), G(l) + 60);            // red from the lamp
    EXPECT_LT(std::abs(R(r) - G(r)), 12);  // no red on the right: the white key light and the fill
    EXPECT_GT(G(r), G(l) + 40);            // and the key light is not on the left

    // A second, blue lamp farther off lights only the right layer, the red one only the left: each layer takes
    // the one lamp of its own, whether it is the nearer or the farther of the two.
    key->SetEnabled(false);
    SceneObject* far = scene->CreateObject("FarLamp");
    far->SetLocalPosition({0, 0, -1.5f});
    auto* blue = far->AddComponent<Light>();
    blue->type = Light::Type::Point;
    blue->color = Color::Hex(0x0000ff);
    blue->intensity = 2;
    blue->range = 4;
    blue->cullingMask = 1u << 2;
    img = Frame();
    l = At(img, PixelOf(*camera, {-1, 0, -0.1f}));
    r = At(img, PixelOf(*camera, {1, 0, -0.1f}));
    EXPECT_GT(R(l), B(l) + 60);
    EXPECT_GT(B(r), R(r) + 60);
}

// Each lit draw takes a shader holding only the lights that reach it; as the camera moves and the nearest light
// changes, every mesh keeps its shader (building one is slow in software: a hitch in the middle of play).
TEST_F(Render3DTest, AMovingCameraBuildsNoNewShaders) {
    if (!OpenDisplay(80, 80))
        return;
    Camera* camera = LookFrom({-3, 2, -6}, {-2, 0, 0});
    KeyLight({0.3f, -1, 0.4f});
    auto grey = LitMaterial::Make(Color::Hex(0x808080), 0.6f);
    Add(meshkit::Sphere(0.5f, 16, 8), grey, {-2, 0, 0});  // in the reach of the left lamp only
    for (float x : {-2.0f, 2.0f}) {
        SceneObject* o = scene->CreateObject("Lamp");
        o->SetLocalPosition({x, 1, -1});
        auto* lamp = o->AddComponent<Light>();
        lamp->type = Light::Type::Point;
        lamp->range = 2;
    }
    Step();
    Frame();
    const int first = LitProgramsBuilt();
    EXPECT_GE(first, 1);
    // From the right, looking at the sphere: now the other lamp is the nearer one.
    camera->Owner().SetLocalPosition({3, 2, -6});
    camera->Owner().SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(-5, -2, 6)), Vec3(0, 1, 0)));
    Frame();
    EXPECT_EQ(LitProgramsBuilt(), first);
}

// What moves while a game plays builds no new shader either: a ball that rolls from one lamp's reach into the
// other's, one that takes its lights for the box it rolls in, and a pair drawn together of which the camera turns
// to see only one. The pictures still show each lamp where it reaches.
TEST_F(Render3DTest, MovingMeshesAndATurningCameraBuildNoNewShaders) {
    if (!OpenDisplay(120, 80))
        return;
    Camera* camera = LookFrom({0, 3, -7}, {0, 0, 0}, 60);
    KeyLight({0.3f, -1, 0.4f});
    for (float x : {-3.0f, 3.0f}) {
        SceneObject* o = scene->CreateObject("Lamp");
        o->SetLocalPosition({x, 1, -1});
        auto* lamp = o->AddComponent<Light>();
        lamp->type = Light::Type::Point;
        lamp->color = x < 0 ? Color::Hex(0xff2020) : Color::Hex(0x2020ff);
        lamp->intensity = 2;
        lamp->range = 2.5f;
    }
    auto grey = LitMaterial::Make(Color::Hex(0x808080), 0.6f);
    MeshRenderer* rolling = Add(meshkit::Sphere(0.4f, 16, 8), grey, {-3, 0, 0}, "Rolling");
    MeshRenderer* boxed =
        Add(meshkit::Sphere(0.4f, 16, 8), LitMaterial::Make(Color::White(), 0.3f), {0, 0, 1}, "Boxed");
    boxed->lightBounds.Add({-4, -1, -2});
    boxed->lightBounds.Add({4, 1, 2});
    auto paint = LitMaterial::Make(Color::Hex(0x40c040), 0.5f);
    paint->instancing = true;
    auto cube = meshkit::RoundedBox({0.5f, 0.5f, 0.5f}, 0.05f);
    for (float x : {-1.0f, 1.0f})
        Add(cube, paint, {x, 0, 2.5f}, "Pair");
    Step();
    Bitmap before = Frame();
    const int first = LitProgramsBuilt();
    const uint32_t redSide = At(before, PixelOf(*camera, {-3, 0.3f, -0.35f}));
    EXPECT_GT(R(redSide), B(redSide) + 30);
    rolling->Owner().SetLocalPosition({3, 0, 0});
    boxed->Owner().SetLocalPosition({0, 0, -1.5f});
    Bitmap after = Frame();
    const uint32_t blueSide = At(after, PixelOf(*camera, {3, 0.3f, -0.35f}));
    EXPECT_GT(B(blueSide), R(blueSide) + 30);  // the ball took the blue lamp's light in the same slot
    EXPECT_EQ(LitProgramsBuilt(), first);
    // Close by the right one of the pair, looking past it: the other is out of view, and it still draws instanced.
    camera->Owner().SetLocalPosition({1.5f, 0.5f, 1});
    camera->Owner().SetLocalRotation(glm::quatLookAtLH(Vec3(0, 0, 1), Vec3(0, 1, 0)));
    Frame();
    EXPECT_EQ(World3D::LastMeshesDrawn(), 1);
    EXPECT_EQ(LitProgramsBuilt(), first);
}

// However many lamps light a mesh at every pixel, it draws with the program of the others: a scene of one mesh
// lit by no lamp, one by one and one by two builds a single program, and each shows exactly the lamps that reach it.
TEST_F(Render3DTest, MeshesLitByDifferentNumbersOfLampsShareOneProgram) {
    if (!OpenDisplay(120, 60))
        return;
    Camera* camera = LookFrom({0, 0, -7}, {0, 0, 0}, 60);
    KeyLight({0, -1, 0.4f});
    auto lamp = [&](Vec3 at, Color color) {
        SceneObject* o = scene->CreateObject("Lamp");
        o->SetLocalPosition(at);
        auto* l = o->AddComponent<Light>();
        l->type = Light::Type::Point;
        l->color = color;
        l->intensity = 2;
        l->range = 1.6f;
    };
    lamp({-3, 0, -1}, Color::Hex(0xff0000));
    lamp({3, 0, -1}, Color::Hex(0xff0000));
    lamp({3, 0.2f, -1}, Color::Hex(0x00ff00));
    auto grey = LitMaterial::Make(Color::Hex(0x808080), 0.9f);
    for (float x : {-3.0f, 0.0f, 3.0f})
        Add(meshkit::Sphere(0.5f, 16, 8), grey, {x, 0, 0});
    Step();
    Bitmap img = Frame();
    EXPECT_EQ(LitProgramsBuilt(), 1);
    const uint32_t none = At(img, PixelOf(*camera, {0, 0, -0.5f}));
    const uint32_t one = At(img, PixelOf(*camera, {-3, 0, -0.5f}));
    const uint32_t two = At(img, PixelOf(*camera, {3, 0, -0.5f}));
    EXPECT_GT(R(one), R(none) + 40);  // the red lamp
    EXPECT_LT(std::abs(G(one) - G(none)), 6);
    EXPECT_GT(R(two), R(none) + 40);  // the red lamp and the green one beside it
    EXPECT_GT(G(two), G(none) + 40);
    EXPECT_LT(std::abs(R(two) - R(one)), 12);
}

// A frame that no lamp lights draws without the lamps' loop, and looks as a frame with lamps draws what none of them
// reaches: the same balls and floor with no lamp, with one far off that reaches nothing (the loop runs no turn), and
// with one that reaches the bounds the balls are lit for but none of their pixels (a turn that adds nothing), each in
// turn with and without a picture, shadowed, in fog, drawn together or alone. Only the frames with a lamp build the
// loop's programs, and all three come out the same.
TEST_F(Render3DTest, AFrameNoLampLightsLooksAsTheLampsLoopWouldDrawIt) {
    if (!OpenDisplay(120, 80))
        return;
    using Shadows = RenderQuality::Shadows;
    struct Case {
        const char* name;
        bool textured;
        Shadows shadows;
        bool fog, instanced;
    };
    const Case cases[] = {{"plain", false, Shadows::Off, false, false},
                          {"textured", true, Shadows::Off, false, false},
                          {"shadowed in fog", false, Shadows::Hard, true, false},
                          {"copies under filtered shadows", true, Shadows::Soft, false, true}};
    enum class Lamp { None, FarOff, ReachingTheBounds };
    pass3d::LitVariant looping;
    looping.pixelPoints = true;
    for (const Case& c : cases) {
        auto draw = [&](Lamp lamp) {
            Engine::Get().Reset();
            scene = &Engine::Get().Scenes().CreateScene("Test");
            pass3d::S().litPrograms = {};
            LookFrom({0, 3, -6}, {0, 0, 0}, 50);
            KeyLight({0.3f, -1, 0.4f});
            if (lamp != Lamp::None) {
                SceneObject* o = scene->CreateObject("Lamp");
                o->SetLocalPosition(lamp == Lamp::FarOff ? Vec3(0, 1, -30) : Vec3(0, 1, -6));
                auto* l = o->AddComponent<Light>();
                l->type = Light::Type::Point;
                l->color = Color::Hex(0xff4020);
                l->intensity = 2;
                l->range = 2;
            }
            if (c.fog) {
                auto* env = scene->CreateObject("Surroundings")->AddComponent<Environment>();
                env->fogStart = 2;
                env->fogEnd = 12;
            }
            RenderQuality q = RenderQuality::Current();
            q.shadows = c.shadows;
            RenderQuality::Set(q);
            auto paint = LitMaterial::Make(Color::Hex(0x70a0d0), 0.4f);
            if (c.textured)
                paint->texture = Texture::White();
            paint->instancing = c.instanced;
            MeshRenderer* ground =
                Add(meshkit::Plane({8, 8}), LitMaterial::Make(Color::Hex(0x808080), 0.8f), {0, 0, 0});
            ground->castShadows = false;
            for (float x : {-1.2f, 1.2f}) {
                MeshRenderer* ball = Add(meshkit::Sphere(0.5f, 16, 8), paint, {x, 0.5f, 0}, "Ball");
                // Out to 1.65 m from the lamp beside the camera, whose range is 2: the balls themselves lie 5 m off.
                ball->lightBounds.Add({x - 0.5f, 0, -4.5f});
                ball->lightBounds.Add({x + 0.5f, 1, 0.5f});
            }
            Step();
            Bitmap img = Frame();
            EXPECT_EQ(LitProgramsBuilt(looping.Key()) > 0, lamp != Lamp::None) << c.name << " " << int(lamp);
            return img;
        };
        const Bitmap none = draw(Lamp::None);
        for (Lamp lamp : {Lamp::FarOff, Lamp::ReachingTheBounds}) {
            const Bitmap lit = draw(lamp);
            int apart = 0;
            for (size_t i = 0; i < lit.pixels.size(); ++i) {
                const uint32_t a = lit.pixels[i], b = none.pixels[i];
                apart += std::max({std::abs(R(a) - R(b)), std::abs(G(a) - G(b)), std::abs(B(a) - B(b))}) > 1;
            }
            EXPECT_EQ(apart, 0) << c.name << " " << int(lamp);
        }
    }
}

// A load's warm-up builds every program that the first frames will draw with: those of the meshes in view, of one
// not yet shown, of a pair drawn together and of a material a mesh will change to. The frames after it build
// none, and look as they would have without it.
// A level receiver looks its shadow up only where a caster's shadow can fall, and looks as it did: the shadows stay,
// follow a moving caster, and the rest of it is the same to a level or so.
TEST_F(Render3DTest, ALevelReceiverLooksUpItsShadowOnlyWhereOneCanFall) {
    if (!OpenDisplay(160, 160))
        return;
    Camera* camera = LookFrom({0, 6, -6});
    KeyLight({0.3f, -1, 0.2f});
    auto cloth = LitMaterial::Make(Color::Hex(0x40a060), 0.9f);
    cloth->texture = Texture::White();
    MeshRenderer* floor = Add(meshkit::Plane({8, 8}), cloth, {0, 0, 0}, "Cloth");
    floor->castShadows = false;
    Add(meshkit::RoundedBox({1, 0.5f, 1}, 0.05f), LitMaterial::Make(Color::Hex(0xc04040)), {-1, 1.2f, 0});
    MeshRenderer* ball = Add(meshkit::Sphere(0.4f, 16, 8), LitMaterial::Make(Color::White()), {1.5f, 0.5f, 1});
    // Under the floor, where the light from above can't make it cast on the top.
    Add(meshkit::RoundedBox({3, 0.2f, 3}), LitMaterial::Make(Color::Hex(0x606060)), {0, -0.5f, 0});
    Step();
    const Bitmap everywhere = Frame();
    const int calls = World3D::LastDrawCalls();
    floor->shadowRegions = true;
    const Bitmap regions = Frame();
    Keep(regions, "render3d_shadow_regions");
    // Its shadowed parts (round the box's and the ball's shadows, each an outline of its own) and then the whole.
    EXPECT_EQ(pass3d::S().regionOutlines.size(), 2u);
    EXPECT_EQ(World3D::LastDrawCalls(), calls + 1);
    int differing = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            const uint32_t a = everywhere.At(x, y), b = regions.At(x, y);
            differing += std::abs(R(a) - R(b)) > 2 || std::abs(G(a) - G(b)) > 2 || std::abs(B(a) - B(b)) > 2;
        }
    EXPECT_EQ(differing, 0);
    auto shadowAt = [&](const Bitmap& img, Vec3 p) {
        return Luma(At(img, PixelOf(*camera, p))) < Luma(At(img, PixelOf(*camera, {2.2f, 0, -1.5f}))) * 3 / 4;
    };
    // Where the light carries the ball's centre, its shadow; the ball moved, its shadow goes with it.
    const Vec3 under = Vec3(1.5f, 0, 1) + Vec3(0.3f, 0, 0.2f) * 0.5f;
    EXPECT_TRUE(shadowAt(regions, under));
    ball->Owner().SetLocalPosition({-1.5f, 0.5f, -2});
    Step();
    const Bitmap moved = Frame();
    EXPECT_FALSE(shadowAt(moved, under));
    EXPECT_TRUE(shadowAt(moved, Vec3(-1.5f, 0, -2) + Vec3(0.3f, 0, 0.2f) * 0.5f));
    // A long thin bar lying across it at a slant: its part is a slanting strip round its shadow, far smaller than
    // the square its bounds make, and its shadow is still there.
    MeshRenderer* bar =
        Add(meshkit::RoundedBox({0.1f, 0.1f, 4}), LitMaterial::Make(Color::Hex(0x808080)), {0, 0.3f, 0});
    bar->Owner().SetLocalRotation(glm::angleAxis(0.7854f, Vec3(0, 1, 0)));
    Step();
    const Bitmap slanted = Frame();
    ASSERT_EQ(pass3d::S().regionOutlines.size(), 3u);
    float strip = 0;
    for (const std::vector<Vec2>& outline : pass3d::S().regionOutlines) {
        float twice = 0;
        for (size_t i = 0; i < outline.size(); ++i)
            twice +=
                outline[i].x * outline[(i + 1) % outline.size()].y - outline[(i + 1) % outline.size()].x * outline[i].y;
        strip = std::max(strip, 0.5f * std::fabs(twice));
    }
    const Bounds square = bar->WorldBounds();
    EXPECT_LT(strip, 0.25f * (square.max.x - square.min.x) * (square.max.z - square.min.z));
    EXPECT_TRUE(shadowAt(slanted, Vec3(0.3f, 0, 0.2f) * 0.3f));
    bar->Owner().SetActive(false);
    // A receiver that isn't level draws as any other.
    floor->mesh = meshkit::RoundedBox({8, 0.02f, 8}, 0.004f, 2);
    floor->Owner().SetLocalPosition({0, -0.01f, 0});
    Frame();
    Frame();  // the shadow map was drawn again in the last, for the bar that went
    EXPECT_EQ(World3D::LastDrawCalls(), calls);
}

TEST(Render3DLevelSurfaces, OnlyALevelPlaneWithEvenCoordinatesIsOne) {
    auto swapped = meshkit::Plane({4, 2}, 3, 2);
    for (Vec2& uv : swapped->uvs)
        uv = {uv.y, uv.x};
    auto bent = meshkit::Plane({4, 2}, 3, 2);
    bent->uvs[5] += Vec2(0.1f, 0);
    auto tilted = meshkit::Plane({4, 2});
    for (Vec3& n : tilted->normals)
        n = glm::normalize(Vec3(0.1f, 1, 0));
    auto painted = meshkit::Plane({4, 2}, 2, 2);
    painted->colors.assign(painted->positions.size(), Color::White());
    painted->colors[4] = Color::Hex(0x808080);
    const struct {
        const char* name;
        MeshPtr mesh;
        bool level;
        Vec2 uv;  // at x = 2, z = 0
    } cases[] = {
        {"a plane", meshkit::Plane({4, 2}, 3, 2, {2, 1}), true, {2, 0.5f}},
        {"its coordinates swapped", swapped, true, {0.5f, 1}},
        {"a box", meshkit::RoundedBox({4, 0.1f, 2}), false, {}},
        {"uneven coordinates", bent, false, {}},
        {"normals not up", tilted, false, {}},
        {"colours that change", painted, false, {}},
    };
    for (const auto& c : cases) {
        pass3d::LevelSurface level;
        ASSERT_EQ(pass3d::LevelSurfaceOf(*c.mesh, level), c.level) << c.name;
        if (c.level) {
            const Vec2 uv = level.uvMap * Vec3(2, 0, 1);
            EXPECT_NEAR(uv.x, c.uv.x, 1e-5f) << c.name;
            EXPECT_NEAR(uv.y, c.uv.y, 1e-5f) << c.name;
        }
    }
}

TEST_F(Render3DTest, AWarmUpBuildsWhatTheFirstFramesDrawWith) {
    if (!OpenDisplay(96, 96))
        return;
    auto build = [&] {
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Test");
        Camera* camera = LookFrom({0, 4, -6}, {0, 0, 0}, 50);
        KeyLight({0.3f, -1, 0.4f});
        SceneObject* o = scene->CreateObject("Lamp");
        o->SetLocalPosition({1, 1.5f, 0});
        auto* lamp = o->AddComponent<Light>();
        lamp->type = Light::Type::Point;
        lamp->range = 3;
        // Drawn in two parts, with the shadow lookup where the pair's shadows fall and without it elsewhere.
        Add(meshkit::Plane({8, 8}), LitMaterial::Make(Color::Hex(0x406080), 0.9f), {0, 0, 0}, "Floor")->shadowRegions =
            true;
        auto paint = LitMaterial::Make(Color::Hex(0xc04040), 0.4f);
        paint->instancing = true;
        auto cube = meshkit::RoundedBox({0.6f, 0.6f, 0.6f}, 0.05f);
        for (float x : {-1.5f, 1.5f})
            Add(cube, paint, {x, 0.3f, 1}, "Pair");
        MeshRenderer* later = Add(meshkit::Sphere(0.4f, 16, 8), LitMaterial::Make(Color::White(), 0.2f), {0, 0.4f, -1});
        later->material->unlit = true;
        later->Owner().SetActive(false);
        return std::pair(camera, later);
    };
    auto [plainCamera, plainLater] = build();
    Step();
    plainLater->Owner().SetActive(true);
    Step();
    const Bitmap without = Frame();

    pass3d::S().litPrograms = {};
    pass3d::S().blobProgram = {};
    auto [camera, later] = build();
    Step();
    // A ball that will fade out: a transparent copy of the pair's paint, on a sphere not in the scene.
    WarmCase fading;
    fading.mesh = meshkit::Sphere(0.3f, 16, 8);
    fading.material = std::make_shared<LitMaterial>(*LitMaterial::Make(Color(1, 1, 1, 0.5f), 0.3f));
    fading.material->mode = SurfaceMode::Transparent;
    fading.model = glm::translate(Mat4(1), Vec3(0, 0.3f, 0));
    fading.blobShadow = true;
    std::vector<WarmCase> cases = {fading};
    for (MeshRenderer* r : scene->FindComponents<MeshRenderer>(true))
        cases.push_back(WarmCase::Of(*r));
    World3D::WarmUp(*camera, cases);
    const int warmed = LitProgramsBuilt();
    // Lit (the floor's shadowed part, the faded ball), lit without the shadow lookup (the rest of the floor), lit and
    // instanced (the pair), unlit (the sphere).
    EXPECT_EQ(warmed, 4);
    EXPECT_NE(pass3d::S().blobProgram.id, 0u) << "the program of the blob shadows to come under the balls";
    later->Owner().SetActive(true);
    Step();
    const Bitmap with = Frame();
    EXPECT_EQ(LitProgramsBuilt(), warmed);
    MeshRenderer* ball = Add(fading.mesh, fading.material, {0, 0.3f, 0}, "Ball");
    Frame();
    EXPECT_EQ(LitProgramsBuilt(), warmed);
    ball->Owner().SetActive(false);
    int differing = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            differing += with.At(x, y) != without.At(x, y);
    EXPECT_EQ(differing, 0);
}

// Materials may ask for the programs that other draws use: the one that lights faint lamps at the vertices, even
// where no lamp is faint on them, and the instanced one for a renderer alone with its mesh. The same scene then
// builds fewer programs and shows the same picture (the instanced copy works out its normals in the shader, a last
// bit apart at most).
TEST_F(Render3DTest, MaterialsCanShareTheVertexLitAndInstancedProgramsAndDrawTheSame) {
    if (!OpenDisplay(120, 80))
        return;
    auto draw = [&](bool share, int& programs) {
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Test");
        pass3d::S().litPrograms = {};
        LookFrom({0, 3, -7}, {0, 0, 0}, 60);
        KeyLight({0.3f, -1, 0.4f});
        // Too dim to show its shape on the sphere beside it: lit at that sphere's vertices.
        SceneObject* o = scene->CreateObject("Lamp");
        o->SetLocalPosition({3, 1, -1});
        auto* lamp = o->AddComponent<Light>();
        lamp->type = Light::Type::Point;
        lamp->intensity = 0.005f;
        lamp->range = 3;
        auto grey = LitMaterial::Make(Color::Hex(0x808080), 0.6f);
        auto paint = LitMaterial::Make(Color::Hex(0x40c040), 0.5f);
        auto lone = LitMaterial::Make(Color::Hex(0xc04040), 0.4f);
        paint->instancing = lone->instancing = true;
        for (LitMaterial* m : {grey.get(), paint.get(), lone.get()}) {
            m->alwaysVertexLights = share;
            m->instancedAlone = share;
        }
        Add(meshkit::Sphere(0.5f, 16, 8), grey, {-3, 0, 0}, "Unlamped");
        Add(meshkit::Sphere(0.5f, 16, 8), grey, {2.5f, 0, 0}, "Faint");
        auto cube = meshkit::RoundedBox({0.5f, 0.5f, 0.5f}, 0.05f);
        for (float x : {-1.0f, 1.0f})
            Add(cube, paint, {x, 0, 2.5f}, "Pair");
        Add(meshkit::RoundedBox({0.6f, 0.4f, 0.6f}, 0.05f), lone, {0, 0, -1}, "Alone");
        Step();
        Bitmap img = Frame();
        programs = LitProgramsBuilt();
        return img;
    };
    int apart = 0, shared = 0;
    const Bitmap before = draw(false, apart);
    const Bitmap after = draw(true, shared);
    // Lit, lit with the faint lamp at the vertices, instanced; then lit at the vertices and instanced alone.
    EXPECT_EQ(apart, 3);
    EXPECT_EQ(shared, 2);
    int most = 0, drawn = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            const uint32_t a = before.At(x, y), b = after.At(x, y);
            drawn += a != before.At(0, 0);
            most = std::max({most, std::abs(R(a) - R(b)), std::abs(G(a) - G(b)), std::abs(B(a) - B(b))});
        }
    EXPECT_GT(drawn, 150);
    EXPECT_LE(most, 1);
}

// Materials without a picture may ask for the programs that read none: drawn beside a textured one (whose
// sampling the white stand-in of the others follows), lit, unlit and instanced, every pixel is as before, and
// only the textured material's draw keeps a program that samples.
TEST_F(Render3DTest, UntexturedMaterialsDrawTheSameByProgramsThatReadNoPicture) {
    if (!OpenDisplay(120, 80))
        return;
    std::vector<uint8_t> checks(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 3; ++c)
                checks[size_t((y * 8 + x) * 4 + c)] = (x + y) % 2 ? 230 : 60;
    for (int k = 3; k < 256; k += 4)
        checks[size_t(k)] = 255;
    auto tiles = Texture::FromPixels(8, 8, TextureFormat::Rgba8, std::move(checks), "tiles");
    tiles->SetWrap(TextureWrap::Repeat);
    // The programs built that read a picture and that read none.
    auto draw = [&](bool plain, int& reading, int& plainOnes) {
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Test");
        pass3d::S().litPrograms = {};
        LookFrom({0, 3, -7}, {0, 0, 0}, 60);
        KeyLight({0.3f, -1, 0.4f});
        auto floor = LitMaterial::Make(Color::Hex(0xc0c0c0), 0.8f);
        floor->texture = tiles;
        floor->textureScale = {4, 4};
        auto grey = LitMaterial::Make(Color::Hex(0x808080), 0.3f, 0.4f);
        auto paint = LitMaterial::Make(Color::Hex(0x40c040), 0.5f);
        paint->instancing = true;
        auto glow = LitMaterial::Make(Color(1, 0.8f, 0.3f, 0.6f));
        glow->unlit = true;
        glow->mode = SurfaceMode::Transparent;
        for (LitMaterial* m : {floor.get(), grey.get(), paint.get(), glow.get()})
            m->untexturedProgram = plain;
        Add(meshkit::Plane({10, 10}), floor, {0, 0, 0}, "Floor");
        Add(meshkit::Sphere(0.6f, 16, 8), grey, {-2, 0.6f, 0}, "Ball");
        auto cube = meshkit::RoundedBox({0.5f, 0.5f, 0.5f}, 0.05f);
        for (float x : {0.5f, 1.5f})
            Add(cube, paint, {x, 0.25f, 1.5f}, "Pair");
        Add(meshkit::Sphere(0.4f, 12, 6), glow, {1, 1, -1}, "Glow");
        Step();
        Bitmap img = Frame();
        pass3d::LitVariant v;
        v.untextured = true;
        plainOnes = LitProgramsBuilt(v.Key() - pass3d::LitVariant{}.Key());
        reading = LitProgramsBuilt() - plainOnes;
        return img;
    };
    int reading = 0, plainOnes = 0;
    const Bitmap with = draw(false, reading, plainOnes);
    // Lit, lit instanced and unlit, each sampling the tiles or a white.
    EXPECT_EQ(reading, 3);
    EXPECT_EQ(plainOnes, 0);
    const Bitmap without = draw(true, reading, plainOnes);
    // The floor's alone reads its tiles.
    EXPECT_EQ(reading, 1);
    EXPECT_EQ(plainOnes, 3);
    int differing = 0, drawn = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            differing += with.At(x, y) != without.At(x, y);
            drawn += with.At(x, y) != with.At(0, 0);
        }
    EXPECT_GT(drawn, 2000);
    EXPECT_EQ(differing, 0);
}

// A dull surface lit at its vertices, cut a metre apart, draws within a level or two of the same surface lit at
// every pixel, by the program that works its light out at the vertices; where a shadow map falls on it, it is lit
// at every pixel as before, unless it asks to be lit at its vertices under the map too: then the shadows the ball
// and the slabs cast on the floor (and the ball's on the slabs) fall where and as dark as the pixels' own.
TEST_F(Render3DTest, AVertexLitSurfaceDrawsAsItsPixelsWouldUnderAShadowMapToo) {
    if (!OpenDisplay(120, 80))
        return;
    std::vector<uint8_t> checks(8 * 8 * 4, 255);
    for (int k = 0; k < 64; ++k)
        for (int c = 0; c < 3; ++c)
            checks[size_t(k * 4 + c)] = (k % 8 + k / 8) % 2 ? 230 : 140;
    auto tiles = Texture::FromPixels(8, 8, TextureFormat::Rgba8, std::move(checks), "tiles");
    tiles->SetWrap(TextureWrap::Repeat);
    auto draw = [&](bool shadows, bool atVertices, bool underShadows, int& vertexPrograms) {
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Test");
        pass3d::S().litPrograms = {};
        LookFrom({1, 4, -7}, {0, 0, 0}, 60);
        KeyLight({0.4f, -1, 0.5f})->castShadows = shadows;
        auto floor = LitMaterial::Make(Color::Hex(0xd0e0f0), 0.85f);
        floor->texture = tiles;
        floor->textureScale = {4, 4};
        auto metal = LitMaterial::Make(Color::Hex(0x8090a0), 0.7f, 0.5f);
        metal->instancing = true;
        for (LitMaterial* m : {floor.get(), metal.get()}) {
            m->vertexLit = atVertices;
            m->vertexLitUnderShadows = underShadows;
        }
        Add(meshkit::Plane({12, 12}, 12, 12), floor, {0, 0, 0}, "Floor");
        auto slab = meshkit::Plane({1.5f, 1.5f}, 2, 2);
        for (float x : {-1.5f, 1.5f})
            Add(slab, metal, {x, 0.4f, 0.5f}, "Slab");
        Add(meshkit::Sphere(0.5f, 16, 8), LitMaterial::Make(Color::Hex(0xc04040), 0.3f), {0, 0.5f, -1}, "Ball");
        Step();
        Bitmap img = Frame();
        pass3d::LitVariant v;
        v.vertexLit = true;
        const int bit = v.Key() - pass3d::LitVariant{}.Key();
        vertexPrograms = LitProgramsBuilt(bit);
        return img;
    };
    struct Case {
        bool shadows, underShadows;
        int vertexPrograms;  // the floor, and the slabs drawn together; none where the map keeps them by pixels
    };
    int unused = 0;
    const Bitmap unshadowed = draw(false, false, false, unused);
    for (const Case& c : {Case{false, false, 2}, Case{true, false, 0}, Case{true, true, 2}}) {
        int vertexPrograms = 0;
        const Bitmap byPixels = draw(c.shadows, false, c.underShadows, vertexPrograms);
        EXPECT_EQ(vertexPrograms, 0);
        const Bitmap byVertices = draw(c.shadows, true, c.underShadows, vertexPrograms);
        EXPECT_EQ(vertexPrograms, c.vertexPrograms) << c.shadows << c.underShadows;
        int most = 0, differing = 0, drawn = 0, shaded = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                const uint32_t a = byPixels.At(x, y), b = byVertices.At(x, y), u = unshadowed.At(x, y);
                most = std::max({most, std::abs(R(a) - R(b)), std::abs(G(a) - G(b)), std::abs(B(a) - B(b))});
                differing += a != b;
                drawn += a != byPixels.At(0, 0);
                shaded += std::abs(G(a) - G(u)) > 16;
            }
        EXPECT_GT(drawn, 5000);
        if (c.shadows)
            EXPECT_GT(shaded, 60) << c.underShadows;  // the shadows are there to be matched
        if (c.shadows && !c.underShadows)
            EXPECT_EQ(differing, 0);
        else
            EXPECT_LE(most, 2) << c.shadows << c.underShadows;
    }
}

// Under a shadow map, a ground of vertex colours that asks for it is lit at its vertices, with its shadow read at
// every pixel: the ball's shadow falls on it where it falls on the ground lit at every pixel, and the rest stays
// within a level or two. A ground with a picture, or with no shadow map, keeps its light at every pixel.
TEST_F(Render3DTest, AGroundLitAtItsVerticesUnderAShadowMapKeepsItsShadowsAtItsPixels) {
    if (!OpenDisplay(120, 80))
        return;
    // Rolling, in stripes of two greens a metre wide.
    auto ground = meshkit::Plane({12, 12}, 12, 12);
    for (Vec3& at : ground->positions) {
        ground->colors.push_back(int(std::floor(at.x)) % 2 ? Color::Hex(0x5f9f3f) : Color::Hex(0x7fbf4f));
        at.y = 0.3f * std::sin(at.x * 0.7f) * std::cos(at.z * 0.5f);
    }
    ground->RecalculateNormals();
    ground->Changed();
    auto draw = [&](bool atVertices, bool textured, int& vertexPrograms, bool shadows = true) {
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Test");
        pass3d::S().litPrograms = {};
        LookFrom({1, 4, -7}, {0, 0, 0}, 60);
        KeyLight({0.4f, -1, 0.5f})->castShadows = shadows;
        auto m = LitMaterial::Make(Color::White(), 0.95f);
        m->untexturedProgram = true;
        if (textured)
            m->texture = Texture::White();
        m->vertexDiffuse = atVertices;
        Add(ground, m, {0, 0, 0}, "Ground");
        Add(meshkit::Sphere(0.8f, 16, 8), LitMaterial::Make(Color::Hex(0xc04040), 0.3f), {0, 1.2f, 0}, "Ball");
        Step();
        Bitmap img = Frame();
        pass3d::LitVariant v;
        v.vertexDiffuse = true;
        const int bit = v.Key() - pass3d::LitVariant{}.Key();
        vertexPrograms = LitProgramsBuilt(bit);
        return img;
    };
    int vertexPrograms = 0;
    const Bitmap byPixels = draw(false, false, vertexPrograms);
    EXPECT_EQ(vertexPrograms, 0);
    const Bitmap byVertices = draw(true, false, vertexPrograms);
    EXPECT_EQ(vertexPrograms, 1);
    const Bitmap textured = draw(true, true, vertexPrograms);
    EXPECT_EQ(vertexPrograms, 0);
    const Bitmap unshadowedByPixels = draw(false, false, vertexPrograms, false);
    const Bitmap unshadowed = draw(true, false, vertexPrograms, false);
    EXPECT_EQ(vertexPrograms, 0);
    // The shadow: ground pixels well below the lit ground's level in the picture lit at every pixel.
    int most = 0, shaded = 0, shadedAlike = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            const uint32_t a = byPixels.At(x, y), b = byVertices.At(x, y);
            most = std::max({most, std::abs(R(a) - R(b)), std::abs(G(a) - G(b)), std::abs(B(a) - B(b))});
            EXPECT_EQ(a, textured.At(x, y));
            EXPECT_EQ(unshadowedByPixels.At(x, y), unshadowed.At(x, y));
            // Green, but far darker than either stripe's lit shade (200 and more): the ground in the ball's shadow.
            if (G(a) < 150 && G(a) > R(a) + 20) {
                ++shaded;
                shadedAlike += std::abs(G(a) - G(b)) <= 3;
            }
        }
    EXPECT_GT(shaded, 100);
    EXPECT_EQ(shadedAlike, shaded);
    EXPECT_LE(most, 2);
}

// A case that frames without the shadow map will draw (an inset camera's) is warmed both ways when asked, and the
// unshadowed frame then builds nothing; without the ask the warm-up builds the shadowed program alone, as before.
TEST_F(Render3DTest, AWarmUpCanMakeReadyTheUnshadowedDrawsToo) {
    if (!OpenDisplay(64, 64))
        return;
    for (bool both : {false, true}) {
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Test");
        pass3d::S().litPrograms = {};
        Camera* camera = LookFrom({0, 4, -6}, {0, 0, 0}, 50);
        KeyLight({0.3f, -1, 0.4f});
        Add(meshkit::Plane({8, 8}), LitMaterial::Make(Color::Hex(0x406080), 0.9f), {0, 0, 0}, "Floor");
        Add(meshkit::Sphere(0.5f, 16, 8), LitMaterial::Make(Color::Hex(0xc04040), 0.4f), {0, 0.5f, 0}, "Ball");
        Step();
        std::vector<WarmCase> cases;
        for (MeshRenderer* r : scene->FindComponents<MeshRenderer>(true)) {
            cases.push_back(WarmCase::Of(*r));
            cases.back().unshadowedToo = both;
        }
        World3D::WarmUp(*camera, cases);
        EXPECT_EQ(LitProgramsBuilt(), both ? 2 : 1) << both;
        camera->inset = true;  // drawn with no shadow map in hand
        Frame();
        EXPECT_EQ(LitProgramsBuilt(), 2) << both;
    }
}

// A load whose view sees no caster within the shadow distance (a start screen's view from afar) still makes the map
// and the still casters' own: the first frame that takes a caster in makes neither again, and shows what a map drawn
// from nothing shows.
TEST_F(Render3DTest, AWarmUpFromAfarMakesTheMapForTheViewThatComesCloser) {
    if (!OpenDisplay(96, 96))
        return;
    Camera* camera = LookFrom({0, 30, -60}, {0, 0, 0}, 50);
    KeyLight({0.3f, -1, 0.4f})->stillCastersMapEarly = true;
    Add(meshkit::Plane({8, 8}), LitMaterial::Make(Color::Hex(0x406080), 0.9f), {0, 0, 0}, "Floor");
    MeshRenderer* ball =
        Add(meshkit::Sphere(0.5f, 16, 8), LitMaterial::Make(Color::Hex(0xc04040), 0.4f), {0, 0.5f, 0}, "Ball");
    Step();
    ASSERT_TRUE(Graphics::WarmUp());
    const unsigned map = pass3d::S().shadowTexture, still = pass3d::S().stillShadows.texture;
    EXPECT_NE(map, 0u);
    EXPECT_NE(still, 0u);

    camera->Owner().SetLocalPosition({0, 4, -6});
    camera->Owner().SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, -4, 6)), Vec3(0, 1, 0)));
    Step();
    const Bitmap first = Frame();
    EXPECT_TRUE(pass3d::S().shadowReady);
    EXPECT_EQ(pass3d::S().shadowTexture, map);
    EXPECT_EQ(pass3d::S().stillShadows.texture, still);
    // The map drawn again from nothing, the ball moved away and back.
    ball->Owner().SetLocalPosition({2, 0.5f, 0});
    Frame();
    ball->Owner().SetLocalPosition({0, 0.5f, 0});
    EXPECT_TRUE(Frame().pixels == first.pixels);
}

// A 3D scene drawn into a small picture of its own, under a screen camera that sees none of its meshes (a start
// screen's deck): the warm-up makes the one map the picture's camera draws with, none for the screen's size.
TEST_F(Render3DTest, AWarmUpMakesNoMapForACameraThatSeesNoMesh) {
    if (!OpenDisplay(64, 640))
        return;
    Camera* deck = LookFrom({0, 4, -6});
    deck->target = RenderTexture::Create(64, 64);
    deck->depth = -1;
    Camera* screen = LookFrom({0, 4, -6});
    screen->cullingMask = 1u << 5;
    KeyLight({0.3f, -1, 0.4f});
    Add(meshkit::Plane({8, 8}), LitMaterial::Make(Color::Hex(0x406080), 0.9f), {0, 0, 0}, "Floor");
    Add(meshkit::Sphere(0.5f, 16, 8), LitMaterial::Make(Color::Hex(0xc04040), 0.4f), {0, 0.5f, 0}, "Ball");
    Step();
    ASSERT_TRUE(Graphics::WarmUp());
    const unsigned map = pass3d::S().shadowTexture;
    EXPECT_NE(map, 0u);
    EXPECT_EQ(pass3d::S().shadowSize, 512);
    EXPECT_TRUE(pass3d::S().spareShadows.empty()) << "a map of the screen's size kept aside";
    Frame();
    EXPECT_EQ(pass3d::S().shadowTexture, map) << "the picture's frames draw with the map made ahead";
    EXPECT_TRUE(pass3d::S().spareShadows.empty());
}

// A renderer that is never drawn itself, its mesh drawn by parts of its own (a ground in tiles), is left out of a
// warm-up: its mesh is never sent, while a part's is.
TEST_F(Render3DTest, AWarmUpLeavesOutARendererThatItsPartsStandFor) {
    if (!OpenDisplay(64, 64))
        return;
    Camera* camera = LookFrom({0, 4, -6}, {0, 0, 0}, 50);
    KeyLight({1, -1, 0});
    const LitMaterialPtr ground = LitMaterial::Make(Color::Hex(0x3f8c3d), 0.9f);
    MeshRenderer* whole = Add(meshkit::Plane({8, 8}, 8, 8), ground, {0, 0, 0}, "Whole");
    whole->SetEnabled(false);
    whole->leftOutOfWarmUp = true;
    MeshRenderer* part = Add(meshkit::Plane({4, 4}, 4, 4), ground, {0, 0, 0}, "Part");
    Step();
    std::vector<WarmCase> cases;
    for (MeshRenderer* r : scene->FindComponents<MeshRenderer>(true))
        cases.push_back(WarmCase::Of(*r));
    World3D::WarmUp(*camera, cases);
    EXPECT_EQ(whole->mesh->Gpu().vao, 0u);
    EXPECT_NE(part->mesh->Gpu().vao, 0u);
}

// A caster made after the load (a racked ball, casting a coarser mesh of its own) is drawn once as the shadow map
// will draw it, though nothing in the scene casts yet: the map's program is built, and the map then draws the ball
// when it comes.
TEST_F(Render3DTest, AWarmUpDrawsTheShadowPassOfCastersToCome) {
    if (!OpenDisplay(64, 64))
        return;
    Camera* camera = LookFrom({0, 4, -6}, {0, 0, 0}, 50);
    KeyLight({1, -1, 0});
    Add(meshkit::Plane({8, 8}), LitMaterial::Make(Color::Hex(0x808080), 0.9f), {0, 0, 0}, "Floor")->castShadows = false;
    Step();
    Frame();
    pass3d::S().depth = {};
    WarmCase ball;
    ball.mesh = meshkit::Sphere(0.6f, 24, 12);
    ball.shadowMesh = meshkit::Sphere(0.6f, 8, 4);
    ball.material = LitMaterial::Make(Color::White(), 0.3f);
    ball.model = glm::translate(Mat4(1), Vec3(0, 0.6f, 0));
    World3D::WarmUp(*camera, {ball});
    EXPECT_NE(pass3d::S().depth.id, 0u);
    MeshRenderer* r = Add(ball.mesh, ball.material, {0, 0.6f, 0}, "Ball");
    r->shadowMesh = ball.shadowMesh;
    const Bitmap with = Frame();
    const uint32_t shaded = At(with, PixelOf(*camera, {1.2f, 0, 0})), lit = At(with, PixelOf(*camera, {-2, 0, 0}));
    EXPECT_LT(R(shaded) + 20, R(lit)) << "the ball's shadow on the floor";
}

// A warm-up for a camera that the frames don't draw (another shows the scene meanwhile) leaves the shown camera's
// shadow map as it stands: the cases are drawn with it, and the frames draw no depth pass for a still scene.
TEST_F(Render3DTest, AWarmUpForACameraThatIsNotShownLeavesTheShownCamerasMap) {
    if (!OpenDisplay(96, 96))
        return;
    Camera* shown = LookFrom({0, 4, -6}, {0, 0, 0}, 50);
    Camera* later = LookFrom({30, 4, -6}, {30, 0, 0}, 50);
    later->SetEnabled(false);
    KeyLight({0.3f, -1, 0.4f});
    Add(meshkit::Plane({120, 40}), LitMaterial::Make(Color::Hex(0x406080), 0.9f), {0, 0, 0}, "Floor");
    for (float x : {0.0f, 30.0f})
        Add(meshkit::RoundedBox({1, 1, 1}, 0.1f), LitMaterial::Make(Color::Hex(0xc04040)), {x, 0.5f, 0});
    Step();
    Frame();
    const Bitmap without = Frame();
    const int calls = World3D::LastDrawCalls();  // the view alone: the map stands
    std::vector<WarmCase> cases(4);
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].mesh = meshkit::Sphere(0.3f + 0.1f * float(i), 12, 6);
        cases[i].material = LitMaterial::Make(Color::Hex(0x40c040), 0.2f + 0.3f * float(i));
    }
    cases[3].material->instancing = true;
    World3D::WarmUp(*later, cases, World3D::WarmTiming::CasesOverFrames, 0);
    Frame();  // the map drawn again for the shown camera, after the warm-up's own work for the other
    ASSERT_EQ(World3D::PendingWarmCases(), cases.size() - 1);
    while (World3D::PendingWarmCases() > 0) {
        const size_t left = World3D::PendingWarmCases();
        const Bitmap frame = Frame();
        ASSERT_LT(World3D::PendingWarmCases(), left);
        EXPECT_EQ(World3D::LastDrawCalls(), calls) << "no depth pass drawn again for the shown camera";
        EXPECT_TRUE(frame.pixels == without.pixels);
    }
    shown->SetEnabled(false);
    later->SetEnabled(true);
    World3D::WarmUp(*later, cases, World3D::WarmTiming::CasesOverFrames, 0);
    EXPECT_EQ(World3D::PendingWarmCases(), cases.size());
    Frame();
    EXPECT_EQ(World3D::PendingWarmCases(), cases.size() - 1) << "the shown camera's own warm-up goes on as before";
}

// A view whose sky cover hides all of its sky leaves the sky out, so the first view to show it built the sky's
// program in its frame; a warm-up's sky case builds it in the frames that follow, as they are, pixel for pixel.
TEST_F(Render3DTest, AWarmUpsSkyCaseMakesTheSkyReadyBehindItsCover) {
    if (!OpenDisplay(64, 64))
        return;
    Camera* camera = LookFrom({0, 4, 0.01f}, {0, 0, 0}, 50);
    KeyLight({0.3f, -1, 0.4f});
    MeshRenderer* floor =
        Add(meshkit::Plane({40, 40}), LitMaterial::Make(Color::Hex(0x406080), 0.9f), {0, 0, 0}, "Floor");
    auto* surroundings = scene->CreateObject("Surroundings")->AddComponent<Environment>();
    surroundings->skyCover = floor->WorldBounds();
    Step();
    ASSERT_TRUE(pass3d::SkyCovered(*camera, *surroundings));
    pass3d::S().skyProgram = {};
    const Bitmap before = Frame();
    EXPECT_EQ(pass3d::S().skyProgram.id, 0u) << "the covered sky is not drawn";
    WarmCase sky;
    sky.sky = true;
    World3D::WarmUp(*camera, {sky}, World3D::WarmTiming::CasesOverFrames, 0);
    EXPECT_EQ(pass3d::S().skyProgram.id, 0u) << "left for the frames";
    ASSERT_EQ(World3D::PendingWarmCases(), 1u);
    const Bitmap after = Frame();
    EXPECT_EQ(World3D::PendingWarmCases(), 0u);
    EXPECT_NE(pass3d::S().skyProgram.id, 0u);
    EXPECT_TRUE(after.pixels == before.pixels);
    // Drawn now in a view that shows it, it is the sky the frame draws.
    camera->Owner().SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, 0.2f, 1)), Vec3(0, 1, 0)));
    Step();
    const Bitmap open = Frame();
    EXPECT_NE(open.At(32, 4), before.At(32, 4));
}

// Left for the frames, the cases are drawn a few a frame before each frame draws (here one: no time to spare) and
// build every program the whole warm-up would, while the frames show and count what they would without them.
TEST_F(Render3DTest, AWarmUpOverFramesDrawsTheCasesInTheFramesThatFollow) {
    if (!OpenDisplay(96, 96))
        return;
    Camera* camera = LookFrom({0, 4, -6}, {0, 0, 0}, 50);
    KeyLight({0.3f, -1, 0.4f});
    Add(meshkit::Plane({8, 8}), LitMaterial::Make(Color::Hex(0x406080), 0.9f), {0, 0, 0}, "Floor");
    Step();
    const Bitmap without = Frame();
    const int calls = World3D::LastDrawCalls();
    // To come: an unlit ball, a see-through one with a blob shadow under it, and the pair drawn together.
    std::vector<WarmCase> cases(4);
    cases[0].mesh = meshkit::Sphere(0.4f, 16, 8);
    cases[0].material = LitMaterial::Make(Color::White(), 0.2f);
    cases[0].material->unlit = true;
    cases[1].mesh = cases[0].mesh;
    cases[1].material = LitMaterial::Make(Color(1, 1, 1, 0.5f), 0.3f);
    cases[1].material->mode = SurfaceMode::Transparent;
    cases[1].blobShadow = true;
    auto paint = LitMaterial::Make(Color::Hex(0xc04040), 0.4f);
    paint->instancing = true;
    for (float x : {-1.5f, 1.5f}) {
        WarmCase& pair = cases[x < 0 ? 2 : 3];
        pair.mesh = meshkit::RoundedBox({0.6f, 0.6f, 0.6f}, 0.05f);
        pair.material = paint;
        pair.model = glm::translate(Mat4(1), Vec3(x, 0.3f, 1));
    }
    cases[3].mesh = cases[2].mesh;
    pass3d::S().litPrograms = {};
    pass3d::S().blobProgram = {};
    World3D::WarmUp(*camera, cases, World3D::WarmTiming::CasesOverFrames, 0);
    EXPECT_EQ(LitProgramsBuilt(), 1) << "the floor's, which the view draws now";
    EXPECT_EQ(World3D::PendingWarmCases(), 4u);
    // Only frames that are drawn make them ready; a warm-up's small picture is not one.
    Graphics::WarmUp();
    EXPECT_EQ(World3D::PendingWarmCases(), 4u);
    for (size_t left : {3u, 2u, 1u, 0u}) {
        const Bitmap frame = Frame();
        EXPECT_EQ(World3D::PendingWarmCases(), left);
        EXPECT_EQ(World3D::LastDrawCalls(), calls) << "the frame counts its own draws";
        int differing = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
                differing += frame.At(x, y) != without.At(x, y);
        EXPECT_EQ(differing, 0);
    }
    // Unlit, lit and see-through (one program: blending is the driver's state), lit and instanced.
    EXPECT_EQ(LitProgramsBuilt(), 3);
    EXPECT_NE(pass3d::S().blobProgram.id, 0u);
    // A camera gone takes what is left with it.
    World3D::WarmUp(*camera, cases, World3D::WarmTiming::CasesOverFrames, 0);
    Destroy(&camera->Owner());
    Step();
    Frame();
    EXPECT_EQ(World3D::PendingWarmCases(), 0u);
}

// A case marked for the load is drawn there even when the others are left for the frames, and the frames don't draw
// it again; they show and count what they would without the warm-up.
TEST_F(Render3DTest, AWarmUpOverFramesDrawsTheCasesMarkedForTheLoadInTheLoad) {
    if (!OpenDisplay(96, 96))
        return;
    Camera* camera = LookFrom({0, 4, -6}, {0, 0, 0}, 50);
    KeyLight({0.3f, -1, 0.4f});
    Add(meshkit::Plane({8, 8}), LitMaterial::Make(Color::Hex(0x406080), 0.9f), {0, 0, 0}, "Floor");
    Step();
    const Bitmap without = Frame();
    const int calls = World3D::LastDrawCalls();
    // A see-through unlit ball for the load, a lit box for the frames (the floor's program), and a second ball for
    // the frames.
    std::vector<WarmCase> cases(3);
    cases[0].mesh = meshkit::Sphere(0.4f, 16, 8);
    cases[0].material = LitMaterial::Make(Color(1, 1, 1, 0.5f), 0.2f);
    cases[0].material->unlit = true;
    cases[0].material->mode = SurfaceMode::Transparent;
    cases[0].inLoad = true;
    cases[1].mesh = meshkit::RoundedBox({0.6f, 0.6f, 0.6f}, 0.05f);
    cases[1].material = LitMaterial::Make(Color::Hex(0xc04040), 0.4f);
    cases[2] = cases[0];
    cases[2].inLoad = false;
    pass3d::S().litPrograms = {};
    World3D::WarmUp(*camera, cases, World3D::WarmTiming::CasesOverFrames, 0);
    EXPECT_EQ(LitProgramsBuilt(), 2) << "the floor's, which the view draws, and the unlit ball's, drawn in the load";
    // Without its program, a frame that drew the first ball again would build it again: the second ball does.
    pass3d::LitVariant unlit;
    unlit.unlit = true;
    pass3d::S().litPrograms[size_t(unlit.Key())] = {};
    EXPECT_EQ(World3D::PendingWarmCases(), 3u);
    Frame();  // one case a frame: the box, past the ball drawn in the load
    EXPECT_EQ(World3D::PendingWarmCases(), 1u);
    EXPECT_EQ(LitProgramsBuilt(), 1);
    const Bitmap frame = Frame();
    EXPECT_EQ(World3D::PendingWarmCases(), 0u);
    EXPECT_EQ(LitProgramsBuilt(), 2) << "the second ball's unlit program, built in the frames";
    EXPECT_EQ(World3D::LastDrawCalls(), calls);
    EXPECT_TRUE(frame.pixels == without.pixels);
}

// An untextured draw samples a white of the sampling of the first picture its program drew with (a repeating,
// mip-mapped one here), so that a software driver builds that program once for both; it still reads as white.
TEST_F(Render3DTest, AnUntexturedDrawSamplesAWhiteSampledAsItsProgramsPictures) {
    if (!OpenDisplay(96, 96))
        return;
    LookFrom({0, 4, -6}, {0, 0, 0}, 50);
    KeyLight({0.3f, -1, 0.4f});
    auto tiles = Texture::FromPixels(4, 4, TextureFormat::Rgba8, std::vector<uint8_t>(64, 255), "tiles");
    tiles->SetWrap(TextureWrap::Repeat);
    auto tiled = LitMaterial::Make(Color::Hex(0x40a060), 0.6f);
    tiled->texture = tiles;
    tiled->textureScale = {3, 3};
    MeshRenderer* floor = Add(meshkit::Plane({8, 8}), tiled, {0, 0, 0}, "Floor");
    Add(meshkit::RoundedBox({1, 1, 1}, 0.05f), LitMaterial::Make(Color::Hex(0x40a060), 0.6f), {0, 0.5f, 0}, "Box");
    Step();
    const Bitmap first = Frame();
    const int plain = pass3d::SamplingOf(*Texture::White());
    int sampled = -1;
    for (const pass3d::Program& p : pass3d::S().litPrograms)
        if (p.id && p.sampling >= 0)
            sampled = p.sampling;
    EXPECT_EQ(sampled, pass3d::SamplingOf(*tiles));
    EXPECT_NE(sampled, plain);
    // The same box after the floor has gone: drawn with the plain white by a program new to it.
    floor->Owner().SetActive(false);
    Frame();
    const Bitmap withWhite = Frame();
    floor->Owner().SetActive(true);
    pass3d::S().litPrograms = {};
    floor->Owner().SetActive(false);
    Step();
    const Bitmap plainWhite = Frame();
    int differing = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            differing += withWhite.At(x, y) != plainWhite.At(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(first.At(48, 90), plainWhite.At(48, 90)) << "the floor was drawn, and is gone";
    // Sampling tells apart what the driver does: wrap, mip levels, filter, and sides of a power of two or not.
    const struct {
        int width, height;
        TextureWrap wrap;
        TextureFilter filter;
        float mipBias;
    } kinds[] = {
        {1, 1, TextureWrap::Clamp, TextureFilter::Linear, 0},  {4, 4, TextureWrap::Repeat, TextureFilter::Linear, 0},
        {3, 4, TextureWrap::Clamp, TextureFilter::Linear, 0},  {4, 3, TextureWrap::Clamp, TextureFilter::Linear, 0},
        {4, 4, TextureWrap::Clamp, TextureFilter::Nearest, 0}, {4, 4, TextureWrap::Clamp, TextureFilter::Linear, -1}};
    std::vector<int> seen;
    for (const auto& k : kinds) {
        auto t = Texture::FromPixels(k.width, k.height, TextureFormat::Rgba8,
                                     std::vector<uint8_t>(size_t(k.width * k.height * 4), 255));
        t->SetWrap(k.wrap);
        t->SetFilter(k.filter);
        t->SetMipBias(k.mipBias);
        const int kind = pass3d::SamplingOf(*t);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), kind), 0) << k.width << "x" << k.height;
        seen.push_back(kind);
    }
    EXPECT_EQ(pass3d::SamplingOf(*Texture::FromPixels(1, 1, TextureFormat::R8, {255})), -1)
        << "no white for one channel";
}

// A point light that can add only a few colour levels anywhere on a mesh is lit at the mesh's vertices: how near
// the mesh comes to the light's range, and how bright the surface can be, decide.
TEST(Render3DLights, FaintLightsAreThoseThatAddAFewLevelsAtMost) {
    pass3d::State& s = pass3d::S();
    const float positions[8] = {0, 0, 0, 1, -5, 0, 0, 1}, colors[6] = {1, 1, 1, 1, 1, 1};
    std::copy(std::begin(positions), std::end(positions), s.framePointPositions);
    std::copy(std::begin(colors), std::end(colors), s.framePointColors);
    auto boxAt = [](float distance) {
        Bounds b;
        b.Add({distance, -1, -1});
        b.Add({distance + 2, 1, 1});
        return b;
    };
    const struct {
        float distance;
        Color base;
        float highlight;
        int mask;
        int faint;
    } cases[] = {
        {0.5f, Color::White(), 0.08f, 2, 0},       // well inside the range: lit at every pixel
        {0.9f, Color::White(), 0.08f, 2, 0},       // about nine levels at most
        {0.95f, Color::White(), 0.08f, 2, 2},      // under three
        {0.9f, Color::Hex(0x202020), 0, 2, 2},     // a dark, dull surface: under two
        {0.9f, Color::Hex(0x202020), 1.0f, 2, 0},  // the same with a strong highlight
        {0.99f, Color::White(), 1.0f, 0, 0},       // a light the layer doesn't take is neither
        {0.5f, Color::White(), 0.08f, 6, 4},       // light 1, out of reach, adds nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(pass3d::FaintPointLights(c.mask, boxAt(c.distance), c.base, c.highlight), c.faint)
            << "at " << c.distance << ", mask " << c.mask;
}

TEST_F(Render3DTest, InstancedMeshesDrawInOneCallAndLookTheSame) {
    if (!OpenDisplay(160, 160))
        return;
    LookFrom({0, 9, -9}, {0, 0, 0}, 50);
    KeyLight({0.4f, -1, 0.5f});
    auto floorMaterial = LitMaterial::Make(Color::Hex(0x808890), 0.8f);
    Add(meshkit::Plane({14, 14}), floorMaterial, {0, 0, 0}, "Floor")->castShadows = false;
    auto cube = meshkit::RoundedBox({0.5f, 0.5f, 0.5f}, 0.08f);
    auto paint = LitMaterial::Make(Color::Hex(0xd9483b), 0.4f);
    for (int z = 0; z < 8; ++z)
        for (int x = 0; x < 8; ++x) {
            MeshRenderer* r = Add(cube, paint, {float(x) - 3.5f, 0.25f + 0.1f * float((x + z) % 3), float(z) - 3.5f});
            r->Owner().SetLocalRotation(glm::angleAxis(0.2f * float(x * 8 + z), Vec3(0, 1, 0)));
        }
    // One mirrored copy turns its winding round: it can't share the others' call.
    SceneObject& mirrored = Add(cube, paint, {0, 1.5f, 0}, "Mirrored")->Owner();
    mirrored.SetLocalScale(Vec3(-1.5f, 1.5f, 1.5f));
    Step();
    // The map is drawn again only after a caster moved: move one away and back.
    auto frameWithShadowPass = [&] {
        mirrored.SetLocalPosition({0, 1.6f, 0});
        Frame();
        mirrored.SetLocalPosition({0, 1.5f, 0});
        return Frame();
    };
    Bitmap one = frameWithShadowPass();
    int singleCalls = World3D::LastDrawCalls();
    // The floor, the cubes, and the cubes again in the shadow map, all of one mesh there.
    EXPECT_EQ(singleCalls, 1 + 65 + 1);

    paint->instancing = true;
    Bitmap together = frameWithShadowPass();
    Keep(together, "render3d_instanced");
    EXPECT_EQ(World3D::LastDrawCalls(), 1 + (1 + 1) + 1);
    EXPECT_EQ(World3D::LastMeshesDrawn(), 66);
    int differing = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            uint32_t a = one.At(x, y), b = together.At(x, y);
            if (std::abs(R(a) - R(b)) > 2 || std::abs(G(a) - G(b)) > 2 || std::abs(B(a) - B(b)) > 2)
                differing++;
        }
    EXPECT_LT(differing, 20);  // the same picture, up to rounding in the shader's own normal matrix
}

// Copies of one mesh in colours of their own: each tinted over one shared white material draws as it did with a
// look of its colour, the four colours in one call rather than four; a lone tinted renderer keeps its colour too.
TEST_F(Render3DTest, TintedCopiesShareOneCallAndKeepTheirColours) {
    if (!OpenDisplay(160, 160))
        return;
    LookFrom({0, 9, -9}, {0, 0, 0}, 50);
    KeyLight({0.4f, -1, 0.5f});
    Add(meshkit::Plane({14, 14}), LitMaterial::Make(Color::Hex(0x808890), 0.8f), {0, 0, 0}, "Floor")->castShadows =
        false;
    auto ball = meshkit::Sphere(0.4f);
    // White among them: untinted copies share the call with tinted ones before and after them.
    const Color colours[] = {Color::Hex(0xd9483b), Color::Hex(0x3b7dd9), Color::White(), Color::Hex(0x3dbf7a)};
    auto shared = LitMaterial::Make(Color::White(), 0.5f);
    shared->instancing = true;
    // First a look of each colour, each drawn in a call of its own.
    std::vector<LitMaterialPtr> looks;
    for (const Color& c : colours) {
        looks.push_back(LitMaterial::Make(c, 0.5f));
        looks.back()->instancing = true;
    }
    std::vector<MeshRenderer*> copies;
    for (int i = 0; i < 12; ++i)
        copies.push_back(
            Add(ball, looks[size_t(i % 4)], {float(i % 4) * 1.5f - 2.25f, 0.4f, float(i / 4) * 1.5f - 1.5f}));
    MeshRenderer* lone =
        Add(meshkit::RoundedBox({0.6f, 0.6f, 0.6f}, 0.1f), LitMaterial::Make(colours[1]), {0, 1.5f, 2});
    Step();
    // The map is drawn again only after a caster moved: move one away and back.
    auto frameWithShadowPass = [&] {
        lone->Owner().SetLocalPosition({0, 1.6f, 2});
        Frame();
        lone->Owner().SetLocalPosition({0, 1.5f, 2});
        return Frame();
    };
    Bitmap own = frameWithShadowPass();
    // The floor, a call for each look and the box; in the map, the balls in one call and the box.
    EXPECT_EQ(World3D::LastDrawCalls(), 1 + (4 + 1) + (1 + 1));
    for (size_t i = 0; i < copies.size(); ++i) {
        copies[i]->material = shared;
        copies[i]->tint = colours[i % 4];
    }
    lone->material = LitMaterial::Make(Color::White());
    lone->tint = colours[1];
    Bitmap tinted = frameWithShadowPass();
    Keep(tinted, "render3d_tinted_copies");
    EXPECT_EQ(World3D::LastDrawCalls(), 1 + (1 + 1) + (1 + 1));  // the twelve copies in one call, their shadows in one
    int differing = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            uint32_t a = own.At(x, y), b = tinted.At(x, y);
            if (std::abs(R(a) - R(b)) > 2 || std::abs(G(a) - G(b)) > 2 || std::abs(B(a) - B(b)) > 2)
                differing++;
        }
    EXPECT_LT(differing, 20);
}

TEST_F(Render3DTest, WithoutADisplayNothingDrawsAndNothingBreaks) {
    // No display opened: the pass is installed, frames run, bounds answer.
    MeshRenderer* r = Add(meshkit::Sphere(1), LitMaterial::Make(Color::White()), {1, 2, 3});
    KeyLight({0, -1, 1});
    Camera* camera = LookFrom({0, 0, -10});
    Step(3);
    Graphics::DrawFrame();
    EXPECT_EQ(World3D::BakeLight(*camera, *r, 64), nullptr);
    EXPECT_EQ(r->mesh->Gpu().vao, 0u);  // never sent anywhere
    Bounds b = r->WorldBounds();
    EXPECT_NEAR(b.Center().y, 2, 1e-5f);
    EXPECT_NEAR(b.Size().x, 2, 1e-5f);
}

}  // namespace
}  // namespace tivra::testing

namespace tivra::testing {
namespace {

class RenderTextureMultisampling : public GfxTest {};

// A tilted white card drawn into a texture, which a flat camera shows over the whole screen: the texture's own
// samples soften the card's edges, with the frame's multisampling off.
TEST_F(RenderTextureMultisampling, SoftensEdgesInsideTheTexture) {
    if (!OpenDisplay(100, 100))
        return;
    RenderQuality q;
    q.antiAliasing = 0;
    RenderQuality::Set(q);
    auto partial = [&](int samples) {
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Test");
        auto texture = RenderTexture::Create(100, 100, samples);
        SceneObject* eye = scene->CreateObject("Eye");
        eye->SetLocalPosition({0, 0, -10});
        auto* offscreen = eye->AddComponent<Camera>();
        offscreen->projection = Camera::Projection::Perspective;
        offscreen->cullingMask = 1u << 1;
        offscreen->background = Color(0, 0, 0, 1);
        offscreen->target = texture;
        SceneObject* card = scene->CreateObject("Card");
        card->layer = 1;
        card->SetLocalRotation(glm::angleAxis(0.3f, Vec3(0, 0, 1)));
        auto* r = card->AddComponent<MeshRenderer>();
        r->mesh = meshkit::RoundedBox({4, 4, 0.1f});
        r->material = LitMaterial::Make(Color::White());
        r->material->unlit = true;
        Camera* flat = MakeCamera(5);
        flat->cullingMask = 1u << 2;
        SceneObject* shown = scene->CreateObject("Shown");
        shown->layer = 2;
        shown->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(texture->GetTexture(), 10);
        Step();
        Bitmap img = Frame();
        Keep(img, "render_texture_msaa_" + std::to_string(samples));
        int count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (int v = R(img.At(x, y)); v > 20 && v < 235)
                    count++;
        return count;
    };
    EXPECT_EQ(partial(0), 0);
    EXPECT_GT(partial(4), 40);
    RenderQuality::Reset();
}

// A camera whose meshes the edge filter smooths fills its whole box, so a later camera clearing part of it leaves it
// to draw once, over all of it, rather than once for each part in view.
TEST_F(Render3DTest, AFilteredCameraUnderALaterClearingCameraDrawsItsMeshesOnce) {
    if (!OpenDisplay(100, 100))
        return;
    RenderQuality q;
    q.antiAliasing = 4;
    q.edgeSmoothing = RenderQuality::EdgeSmoothing::Filter;
    RenderQuality::Set(q);
    Camera* camera = LookFrom({0, 0, -6});
    camera->clear = Camera::Clear::Nothing;  // its picture is drawn anew each frame
    auto m = LitMaterial::Make(Color::White());
    m->unlit = true;
    Add(meshkit::RoundedBox({2, 2, 0.1f}, 0), m, {0, 0, 0});
    Camera* front = LookFrom({0, 0, -6});
    front->depth = 1;
    front->cullingMask = 0;
    front->background = Color::Hex(0x0000ff);
    front->viewport = {0.7f, 0.7f, 0.3f, 0.3f};
    Step();
    Bitmap img = Frame();
    EXPECT_EQ(World3D::LastMeshesDrawn(), 1);
    EXPECT_EQ(img.At(50, 50) >> 8, 0xffffffu);  // the mesh
    EXPECT_EQ(img.At(90, 10) >> 8, 0x0000ffu);  // the front camera's box
    RenderQuality::Reset();
}

TEST_F(Render3DTest, AFilteredPictureDrawsAgainOnlyWhereMoversAndTheirShadowsReach) {
    if (!OpenDisplay(160, 240))
        return;
    RenderQuality q;
    q.antiAliasing = 4;
    q.edgeSmoothing = RenderQuality::EdgeSmoothing::Filter;
    RenderQuality::Set(q);
    LookFrom({0, 7, -8});
    // Slanted, so that the ball's shadow falls well to the side of it.
    KeyLight({1, -0.8f, 0.3f});
    Add(meshkit::Plane({12, 12}), LitMaterial::Make(Color::Hex(0x80a060), 0.9f), {0, 0, 0});
    auto stone = LitMaterial::Make(Color::Hex(0xc04040), 0.5f);
    // Posts at the ground's corners, taller than anything that moves: the shadow map's fit stays as it is.
    for (Vec3 at : {Vec3(-5.5f, 2, -5.5f), Vec3(5.5f, 2, -5.5f), Vec3(-5.5f, 2, 5.5f), Vec3(5.5f, 2, 5.5f)})
        Add(meshkit::RoundedBox({0.5f, 4, 0.5f}, 0.1f), stone, at);
    Add(meshkit::RoundedBox({1, 1, 1}, 0.1f), stone, {-3, 0.5f, 3});
    Add(meshkit::Cylinder(0.3f, 1.5f, 12), stone, {-3, 0.75f, -2});
    MeshRenderer* ball = Add(meshkit::Sphere(0.5f, 24, 12), LitMaterial::Make(Color::Hex(0x4040c0)), {0, 1.5f, 0});
    MeshRenderer* crate =
        Add(meshkit::RoundedBox({0.6f, 0.6f, 0.6f}, 0.1f), LitMaterial::Make(Color::Hex(0xd0c040)), {2, 0.3f, -1});
    Step();
    Frame();
    Frame();
    // Each change beside the same picture drawn whole (its kept pictures forgotten first).
    struct Change {
        const char* name;
        std::function<void()> make;
        enum { Fewer, Any, Whole } meshes;  // what the frame after the change draws, beside the whole picture
    };
    const Change changes[] = {
        {"the ball rises", [&] { ball->Owner().SetLocalPosition({0, 2.2f, 0}); }, Change::Fewer},
        {"the ball moves aside", [&] { ball->Owner().SetLocalPosition({1.5f, 1.2f, 1}); }, Change::Fewer},
        {"the crate turns and is tinted",
         [&] {
             crate->Owner().SetLocalRotation(glm::angleAxis(0.6f, Vec3(0, 1, 0)));
             crate->tint = Color::Hex(0x80ff80);
         },
         Change::Fewer},
        {"the ball and the crate move at once",
         [&] {
             ball->Owner().SetLocalPosition({-1, 1, 0});
             crate->Owner().SetLocalPosition({2, 0.3f, -2});
         },
         Change::Any},
        {"the crate's material changes", [&] { crate->OwnMaterial().baseColor = Color::Hex(0x40d0d0); }, Change::Whole},
        {"nothing", [] {}, Change::Fewer},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.make();
        const Bitmap part = Frame();
        const int drawn = World3D::LastMeshesDrawn();
        pass3d::S().edgeRecord = {};
        const Bitmap whole = Frame();
        EXPECT_TRUE(part.pixels == whole.pixels) << "every pixel as the whole picture draws it";
        if (c.meshes == Change::Fewer)
            EXPECT_LT(drawn, World3D::LastMeshesDrawn()) << "what lies outside the changed box is left out";
        else if (c.meshes == Change::Whole)
            EXPECT_EQ(drawn, World3D::LastMeshesDrawn());
    }
    RenderQuality::Reset();
}

}  // namespace
}  // namespace tivra::testing
