// The placed camera nodes and the main camera's states: the player-turn and pan nodes mirrored to the lane and the
// field's end (the player-turn node turned half round at the west end), the pan easing toward its target yaw, the
// aiming node orbiting the board's look-at point with the pitch slider, and the camera copying, blending to or
// leaving its node.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/camera_rig.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/proto_utility.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/tests/throw_hands.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/camera_controller.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/main_camera.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

using tivra::Vec3;

Vec3 Forward(const tivra::Quat& q) {
    return q * Vec3(0, 0, 1);
}

float YawOf(const tivra::Quat& q) {
    const Vec3 f = Forward(q);
    return std::atan2(f.x, f.z) * tivra::kRadToDeg;
}

TEST(CornholeCameraNodes, ThePlayerTurnAndPanNodesAreMirroredToTheLaneAndTheEnd) {
    MainCameraController::PlayerTurnCameraNode turn;
    turn.initPos = {-135, 330, -908};
    turn.initRot = {15, 8, 0};
    turn.SetCameraPosition(EBoardSide::Left, EFieldSide::East);
    const Vec3 authored = Forward(turn.rotation);
    struct Case {
        EBoardSide lane;
        EFieldSide end;
        float a, b;
    };
    const Case cases[] = {{EBoardSide::Left, EFieldSide::East, 1, 1},
                          {EBoardSide::Right, EFieldSide::East, -1, 1},
                          {EBoardSide::Left, EFieldSide::West, 1, -1},
                          {EBoardSide::Right, EFieldSide::West, -1, -1}};
    for (const Case& c : cases) {
        turn.SetCameraPosition(c.lane, c.end);
        EXPECT_EQ(turn.position, Vec3(c.a * -135, 330, c.b * -908)) << c.a << " " << c.b;
        // A mirror image: the view's sideways and lengthways parts turn with the position's, its drop stays.
        const Vec3 f = Forward(turn.rotation);
        EXPECT_NEAR(f.x, c.a * authored.x, 1e-4f) << c.a << " " << c.b;
        EXPECT_NEAR(f.y, authored.y, 1e-4f) << c.a << " " << c.b;
        EXPECT_NEAR(f.z, c.b * authored.z, 1e-4f) << c.a << " " << c.b;
    }
    turn.SetCameraPosition(EBoardSide::Left, EFieldSide::West);
    EXPECT_NEAR(std::fabs(YawOf(turn.rotation)), 180 - 8, 1e-2f) << "turned half round at the west end";

    MainCameraController::PanCameraNode pan;
    pan.initPos = {-300, 250, 0};
    pan.initRot = {17, 0, 0};
    // The opponent's lane right and the east end: yaw 90 + 50 = 140, panning on by its 30 degrees.
    const struct {
        EBoardSide opponent;
        EFieldSide end;
        float x, yaw, target;
    } pans[] = {{EBoardSide::Right, EFieldSide::East, -300, 140, 170},
                {EBoardSide::Right, EFieldSide::West, -300, 40, 10},
                {EBoardSide::Left, EFieldSide::East, 300, -140, -170},
                {EBoardSide::Left, EFieldSide::West, 300, -40, -10}};
    for (const auto& p : pans) {
        pan.SetCameraPosition(p.opponent, p.end);
        EXPECT_EQ(pan.position, Vec3(p.x, 250, 0));
        EXPECT_NEAR(YawOf(pan.rotation), p.yaw, 1e-2f);
        EXPECT_FLOAT_EQ(pan.targetAngle, p.target);
    }
    // The pan nears its target ever slower and never passes it.
    pan.SetCameraPosition(EBoardSide::Right, EFieldSide::East);
    float last = 30;
    float lastStep = 1e9f;
    for (int frame = 0; frame < 240; ++frame) {
        pan.UpdatePan(1.0f / 60);
        const float left = 170 - YawOf(pan.rotation);
        EXPECT_GE(left, -1e-3f);
        EXPECT_LE(last - left, lastStep + 1e-3f);
        lastStep = last - left;
        last = left;
    }
    EXPECT_NEAR(last, 30 * std::exp(-30 * tivra::kDegToRad * 4), 0.5f) << "exponential, at its speed";
}

TEST(CornholeCameraNodes, TheAimingNodeOrbitsTheLookAtPointWithThePitchSlider) {
    MainCameraController::NearCameraNode node;
    node.initOffset = {0, 0, -1083};
    node.height = 260;
    const Vec3 look(0, 20, 475);
    node.Update(look, EBoardSide::Left, EFieldSide::East, 2, 2);
    const Vec3 middle = node.position;
    EXPECT_NEAR(middle.y, 260, 1e-3f);
    EXPECT_LT(middle.x, 0) << "the left lane swings it left";
    EXPECT_NEAR(std::hypot(middle.x - look.x, middle.z - look.z), 1083, 0.01f);
    node.OnPitchPositionChanged(1);
    node.Update(look, EBoardSide::Left, EFieldSide::East, 2, 2);
    EXPECT_GT(node.position.x, middle.x) << "slid right, the view goes with it";
    EXPECT_NEAR(std::hypot(node.position.x - look.x, node.position.z - look.z), 1083, 0.01f);
    EXPECT_NEAR(YawOf(node.rotation), std::atan2(look.x - node.position.x, look.z - node.position.z) * tivra::kRadToDeg,
                1e-2f)
        << "still on the look-at point";
    // The west end mirrors it through the look-at point.
    node.OnPitchPositionChanged(0);
    const Vec3 west(0, 20, -475);
    node.Update(west, EBoardSide::Left, EFieldSide::West, 2, 2);
    EXPECT_NEAR(node.position.x, middle.x, 1e-3f);
    EXPECT_NEAR(node.position.z - west.z, -(middle.z - look.z), 1e-2f);
}

TEST(CornholeCameraNodes, InAGameTheCameraCopiesBlendsToOrLeavesItsNode) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    MainCameraController& cam = *World()->mainCamera;
    player.Step(60);
    EXPECT_EQ(cam.PrimaryCameraNode, MainCameraController::kNear);
    EXPECT_EQ(cam.State, MainCameraController::EState::HardCameraNode) << "the blend to the aim has landed";
    const tivra::SceneObject& eye = cam.camera->Owner();
    const Vec3 before = eye.Position();
    // The slider swings the aiming view while it is shown.
    World()->State().CurrentPlayerThrow.Get()->SetWorkingPitchPosition(1);
    player.Step(2);
    EXPECT_GT(glm::length(eye.Position() - before), 5.0f);
    EXPECT_NEAR(glm::length(eye.Position() - cam.nearNode.position), 0, 1e-2f);

    cam.LerpTo(MainCameraController::kBehindPlayer, 0.3f);
    EXPECT_EQ(cam.State, MainCameraController::EState::LerpCameraNode);
    player.Step(30);
    EXPECT_EQ(cam.State, MainCameraController::EState::HardCameraNode);
    cam.LerpTo(MainCameraController::kNear, 0);
    EXPECT_EQ(cam.State, MainCameraController::EState::HardCameraNode) << "a blend of no time lands at once";
    player.Step(1);
    EXPECT_NEAR(glm::length(eye.Position() - cam.nearNode.position), 0, 1e-2f);

    // A node that isn't there leaves the camera where it stands.
    const Vec3 standing = eye.Position();
    cam.SnapTo("NoSuchNode");
    EXPECT_EQ(cam.State, MainCameraController::EState::Stationary);
    World()->State().CurrentPlayerThrow.Get()->SetWorkingPitchPosition(-1);
    player.Step(5);
    EXPECT_NEAR(glm::length(eye.Position() - standing), 0, 1e-2f);
}

// A blend to the throw view looking at the board: each step covers the ease's share of what is left and stands
// 0.1 above it (there are no ground heights on this field), the view turned from the node's look toward the
// look-at point by the tracking curve; landed, the camera is exactly on the node.
TEST(CornholeCameraNodes, ABlendStandsALittleHighAndTurnsToItsLookAtPointThenLandsOnTheNode) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    MainCameraController& cam = *World()->mainCamera;
    player.Step(60);
    ASSERT_EQ(cam.State, MainCameraController::EState::HardCameraNode);
    tivra::SceneObject* look = World()->TargetBoard()->LookAtPoint.TryGet();
    ASSERT_NE(look, nullptr);
    const tivra::SceneObject& eye = cam.camera->Owner();
    const Vec3 from = eye.Position();
    const tivra::AnimationCurve& tracking = World()->Tuning().MainCameraAimThrowLerpTrackingCurve;
    const float dt = tivra::Time::DeltaTime();
    cam.LerpTo(MainCameraController::kBehindPlayer, 0.3f, look, 0, &tracking);
    ASSERT_EQ(cam.State, MainCameraController::EState::LerpCameraNode);
    const tivra::CameraPose node = cam.rig->Evaluate(MainCameraController::kBehindPlayer);

    float accum = 0;
    const float f = TivProto::ProtoUtility::ProgressiveLerpCurve(accum, &cam.LerpCurve, dt, 0.3f);
    ASSERT_GT(f, 0);
    ASSERT_LT(f, 1);
    const Vec3 blended = from + f * (node.position - from);
    EXPECT_NEAR(eye.Position().x, blended.x, 1e-2f);
    EXPECT_NEAR(eye.Position().z, blended.z, 1e-2f);
    EXPECT_NEAR(eye.Position().y, blended.y + 0.1f, 1e-3f) << "raised over the blended point";
    const tivra::Quat toward = MainCameraController::LookRotation(look->Position() - eye.Position(), node.rotation);
    const tivra::Quat expected = glm::slerp(node.rotation, toward, tracking.Evaluate(accum / 0.3f));
    EXPECT_GT(glm::dot(Forward(eye.Rotation()), Forward(expected)), 0.99999f);
    EXPECT_GT(tracking.Evaluate(0.5f), 0.9f) << "half way through it looks at the board";

    player.Step(30);
    EXPECT_EQ(cam.State, MainCameraController::EState::HardCameraNode);
    const tivra::CameraPose landed = cam.rig->Evaluate(MainCameraController::kBehindPlayer);
    EXPECT_NEAR(glm::length(eye.Position() - landed.position), 0, 1e-3f) << "no lift once landed";
    EXPECT_GT(glm::dot(Forward(eye.Rotation()), Forward(landed.rotation)), 0.99999f);
}

// A driver asks its camera to keep the scene's depth as it starts, unless told not to.
TEST(CornholeCameraNodes, ADriverAsksItsCameraToKeepItsDepthAsItStartsUnlessSwitchedOff) {
    for (bool enabled : {true, false}) {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Cameras");
        tivra::SceneObject* rig = scene.CreateObject("Rig");
        auto* cam = rig->AddComponent<tivra::Camera>();
        auto* driver = rig->AddComponent<CameraController>();
        driver->CameraComp = tivra::Ref(cam);
        driver->CamDepthEnabled = enabled;
        EXPECT_EQ(cam->depthTextureMode, tivra::Camera::DepthTextureMode::None);
        tivra::Engine::Get().StepFrames(1, 0.016f);
        EXPECT_EQ(cam->depthTextureMode,
                  enabled ? tivra::Camera::DepthTextureMode::Depth : tivra::Camera::DepthTextureMode::None);
    }
    tivra::Engine::Get().Reset();
}

// The general driver: it copies a node, blends only between two, and is left where it stands without one. The
// aspect helper widens a view framed for 0.62 on the narrower phones.
TEST(CornholeCameraNodes, TheGeneralDriverCopiesBlendsAndFallsOutAndTheAspectHelperWidens) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Cameras");
    tivra::SceneObject* a = scene.CreateObject("A");
    tivra::SceneObject* b = scene.CreateObject("B");
    a->SetPosition({0, 100, 0});
    b->SetPosition({300, 100, 0});
    b->SetRotation(tivra::EulerDegrees({0, 90, 0}));
    auto* nodeA = a->AddComponent<CameraNode>();
    auto* nodeB = b->AddComponent<CameraNode>();
    nodeB->usePhysicalProperties = true;
    tivra::SceneObject* rig = scene.CreateObject("Rig");
    auto* cam = rig->AddComponent<tivra::Camera>();
    auto* driver = rig->AddComponent<CameraController>();
    driver->CameraComp = tivra::Ref(cam);
    EXPECT_NEAR(nodeB->LensFieldOfView(), 2 * std::atan(7.5f / 120) * tivra::kRadToDeg, 1e-4f);

    driver->LerpTo(nodeA, 0.5f);
    driver->Step(0.1f);
    EXPECT_EQ(driver->State, CameraController::EState::Stationary) << "a blend needs the node it leaves";
    driver->SnapTo(nodeA);
    EXPECT_EQ(rig->Position(), a->Position());
    EXPECT_FLOAT_EQ(cam->fieldOfView, 30);
    driver->LerpTo(nodeB, 0.5f);
    EXPECT_EQ(driver->SecondaryCameraNode.TryGet(), nodeA);
    driver->Step(0.25f);
    EXPECT_EQ(driver->State, CameraController::EState::LerpCameraNode);
    EXPECT_GT(rig->Position().x, 0);
    EXPECT_LT(rig->Position().x, 300);
    EXPECT_GT(rig->Position().y, 100) << "raised as it blends";
    driver->Step(0.25f);
    EXPECT_EQ(driver->State, CameraController::EState::HardCameraNode);
    EXPECT_EQ(rig->Position(), b->Position());
    EXPECT_NEAR(cam->fieldOfView, nodeB->LensFieldOfView(), 1e-4f);
    driver->LerpTo(nodeA, 0);
    driver->Step(0.016f);
    EXPECT_EQ(rig->Position(), a->Position()) << "a blend of no time lands in its first step";
    driver->SnapTo(nullptr);
    driver->Step(0.016f);
    EXPECT_EQ(driver->State, CameraController::EState::Stationary);

    struct Shape {
        float aspect, mult;
    };
    for (const Shape& s :
         {Shape{9.0f / 16, 0.62f * 16 / 9}, Shape{9.0f / 21, 0.62f * 21 / 9}, Shape{0.75f, 1}, Shape{0.62f, 1}}) {
        EXPECT_NEAR(CamResize::Multiplier(0.62f, s.aspect), s.mult, 1e-5f) << s.aspect;
    }
}

// Thokk turns to the board's look-at point when he is placed for the round's sides, upright, at either end.
TEST(CornholeCameraNodes, TheOpponentFacesTheBoardAtEitherEnd) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    OpponentJig& thokk = *World()->opponentJig;
    for (EFieldSide end : {EFieldSide::East, EFieldSide::West}) {
        World()->State().CurrentFieldSide.Set(end);
        const tivra::SceneObject& figure = *thokk.TranslateRoot;
        const Vec3 look = World()->TargetBoard()->LookAtPoint->Position();
        const Vec3 to = look - figure.Position();
        const Vec3 forward = Forward(figure.Rotation());
        EXPECT_NEAR(forward.y, 0, 1e-4f);
        EXPECT_NEAR(std::atan2(forward.x, forward.z), std::atan2(to.x, to.z), 1e-3f) << int(end);
    }
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing

namespace Tivra3PrimeCornhole::Testing {
namespace {

float PitchOf(const tivra::Quat& q) {
    const Vec3 f = q * Vec3(0, 0, 1);
    return std::atan2(-f.y, std::sqrt(f.x * f.x + f.z * f.z)) * tivra::kRadToDeg;
}

// The view over the thrower's shoulder tips with his camera pitch, from the loft curve's first key at rest to its
// value for the loft pulled: at every shape of screen the far board, its hole and the aim stand clear between the
// pull below and the HUD above.
TEST(CornholeCameraNodes, TheBehindPlayerViewTipsWithTheLoftAndKeepsTheBoardAboveThePull) {
    Register();
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{540, 960}, Shape{540, 1260}, Shape{720, 960}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Tivra3PrimeAPI::HostSession::Options options;
        options.width = shape.width;
        options.height = shape.height;
        Player player(options);
        ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
        Controller()->OnExecuteButtonClicked();
        CHWorld& world = *World();
        PlayerJig& jig = *world.playerJig;
        const tivra::AnimationCurve& curve = world.Tuning().WorkingLoftToCameraPitch;
        const tivra::Camera& camera = *world.mainCamera->camera;
        CornholeUI* ui = Find<CornholeUI>();
        ASSERT_NE(ui, nullptr);
        const auto clearOfThePull = [&](const char* when) {
            const float top = ui->pullArea->GetComponent<tivra::RectTransform>()->ScreenRect().YMax();
            // The lowest of the HUD's plates: the bonus throw's, under the top bar.
            const tivra::SceneObject* bonus = ui->hud->Find("BonusThrowPanel");
            ASSERT_NE(bonus, nullptr);
            const float bar = bonus->GetComponent<tivra::RectTransform>()->ScreenRect().y;
            Board* board = world.TargetBoard();
            const Vec3 points[] = {board->LookAtPoint->Position(), board->AboveHoleTrigger->Position(),
                                   world.State().AimPointWorld.Get()};
            for (const Vec3& p : points) {
                const tivra::Vec2 at = camera.WorldToScreen(p);
                EXPECT_GT(at.y, top + 8) << when << ": over the pull controls";
                EXPECT_LT(at.y, bar - 8) << when << ": under the HUD";
                EXPECT_GT(at.x, 0) << when;
                EXPECT_LT(at.x, float(shape.width)) << when;
            }
        };

        player.Step(30);
        ASSERT_EQ(Controller()->State(), EState::ThrowIdle);
        EXPECT_NEAR(jig.CamPitch, curve.Keys().front().value, 0.05f);
        EXPECT_NEAR(PitchOf(camera.Owner().Rotation()), jig.CamPitch, 0.05f) << "the view at rest";
        clearOfThePull("at rest");

        // Knocked off its pitch, the view eases back with the jig's, frame by frame.
        jig.CamPitch = 10;
        for (int frame = 0; frame < 3; ++frame) {
            player.Step(1);
            EXPECT_NEAR(PitchOf(camera.Owner().Rotation()), jig.CamPitch, 0.05f) << "frame " << frame;
        }

        // The handle pulled all the way down: the loft at its top, the view tipped to the curve's last key.
        ThrowHands hands = {[&](const std::string& phase, float x, float y) { player.Session().Touch(phase, x, y); },
                            [&](int frames) { player.Step(frames); }};
        const auto [x, y] = ControlCentre(world, *ui->pullHandle);
        hands.touch("down", x, y);
        hands.step(2);
        for (int i = 1; i <= 10; ++i) {
            hands.touch("move", x, y + 30.0f * float(i));
            hands.step(1);
        }
        hands.step(20);
        ASSERT_EQ(Controller()->State(), EState::ThrowH1);
        const float loft = world.State().CurrentPlayerThrow.Get()->WorkingLoftN();
        EXPECT_GT(loft, 0.9f);
        EXPECT_NEAR(jig.CamPitch, curve.Evaluate(loft), 0.05f);
        EXPECT_GT(jig.CamPitch, curve.Keys().front().value);
        EXPECT_NEAR(PitchOf(camera.Owner().Rotation()), jig.CamPitch, 0.05f) << "the view pulled";
        clearOfThePull("pulled");
    }
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
