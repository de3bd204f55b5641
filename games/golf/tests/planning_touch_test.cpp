// Planning by touches through the host: a drag across the course pans the camera and leaves the aim; a drag from
// the aim ring carries the aim point with the finger.

#include <gtest/gtest.h>

#include "games/golf/presentation/golf_camera.h"
#include "games/golf/scene/planning_input.h"
#include "games/golf/tests/host_fixture.h"
#include "games/golf/ui/aim_point_indicator.h"
#include "games/golf/ui/aim_touch.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

TEST(GolfPlanningTouches, ADragPansTheCameraAndADragFromTheRingMovesTheAim) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning());
    player.Step(60);  // the camera settles on its framing
    GolfCamera* camera = Find<GolfCamera>();
    ASSERT_NE(camera, nullptr);
    const Vec3 aim = golfer.Game().CurrentShotParams().aimPoint;
    const Vec3 before = camera->Overhead().position;

    // Pulling the ground down the screen, away from the aim ring: the camera goes forward over the hole.
    golfer.PanCamera();
    player.Step(60);
    EXPECT_EQ(golfer.Game().State(), EState::PlanningIdle);
    EXPECT_EQ(golfer.Game().CurrentShotParams().aimPoint, aim) << "a pan leaves the aim";
    const Vec3 moved = camera->Overhead().position - before;
    EXPECT_GT(Dot(moved, camera->OverheadForward()), 5.0f) << "forward over the hole";

    // The aim ring where it shows now, dragged sideways: the aim point follows.
    golfer.DragAim(90);
    player.Step(10);
    EXPECT_EQ(golfer.Game().State(), EState::PlanningIdle);
    const Vec3 dragged = golfer.Game().CurrentShotParams().aimPoint;
    EXPECT_GT(Length(dragged - aim), 5.0f);
    EXPECT_LE(Length(dragged - golfer.Game().Ball().position), golfer.Game().MaxTargetingRange() + 0.5f);
    ASSERT_FALSE(golfer.Game().Holes().back().shots.empty());
    EXPECT_TRUE(golfer.Game().Holes().back().shots.back().movedAimPoint);
}

// Back to planning from the swing, the planning camera is where the player left it, not framed afresh.
TEST(GolfPlanningTouches, BackFromTheSwingThePlanningCameraIsWhereThePlayerLeftIt) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning());
    player.Step(60);
    GolfCamera* camera = Find<GolfCamera>();
    ASSERT_NE(camera, nullptr);
    const Vec3 framed = camera->Overhead().position;
    golfer.PanCamera();
    player.Step(60);
    const Vec3 left = camera->Overhead().position;
    ASSERT_GT(Length(left - framed), 5.0f);

    golfer.Game().SwingButtonClicked();
    player.Step(30);
    ASSERT_EQ(golfer.Game().State(), EState::ExecuteIdle);
    golfer.Game().AimButtonClicked();
    player.Step(1);
    ASSERT_EQ(golfer.Game().State(), EState::PlanningIdle);
    EXPECT_LT(Length(camera->Overhead().position - left), 1.0f);
}

// The aim ring takes a touch as far out as the controller last sized it (its grab sphere snapped toward the wind
// ring), not as this frame's camera would.
TEST(GolfPlanningTouches, TheAimRingReachesAsFarAsTheControllerSizedIt) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning());
    player.Step(60);
    PlanningInput* input = Find<PlanningInput>();
    const AimPointIndicator* marks = Find<AimPointIndicator>();
    tivra::Camera* camera = tivra::Camera::Main();
    ASSERT_TRUE(input && marks && camera);
    GameController& game = golfer.Game();
    const Vec3 aim = game.CurrentShotParams().aimPoint;
    const Vec3 eye = camera->Owner().Position();
    const Vec3 at = AimTouch::ToScreen(*camera, aim);
    ASSERT_GT(at.z, 0);
    // The grab sphere's reach on the screen as the controller last sized it.
    const Vec3 right = Normalized(Cross(Vec3(0, 1, 0), aim - eye));
    auto reach = [&] {
        const Vec3 edge = AimTouch::ToScreen(*camera, aim + right * marks->InteractionRadius());
        return std::hypot(edge.x - at.x, edge.y - at.y);
    };
    game.UpdateAimPointSize(eye);
    const float own = reach();
    // Sized by the controller from 400 m off, the ring reaches farther: a touch between the two reaches lands.
    game.UpdateAimPointSize(aim - right * 400.0f);
    const float sized = reach();
    ASSERT_GT(sized, own + 6);
    const tivra::Vec2 touch{at.x + (own + sized) / 2, at.y};
    EXPECT_TRUE(input->OnAimRing(touch));
    // Sized from where the camera stands, it misses.
    game.UpdateAimPointSize(eye);
    EXPECT_FALSE(input->OnAimRing(touch));
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
