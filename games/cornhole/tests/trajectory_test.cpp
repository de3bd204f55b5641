// The trajectory preview: the stepped flight meets the board's plane or runs out of steps, and in play the two arcs
// stand while aiming and the opponent's leaves once the player goes to the pull.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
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

int ActiveDots(const TrajectoryDisplaySub& sub) {
    int n = 0;
    for (const auto& d : sub.arcDots) {
        n += d && d->ActiveSelf() ? 1 : 0;
    }
    return n;
}

TEST(CornholeTrajectory, BothArcsStandWhileAimingAndTheOpponentsLeavesForThePull) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}}), EState::AimingIdle));
    player.Step(5);
    TrajectoryDisplay* display = Find<TrajectoryDisplay>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(ActiveDots(*display->PlayerAimDisplay), int(display->PlayerAimDisplay->arcDots.size()));
    EXPECT_EQ(ActiveDots(*display->OpponentAimDisplay), int(display->OpponentAimDisplay->arcDots.size()));
    EXPECT_TRUE(display->OpponentAimDisplay->ImpactLocation->ActiveSelf());
    ASSERT_TRUE(player.Tap("THROW"));
    ASSERT_TRUE(StepUntil(player, EState::ThrowIdle, 2));
    player.Step(2);
    EXPECT_GT(ActiveDots(*display->PlayerAimDisplay), 0);
    EXPECT_EQ(ActiveDots(*display->OpponentAimDisplay), 0);
    EXPECT_TRUE(display->OpponentAimDisplay->posHistory.empty());
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
