// The golf camera's sizing: narrow screens keep the reference screen's width of view, wider ones its height; the
// clip planes follow the camera's height over the ground. Screen rays meet the course or the floor under it, and
// the second shot camera stands beside and behind its target.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include "games/golf/physics/authored_tunings.h"
#include "games/golf/physics/ball_moment.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf {
namespace {

float HorizontalFov(float verticalFov, float aspect) {
    constexpr float kRadians = 0.017453292f;
    return 2 * std::atan(std::tan(verticalFov * 0.5f * kRadians) * aspect) / kRadians;
}

TEST(GolfCameraSizing, NarrowScreensKeepTheReferenceWidthOfView) {
    // 9:16 and anything wider (3:4) show the wanted field of view as it is.
    EXPECT_FLOAT_EQ(GolfCamera::SizedFieldOfView(48, 9.0f / 16.0f), 48);
    EXPECT_FLOAT_EQ(GolfCamera::SizedFieldOfView(48, 0.75f), 48);
    // 9:19.5 and 9:21 see more sky and ground, so the width of view equals that of 48 degrees at 9:16.
    for (const float aspect : {9.0f / 19.5f, 9.0f / 21.0f}) {
        const float sized = GolfCamera::SizedFieldOfView(48, aspect);
        EXPECT_GT(sized, 48);
        EXPECT_NEAR(HorizontalFov(sized, aspect), HorizontalFov(48, 9.0f / 16.0f), 1e-3f) << aspect;
    }
    // A screen of no size keeps the wanted view rather than dividing by zero.
    EXPECT_EQ(GolfCamera::SizedFieldOfView(48, 0), 48);
}

TEST(GolfCameraSizing, TheClipPlanesGrowWithTheHeightOverTheGround) {
    GolfCamera camera;
    EXPECT_FLOAT_EQ(camera.heightToNearPlaneDistance.Evaluate(2), 0.1f);
    EXPECT_FLOAT_EQ(camera.heightToFarPlaneDistance.Evaluate(2), 1500);
    EXPECT_FLOAT_EQ(camera.heightToNearPlaneDistance.Evaluate(100), 1);
    EXPECT_FLOAT_EQ(camera.heightToFarPlaneDistance.Evaluate(150), 3000);
    EXPECT_GT(camera.heightToFarPlaneDistance.Evaluate(65), camera.heightToFarPlaneDistance.Evaluate(30));
}

TEST(GolfCameraRays, ARayThroughTheScreenMeetsTheGroundOrTheFloorBelowIt) {
    auto hole = testing::MakeTestHole();  // level ground 12 m up
    struct Case {
        const char* what;
        tivra::Ray ray;
        std::optional<float> minHeight;
        bool found;
        Vec3 world;
    };
    const Vec3 down = Normalized(Vec3(0, -1, 1));
    const Case cases[] = {
        // Into the sky: no ground ahead, and the floor at 0 lies behind.
        {"sky", {Vec3(0, 40, 0), Normalized(Vec3(0, 1, 1))}, std::nullopt, false, Vec3(0)},
        // Down onto the grass, 28 m below.
        {"ground", {Vec3(0, 40, 0), down}, std::nullopt, true, Vec3(0, 12, 28)},
        // A floor over the grass (water, say) is met first.
        {"floor above", {Vec3(0, 40, 0), down}, 20.0f, true, Vec3(0, 20, 20)},
        // A floor under the grass changes nothing.
        {"floor below", {Vec3(0, 40, 0), down}, 9.0f, true, Vec3(0, 12, 28)},
    };
    for (const Case& c : cases) {
        Vec3 world(7);
        EXPECT_EQ(GolfCamera::TerrainRaycast(*hole, c.ray, world, c.minHeight), c.found) << c.what;
        EXPECT_NEAR(Length(world - c.world), 0, 1e-3f) << c.what;
    }
}

TEST(GolfCameraRays, TheSecondShotCameraStandsBesideAndBehindTheTarget) {
    auto hole = testing::MakeTestHole();
    const GameTuning tuning = MakeGameTuning();
    // 100 m down the hole: 1 + 100 x 0.05 = 6 m to the side and 6 m back, half a metre over the grass at 12 m.
    const Vec3 b = GolfCamera::CalculateCameraBPos(*hole, tuning, Vec3(0, 12, -80), Vec3(0, 12, 20));
    EXPECT_NEAR(Length(b - Vec3(6, 12.5f, 14)), 0, 1e-4f);
    // Start and target at one point: no side, no back, only the offset's height.
    const Vec3 same = GolfCamera::CalculateCameraBPos(*hole, tuning, Vec3(5, 12, 5), Vec3(5, 12, 5));
    EXPECT_NEAR(Length(same - Vec3(5, 12.5f, 5)), 0, 1e-4f);
}

// The camera's own states over its rig: resting on a view, gliding to a free placement and landing once, standing
// where it was put, and riding with an object.
TEST(GolfCameraStates, FreePlacementsLandOnceAndStationaryCamerasStay) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Display::SetSize(540, 960);
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Camera");
    tivra::SceneObject* o = scene.CreateObject("Camera");
    o->AddComponent<tivra::Camera>();
    auto* rig = o->AddComponent<tivra::CameraRig>();
    auto* camera = o->AddComponent<GolfCamera>();
    camera->rig = tivra::Ref(rig);
    rig->AddView("overhead", tivra::CameraView::LookAt({0, 80, -120}, {0, 12, 0}, 50));
    EXPECT_EQ(camera->State(), GolfCamera::EState::Stationary);
    rig->Cut("overhead");
    tivra::Engine::Get().StepFrames(1);
    EXPECT_EQ(camera->State(), GolfCamera::EState::HardCameraNode);

    int landed = 0;
    camera->LerpTo(Vec3(10, 20, 30), tivra::Quat(1, 0, 0, 0), 0.5f, [&] { ++landed; });
    EXPECT_EQ(camera->State(), GolfCamera::EState::LerpLoose);
    tivra::Engine::Get().StepFrames(15);
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(camera->State(), GolfCamera::EState::LerpLoose);
    tivra::Engine::Get().StepFrames(16);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(camera->State(), GolfCamera::EState::Stationary);
    EXPECT_NEAR(Length(o->Position() - Vec3(10, 20, 30)), 0, 1e-4f);
    tivra::Engine::Get().StepFrames(30);
    EXPECT_EQ(landed, 1);

    camera->SnapTo(Vec3(0, 30, 0), Vec3(0, 12, 50));
    tivra::Engine::Get().StepFrames(2);
    EXPECT_EQ(camera->State(), GolfCamera::EState::Stationary);
    EXPECT_NEAR(Length(o->Position() - Vec3(0, 30, 0)), 0, 1e-4f);

    // Riding with an object, then standing where it was when the object goes.
    tivra::SceneObject* cart = scene.CreateObject("Cart");
    cart->SetPosition(Vec3(5, 12, 5));
    camera->FollowTransformFixedRotation(tivra::Ref(cart), Vec3(0, 3, -6), tivra::Quat(1, 0, 0, 0));
    cart->SetPosition(Vec3(5, 12, 15));
    tivra::Engine::Get().StepFrames(2);
    EXPECT_EQ(camera->State(), GolfCamera::EState::FollowTransformFixedRotation);
    EXPECT_NEAR(Length(o->Position() - Vec3(5, 15, 9)), 0, 1e-4f);
    EXPECT_GT(camera->FollowTimeAccum(), 0);
    tivra::Destroy(cart);
    tivra::Engine::Get().StepFrames(2);
    EXPECT_EQ(camera->State(), GolfCamera::EState::Stationary);
    EXPECT_NEAR(Length(o->Position() - Vec3(5, 15, 9)), 0, 1e-4f);
    tivra::Engine::Get().Reset();
}

TEST(GolfCameraStates, LetGoToAViewTheRigLacksTheCameraStaysPut) {
    tivra::Engine::Get().Reset();
    tivra::Display::SetSize(540, 960);
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Camera");
    tivra::SceneObject* o = scene.CreateObject("Camera");
    o->AddComponent<tivra::Camera>();
    auto* rig = o->AddComponent<tivra::CameraRig>();
    auto* camera = o->AddComponent<GolfCamera>();
    camera->rig = tivra::Ref(rig);
    // A cinematic holds the camera, then lets go to the round's view, which this rig was never given.
    camera->Hold(Vec3(1, 20, -30), Vec3(0, 12, 0), 40);
    tivra::Engine::Get().StepFrames(1);
    EXPECT_EQ(camera->State(), GolfCamera::EState::HardCameraNode);
    camera->Release(0.5f);
    EXPECT_FALSE(camera->Held());
    EXPECT_EQ(camera->State(), GolfCamera::EState::Stationary);
    tivra::Engine::Get().StepFrames(2);
    EXPECT_NEAR(Length(o->Position() - Vec3(1, 20, -30)), 0, 1e-4f);
    tivra::Engine::Get().Reset();
}

TEST(GolfCameraStates, TheCameraKeepsItsDepthAsItStartsUnlessSwitchedOff) {
    tivra::Engine::Get().Reset();
    tivra::Display::SetSize(540, 960);
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Camera");
    tivra::SceneObject* o = scene.CreateObject("Camera");
    auto* engineCamera = o->AddComponent<tivra::Camera>();
    auto* camera = o->AddComponent<GolfCamera>();
    camera->camera = tivra::Ref(engineCamera);
    EXPECT_EQ(engineCamera->depthTextureMode, tivra::Camera::DepthTextureMode::None);
    tivra::Engine::Get().StepFrames(1);
    EXPECT_EQ(engineCamera->depthTextureMode, tivra::Camera::DepthTextureMode::Depth);
    camera->CamDepthEnabled = false;
    camera->EnableDepthTexture();
    EXPECT_EQ(engineCamera->depthTextureMode, tivra::Camera::DepthTextureMode::None);
    // The one-off switch turns a camera's depth on and itself off.
    auto* once = scene.CreateObject("DepthOnce")->AddComponent<CamDepthEnable>();
    EXPECT_FALSE(once->Enabled());
    once->cam = tivra::Ref(engineCamera);
    once->SetEnabled(true);
    EXPECT_EQ(engineCamera->depthTextureMode, tivra::Camera::DepthTextureMode::Depth);
    EXPECT_FALSE(once->Enabled());
    tivra::Engine::Get().Reset();
}

TEST(GolfCameraStates, ALiveShotWithNoShotCameraSaysSo) {
    tivra::Engine::Get().Reset();
    tivra::Display::SetSize(540, 960);
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Camera");
    tivra::SceneObject* o = scene.CreateObject("Camera");
    o->AddComponent<tivra::Camera>();
    auto* rig = o->AddComponent<tivra::CameraRig>();
    auto* camera = o->AddComponent<GolfCamera>();
    camera->rig = tivra::Ref(rig);
    auto hole = testing::MakeTestHole();
    BallMoment ball;
    ball.position = Vec3(0, 14, 5);
    ball.velocity = Vec3(0, 5, 20);
    ASSERT_EQ(camera->ShotCamState(), GolfCamera::EShotCamState::Idle);
    tivra::LogCapture log;
    camera->UpdateLiveShot(ball, ball, Vec3(0, 12, 100), Vec3(0, 12, 0), *hole, 0.02f);
    EXPECT_TRUE(log.Contains("Shot is live but shotcam is not active"));
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeGolf
