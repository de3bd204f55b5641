// The camera's views as a player meets them: the camera button flies through the aiming transition to the view
// behind the cue and back, a shot from there watches the cue ball and then flies to the drop camera at the first
// contact, and the next turn comes back to the top view.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "framework/content/game_registry.h"
#include "games/pool/physics/debug_tools.h"
#include "games/pool/tests/shot_planner.h"
#include "games/pool/ui/ball_transparency.h"
#include "games/pool/ui/camera_controller.h"
#include "games/pool/ui/gameplay_hints.h"
#include "games/pool/ui/shot_summary.h"

void RegisterGame_pool(TivProto::GameRegistry& registry);

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

struct PoolCamera : ::testing::Test {
    void SetUp() override {
        if (!TivProto::GameData::GetGameDataForGame("pooltivra3prime")) {
            RegisterGame_pool(TivProto::GameRegistry::Get());
        }
        player.Boot();
        Value join = Value::MakeObject();
        join["GM"] = "_NINEBALL";
        Value start = Value::MakeObject();
        start["Seed"] = 5;
        player.Launch("pooltivra3prime", join, start);
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(30);
        ASSERT_TRUE(player.Tap("PLAY"));
        ReadTheRules(player);
        world = FindInScenes<PoolWorld>();
        cameras = FindInScenes<CameraController>();
        ASSERT_TRUE(world && cameras);
        for (int i = 0; i < 300 && !world->ballInHand; ++i) {
            player.Step(6);
        }
        ASSERT_TRUE(player.Tap("PLACE"));
        player.Step(90);
    }
    // Steps until the camera rests on a view, or the frames run out; the views it passed through, in order.
    std::vector<std::string> StepUntilView(const std::string& view, int frames) {
        std::vector<std::string> seen{cameras->ActiveView()};
        for (int i = 0; i < frames && !(cameras->ActiveView() == view && !cameras->IsBlending()); ++i) {
            player.Step(1);
            if (cameras->ActiveView() != seen.back()) {
                seen.push_back(cameras->ActiveView());
            }
        }
        return seen;
    }
    Player player;
    PoolWorld* world = nullptr;
    CameraController* cameras = nullptr;
};

TEST_F(PoolCamera, TheCameraButtonFliesThroughTheTransitionAndBack) {
    ASSERT_EQ(cameras->ActiveView(), "TopDown");
    ASSERT_TRUE(player.Tap("3D"));
    // A second press while the camera flies is ignored.
    player.Step(5);
    EXPECT_EQ(cameras->ActiveView(), "AimingTransition");
    EXPECT_TRUE(FindControl(player, "3D").IsNull() || player.Tap("3D"));
    const std::vector<std::string> there = StepUntilView("Perspective", 120);
    EXPECT_EQ(there, (std::vector<std::string>{"AimingTransition", "Perspective"}));
    EXPECT_EQ(cameras->PreviousView(), "AimingTransition");
    EXPECT_FALSE(world->IsTopView());
    // Behind the cue ball, above the cloth, looking along the aim.
    const tivra::Vec3 camera = cameras->CameraPosition();
    EXPECT_GT(camera.y, 0.05f);
    EXPECT_LT(glm::length(camera - world->BallPosition(0)), 2.5f);
    ASSERT_TRUE(player.Tap("TOP"));
    const std::vector<std::string> back = StepUntilView("TopDown", 120);
    EXPECT_EQ(back, (std::vector<std::string>{"AimingTransition", "TopDown"}));
    EXPECT_TRUE(world->IsTopView());
}

TEST_F(PoolCamera, AShotFromBehindTheCueWatchesTheBallsAndReturnsToTheTopView) {
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    ASSERT_EQ(cameras->ActiveView(), "Perspective");
    PlannedShot shot = PlanShot(*world);
    shot.power = 0.7f;
    PlayShotByTouches(player, *world, shot);
    const std::vector<std::string> seen = StepUntilView("TopDown", 60 * 30);
    // The shot: the cinematic camera at once, the flight to the drop camera at the first contact, the drop camera
    // while the balls roll, and the next turn over the table again.
    const std::vector<std::string> expected{"Cinematic", "TransitionToDrop", "Drop", "TopDown"};
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.end() - 4, seen.end()), expected);
}

TEST_F(PoolCamera, AFirstGameCoachesThePowerStickOnceAndTheFineAimUntilItIsUsed) {
    auto* hints = FindInScenes<GameplayHints>();
    ASSERT_TRUE(hints);
    EXPECT_TRUE(hints->SeenPowerHint());
    // The fine-aim hint comes three seconds into the turn, with the finger off the glass and the aim on a ball.
    player.Step(60 * 3);
    EXPECT_TRUE(hints->FineHintShown());
    EXPECT_FALSE(player.Find(GameplayHints::kFineHint).IsNull());
    EXPECT_EQ(hints->FineTuningHintCount(), 1);
    // Ten seconds of game time without a touch of the power stick bring the power hint, once the other hint has
    // gone and three more seconds have passed.
    int frames = 0;
    for (; frames < 60 * 20 && !hints->PowerHintShown(); ++frames) {
        EXPECT_FALSE(hints->PowerHintShown() && hints->FineHintShown());
        player.Step(1);
    }
    EXPECT_TRUE(hints->PowerHintShown());
    EXPECT_GT(frames, 60 * 7);
    // A touch of the power stick, with no shot, closes it.
    world->cue.CuePowerValue.SetValue(0.1);
    EXPECT_FALSE(hints->PowerHintShown());
    // Using the fine aim is remembered and closes its hint; pulling the stick closes the power hint for good.
    ASSERT_TRUE(player.Tap(">"));
    EXPECT_TRUE(hints->UsedFineTuining());
    EXPECT_FALSE(hints->FineHintShown());
    PlayShotByTouches(player, *world, PlanShot(*world));
    EXPECT_FALSE(hints->PowerHintShown());
    player.Step(120);
    EXPECT_TRUE(player.Find(GameplayHints::kPowerHint).IsNull());
}

TEST_F(PoolCamera, BulletTimeSlowsAShotDownUntilAfterItsContactsAndTheMarkerRunsAhead) {
    auto* bulletTime = FindInScenes<BulletTimeDebug>();
    auto* collision = FindInScenes<CollisionDebug>();
    ASSERT_TRUE(bulletTime && collision);
    EXPECT_FALSE(bulletTime->Enabled()) << "off unless asked for";
    bulletTime->SetEnabled(true);
    collision->SetEnabled(true);
    PlannedShot shot = PlanShot(*world);
    shot.power = 0.8f;
    PlayShotByTouches(player, *world, shot);
    player.Step(1);
    EXPECT_TRUE(bulletTime->SlowMotion());
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 0.1f);
    // The marker runs one step ahead of the rolling cue ball.
    ASSERT_TRUE(collision->marker.TryGet());
    EXPECT_TRUE(collision->marker.TryGet()->ActiveSelf());
    EXPECT_LT(glm::length(collision->debugPos - world->BallPosition(0)), 0.2f);
    // At most five seconds after the shot the engine runs at its own speed again.
    player.Step(60 * 5 + 5);
    EXPECT_FALSE(bulletTime->SlowMotion());
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 1.0f);
    // Switched off in the middle of a slow motion, it gives the time back.
    bulletTime->SetEnabled(false);
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 1.0f);
    collision->SetEnabled(false);
}

TEST_F(PoolCamera, AShotsSummaryLetsItsLinesInInTurnAndKeepsAFoulUntilTheBallsRest) {
    auto* screens = FindInScenes<PoolScreens>();
    auto* summary = FindInScenes<ShotSummary>();
    ASSERT_TRUE(screens && summary);
    summary->Clear();
    screens->Notify({.notificationType = NotificationType::Good, .points = 100, .ballID = 3, .message = "Pocketed: "});
    screens->Notify({.notificationType = NotificationType::Foul, .message = "Foul!"});
    player.Step(2);
    ASSERT_EQ(summary->Alive().size(), 1u) << "the second waits its turn";
    player.Step(70);
    ASSERT_EQ(summary->Alive().size(), 2u);
    EXPECT_EQ(summary->Alive()[1]->Type(), NotificationType::Foul);
    // The good line plays out; the foul stays until the balls have come to rest.
    player.Step(60 * 4);
    ASSERT_EQ(summary->Alive().size(), 1u);
    EXPECT_TRUE(summary->Alive()[0]->KeptUntilRest());
    screens->BallsStopped();
    player.Step(60 * 2);
    EXPECT_TRUE(summary->Alive().empty());
}

TEST_F(PoolCamera, BehindABallAtTheCushionTheCameraRisesOverTheRail) {
    BallMovementSystem& table = *world->table.TryGet();
    table.PlaceBall(*table.CueBall(), {0.1f, TableInfo::kBallRadius, -TableInfo::kHalfLength + 0.05f});
    world->SetAim(0);  // away from the near cushion: the camera stands behind it, over the rail
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    // Looking from the cue ball itself, as low as the camera goes.
    ASSERT_TRUE(player.Tap("CUE"));
    cameras->perspective.ZoomSlider(0);
    player.Step(60 * 8);
    const tivra::Vec3 camera = cameras->CameraPosition();
    EXPECT_LT(camera.z, -TableInfo::kHalfLength);
    EXPECT_GE(camera.y, TableInfo::kCushionHeight + 0.02f + cameras->minimumHeightOverRail - 1e-3f);
}

TEST_F(PoolCamera, BehindTheCueDragsTurnTheCueAndRaiseTheCameraAndATapAims) {
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    const float before = world->CueRotation();
    // A slow sideways drag over a third of the screen turns the cue to the right, by about a third of 40 degrees.
    player.Drag({150, 640}, {330, 640}, 30);
    const float turned = tivra::DeltaAngle(before, world->CueRotation());
    EXPECT_GT(turned, 8.0f);
    EXPECT_LT(turned, 14.0f);
    // An upright drag moves the camera along its curves, and leaves the aim alone.
    const float zoom = cameras->perspective.ZoomInput();
    const float aim = world->CueRotation();
    player.Drag({270, 500}, {270, 800}, 20);
    EXPECT_NE(cameras->perspective.ZoomInput(), zoom);
    EXPECT_EQ(world->CueRotation(), aim);
    // A tap aims at the point of the table under it.
    const tivra::Camera& camera = *FindInScenes<PoolScreens>()->camera.TryGet();
    player.Step(300);  // the camera settles
    const float wanted = world->CueRotation() + 10;
    const tivra::Vec3 target = world->BallPosition(0) + DirectionFromRotation(wanted) * 0.4f;
    player.Tap(ScreenPoint(camera, {target.x, TableInfo::kBallRadius, target.z}));
    player.Step(2);
    EXPECT_NEAR(tivra::DeltaAngle(world->CueRotation(), wanted), 0, 1.0f);
}

TEST_F(PoolCamera, BehindTheCueTheAimedBallFadesAndEveryBallIsSolidAgainAfterTheShot) {
    auto* transparency = FindInScenes<BallTransparency>();
    ASSERT_TRUE(transparency);
    const AimCollision aim = world->CurrentAim();
    ASSERT_EQ(aim.kind, AimCollision::Kind::Ball);
    EXPECT_EQ(transparency->Level(aim.targetBall), 1.0f) << "solid in the top view";
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    // Locked to the struck ball, the camera looks along its path: the ball fades so the line past it shows.
    EXPECT_LT(transparency->Level(aim.targetBall), 0.5f);
    EXPECT_LT(transparency->Alpha(aim.targetBall), 1.0f);
    PlayShotByTouches(player, *world, PlanShot(*world));
    player.Step(10);
    for (int id = 0; id <= 9; ++id) {
        EXPECT_EQ(transparency->Level(id), 1.0f) << id;
    }
    EXPECT_EQ(transparency->Alpha(aim.targetBall), 1.0f);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
