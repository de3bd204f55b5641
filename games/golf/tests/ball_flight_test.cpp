// The ball's step: flight, impacts, capture, colliders and water, on a small test hole.

#include <gtest/gtest.h>

#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf::testing {
namespace {

using S = BallMoment::EState;

// A ball in the air in the Carry state, touching no surface and unrotated. The spin is zero unless
// a test gives one.
BallMoment Flying(Vec3 position, Vec3 velocity, Vec3 spin = Vec3(0)) {
    return BallMoment(S::Carry, ESurfaceType::_INVALID, position, tivra::Quat(1, 0, 0, 0), velocity, spin, Vec3(0),
                      false, false);
}

TEST(GolfBallFlight, AStepAddsTheTimeStepAndTheTrapezoidOfGravity) {
    Tunings tunings;
    tunings.surfaces.airbornePhysics = BallAirbornePhysics();  // no drag, no lift
    tunings.surfaces.airbornePhysics.spinToForce = 0;
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    // The ball starts 8 m above the flat ground at height 12, so nothing but gravity acts on it in
    // this step.
    BallMoment m = Flying(Vec3(0, 20, 0), Vec3(0, 0, 10));
    m.time = 1.5f;
    // The same moment is passed as the start and as the result, so AdvanceBall has to work in
    // place.
    GolfPhysics::AdvanceBall(world, 2, m, m, {});
    EXPECT_EQ(m.time, 1.5f + 0.02f);
    EXPECT_EQ(m.velocity, Vec3(0, -9.81f * 0.02f, 10));
    // The position uses the mean of the old and new velocity. Downward that is (0 - 0.1962) / 2 =
    // -0.0981 m/s, or about 0.00196 m in 0.02 s; along z it is 10 x 0.02 = 0.2 m. The comparison
    // is exact, so reordering the float arithmetic in the step can fail it.
    EXPECT_EQ(m.position, Vec3(0, 20 + (0 + -9.81f * 0.02f) / 2 * 0.02f, (10.0f + 10.0f) / 2 * 0.02f));
    EXPECT_EQ(m.state, S::Carry);
}

TEST(GolfBallFlight, ALandingInsideTheCupDropsInAtAnySpeedAndJustOutsideDoesNot) {
    Tunings tunings;
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    const Vec3 flag = hole->CurrentFlag().position;
    for (const float offset : {0.0f, 0.09f, 0.2f}) {
        // Straight down on the point at 30 m/s.
        BallMoment m = Flying(flag + Vec3(offset, 0.3f, 0), Vec3(0, -30, 0));
        GolfPhysics::AdvanceBall(world, 2, m, m, {});
        // A ball dropping into the cup is marked as bounced just like one that lands beside it;
        // only the state tells them apart.
        EXPECT_EQ(m.bounced, true);
        EXPECT_EQ(m.state == S::EnteringHoleB, offset < GameTuning::kHoleRadius) << offset;
    }
}

TEST(GolfBallFlight, TheEleventhImpactAlwaysRollsAndACapturedBallRollsAtMostFiveMetresASecond) {
    Tunings tunings;
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    BallMoment m = Flying(Vec3(0, 12.2f, 0), Vec3(0, -25, 30));
    // Ten impacts are already counted. The ball is 0.2 m above the ground and falls about 0.5 m in
    // the step, so this step brings the eleventh.
    m.bounceCount = 10;
    GolfPhysics::AdvanceBall(world, 2, m, m, {});
    EXPECT_EQ(m.state, S::Roll);
    EXPECT_EQ(m.bounceCount, 11);
    // The ball arrives at about 39 m/s, the length of (25, 30), and must leave at no more than the
    // capture speed. The small factor allows for float rounding.
    EXPECT_LE(Length(m.velocity), GolfPhysics::kMaxCaptureSpeed * 1.000001f);
    EXPECT_EQ(m.angularVelocity, Vec3(0));
    EXPECT_EQ(m.position.y, hole->Terrain().WorldHeight(m.position) + 0.029888026f);
}

TEST(GolfBallFlight, AStepThatStartsUnderTheGroundStopsGoingDownAndClimbsOutGoingUp) {
    Tunings tunings;
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    // The flat ground lies at 12, so both balls start 0.1 m under it. The falling one is stopped
    // and lifted to rest on the surface.
    BallMoment down = Flying(Vec3(5, 11.9f, 5), Vec3(1, -2, 0));
    GolfPhysics::AdvanceBall(world, 2, down, down, {});
    EXPECT_EQ(down.state, S::Idle);
    EXPECT_EQ(down.velocity, Vec3(0));
    EXPECT_EQ(down.position.y, 12 + GolfPhysics::kBallRadiusDisplay);
    // Rising at 2 m/s gains only about 0.04 m in the step, so this ball is still under the ground
    // afterwards. It must fly on without an impact being counted.
    BallMoment up = Flying(Vec3(5, 11.9f, 5), Vec3(0, 2, 0));
    GolfPhysics::AdvanceBall(world, 2, up, up, {});
    EXPECT_EQ(up.state, S::Carry);
    EXPECT_FALSE(up.bounced);
}

TEST(GolfBallFlight, ABallOverALakeBedBelowTheWaterLevelIsInTheWaterBeforeItLands) {
    Tunings tunings;
    TestHoleSpec spec;
    spec.height = [](float x, float) { return x > 20 ? -3.0f : 3.0f; };  // a lake bed at 6 beyond x = 20
    const auto hole = MakeTestHole(spec);
    const PhysicsWorld world = tunings.World(*hole);
    // The step takes the ball from 9.05 to about 8.95, nearly 3 m above the bed at 6, so it cannot
    // be the ground that ends this flight.
    BallMoment m = Flying(Vec3(40, 9.05f, 0), Vec3(0, -5, 0));
    GolfPhysics::AdvanceBall(world, 2, m, m, {});
    EXPECT_EQ(m.state, S::OOB_Water);
    EXPECT_FALSE(m.bounced);
    BallMoment dry = Flying(Vec3(40, 9.05f, 0), Vec3(0, -5, 0));
    AdvanceBallOptions noWater;
    // The same drop with water switched off stays in flight, which shows that the water alone made
    // the difference.
    noWater.disableWater = true;
    GolfPhysics::AdvanceBall(world, 2, dry, dry, noWater);
    EXPECT_EQ(dry.state, S::Carry);
}

TEST(GolfBallFlight, ABounceWithoutSpinKeepsTheTangentAndTheVerticalShares) {
    Tunings tunings;
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    const BallPhysics& fairway = tunings.surfaces.GetSurfaceTuning(ESurfaceType::Fairway).ballPhysics;
    for (const bool disableSpin : {true, false}) {
        // The ball is 0.1 m above the ground and falls about 0.4 m in the step, so the impact
        // comes within this one call.
        BallMoment m = Flying(Vec3(0, 12.1f, 0), Vec3(0, -20, 20), Vec3(50, 0, 0));
        AdvanceBallOptions options;
        options.disableSpin = disableSpin;
        GolfPhysics::AdvanceBall(world, 2, m, m, options);
        ASSERT_EQ(m.state, S::Bounce);
        EXPECT_EQ(m.surfaceType, ESurfaceType::Fairway);
        EXPECT_FALSE(m.isSafe);
        // Flat ground: the tangent part (z) is kept by the energy share, the normal part (y) returned by the
        // vertical share; backspin about +x bites only with the transfer on.
        if (disableSpin) {
            EXPECT_NEAR(m.velocity.z, 20 * fairway.bounceBaseEnergyKeep, 0.05f);
            EXPECT_NEAR(m.velocity.y, 20 * fairway.bounceVerticalSpeedKeep, 0.05f);
            // The spin first decays over the step, 50 x (1 - 0.004) = 49.8, and the bounce then
            // keeps its share of that.
            EXPECT_NEAR(m.angularVelocity.x, 50 * (1 - 0.2f * 0.02f) * fairway.bounceAngularVelocityKeep, 1e-4f);
        } else {
            EXPECT_LT(m.velocity.z, 20 * fairway.bounceBaseEnergyKeep - 0.5f);
        }
        // Velocity and spin both lie in the plane of flight, so the bounce must not push the ball
        // sideways.
        EXPECT_EQ(m.velocity.x, 0);
    }
}

TEST(GolfBallFlight, HardCollidersBounceTheBallOffAndSoftOnesSlowItFromInside) {
    Tunings tunings;
    TestHoleSpec spec;
    GolfCollider trunk;
    trunk.type = GolfCollider::EType::Hard_Tree;
    trunk.shape = GolfCollider::EShape::Cylinder;
    trunk.centre = Vec3(0, 12, 10);
    trunk.radius = 0.4f;
    trunk.height = 6;
    GolfCollider canopy;
    canopy.type = GolfCollider::EType::Soft_Tree;
    canopy.centre = Vec3(30, 16, 10);
    canopy.radius = 3;
    spec.colliders = {trunk, canopy};
    const auto hole = MakeTestHole(spec);
    const PhysicsWorld world = tunings.World(*hole);

    BallMoment m = Flying(Vec3(0, 14, 8), Vec3(0, 0.5f, 20));
    int steps = 0;
    // The trunk's near face is at z = 10 - 0.4 = 9.6. From z = 8 at 20 m/s the ball covers 0.4 m a
    // step and meets it after about four; the limit of 20 only ends the loop if the hit is missed.
    while (m.hardColliderHit < 0 && steps++ < 20) {
        GolfPhysics::AdvanceBall(world, 2, m, m, {});
    }
    // The hit is the collider's index in the hole's list, so 0 is the trunk; a negative value
    // means no hit.
    ASSERT_EQ(m.hardColliderHit, 0);
    EXPECT_LT(m.velocity.z, 0);  // turned back
    EXPECT_LT(m.position.z, 10 - 0.4f);
    EXPECT_NEAR(m.position.z, 10 - 0.4f - 0.0074720066f, 1e-4f);

    // The ball starts 6 m from the centre of a canopy of radius 3, so it is outside at first. The
    // upward speed keeps gravity from carrying it below the canopy on the way.
    BallMoment leafy = Flying(Vec3(30, 16, 4), Vec3(0, 4.9f, 10));
    steps = 0;
    while (!leafy.InSoftCollider() && steps++ < 100) {
        GolfPhysics::AdvanceBall(world, 2, leafy, leafy, {});
    }
    ASSERT_TRUE(leafy.InSoftCollider());
    // The step count runs on from the loop above, so 200 is the limit for entering and leaving
    // together.
    while (leafy.InSoftCollider() && steps++ < 200) {
        GolfPhysics::AdvanceBall(world, 2, leafy, leafy, {});
    }
    EXPECT_FALSE(leafy.currentSoftColliders.has_value());  // dropped, not left empty
    // Passing through must cost more than a fifth of the forward speed.
    EXPECT_LT(leafy.velocity.z, 10 * 0.8f);
}

TEST(GolfBallFlight, ASoftColliderToggledTwiceLeavesNoList) {
    BallMoment m;
    m.ToggleSoftCollider({3});
    ASSERT_TRUE(m.currentSoftColliders.has_value());
    // Toggling adds an index that is not in the list and removes one that is: {3}, then {3, 4},
    // then {4}. Removing the last one drops the list itself, so having a list means being inside
    // something.
    m.ToggleSoftCollider({4});
    m.ToggleSoftCollider({3});
    EXPECT_EQ(m.currentSoftColliders->size(), 1u);
    m.ToggleSoftCollider({4});
    EXPECT_FALSE(m.currentSoftColliders.has_value());
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
