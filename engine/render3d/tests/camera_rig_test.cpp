#include "engine/render3d/camera_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace tivra {
namespace {

// Rigs need no display: every case steps frames of 1/60 s with drawing off.
class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Get().UseVirtual(Clock::kVirtualEpoch);
        Engine::Get().Reset();
        Display::SetSize(400, 400);
        scene = &Engine::Get().Scenes().CreateScene("Rig");
        SceneObject* o = scene->CreateObject("Camera");
        camera = o->AddComponent<Camera>();
        camera->projection = Camera::Projection::Perspective;
        rig = o->AddComponent<CameraRig>();
        rig->blendFinished.Add(rig, [this](const std::string& name) { landed.push_back(name); });
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Engine::Get().Reset();
    }
    void Step(int frames) { Engine::Get().StepFrames(frames); }
    Vec3 Position() const { return camera->Owner().Position(); }
    Vec3 Forward() const { return camera->Owner().Rotation() * Vec3(0, 0, 1); }
    // How far off the line of sight a point lies, as the cosine between the two directions.
    float Aim(Vec3 point) const { return glm::dot(Forward(), glm::normalize(point - Position())); }

    Scene* scene = nullptr;
    Camera* camera = nullptr;
    CameraRig* rig = nullptr;
    std::vector<std::string> landed;
};

TEST_F(CameraRigTest, BlendsEaseFromViewToViewAndLandOnce) {
    rig->AddView("wide", CameraView::LookAt({0, 10, -10}, {0, 0, 0}, 60));
    rig->AddView("close", CameraView::Fixed({4, 1, -2}, EulerDegrees({10, -30, 0}), 30));
    rig->Cut("wide");
    // A cut places the camera at once, before any frame.
    EXPECT_NEAR(glm::distance(Position(), Vec3(0, 10, -10)), 0, 1e-5f);
    EXPECT_NEAR(Aim({0, 0, 0}), 1, 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);

    // One second, linear: half way after 30 frames, the field of view too.
    rig->BlendTo("close", 1, Ease::Linear);
    Step(30);
    EXPECT_TRUE(rig->IsBlending());
    EXPECT_NEAR(rig->BlendProgress(), 0.5f, 1e-4f);
    EXPECT_NEAR(glm::distance(Position(), Vec3(2, 5.5f, -6)), 0, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 45, 1e-3f);
    EXPECT_TRUE(landed.empty());
    Step(30);
    EXPECT_FALSE(rig->IsBlending());
    ASSERT_EQ(landed, std::vector<std::string>{"close"});
    EXPECT_NEAR(glm::distance(Position(), Vec3(4, 1, -2)), 0, 1e-5f);
    EXPECT_NEAR(std::fabs(glm::dot(camera->Owner().Rotation(), EulerDegrees({10, -30, 0}))), 1, 1e-5f);
    Step(10);
    EXPECT_EQ(landed.size(), 1u);  // landing is told once

    // The ease shapes the way: out-sine is sin(t pi / 2), so a quarter of the time gives 0.383 of the way.
    rig->BlendTo("wide", 1, Ease::OutSine);
    Step(15);
    float e = std::sin(0.25f * kPi / 2);
    EXPECT_NEAR(camera->fieldOfView, 30 + 30 * e, 1e-3f);
    EXPECT_NEAR(Position().y, 1 + 9 * e, 1e-3f);

    // A blend of no time is a cut that lands at once; an unknown view is an error, and changes nothing.
    rig->BlendTo("close", 0);
    EXPECT_EQ(landed.back(), "close");
    EXPECT_NEAR(Position().x, 4, 1e-5f);
    EXPECT_THROW(rig->BlendTo("nowhere", 1), std::invalid_argument);
    EXPECT_THROW(rig->View("nowhere"), std::invalid_argument);
    EXPECT_EQ(rig->ActiveView(), "close");
}

// A lens given a share of the blend's time lands in that share and then holds, while the pose keeps its own pace;
// an interrupted blend's lens goes on from the value it had.
TEST_F(CameraRigTest, ALensGivenAShareOfTheTimeArrivesEarly) {
    rig->AddView("wide", CameraView::Fixed({0, 10, -10}, Quat(1, 0, 0, 0), 60));
    rig->AddView("close", CameraView::Fixed({0, 0, -10}, Quat(1, 0, 0, 0), 30));
    rig->lensTimeShare = 0.5f;
    rig->Cut("wide");
    rig->BlendTo("close", 1, Ease::Linear);
    Step(15);
    EXPECT_NEAR(camera->fieldOfView, 45, 1e-3f);
    EXPECT_NEAR(Position().y, 7.5f, 1e-3f);
    Step(15);
    EXPECT_NEAR(camera->fieldOfView, 30, 1e-3f);
    EXPECT_NEAR(Position().y, 5, 1e-3f);
    Step(15);
    EXPECT_NEAR(camera->fieldOfView, 30, 1e-3f) << "the lens rests while the pose finishes";
    EXPECT_NEAR(Position().y, 2.5f, 1e-3f);

    // Back mid-way: the lens starts from where it stands, on the new blend's clock.
    rig->BlendTo("wide", 1, Ease::Linear);
    Step(15);
    EXPECT_NEAR(camera->fieldOfView, 45, 1e-3f);
    Step(30);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
    EXPECT_TRUE(rig->IsBlending());
    Step(15);
    EXPECT_EQ(landed, std::vector<std::string>{"wide"});
    EXPECT_NEAR(Position().y, 10, 1e-4f);
}

// A lens on its own curve moves by it while the pose keeps the blend's ease.
TEST_F(CameraRigTest, ALensOnItsOwnCurveKeepsItWhileThePoseEases) {
    rig->AddView("wide", CameraView::Fixed({0, 10, -10}, Quat(1, 0, 0, 0), 60));
    rig->AddView("close", CameraView::Fixed({0, 0, -10}, Quat(1, 0, 0, 0), 30));
    rig->lensCurve = AnimationCurve::Linear(0, 0, 1, 1);
    rig->Cut("wide");
    rig->BlendTo("close", 1, Ease::InOutCubic);
    Step(15);
    EXPECT_NEAR(camera->fieldOfView, 52.5f, 1e-3f) << "a quarter of the way, linearly";
    EXPECT_NEAR(Position().y, 10 - 10 * Evaluate(Ease::InOutCubic, 0.25f), 1e-3f);
    Step(30);
    EXPECT_NEAR(camera->fieldOfView, 37.5f, 1e-3f);
    Step(15);
    EXPECT_NEAR(camera->fieldOfView, 30, 1e-4f);
    EXPECT_EQ(landed, std::vector<std::string>{"close"});
}

TEST_F(CameraRigTest, AnInterruptedBlendGoesOnFromWhereTheCameraIs) {
    rig->AddView("a", CameraView::LookAt({-5, 2, -8}, {0, 0, 0}));
    rig->AddView("b", CameraView::LookAt({5, 2, -8}, {0, 0, 0}));
    rig->AddView("c", CameraView::LookAt({0, 8, -1}, {0, 0, 0}));
    rig->Cut("a");
    rig->BlendTo("b", 1, Ease::InOutCubic);
    Step(20);
    Vec3 before = Position();
    rig->BlendTo("c", 1, Ease::Linear);
    Step(1);
    // No jump: one frame of the new blend moves the camera a sixtieth of the way from where it stood.
    Vec3 expected = before + (Vec3(0, 8, -1) - before) / 60.0f;
    EXPECT_NEAR(glm::distance(Position(), expected), 0, 1e-3f);
    Step(60);
    EXPECT_EQ(landed, std::vector<std::string>{"c"});  // "b" never landed
    // Views that look at one point keep it in the middle of the picture all the way.
    rig->BlendTo("a", 0.5f, Ease::InOutSine);
    for (int i = 0; i < 30; i++) {
        Step(1);
        ASSERT_NEAR(Aim({0, 0, 0}), 1, 1e-4f) << "frame " << i;
    }
}

// A floor keeps a blending camera over a hill its straight way would pass under, and leaves the rest alone: the
// views themselves and every frame above the floor stand where they would without one.
TEST_F(CameraRigTest, ABlendFloorLiftsTheCameraOverTheGroundOnlyWhileBlending) {
    rig->AddView("near", CameraView::LookAt({0, 1, -20}, {0, 0, 40}));
    rig->AddView("far", CameraView::LookAt({0, 1, 20}, {0, 0, 40}));
    rig->AddView("low", CameraView::LookAt({0, 0.5f, 0}, {0, 0, 40}));
    // A hill 3 m high at z = 0, falling to nothing 10 m either side; 0.1 m of room over it.
    auto ground = [](Vec3 p) { return std::max(0.0f, 3 - 0.3f * std::fabs(p.z)); };
    rig->blendFloor = [&](Vec3 p) { return ground(p) + 0.1f; };
    rig->Cut("near");
    rig->BlendTo("far", 1, Ease::Linear);
    float highest = 0;
    for (int i = 0; i < 59; i++) {
        Step(1);
        ASSERT_GE(Position().y, ground(Position()) + 0.1f - 1e-5f) << "frame " << i;
        if (std::fabs(Position().z) > 7) {
            ASSERT_NEAR(Position().y, 1, 1e-5f) << "off the hill the straight way stands";
        }
        highest = std::max(highest, Position().y);
    }
    EXPECT_NEAR(highest, 3.1f, 0.1f);
    Step(1);
    EXPECT_EQ(landed, std::vector<std::string>{"far"});
    // A view under the floor is shown where it is once landed on: the floor is the blends' alone.
    rig->Cut("low");
    EXPECT_NEAR(Position().y, 0.5f, 1e-5f);
}

TEST_F(CameraRigTest, OrbitsFollowTheirObjectAndSwingAroundIt) {
    SceneObject* ball = scene->CreateObject("Ball");
    ball->SetLocalPosition({1, 0, 2});
    rig->AddView("behind", CameraView::Orbit({0, 0, 0}, 0, 30, 4)).Following(ball);
    rig->AddView("side", CameraView::Orbit({0, 0, 0}, 90, 30, 4)).Following(ball);
    rig->Cut("behind");
    // Heading 0 looks along +Z: the camera stands behind the ball on -Z, raised by the pitch.
    EXPECT_NEAR(glm::distance(Position(), Vec3(1, 4 * std::sin(30 * kDegToRad), 2 - 4 * std::cos(30 * kDegToRad))), 0,
                1e-4f);

    // The ball rolls and the view goes with it.
    ball->SetLocalPosition({3, 0, -1});
    Step(1);
    EXPECT_NEAR(glm::distance(Position(), ball->Position()), 4, 1e-4f);
    EXPECT_NEAR(Aim(ball->Position()), 1, 1e-5f);

    // Aiming turns a live view; the camera follows in the same frame.
    rig->View("behind").yaw = 45;
    Step(1);
    Vec3 flat = Forward();
    flat.y = 0;
    EXPECT_NEAR(std::atan2(flat.x, flat.z) * kRadToDeg, 45, 1e-3f);

    // Orbit to orbit swings around at the orbit's distance instead of cutting across: half way is 67.5 degrees.
    rig->View("behind").yaw = 45;
    rig->BlendTo("side", 1, Ease::Linear);
    for (int i = 0; i < 59; i++) {
        Step(1);
        ASSERT_NEAR(glm::distance(Position(), ball->Position()), 4, 1e-3f) << "frame " << i;
        if (i == 29) {
            flat = Forward();
            flat.y = 0;
            EXPECT_NEAR(std::atan2(flat.x, flat.z) * kRadToDeg, 67.5f, 0.05f);
        }
    }
    Step(1);
    EXPECT_EQ(landed, std::vector<std::string>{"side"});

    // A ball that is gone leaves the view standing where it last was.
    Vec3 stood = Position();
    Destroy(ball);
    Step(2);
    EXPECT_NEAR(glm::distance(Position(), stood), 0, 1e-5f);
}

TEST_F(CameraRigTest, FollowingLagsWithDampingAndRealTimeRunsWhilePaused) {
    SceneObject* car = scene->CreateObject("Car");
    rig->AddView("chase", CameraView::Follow(car, {0, 2, -6}, {0, 1, 0})).Following(car, 0.3f);
    rig->View("chase").turnWithObject = true;
    rig->Cut("chase");
    EXPECT_NEAR(glm::distance(Position(), Vec3(0, 2, -6)), 0, 1e-5f);

    // A jump of the car: a tenth of a second later the camera has come about a seventh of the way, then settles.
    car->SetLocalPosition({0, 0, 10});
    Step(6);
    float moved = Position().z + 6;
    EXPECT_GT(moved, 0.5f);
    EXPECT_LT(moved, 3);
    Step(120);
    EXPECT_NEAR(Position().z, 4, 1e-2f);

    // Turned with the car's heading: the car faces +X, the camera stands on its -X side.
    car->SetLocalRotation(EulerDegrees({0, 90, 0}));
    Step(1);
    EXPECT_NEAR(Position().x, -6, 1e-2f);

    // With the game paused, scaled blends stand still and real-time ones run.
    rig->AddView("top", CameraView::LookAt({0, 20, 0.1f}, {0, 0, 0}));
    Time::SetTimeScale(0);
    rig->BlendTo("top", 0.5f);
    Step(60);
    EXPECT_TRUE(rig->IsBlending());
    rig->unscaledTime = true;
    Step(31);
    EXPECT_EQ(landed, std::vector<std::string>{"top"});
}

TEST_F(CameraRigTest, AGroupIsLookedAtByItsWeightsAndFramedWhole) {
    SceneObject* a = scene->CreateObject("A");
    SceneObject* b = scene->CreateObject("B");
    a->SetLocalPosition({-1, 0, 0});
    b->SetLocalPosition({3, 0, 0});
    auto* group = scene->CreateObject("Group")->AddComponent<CameraTargetGroup>();
    group->AddMember(a, 3, 0.5f);
    group->AddMember(b, 1, 0.5f);
    // The weighted centre: (3 * -1 + 1 * 3) / 4 = 0.
    EXPECT_NEAR(glm::length(group->Centre()), 0, 1e-6f);
    EXPECT_EQ(group->FindMember(b), 1);
    rig->AddView("watch", CameraView::LookAt({0, 2, -10}, {0, 0, 0}, 40)).LookingAt(group);
    rig->Cut("watch");
    EXPECT_NEAR(Aim({0, 0, 0}), 1, 1e-5f);
    // A member of weight 0 pulls nothing; a gone member is skipped.
    group->members[1].weight = 0;
    Step(1);
    EXPECT_NEAR(Aim({-1, 0, 0}), 1, 1e-5f);
    Destroy(a);
    group->members[1].weight = 1;
    Step(2);
    EXPECT_NEAR(Aim({3, 0, 0}), 1, 1e-5f);

    // Framed from above on a square screen: members 4 apart with radii 0.5 need a half height of 2.5 for the
    // whole of them, so at 50% of the screen and 40 degrees the camera stands 5 / tan(20) above the centre, and a
    // radius more for their depth.
    SceneObject* c = scene->CreateObject("C");
    c->SetLocalPosition({-1, 0, 0});
    group->Clear();
    group->AddMember(c, 1, 0.5f);
    group->AddMember(b, 1, 0.5f);
    CameraView top = CameraView::LookAt({1, 10, 0.001f}, {0, 0, 0}, 40);
    top.up = {0, 0, 1};
    rig->AddView("top", top).Framing(group, 0.5f);
    rig->Cut("top");
    EXPECT_NEAR(Position().y, 5 / std::tan(20 * kDegToRad) + 0.5f, 1e-3f);
    EXPECT_NEAR(Aim({1, 0, 0}), 1, 1e-4f);
    // Put low on the screen, the centre's picture moves down: the camera stands further up the screen's way.
    rig->View("top").screenPosition = {0.5f, 0.25f};
    Step(1);
    EXPECT_GT(Position().z, 0.5f);
    // A height share of its own: the members lie across the screen, so only a tighter one than their width's
    // moves the camera (0.1 of the height for their 0.5 of height reach: a half height of 5 again).
    rig->View("top").screenPosition = {0.5f, 0.5f};
    rig->View("top").groupFramingHeight = 0.1f;
    Step(1);
    EXPECT_NEAR(Position().y, 5 / std::tan(20 * kDegToRad) + 0.5f, 1e-3f);
    rig->View("top").groupFramingHeight = 0.05f;
    Step(1);
    EXPECT_NEAR(Position().y, 10 / std::tan(20 * kDegToRad) + 0.5f, 1e-3f);
    rig->View("top").groupFramingHeight = 0;
    // Zoom framing keeps the camera's place and widens the lens instead.
    rig->View("top").framing = GroupFraming::Zoom;
    rig->View("top").screenPosition = {0.5f, 0.5f};
    Step(1);
    EXPECT_NEAR(Position().y, 10, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 2 * std::atan(5.0f / 10) / kDegToRad, 1e-2f);
    // A wider spread needs a wider lens, up to its limit.
    b->SetLocalPosition({40, 0, 0});
    Step(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, rig->View("top").maxFieldOfView);
}

TEST_F(CameraRigTest, APathIsReadInUnitsOrDistanceAndWrapsWhenLooped) {
    // A square loop of side 2 about the origin, two up.
    auto path = std::make_shared<CameraPath>(CameraPath::Loop({{1, 2, 1}, {1, 2, -1}, {-1, 2, -1}, {-1, 2, 1}}));
    EXPECT_EQ(path->MaxUnit(CameraPath::Units::PathUnits), 4);
    // The spline bows out a little between the corners: a lap is a little longer than 8.
    const float lap = path->MaxUnit(CameraPath::Units::Distance);
    EXPECT_GT(lap, 8);
    EXPECT_LT(lap, 9.5f);
    // Every point is passed through; positions wrap both ways.
    EXPECT_NEAR(glm::distance(path->Position(2, CameraPath::Units::PathUnits), Vec3(-1, 2, -1)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(path->Position(6, CameraPath::Units::PathUnits), Vec3(-1, 2, -1)), 0, 1e-5f);
    EXPECT_NEAR(path->Standardize(-1, CameraPath::Units::PathUnits), 3, 1e-6f);
    EXPECT_NEAR(path->Standardize(lap + 0.25f, CameraPath::Units::Distance), 0.25f, 1e-4f);
    // Half a lap by distance is the opposite corner, by symmetry.
    EXPECT_NEAR(glm::distance(path->Position(lap / 2, CameraPath::Units::Distance), Vec3(-1, 2, -1)), 0, 1e-3f);
    // An open path clamps at its ends; a path of one point stays on it.
    CameraPath open({{0, 0, 0}, {0, 0, 4}}, false);
    EXPECT_NEAR(open.MaxUnit(CameraPath::Units::Distance), 4, 1e-4f);
    EXPECT_NEAR(glm::distance(open.Position(9, CameraPath::Units::Distance), Vec3(0, 0, 4)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(open.Orientation(1, CameraPath::Units::Distance) * Vec3(0, 0, 1), Vec3(0, 0, 1)), 0,
                1e-4f);
    CameraPath dot({{1, 1, 1}}, true);
    EXPECT_EQ(dot.Position(3, CameraPath::Units::Distance), Vec3(1, 1, 1));
    EXPECT_EQ(dot.Standardize(std::nanf(""), CameraPath::Units::Distance), 0);

    // A view on the path stands where the path says and looks at what it follows.
    SceneObject* table = scene->CreateObject("Table");
    rig->AddView("menu", CameraView::OnPath(path, 0)).Following(table);
    rig->Cut("menu");
    EXPECT_NEAR(glm::distance(Position(), Vec3(1, 2, 1)), 0, 1e-5f);
    EXPECT_NEAR(Aim({0, 0, 0}), 1, 1e-5f);
    rig->View("menu").pathPosition = lap / 2;
    Step(1);
    EXPECT_NEAR(glm::distance(Position(), Vec3(-1, 2, -1)), 0, 1e-3f);
    EXPECT_NEAR(Aim({0, 0, 0}), 1, 1e-5f);
}

}  // namespace
}  // namespace tivra
