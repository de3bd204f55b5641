// The launch: its adjustment onto the target, the timing error after it, the nudge toward the flag, putts, and one
// whole shot pinned to the bit.

#include <gtest/gtest.h>

#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf::testing {
namespace {

using S = BallMoment::EState;

// The ball starts one display radius above the tee's point, so it rests on the ground and not in
// it. Fields not set here keep their ShotParams defaults, and each test then changes just the ones
// it studies.
ShotParams IronShot(const Hole& hole, Vec3 aim) {
    ShotParams shot;
    shot.shotContext = {EShotType::Tee, ESurfaceType::Fairway};
    shot.clubIndex = kIron;
    shot.startPosition = hole.CurrentTee().ballPoint + Vec3(0, GolfPhysics::kBallRadiusDisplay, 0);
    shot.aimPoint = aim;
    return shot;
}

TEST(GolfShotLaunch, TheAdjustedFirstImpactLandsOnTheTargetAndATimingErrorMissesIt) {
    Tunings tunings;
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    const Vec3 aim(10, 12, 40);
    const AdvanceBallOptions live = GolfPhysics::LiveShotOptions(aim.y, Vec3(0, -100, 0));
    AdvanceBallOptions plain = live;
    // Without a nudge target, the later comparisons measure the launch and its adjustment alone.
    plain.nudgeTarget.reset();
    AdvanceBallOptions unadjusted = plain;
    unadjusted.disableAdjust = true;

    ShotParams raw = IronShot(*hole, aim);
    // The launch writes into the ShotParams it is given, as the aimPointAdjusted read below shows,
    // so each launch here gets a shot of its own.
    const BallMoment rawLaunch = GolfPhysics::CalculateLaunchMoment(world, 2, raw, unadjusted);
    ShotParams shot = IronShot(*hole, aim);
    const BallMoment launch = GolfPhysics::CalculateLaunchMoment(world, 2, shot, plain);
    // Both impacts are traced with the same options, so any gap between them comes from the launch
    // velocity alone.
    const Vec3 rawImpact = GolfPhysics::CalculateTrajectoryImpactFromMoment(world, 2, rawLaunch, plain, -1);
    const Vec3 impact = GolfPhysics::CalculateTrajectoryImpactFromMoment(world, 2, launch, plain, -1);
    const Vec3 target = *shot.aimPointAdjusted;
    EXPECT_GT(DistanceXZ(rawImpact, target), 2.0f);  // drag and lift make the ballistic guess fall short
    EXPECT_LT(DistanceXZ(impact, target), 0.25f);

    // The late shot is adjusted just as the good one was, yet it must miss by more than 2. That
    // holds only if the needle's error is applied after the adjustment; otherwise the adjustment
    // would cancel it.
    ShotParams late = IronShot(*hole, aim);
    late.needle = 0.5f;
    const BallMoment lateLaunch = GolfPhysics::CalculateLaunchMoment(world, 2, late, plain);
    const Vec3 lateImpact = GolfPhysics::CalculateTrajectoryImpactFromMoment(world, 2, lateLaunch, plain, -1);
    EXPECT_GT(DistanceXZ(lateImpact, target), 2.0f);
    EXPECT_LT(Length(lateLaunch.velocity), Length(launch.velocity));
}

TEST(GolfShotLaunch, ZeroPowerIsStoredAsFullAndSpinChoosesTheAimCoefficient) {
    Tunings tunings;
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    AdvanceBallOptions fast;
    fast.disableAdjust = true;
    const Vec3 start = hole->CurrentTee().ballPoint;
    // The coefficient stops growing at a spin of 1: with the aim 100 ahead, spin -1 puts the
    // adjusted point at 95, and 1 and 3 both put it at 105.
    for (const auto& [spin, coef] : std::vector<std::pair<float, float>>{{0, 1}, {-1, 0.95f}, {1, 1.05f}, {3, 1.05f}}) {
        ShotParams shot = IronShot(*hole, start + Vec3(0, 0, 100));
        shot.power = -2;
        shot.spin.y = spin;
        GolfPhysics::CalculateLaunchMoment(world, 2, shot, fast);
        EXPECT_EQ(shot.power, 1.0f);
        EXPECT_NEAR(shot.aimPointAdjusted->z - start.z, 100 * coef, 1e-3f) << spin;
    }
}

TEST(GolfShotLaunch, AShotRollingPastTheFlagIsNudgedOntoIt) {
    Tunings tunings;
    const auto hole = MakeTestHole();
    const PhysicsWorld world = tunings.World(*hole);
    const Vec3 flag = hole->CurrentFlag().position;
    // The aim is 4 short of the flag and 0.8 to its side, so the ball has to be drawn sideways to
    // drop.
    ShotParams shot = IronShot(*hole, flag + Vec3(0.8f, 0, -4));
    const BallMoment launch =
        GolfPhysics::CalculateLaunchMoment(world, 2, shot, GolfPhysics::LiveShotOptions(12, flag));
    BallMoment m(launch);
    float clock = 0;
    while (m.IsLive()) {
        GolfPhysics::StepLiveBall(world, 2, m, clock);
    }
    EXPECT_EQ(m.state, S::Holed);
}

// One tee shot from launch to rest, pinned to the last bit: its adjustment, nudge and every step are IEEE
// arithmetic and the exact functions, so both processors must land here.
TEST(GolfShotLaunch, ATeeShotLandsOnTheSameBitsEveryTime) {
    Tunings tunings;
    TestHoleSpec spec;
    // The ground tilts along both axes, for example 3 + 0.2 + 0.4 = 3.6 at x 10, z 40, so bounces
    // and roll are tested off the flat.
    spec.height = [](float x, float z) { return 3 + 0.02f * x + 0.01f * z; };
    const auto hole = MakeTestHole(spec);
    const PhysicsWorld world = tunings.World(*hole, Vec3(1.5f, 0, -0.5f));
    const Vec3 flag = hole->CurrentFlag().position;
    ShotParams shot = IronShot(*hole, flag + Vec3(3, 0, -15));
    shot.twist = 0.2f;
    shot.spin.y = -0.4f;
    shot.needle = 0.05f;
    // Its result can reach the launch only through the shot, so it must run after the spin and
    // twist are set and before the launch.
    GolfPhysics::CalculateAdditionalLoft(world, shot);
    BallMoment m =
        GolfPhysics::CalculateLaunchMoment(world, 2, shot, GolfPhysics::LiveShotOptions(shot.aimPoint.y, flag));
    // Kept before stepping changes m, so a failure can be placed: wrong velocity bits point to the
    // launch, wrong position bits alone to the steps.
    const Vec3 v = m.velocity;
    float clock = 0;
    int steps = 0;
    while (m.IsLive()) {
        GolfPhysics::StepLiveBall(world, 2, m, clock);
        ++steps;
    }
    EXPECT_EQ(Bits(v.x), 0x3f2b4d39u);
    EXPECT_EQ(Bits(v.y), 0x4184eab0u);
    EXPECT_EQ(Bits(v.z), 0x41fc1849u);
    EXPECT_EQ(Bits(m.position.x), 0x4111341fu);
    EXPECT_EQ(Bits(m.position.y), 0x414ae121u);
    EXPECT_EQ(Bits(m.position.z), 0x423c83e1u);
    // An exact count also catches a change that ends on the same spot by a different number of
    // steps.
    EXPECT_EQ(steps, 352);
    EXPECT_EQ(m.state, S::Idle);
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
