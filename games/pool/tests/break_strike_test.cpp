// The automatic break's strike, as a player sees it: the cue ball drives into the rack, the rack scatters and the
// cue ball is not thrown back at the player; whatever the physics did, the reveal lays out what the seed drew.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "games/pool/tests/launch_fixture.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;
using tivra::Vec3;

// Two seeds: the rack's order comes from the seed.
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
        EXPECT_TRUE(PressPlay(player));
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
        // When a packed rack moved as one block, two back corners took the strike, the rest moved at about
        // 0.05 m/s and the cue ball came back half a metre; without the stun it comes back about a third of one.
        EXPECT_GT(rackTop, 0.25f * cueTop);
        EXPECT_GE(moved.size(), 10u);
        EXPECT_LT(cueBack, 0.1f * cueTop);
        EXPECT_LT(cameBack, 0.05f);
        EXPECT_EQ(world->State(), FlowState::Gameplay);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PoolBreakStrike, ::testing::Values(3, 6));

// 9-ball opens with the player's own break on the rack's tight spots: struck hard and square by touches, the
// diamond scatters. When a packed rack moved as one block, four of the nine balls stayed under 0.1 m/s.
TEST_F(PoolLaunchFixture, APlayersNineBallBreakScattersTheRack) {
    Value start = Value::MakeObject();
    start["Seed"] = 11;
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    BallMovementSystem* t = world->table.TryGet();
    for (int i = 0; i < 600 && !world->CanShoot(); ++i) {
        if (world->ballInHand) {
            player.Step(60);
            player.Tap("PLACE");
        }
        player.Step(6);
    }
    ASSERT_TRUE(world->CanShoot());
    ASSERT_TRUE(world->mode->IsBreakTurn());
    player.Step(60);
    PlayShotByTouches(player, *world, PlanShot(*world));
    std::map<int, float> top;
    float cueTop = 0;
    for (int i = 0; i < 120; ++i) {
        player.Step(1);
        cueTop = std::max(cueTop, glm::length(t->CueBall()->rb.TryGet()->Velocity()));
        for (int id : world->ObjectBallsOnTable()) {
            top[id] = std::max(top[id], glm::length(t->Ball(id)->rb.TryGet()->Velocity()));
        }
    }
    ASSERT_GT(cueTop, 5.0f);
    ASSERT_EQ(top.size(), 9u);
    int moved = 0;
    for (const auto& [id, speed] : top) {
        moved += speed > 0.3f ? 1 : 0;
    }
    EXPECT_GE(moved, 8);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
