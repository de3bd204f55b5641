// Planning a full shot: the aim point dragged within the club's reach and its lift-off, and the planning camera
// framed on ball and aim, zoomed within its range, gliding, and kept above the ground and inside its bounds.

#include <gtest/gtest.h>

#include <cmath>

#include "games/golf/flow/flow_tuning.h"
#include "games/golf/presentation/course_view.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/tests/round_driver.h"
#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf::testing {
namespace {

GameController& ToPlanning(Round& round) {
    GameController& c = round.Start();
    for (int i = 0; i < 600 && c.State() != EState::PlanningIdle; ++i) {
        PlayFrame(c);
    }
    EXPECT_EQ(c.State(), EState::PlanningIdle);
    return c;
}

// The touches kept: a finger from its first report to its end, or a second after its last report.
TEST(GolfPlanning, LiveTouchesKeepAFingerUntilItEndsOrGoesASecondUnreported) {
    using P = LiveTouches::Phase;
    LiveTouches touches;
    touches.Update({{0, P::Began, {10, 10}}, {3, P::Moved, {5, 5}}, {4, P::Stationary, {5, 5}}}, 0.0);
    EXPECT_EQ(touches.Count(), 1) << "a move or a rest of an unknown finger is no touch";
    touches.Update({{0, P::Moved, {12, 14}}, {1, P::Began, {100, 100}}}, 0.5);
    EXPECT_EQ(touches.Count(), 2);
    EXPECT_EQ(touches.Position(0), Vec2(12, 14));
    // Finger 1 rests, reported; finger 0 is told no more.
    touches.Update({{1, P::Stationary, {999, 999}}}, 1.4);
    EXPECT_EQ(touches.Count(), 2) << "0.9 s unreported is kept";
    EXPECT_EQ(touches.Position(1), Vec2(100, 100)) << "a rest moves nothing";
    touches.Update({{1, P::Stationary, {100, 100}}}, 1.51);
    EXPECT_FALSE(touches.Position(0)) << "over a second unreported is dropped";
    EXPECT_TRUE(touches.Position(1));
    touches.Update({{1, P::Ended, {100, 100}}}, 1.6);
    EXPECT_EQ(touches.Count(), 0);
}

// A planning drag holds one input blocker from its first step to its end, also through a time-out; a tap that
// never moves holds none.
TEST(GolfPlanning, APlanningDragHoldsOneInputBlockerFromItsFirstStepToItsEnd) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 8);
    GameController& c = ToPlanning(round);
    int held = 0, next = 0;
    c.pushInputBlocker = [&](int& handle) {
        handle = ++next;
        ++held;
    };
    c.popInputBlocker = [&](int& handle) {
        handle = 0;
        --held;
    };
    c.BeginPlanningCameraDrag();
    EXPECT_EQ(held, 0);
    c.EndPlanningCameraDrag();
    EXPECT_EQ(held, 0) << "a tap";
    c.BeginPlanningAimPointDrag();
    c.DragAimPointSub(c.Ball().position + Vec3(0, 0, 5));
    c.DragAimPointSub(c.Ball().position + Vec3(0, 0, 6));
    EXPECT_EQ(held, 1);
    // A second finger turns the aim drag into a camera drag, which keeps the blocker it had.
    c.BeginPlanningCameraDrag();
    c.PlanningDragMoved();
    EXPECT_EQ(held, 1);
    EXPECT_EQ(c.State(), EState::PlanningCameraDrag);
    c.EndPlanningCameraDrag();
    EXPECT_EQ(held, 0);
    EXPECT_FALSE(c.HoldsInputBlocker());
    // A drag dropped by the clock gives it back too.
    c.BeginPlanningAimPointDrag();
    c.DragAimPointSub(c.Ball().position + Vec3(0, 0, 5));
    EXPECT_EQ(held, 1);
    c.ForceDropPlayerActivity();
    EXPECT_EQ(c.State(), EState::PlanningIdle);
    EXPECT_EQ(held, 0);
}

TEST(GolfPlanning, AnAimDragIsHeldToTheReachAndItsLiftOffDropsTheLast25ms) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 8);
    GameController& c = ToPlanning(round);
    int pulled = 0;
    c.aimPointPulledToMaxDistance.Subscribe([&pulled] { ++pulled; });
    const Vec3 ball = c.Ball().position;
    const float reach = c.MaxTargetingRange();
    ASSERT_GT(reach, 50);
    c.BeginPlanningAimPointDrag();
    ASSERT_EQ(c.State(), EState::PlanningAimPointDrag);
    // Far beyond the reach, every step: held to the reach, straight toward the finger.
    const Vec3 far = ball + Vec3(0, 0, reach * 3);
    for (int step = 0; step < 2; ++step) {
        c.DragAimPointSub(far);
        EXPECT_EQ(pulled, step + 1);
        EXPECT_NEAR(LengthXZ(c.CurrentShotParams().aimPoint - ball), reach, reach * 0.05f);
    }
    // Within reach: where the finger is.
    const Vec3 near = ball + Vec3(8, 0, reach * 0.5f);
    c.DragAimPointSub(near);
    EXPECT_EQ(pulled, 2);
    Tick(c, 0.05f);
    const Vec3 kept = c.CurrentShotParams().aimPoint;
    EXPECT_NEAR(kept.x, near.x, 1e-4f);
    // A wobble in the last 10 ms before the lift is forgotten.
    c.DragAimPointSub(near + Vec3(6, 0, 0));
    Tick(c, 0.01f);
    c.EndPlanningAimPointDrag();
    EXPECT_EQ(c.State(), EState::PlanningIdle);
    EXPECT_EQ(c.CurrentShotParams().aimPoint, kept);
    EXPECT_TRUE(c.AimPointsOld().empty());
    ASSERT_FALSE(c.Holes().back().shots.empty());
    EXPECT_TRUE(c.Holes().back().shots.back().movedAimPoint);
    // A lift with no history leaves the aim alone; a camera drag goes in and out of its own state.
    c.AimPointBaseCorrection();
    EXPECT_EQ(c.CurrentShotParams().aimPoint, kept);
    c.BeginPlanningCameraDrag();
    EXPECT_EQ(c.State(), EState::PlanningCameraDrag);
    c.DragAimPointSub(far);  // not an aim drag: nothing moves
    EXPECT_EQ(c.CurrentShotParams().aimPoint, kept);
    c.EndPlanningCameraDrag();
    EXPECT_EQ(c.State(), EState::PlanningIdle);
}

TEST(GolfPlanning, AnApproachAimedAtTheFlagIsDrawnBackByItsBounceSpanButATeeShotNever) {
    bool sawTee = false, sawApproach = false;
    for (uint32_t seed = 1; seed <= 12 && !sawApproach; ++seed) {
        Round round("STANDARD", "_CATA", 1, "3,20,4,40,5,40", seed);
        GameController& c = round.Start();
        for (int frame = 0; frame < 60 * 60 * 10 && c.State() != EState::Fini && !sawApproach; ++frame) {
            if (c.State() == EState::ShotIntro) {
                const ShotParams& shot = c.CurrentShotParams();
                const Vec3 flag = c.CurrentHole()->CurrentFlag().position;
                if (shot.shotContext.type == EShotType::Tee) {
                    sawTee = true;
                    EXPECT_EQ(shot.aimPoint, c.CalculateInitialAimPoint());
                } else if (shot.shotContext.type == EShotType::Strike &&
                           DistanceXZ(c.CalculateInitialAimPoint(), flag) < 1.0f) {
                    sawApproach = true;
                    // Short of the flag, on the ball's side of it.
                    EXPECT_GT(DistanceXZ(shot.aimPoint, flag), 1.0f);
                    EXPECT_LT(DistanceXZ(shot.aimPoint, shot.startPosition), DistanceXZ(flag, shot.startPosition));
                }
            }
            PlayFrame(c);
        }
    }
    EXPECT_TRUE(sawTee);
    EXPECT_TRUE(sawApproach) << "no round aimed an approach at the flag";
}

class GolfPlanningCamera : public ::testing::Test {
protected:
    void SetUp() override { camera.tuning = &tunings.flow; }
    GolfTuningSet tunings;
    GolfCamera camera;
};

TEST_F(GolfPlanningCamera, FramingLooksHalfWayAlongTheLineFromItsZoomsDistanceAndPitch) {
    const Vec3 ball(0, 12, 0), aim(0, 12, 200);
    camera.FrameTwoPoints(ball, aim);
    const FlowTuning& f = tunings.flow;
    const float zoom = f.overheadCamDistToZoom.Evaluate(200);
    const GolfCamera::OverheadNode& node = camera.Overhead();
    EXPECT_NEAR(node.yaw, 0, 1e-4f);
    EXPECT_NEAR(node.pitch, f.overheadCamZoomToPitch.Evaluate(zoom), 1e-4f);
    const Vec3 pivot = ball + (aim - ball) * 0.5f;
    EXPECT_NEAR(Length(pivot - node.position), f.overheadCamZoomToDist.Evaluate(zoom), 1e-2f);
    // Looking from behind the ball, down onto the pivot.
    EXPECT_LT(node.position.z, 0);
    EXPECT_GT(node.position.y, 12);
    const Vec3 toPivot = Normalized(pivot - node.position);
    EXPECT_NEAR(Dot(toPivot, camera.OverheadForward()), 1, 1e-5f);
    // A line to the east turns the camera to face east.
    camera.FrameTwoPoints(ball, Vec3(150, 12, 0));
    EXPECT_NEAR(camera.Overhead().yaw, 90, 1e-3f);
}

TEST_F(GolfPlanningCamera, ZoomStopsAtItsRangeAndTheGlideEasesThereWithoutOvershooting) {
    camera.SetOverhead({Vec3(0, 112, 0), 0, 90});
    const Vec3 fulcrum(0, 12, 0);
    // The zoom of a distance inverts the distance curve.
    EXPECT_NEAR(tunings.flow.overheadCamZoomToDist.Evaluate(camera.ZoomForDistance(100)), 100, 0.01f);
    // Far past the closest zoom: the camera aims for the closest distance, no nearer.
    camera.OverheadCameraZoom(fulcrum, -1000);
    EXPECT_NEAR(camera.Overhead().position.y + camera.OverheadVelPending().y - 12,
                tunings.flow.overheadCamZoomToDist.Evaluate(0), 0.01f);
    camera.ClearOverheadVelPending();
    camera.OverheadCameraZoom(fulcrum, 1000);
    EXPECT_NEAR(camera.Overhead().position.y + camera.OverheadVelPending().y - 12,
                tunings.flow.overheadCamZoomToDist.Evaluate(100), 0.01f);
    // Pushes along the motion add up; one against it replaces it.
    camera.ClearOverheadVelPending();
    camera.PushOverheadCamVelocity({10, 0, 0});
    camera.PushOverheadCamVelocity({5, 0, 0});
    EXPECT_EQ(camera.OverheadVelPending(), Vec3(15, 0, 0));
    camera.PushOverheadCamVelocity({-2, 0, 0});
    EXPECT_EQ(camera.OverheadVelPending(), Vec3(-2, 0, 0));
    // The glide: a long frame (a third of a second) lands on the target rather than eight times past it.
    auto hole = MakeTestHole();
    camera.SetOverhead({Vec3(0, 80, -40), 0, 35});
    camera.ClearOverheadVelPending();
    camera.PushOverheadCamVelocity({20, 0, 0});
    camera.UpdatePlanningCameraContinuous(*hole, 1.0f / 3.0f);
    EXPECT_NEAR(camera.Overhead().position.x, 20, 1e-3f);
    EXPECT_EQ(camera.OverheadVelPending(), Vec3(0));
    // A short frame goes a share of the way.
    camera.PushOverheadCamVelocity({20, 0, 0});
    camera.UpdatePlanningCameraContinuous(*hole, 0.01f);
    EXPECT_NEAR(camera.Overhead().position.x, 20 + 20 * 0.25f, 1e-3f);
}

TEST_F(GolfPlanningCamera, TheGroundAndTheBoundsHoldTheCamera) {
    TestHoleSpec spec;  // flat at 12
    spec.cameraBounds = {{Vec3(0, 0, 0), Vec2(60, 120)}};
    auto hole = MakeTestHole(spec);
    const float lowest = tunings.flow.overheadCamZoomToDist.Evaluate(0);
    // Glided under the floor: lifted to it, the rest of the motion dropped.
    camera.SetOverhead({Vec3(0, 30, -40), 0, 35});
    camera.PushOverheadCamVelocity({0, -100, 0});
    camera.UpdatePlanningCameraContinuous(*hole, 0.2f);
    EXPECT_NEAR(camera.Overhead().position.y, 12 + lowest, 1e-3f);
    EXPECT_EQ(camera.OverheadVelPending(), Vec3(0));
    // Outside the one bounds box: back on its edge.
    ASSERT_FALSE(hole->Layout().cameraBoundsList.empty());
    const CameraBounds box = hole->Layout().cameraBoundsList.front();
    camera.SetOverhead({box.centre + Vec3(box.halfSize.x + 50, 60, 0), 0, 35});
    camera.UpdatePlanningCameraContinuous(*hole, 0.02f);
    EXPECT_NEAR(camera.Overhead().position.x, box.centre.x + box.halfSize.x, 1e-3f);
    // Inside it, the pitch eases toward the zoom's pitch about the ground at the middle of the view.
    camera.SetOverhead({box.centre + Vec3(0, 60, -30), 0, 60});
    const float before = camera.Overhead().pitch;
    camera.UpdatePlanningCameraContinuous(*hole, 0.1f);
    EXPECT_LT(camera.Overhead().pitch, before);
}

TEST(GolfBoundsLine, TheOutOfBoundsLineIsBolderTheHigherTheCameraStands) {
    const GameTuning tuning = MakeGameTuning();
    // The curve runs from 0.15 at the ground to 1.5 at 100 m, taken in tenths, times the line's 0.4 m.
    const std::pair<float, float> cases[] = {{0, 0.08f}, {2, 0.08f}, {50, 0.32f}, {100, 0.6f}, {400, 0.6f}};
    for (const auto& [height, width] : cases) {
        EXPECT_NEAR(CourseView::BoundsWidthFor(tuning, height), width, 1e-5f) << height;
    }
}

TEST(GolfXRay, PropsBetweenTheCameraAndTheBallShowThroughWhileThePlayerSwings) {
    const std::pair<EState, EXRayVisionState> states[] = {
        {EState::PlanningIdle, EXRayVisionState::Off}, {EState::ExecuteIdle, EXRayVisionState::On},
        {EState::PreShot, EXRayVisionState::On},       {EState::PuttingIdle, EXRayVisionState::On},
        {EState::PrePutt, EXRayVisionState::On},       {EState::LiveShot, EXRayVisionState::Sustain},
        {EState::ShotOutro, EXRayVisionState::Off},    {EState::Interhole, EXRayVisionState::Off}};
    for (const auto& [state, xray] : states) {
        EXPECT_EQ(XRayVisionStateFor(state), xray) << StateName(state);
    }
    // In flight only while the shot camera still follows the launch.
    EXPECT_EQ(XRayVisionStateFor(EState::LiveShot, false), EXRayVisionState::Off);
    EXPECT_EQ(XRayVisionStateFor(EState::ExecuteIdle, false), EXRayVisionState::On);
    TestHoleSpec spec;
    spec.trees = {{Vec3(0, 12, -20), 4, 3, false},   // on the line from the camera to the ball
                  {Vec3(12, 12, -20), 4, 2, false},  // well aside
                  {Vec3(0, 12, -60), 4, 3, true}};   // behind the camera
    auto hole = MakeTestHole(spec);
    const Vec3 camera(0, 16, -40), ball(0, 12, 0);
    EXPECT_EQ(CourseView::PropsBetween(*hole, camera, ball, 1.0f), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
