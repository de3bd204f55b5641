// The trajectory preview: the stepped flight meets the board's plane or runs out of steps, and in play the two arcs
// stand while aiming and the opponent's leaves once the player goes to the pull.

#include <gtest/gtest.h>

#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/trajectory_display.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

using tivra::Vec3;

TEST(CornholeTrajectory, AFlightMeetsThePlaneOrRunsOutOfSteps) {
    std::vector<Vec3> points;
    Vec3 impact(7), direction(7);
    // Thrown up and forward from 100 above a level plane: it comes down through it.
    ASSERT_TRUE(TrajectoryDisplaySub::Simulate(Vec3(0, 100, 0), Vec3(0, 300, 500), Vec3(0, -981, 0), 0.02f,
                                               Vec3(0, 1, 0), Vec3(0), 0.2f, points, impact, direction));
    EXPECT_NEAR(impact.y, 0, 1e-3);
    EXPECT_GT(impact.z, 0);
    EXPECT_LT(direction.y, 0);
    EXPECT_NEAR(points.back().y, 0.2f, 1e-3);
    EXPECT_LT(points.size(), 100u);
    // Level and without gravity, parallel to the plane: no impact in 1000 steps, 1001 points, the impact kept.
    points.clear();
    impact = Vec3(7);
    EXPECT_FALSE(TrajectoryDisplaySub::Simulate(Vec3(0, 100, 0), Vec3(0, 0, 500), Vec3(0), 0.02f, Vec3(0, 1, 0),
                                                Vec3(0), 0.2f, points, impact, direction));
    EXPECT_EQ(points.size(), 1001u);
    EXPECT_EQ(impact, Vec3(7));
    EXPECT_NEAR(points.back().z, 500 * 0.02f * 1000, 1e-1);
}

// An arc stands when its line is shown with a mesh along its points, its ring and its arrow with it.
bool ArcShown(const TrajectoryDisplaySub& sub) {
    const tivra::MeshRenderer* line = sub.MainTrajectoryLine.TryGet();
    return line && line->Owner().ActiveSelf() && line->mesh && !line->mesh->positions.empty() &&
           sub.ImpactLocation->ActiveSelf() && sub.TrajectoryEndArrow->ActiveSelf();
}

TEST(CornholeTrajectory, BothArcsStandWhileAimingAndTheOpponentsLeavesForThePull) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}}), EState::AimingIdle));
    player.Step(5);
    TrajectoryDisplay* display = Find<TrajectoryDisplay>();
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(ArcShown(*display->PlayerAimDisplay));
    EXPECT_TRUE(ArcShown(*display->OpponentAimDisplay));
    // The player's throw has no resting place of its own: its impact line runs on to the origin of the board's space,
    // twelve points a unit above the way there; the arrow stands at the arc's last point.
    const TrajectoryDisplaySub& mine = *display->PlayerAimDisplay;
    ASSERT_EQ(mine.impactPosHistory.size(), 12u);
    EXPECT_TRUE(mine.ImpactLine->Owner().ActiveSelf());
    const Vec3 origin = World()->board->MainBoardRoot->Position();
    const float westward = World()->State().CurrentOpponentBoardSide() == EBoardSide::Left ? -1.0f : 1.0f;
    const float mirrored = World()->State().CurrentFieldSide.Get() == EFieldSide::West ? -westward : westward;
    EXPECT_NEAR(mine.impactPosHistory.back().x, origin.x * mirrored, 1e-3f);
    EXPECT_NEAR(mine.impactPosHistory.back().y, origin.y + 1, 1e-3f);
    EXPECT_NEAR(mine.impactPosHistory.back().z, origin.z, 1e-3f);
    EXPECT_LT(glm::length(mine.impactPosHistory.front() - (mine.ImpactPosition + Vec3(0, 1, 0))), 1e-3f);
    EXPECT_LT(glm::length(mine.TrajectoryEndArrow->Position() - mine.posHistory.back()), 1e-3f);
    // It looks back at the arc's start.
    const Vec3 back = glm::normalize(mine.posHistory.front() - mine.posHistory.back());
    EXPECT_GT(glm::dot(mine.TrajectoryEndArrow->Rotation() * Vec3(0, 0, 1), back), 0.999f);
    ASSERT_TRUE(player.Tap("THROW"));
    ASSERT_TRUE(StepUntil(player, EState::ThrowIdle, 2));
    player.Step(2);
    EXPECT_TRUE(ArcShown(*display->PlayerAimDisplay));
    EXPECT_FALSE(ArcShown(*display->OpponentAimDisplay));
    EXPECT_FALSE(display->OpponentAimDisplay->MainTrajectoryLine->Owner().ActiveSelf());
    EXPECT_FALSE(display->OpponentAimDisplay->ImpactLine->Owner().ActiveSelf());
    EXPECT_TRUE(display->OpponentAimDisplay->posHistory.empty());
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
