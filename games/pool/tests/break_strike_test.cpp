// The automatic break's strike, as a player sees it: the cue ball drives into the rack, the rack scatters and the
// cue ball is not thrown back at the player; whatever the physics did, the reveal lays out what the seed drew.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/pool/tests/launch_fixture.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;
using tivra::Vec3;

// Two seeds: the rack's order, and so which ball each shift moves, comes from the seed.
struct PoolBreakStrike : PoolLaunchFixture, ::testing::WithParamInterface<int> {};

TEST_P(PoolBreakStrike, TheRackScattersAndTheCueBallIsNotThrownBack) {
    {
        Value start = Value::MakeObject();
        start["Seed"] = GetParam();
        ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
        PoolWorld* world = FindInScenes<PoolWorld>();
        ASSERT_TRUE(world);
        BallMovementSystem* t = world->table.TryGet();
        ASSERT_TRUE(t);
        EXPECT_TRUE(player.Tap("PLAY"));
        ReadTheRules(player);
        float cueTop = 0, rackTop = 0, cueBack = 0;
        float furthest = -1e9f, cameBack = 0;  // along the strike, which runs to the far end (+z)
        std::set<int> moved;
        for (int i = 0; i < 1200 && (world->State() != FlowState::Gameplay || world->breakRunning); ++i) {
            player.Step(1);
            if (!world->breakRunning || !t->BallsInMoveBreak() || !t->pocketsBlocked) {
                continue;
            }
            const tivra::Rigidbody* cue = t->CueBall()->rb.TryGet();
            cueTop = std::max(cueTop, glm::length(cue->Velocity()));
            cueBack = std::max(cueBack, -cue->Velocity().z);
            const float z = t->CueBall()->Owner().Position().z;
            furthest = std::max(furthest, z);
            cameBack = std::max(cameBack, furthest - z);
            for (int id : world->ObjectBallsOnTable()) {
                const float speed = glm::length(t->Ball(id)->rb.TryGet()->Velocity());
                rackTop = std::max(rackTop, speed);
                if (speed > 0.5f) {
                    moved.insert(id);
                }
            }
        }
        ASSERT_GT(cueTop, 5.0f);
        // On the spots' equal gaps two back corners took the strike, the rest moved at about 0.05 m/s and the cue
        // ball came back half a metre; a loosened rack alone still sent it back at up to 4 m/s.
        EXPECT_GT(rackTop, 0.25f * cueTop);
        EXPECT_GE(moved.size(), 10u);
        EXPECT_LT(cueBack, 0.1f * cueTop);
        EXPECT_LT(cameBack, 0.05f);
        EXPECT_EQ(world->State(), FlowState::Gameplay);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PoolBreakStrike, ::testing::Values(3, 6));

}  // namespace
}  // namespace Tivra3PrimePool::testing
