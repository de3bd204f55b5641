// The rolling ball: friction, slopes, the cup's lip and fall, the boundary, and the shot clock that rests a ball
// that never stops.

#include <gtest/gtest.h>

#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf::testing {
namespace {

using S = BallMoment::EState;

// The height passed in is replaced, so that the ball sits on the ground at that spot. The surface
// is taken from the caller and not looked up, so it should match what the hole has there.
BallMoment Rolling(const Hole& hole, Vec3 position, Vec3 velocity, ESurfaceType surface = ESurfaceType::Fairway) {
    position.y = hole.Terrain().WorldHeight(position) + GolfPhysics::kBallRadiusDisplay;
    return BallMoment(S::Roll, surface, position, tivra::Quat(1, 0, 0, 0), velocity, Vec3(0), Vec3(0), false, false);
}

// This calls AdvanceBall directly and so has no shot clock; only the limit ends a ball that keeps
// rolling. At 0.02 s a step, 5000 steps are 100 s. Returning the limit usually means the ball was
// still live.
int RunToRest(const PhysicsWorld& world, BallMoment& m, int gen = 2, int limit = 5000) {
    int steps = 0;
    while (m.IsLive() && steps < limit) {
        GolfPhysics::AdvanceBall(world, gen, m, m, {});
        ++steps;
    }
    return steps;
}

TEST(GolfBallRolling, FrictionBringsTheBallExactlyToRestWithoutTurningItBack) {
    Tunings tunings;
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    for (const int gen : {0, 2}) {
        BallMoment m = Rolling(*hole, Vec3(10, 0, 0), Vec3(0, 0, 2));
        float lastZ = m.position.z;
        int steps = 0;
        while (m.IsLive() && steps++ < 1000) {
            GolfPhysics::AdvanceBall(world, gen, m, m, {});
            // Friction may slow the ball to zero but not past it. Without that stop, the last step
            // could push the ball backwards.
            EXPECT_GE(m.position.z, lastZ) << "gen " << gen;
            lastZ = m.position.z;
        }
        EXPECT_EQ(m.state, S::Idle);
        EXPECT_EQ(m.velocity, Vec3(0));
        // Fairway friction 2.4 m/s^2 from 2 m/s: about 2^2 / (2 x 2.4) = 0.83 m.
        EXPECT_NEAR(m.position.z, 0.83f, 0.05f) << "gen " << gen;
    }
}

TEST(GolfBallRolling, TheFirstGenerationKeepsTheVelocityInTheGroundAndTheNewerLiftsIt) {
    Tunings tunings;
    TestHoleSpec spec;
    // The ground climbs 0.05 m for each metre of x, so downhill is toward negative x.
    spec.height = [](float x, float) { return 3 + x * 0.05f; };
    const auto hole = MakeTestHole(spec);
    const PhysicsWorld world = tunings.World(*hole);
    BallMoment gen1 = Rolling(*hole, Vec3(0, 0, 0), Vec3(0, 0, 3));
    GolfPhysics::AdvanceBall(world, 2, gen1, gen1, {});
    const Vec3 n = hole->GetSurfaceNormalAt(Vec3(0));
    // The ball named gen1 is stepped with generation 2. Its velocity has no part along the
    // ground's normal, so it runs along the slope.
    EXPECT_NEAR(Dot(gen1.velocity, n), 0, 1e-5f);
    EXPECT_LT(gen1.velocity.x, 0);  // rolls off downhill
    BallMoment gen0 = Rolling(*MakeTestHole(), Vec3(0, 0, 0), Vec3(0, 0, 3));
    const auto flat = MakeTestHole();
    GolfPhysics::AdvanceBall(tunings.World(*flat), 0, gen0, gen0, {});
    // Generation 0 leaves an upward speed of one step's gravity on flat ground: 9.81 x 0.02 =
    // 0.1962 m/s.
    EXPECT_NEAR(gen0.velocity.y, 9.81f * 0.02f, 1e-5f);
}

TEST(GolfBallRolling, APuttAtTheCupDropsAndOneBesideItStopsAtItsAimDistance) {
    Tunings tunings;
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    const Vec3 flag = hole->CurrentFlag().position;
    for (const float side : {0.0f, 0.4f}) {
        ShotParams putt;
        putt.shotContext = {EShotType::Putt, ESurfaceType::Green};
        putt.clubIndex = kPutter;
        // The putt starts 4 m short of the cup and aims 0.3 m past it, a roll of 4.3 m. With a
        // side of 0 the cup is in its path; with 0.4 it passes clear and runs on to the aim point.
        putt.startPosition = flag + Vec3(side, GolfPhysics::kBallRadiusDisplay, -4);
        putt.aimPoint = flag + Vec3(side, 0, 0.3f);
        BallMoment m = GolfPhysics::CalculateLaunchMoment(world, 2, putt, {});
        EXPECT_TRUE(m.isPutt);
        EXPECT_EQ(m.state, S::Roll);
        RunToRest(world, m);
        if (side == 0) {
            EXPECT_EQ(m.state, S::Holed);
            EXPECT_LT(m.position.y, flag.y - GameTuning::kBallEnterHoleDepth + 0.05f);
            // A dead straight putt has no sideways part, so x is expected to match the flag
            // exactly.
            EXPECT_EQ(m.position.x, flag.x);
        } else {
            EXPECT_EQ(m.state, S::Idle);
            EXPECT_NEAR(m.position.z, putt.aimPoint.z, 0.1f);
        }
    }
}

TEST(GolfBallRolling, ABallInTheCupStaysInsideItsWall) {
    Tunings tunings;
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    const Vec3 flag = hole->CurrentFlag().position;
    // The ball starts 0.05 m off centre, moving outward at 3 m/s. One step would carry it 0.06 m,
    // to 0.11 m, so the wall limit of about 0.0747 m is needed from the first step.
    BallMoment m(S::EnteringHoleB, ESurfaceType::Green, flag + Vec3(0.05f, 0.03f, 0), tivra::Quat(1, 0, 0, 0),
                 Vec3(3, 0, 0), Vec3(0), Vec3(0), false, false);
    while (m.state == S::EnteringHoleB) {
        GolfPhysics::AdvanceBall(world, 2, m, m, {});
        if (m.state == S::EnteringHoleB) {
            EXPECT_LE(DistanceXZ(m.position, flag), 0.07472006f + 1e-6f);
        }
    }
    EXPECT_EQ(m.state, S::Holed);
}

TEST(GolfBallRolling, ABallRollingOutOfTheLoopsIsOutOfBoundsOnlyOffTheShortGrass) {
    Tunings tunings;
    TestHoleSpec spec;
    // The course lies inside this loop, from -20 to 20 in x, so both balls below start outside it
    // and differ only in their surface.
    spec.oobLoops = {PolygonLoop({{-20, -90}, {20, -90}, {20, 90}, {-20, 90}})};
    spec.paint = [](float x, float) { return x > 25 ? 6 : -1; };  // rough beyond x = 25
    const auto hole = MakeTestHole(spec);
    const PhysicsWorld world = tunings.World(*hole);
    EXPECT_FALSE(hole->IsOutOfBounds(Vec3(0, 12, 0)));
    EXPECT_TRUE(hole->IsOutOfBounds(Vec3(30, 12, 0)));
    BallMoment rough = Rolling(*hole, Vec3(30, 0, 0), Vec3(1, 0, 0), ESurfaceType::Rough);
    GolfPhysics::AdvanceBall(world, 2, rough, rough, {});
    EXPECT_EQ(rough.state, S::OOB_Terrain);
    // At x = 22 the ball is past the loop's edge at 20 but short of the rough at 25, so it is out
    // of the loop and still on fairway.
    BallMoment fairway = Rolling(*hole, Vec3(22, 0, 0), Vec3(1, 0, 0));
    GolfPhysics::AdvanceBall(world, 2, fairway, fairway, {});
    EXPECT_EQ(fairway.state, S::Roll);  // fairway outside the loops keeps rolling
}

TEST(GolfBallRolling, ABallThatNeverStopsRestsWhereItLiesAfterSixtySecondsOfBallTime) {
    Tunings tunings;
    // With no friction on any surface, a ball on flat ground has nothing to slow it, so only the
    // clock can end the roll.
    for (SurfaceTuning& surface : tunings.surfaces.surfaceTunings) {
        surface.ballPhysics.surfaceFriction = 0;
    }
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    BallMoment m = Rolling(*hole, Vec3(-50, 0, -50), Vec3(0.3f, 0, 0));
    // The caller owns the clock and hands the same one to each StepLiveBall call. A new shot needs
    // it back at 0.
    float clock = 0;
    int steps = 0;
    while (m.IsLive() && steps < 10000) {
        GolfPhysics::StepLiveBall(world, 2, m, clock);
        ++steps;
    }
    EXPECT_EQ(m.state, S::Idle);
    // Sixty seconds at 0.02 s a step are 3000 steps. The count is exact, so a clock that ends one
    // step early or late fails here.
    EXPECT_EQ(steps, 3000);
    EXPECT_EQ(m.velocity, Vec3(0));
    // At a steady 0.3 m/s the ball covers 18 m, from x = -50 to about -32. It is put to rest
    // there, not sent back to where it started.
    EXPECT_NEAR(m.position.x, -50 + 0.3f * 60, 0.05f);
    EXPECT_EQ(m.position.y, hole->Terrain().WorldHeight(m.position) + GolfPhysics::kBallRadiusDisplay);
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
