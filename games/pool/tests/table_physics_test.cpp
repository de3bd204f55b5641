// The table's own physics on the real table, without the flow: the quality asset it is tuned on, and the time-step
// boost that steps the world finer while a fast cue ball closes on a ball.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/pool/physics/ball_movement_system.h"
#include "games/pool/physics/dynamic_time_step.h"
#include "games/pool/physics/pool_quality.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/table_builder.h"
#include "games/pool/tests/table_fixture.h"
#include "sdk/api/tivra3prime_quality_setting.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::PhysicsWorld;
using tivra::Vec3;

TEST(PoolQuality, AppliesWhatTheTableWasTunedOn) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Reset();
    tivra::Time::SetFixedDeltaTime(0.02f);
    const float bounce = world.BounceThreshold(), sleep = world.SleepThreshold();
    const float offset = world.DefaultContactOffset(), spin = world.DefaultMaxAngularVelocity();
    const int passes = world.SolverIterations(), velocityPasses = world.SolverVelocityIterations();
    MakePoolQualitySetting()->Apply();
    EXPECT_EQ(world.BounceThreshold(), bounce);
    EXPECT_EQ(world.SleepThreshold(), sleep);
    EXPECT_EQ(world.DefaultContactOffset(), offset);
    EXPECT_EQ(world.DefaultMaxAngularVelocity(), spin);
    EXPECT_EQ(world.SolverIterations(), passes);
    EXPECT_EQ(world.SolverVelocityIterations(), velocityPasses);
    EXPECT_EQ(world.Gravity(), Vec3(0, -9.81f, 0));
    EXPECT_FALSE(world.AutoSimulation());
    EXPECT_EQ(tivra::Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(Tivra3PrimeAPI::Tivra3PrimeQualitySetting::Current().antiAliasing, 4);
    world.Reset();
}

TEST(PoolTable, AClothIndexOutOfTheListIsClampedIntoIt) {
    EXPECT_NE(ClothColor(0).b, ClothColor(4).b);
    for (auto [index, expected] : {std::pair(-3, 0), std::pair(-1, 0), std::pair(5, 4), std::pair(40, 4)}) {
        const tivra::Color got = ClothColor(index), want = ClothColor(expected);
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << index;
    }
}

// A cue ball and one object ball on the real table, with the table's groups and the boost.
struct BoostTable : TwoBallTable {
    void SetUp() override {
        TwoBallTable::SetUp();
        boost = balls->AddComponent<DynamicPhysicsFrameRateSystem>();
        movement->AttachGroups(&table, nullptr);
        boost->ballMovement = tivra::Ref(movement);
        boost->tableSORef = &table;
        boost->timerSORef = &timer;
        boost->InitializeSystem();
        table.BallsInMoveValue.SetValue(true);
    }
    // The cue ball rolls at that speed towards +z, its line `offset` radii to the side of the object ball's centre.
    void Roll(float speed, float offset, float gap) {
        Place(cue, {offset * TableInfo::kBallRadius, 0, -2 * TableInfo::kBallRadius - gap});
        cue->rb.TryGet()->WakeUp();
        cue->rb.TryGet()->SetVelocity({0, 0, speed});
    }

    DynamicPhysicsFrameRateSystem* boost = nullptr;
};

TEST_F(BoostTable, AFastCueBallWithABallAheadStepsFinerByTheHit) {
    const PhysicsConfig config;
    const float inner = PhysicsWorld::Get().MaxInnerMove();
    struct Case {
        const char* what;
        float speed, offset, gap;
        bool boosted;
        float step;
    };
    const Case cases[] = {
        {"below the threshold, head on", 4.9f, 0, 0.05f, false, 0.02f},
        {"full hit", 6, 0, 0.05f, true, config.boostedFixedDeltaTime},
        {"thin cut", 6, 1.9f, 0.05f, true, config.extreamFixedDeltaTime},
        {"the ball further than a step", 6, 0, 0.3f, false, 0.02f},
    };
    for (const Case& c : cases) {
        boost->DeinitializeSystem();
        boost->InitializeSystem();
        Roll(c.speed, c.offset, c.gap);
        boost->FixedStep(0.02f);
        EXPECT_EQ(boost->BoostRunning(), c.boosted) << c.what;
        EXPECT_EQ(boost->CurrentFixedDeltaTime(), c.step) << c.what;
        EXPECT_FLOAT_EQ(PhysicsWorld::Get().MaxInnerMove(), inner * c.step / 0.02f) << c.what;
    }
    // Nothing rolls (the break, or a still table): no look ahead at all.
    boost->DeinitializeSystem();
    boost->InitializeSystem();
    table.BallsInMoveValue.SetValue(false);
    Roll(6, 0, 0.05f);
    boost->FixedStep(0.02f);
    EXPECT_FALSE(boost->BoostRunning());
}

TEST_F(BoostTable, TheProjectionTakesTheLineOfMotionWhateverTheStepsLength) {
    const PhysicsConfig config;
    const Vec3 p(0, TableInfo::kBallRadius, -0.1f);
    const Vec3 onTheLine(0, TableInfo::kBallRadius, -0.03f);
    const Vec3 offTheLine(0.9f * TableInfo::kBallRadius, TableInfo::kBallRadius, -0.03f);
    for (float length : {0.01f, 0.12f, 1.0f, 3.0f}) {
        EXPECT_EQ(boost->EvaluateNeededBoost(p, Vec3(0, 0, length), onTheLine), config.boostedFixedDeltaTime) << length;
        EXPECT_EQ(boost->EvaluateNeededBoost(p, Vec3(0, 0, length), offTheLine), config.extreamFixedDeltaTime)
            << length;
    }
}

TEST_F(BoostTable, ABoostLastsAnEighthOfGameTimeAndEndsWithTheSystem) {
    const float inner = PhysicsWorld::Get().MaxInnerMove();
    timer.TimeScaleValue.SetValue(0.5);
    Roll(6, 0, 0.05f);
    boost->FixedStep(0.02f);
    ASSERT_TRUE(boost->BoostRunning());
    // Nothing more to find ahead: the boost only runs out, 0.01 s of game time a step at half speed.
    table.BallsInMoveValue.SetValue(false);
    int steps = 0;
    while (boost->BoostRunning() && steps < 100) {
        boost->FixedStep(0.02f);
        ++steps;
    }
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(PhysicsWorld::Get().MaxInnerMove(), inner);
    // A pause holds it; the end of the game undoes it at once.
    table.BallsInMoveValue.SetValue(true);
    Roll(6, 0, 0.05f);
    boost->FixedStep(0.02f);
    ASSERT_TRUE(boost->BoostRunning());
    timer.TimeScaleValue.SetValue(0);
    for (int i = 0; i < 50; ++i) {
        boost->FixedStep(0.02f);
    }
    EXPECT_TRUE(boost->BoostRunning());
    boost->DeinitializeSystem();
    EXPECT_FALSE(boost->BoostRunning());
    EXPECT_EQ(PhysicsWorld::Get().MaxInnerMove(), inner);
}

// A full-power shot into the object ball is played with the boost and without: the object ball leaves along the
// line of centres either way, and the boost took finer steps.
TEST_F(BoostTable, AHardShotStaysOnItsLineWithTheBoost) {
    auto play = [&](bool withBoost) {
        TearDown();
        SetUp();
        if (!withBoost) {
            movement->dynamicFrameRateSystem = {};
        } else {
            movement->dynamicFrameRateSystem = tivra::Ref(boost);
        }
        Place(cue, {0, 0, -0.5f});
        AimPrediction aim;
        movement->OnBallShoot(aim, tivra::Vec2(0), 0);
        cue->rb.TryGet()->SetVelocity({0, 0, 7.3f});
        int boosted = 0;
        for (int i = 0; i < 10; ++i) {
            movement->Step(0.02f);
            boosted += boost->BoostRunning() ? 1 : 0;
        }
        return std::pair(object->Owner().Position(), boosted);
    };
    const auto [plain, noBoost] = play(false);
    const auto [fine, withBoost] = play(true);
    EXPECT_EQ(noBoost, 0);
    EXPECT_GT(withBoost, 0);
    for (Vec3 p : {plain, fine}) {
        EXPECT_GT(p.z, 0.2f);
        EXPECT_NEAR(p.x, 0, 1e-3f);
    }
}

}  // namespace
}  // namespace Tivra3PrimePool::testing

namespace Tivra3PrimePool::testing {
namespace {

using ReturnTable = TwoBallTable;

// A ball put back on a spot that another ball covers lies beside that ball, 2.1 radii from its centre on the side
// of the spot (a pocketed ball's return, the cue ball's after a scratch, the ball in hand); where that point is off
// the cloth, the nearest free point round the spot.
TEST_F(ReturnTable, ABallPutBackOnACoveredSpotLiesBesideTheBallThereOnTheSpotsSide) {
    const float r = TableInfo::kBallRadius;
    const tivra::Vec3 spot = TableInfo::FootSpot();
    Place(object, spot + tivra::Vec3(0.6f * r, 0, -0.8f * r));
    movement->ReturnBallToTable(*cue, spot);
    const tivra::Vec3 lying = object->Owner().Position();
    const tivra::Vec3 side = glm::normalize(tivra::Vec3(spot.x - lying.x, 0, spot.z - lying.z));
    const tivra::Vec3 expected = lying + side * (2.1f * r);
    EXPECT_NEAR(cue->Owner().Position().x, expected.x, 1e-4f);
    EXPECT_NEAR(cue->Owner().Position().z, expected.z, 1e-4f);
    EXPECT_NEAR(cue->Owner().Position().y, r, 1e-6f);

    // Against the foot cushion the point beside the ball is off the cloth: the ball still lands clear of it.
    const tivra::Vec3 corner(TableInfo::kHalfWidth - r, r, TableInfo::kHalfLength - r);
    Place(object, corner);
    movement->ReturnBallToTable(*cue, corner + tivra::Vec3(0.5f * r, 0, 0.5f * r));
    EXPECT_GE(glm::length(cue->Owner().Position() - object->Owner().Position()), 2.1f * r);
    EXPECT_TRUE(TableInfo::InsideArea(MoveAreaType::General, cue->Owner().Position()));
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
