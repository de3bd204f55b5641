// The shot tester and golf's small services: a tee shot set up and flown on a test hole, its inputs held to range,
// the ground sampled, and digits in fixed-width groups.

#include <gtest/gtest.h>

#include "games/golf/physics/shot_tester.h"
#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf::testing {
namespace {

TEST(GolfShotTester, ATeeShotStandsOnTheTeeAndReportsItsFlight) {
    auto hole = MakeTestHole();
    const SurfaceTuningLibrary surfaces = MakeSurfaceTuningLibrary();
    const GolfColliderTuningLibrary colliders = MakeColliderTuningLibrary();
    const ClubTuningLibrary clubs = MakeClubTuningLibrary();
    const GameTuning game = MakeGameTuning();
    const PhysicsWorld world{*hole, surfaces, colliders, clubs, game, Vec3(0)};

    ShotTester tester;
    tester.shotContext.type = EShotType::Tee;
    tester.shotContext.surfaceType = ESurfaceType::Fairway;
    tester.clubIndex = kIron;
    tester.spin = Vec2(0, -3);
    tester.twist = 2;
    tester.position = Vec3(40, 0, 40);
    tester.Validate(hole.get());
    EXPECT_TRUE(tester.isDirty);
    EXPECT_EQ(tester.spin, Vec2(0, -1));
    EXPECT_EQ(tester.twist, 1);
    EXPECT_EQ(tester.position, hole->CurrentTee().ballPoint);

    tester.twist = 0;
    tester.spin = Vec2(0);
    tester.aimPoint = hole->CurrentFlag().position;
    tester.Run(world, 2);
    EXPECT_EQ(tester.clubName, "Iron");
    EXPECT_GT(tester.launchSpeedMph, 20);
    EXPECT_GT(tester.launchAngle, 5);
    EXPECT_LT(tester.launchAngle, 60);
    EXPECT_GT(tester.maxHeightFeet, 10);
    EXPECT_NEAR(tester.maxHeightYards * 3, tester.maxHeightFeet, 0.01f * tester.maxHeightFeet);
    ASSERT_FALSE(tester.bounceLog.empty());
    EXPECT_GT(tester.landAngle, 0);
    EXPECT_NEAR(tester.distanceToTarget, Length(tester.aimPoint - tester.position), 1e-4f);

    tester.shotContext.type = EShotType(7);
    EXPECT_THROW(tester.Validate(hole.get()), std::out_of_range);
}

TEST(GolfGlobals, GroundSamplingAndGroupedDigits) {
    auto hole = MakeTestHole();
    EXPECT_EQ(GolfGlobals::SampleHeight(Vec3(0), 2, nullptr), 0);
    EXPECT_FLOAT_EQ(GolfGlobals::SampleHeight(Vec3(0), 0.5f, &hole->Terrain()), 12.5f);
    EXPECT_FLOAT_EQ(GolfGlobals::SampleHeight(Vec3(0), 0.5f, &hole->Terrain(), 20.0f), 20.5f);
    EXPECT_FLOAT_EQ(GolfGlobals::SampleHeight(Vec3(0), 0, &hole->Terrain(), 3.0f), 12);
    EXPECT_EQ(GolfGlobals::GenerateMSpaceNumberString(1234567, "0.6em", "-0.2em"),
              "<mspace=0.6em>1</mspace>,<space=-0.2em><mspace=0.6em>234</mspace>,<space=-0.2em>"
              "<mspace=0.6em>567</mspace>");
    EXPECT_EQ(GolfGlobals::GenerateMSpaceNumberString(42, "1", "0"), "<mspace=1>42</mspace>");
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
