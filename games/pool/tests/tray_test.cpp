// The curve the balls follow off the physics, and the return tray's roll.
#include <gtest/gtest.h>

#include <map>

#include "engine/scene/scene_object.h"
#include "games/pool/physics/quadratic_curve.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/tests/launch_fixture.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;
using tivra::Vec3;

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(glm::length(a - b), 0, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST(PoolCurve, ThePathRunsThroughItsPointsByChordLength) {
    // Three points are one parabola: y = x * x through x = 0, 1 and 2 (chords of unequal length).
    const std::vector<Vec3> three{{0, 0, 0}, {1, 1, 0}, {2, 4, 0}};
    const float c0 = std::sqrt(2.0f), total = c0 + std::sqrt(10.0f);
    ExpectNear(QuadraticCurve::CalculateValue(three, 0), three[0], "start");
    ExpectNear(QuadraticCurve::CalculateValue(three, c0 / total), three[1], "middle point");
    ExpectNear(QuadraticCurve::CalculateValue(three, 1), three[2], "end");
    EXPECT_FLOAT_EQ(QuadraticCurve::CalculateLength(three), total);
    // Four points: the ends are single parabolas, the middle chord the mean of two, and the curve meets every point
    // without a jump on either side of it.
    const std::vector<Vec3> four{{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        const float t = float(i) / 3;
        ExpectNear(QuadraticCurve::CalculateValue(four, t), four[size_t(i)], "a point of four");
        const Vec3 before = QuadraticCurve::CalculateValue(four, std::max(0.0f, t - 1e-4f));
        const Vec3 after = QuadraticCurve::CalculateValue(four, std::min(1.0f, t + 1e-4f));
        EXPECT_LT(glm::length(after - before), 0.01f) << "a jump at point " << i;
    }
    // The middle chord's mean: by symmetry its middle lies half way between the two middle points' x, at z 0.5.
    ExpectNear(QuadraticCurve::CalculateValue(four, 0.5f), {1.5f, 0, 0.5f}, "the middle chord's middle");
    // Fewer points: nothing, the point itself, and a straight line clamped to its ends.
    ExpectNear(QuadraticCurve::CalculateValue({}, 0.5f), Vec3(0), "no points");
    ExpectNear(QuadraticCurve::CalculateValue({{1, 2, 3}}, 0.5f), {1, 2, 3}, "one point");
    ExpectNear(QuadraticCurve::CalculateValue({{0, 0, 0}, {2, 0, 0}}, 1.5f), {2, 0, 0}, "two points, past the end");
    // A ball's path starts where the ball is.
    const BallPath path = MakeBallPath({-1, 0, 0}, {{0, 0, 0}, {3, 0, 4}});
    EXPECT_EQ(path.points.size(), 3u);
    EXPECT_FLOAT_EQ(path.Length(), 6);
}

using PoolTray = PoolLaunchFixture;

TEST_F(PoolTray, PocketedBallsRollDownTheTrayAndStopBehindTheOthers) {
    // An 8-ball break that drops at least two balls: each comes down the tray from its head and stops behind the
    // ones before it.
    // The break's first draw is how many balls it drops, by the game's table of chances: the first seed that drops
    // two or more.
    int seed = 1;
    const std::vector<PocketedBallOnBreakChance> chances{{0, 10}, {1, 40}, {2, 35}, {3, 15}};
    for (;; ++seed) {
        Tivra3PrimeAPI::Tivra3PrimeRandom random{uint32_t(seed)};
        if (GetBallPocketedCount(chances, random) >= 2) {
            break;
        }
    }
    Value start = Value::MakeObject();
    start["Seed"] = seed;
    PoolWorld* world = Start("Pool", start);
    ASSERT_TRUE(world);
    std::vector<int> tray;
    world->tableSO.BallsInPipeEvent.Add([&](const std::vector<int>& balls) { tray = balls; });
    std::map<int, float> furthestRight;
    const std::vector<Vec3> points = PoolWorld::TrayPoints();
    // Through the break and on, until the last ball shown has had time to come down.
    for (int i = 0, after = 0; i < 900 && after < 120; ++i) {
        after += world->ballInHand ? 1 : 0;
        player.Step(2);
        for (int id = 1; id <= 15; ++id) {
            const BallInfo* b = world->table.TryGet()->Ball(id);
            if (b && std::abs(b->Owner().Position().z - points[0].z) < 1e-3f) {
                furthestRight[id] = std::max(furthestRight[id], b->Owner().Position().x);
            }
        }
    }
    ASSERT_GE(tray.size(), 2u);
    const float r = TableInfo::kBallRadius;
    float previousX = points.back().x - r;
    for (size_t i = 0; i < tray.size(); ++i) {
        const Vec3 at = world->table.TryGet()->Ball(tray[i])->Owner().Position();
        SCOPED_TRACE(tray[i]);
        EXPECT_NEAR(at.z, points[0].z, 1e-3f);
        // It came down from the tray's head, well to the right of where it stopped.
        EXPECT_GT(furthestRight[tray[i]], at.x + 0.3f);
        // In the order they dropped, each behind the last, clear of it and not far off.
        EXPECT_GT(at.x - previousX, i == 0 ? 0 : 2 * r);
        EXPECT_LT(at.x - previousX, i == 0 ? 2 * r : 3 * r);
        previousX = at.x;
    }
}

TEST(PoolRackDrop, TheIntroDropsTheRackOneOfThreeWaysAndLandsItOnItsSpots) {
    // The drop is picked by the engine's unseeded generator, so the host's entropy chooses it; each way lands the
    // balls in its own order, and every ball ends on the spot the rack gave it.
    Tivra3PrimeCommon::Testing::RegisterOnce("pooltivra3prime", &RegisterGame_pool);
    std::map<int, int> seen;
    for (uint64_t entropy = 1; entropy <= 12 && seen.size() < 3; ++entropy) {
        tivra::Input::Reset();
        Tivra3PrimeAPI::Testing::Player player({.entropy = entropy});
        player.Boot();
        Value join = Value::MakeObject();
        join["GM"] = "Pool";
        Value start = Value::MakeObject();
        start["Seed"] = 5;
        player.Launch("pooltivra3prime", join, start);
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(30);
        PoolWorld* world = FindInScenes<PoolWorld>();
        ASSERT_TRUE(world);
        EXPECT_TRUE(player.Tap("PLAY"));
        ReadTheRules(player);
        // The frame each ball, once seen in the air, first reaches the cloth.
        std::map<int, int> landed;
        std::map<int, bool> rose;
        for (int frame = 0; frame < 600 && world->State() != FlowState::Gameplay; ++frame) {
            player.Step(1);
            if (world->State() != FlowState::IntroSequence) {
                continue;
            }
            for (int id = 1; id <= 15; ++id) {
                const Vec3 p = world->BallPosition(id);
                rose[id] = rose[id] || p.y > TableInfo::kBallRadius + 0.05f;
                if (rose[id] && !landed.count(id) && p.y < TableInfo::kBallRadius + 0.002f) {
                    landed[id] = frame;
                }
            }
        }
        ASSERT_EQ(world->State(), FlowState::Gameplay);
        ASSERT_EQ(landed.size(), 15u);
        // The apex ball lies on the foot spot.
        int apex = 0;
        for (int id = 1; id <= 15; ++id) {
            if (glm::length(world->BallPosition(id) - TableInfo::FootSpot()) < 0.01f) {
                apex = id;
            }
        }
        ASSERT_NE(apex, 0);
        int first = apex, last = apex;
        for (const auto& [id, frame] : landed) {
            first = frame < landed[first] ? id : first;
            last = frame > landed[last] ? id : last;
        }
        const int variant = world->rackDropVariant;
        ++seen[variant];
        if (variant == 1) {
            EXPECT_EQ(first, apex) << "from the apex back";
        } else if (variant == 2) {
            EXPECT_EQ(last, apex) << "from the back row forward";
        }
    }
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
