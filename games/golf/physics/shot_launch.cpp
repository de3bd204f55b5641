// A shot's first moment: a drag-free ballistic launch for the club's loft, adjusted by the real simulation until its
// first impact lands on the target, then the timing error, then a nudge toward the flag when the roll passes near.
// Putts roll off at the speed the green's friction stops at the aim point.

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "games/golf/physics/golf_physics.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;

struct LaunchSpin {
    Vec3 angularVelocity{0}, groundSpin{0};
    LookFrame frame;
};

// The height of v is discarded, so a point scaled along a straight line can be passed in and comes
// back on the ground. Where the ground lies below kWaterHeight, the water plane is used instead of
// the bed.
Vec3 LiftedOntoTerrain(const PhysicsWorld& world, Vec3 v) {
    const float h = std::max(world.hole.Terrain().WorldHeight(v), GameTuning::kWaterHeight);
    return {v.x, h, v.z};
}

// The drag-free launch speed that reaches delta's horizontal distance and height at the loft; the loft rises a
// degree at a time, 45 times at most, while no speed does. 0 when none does.
float BallisticSpeed(Vec3 delta, float& loftDegrees, float& theta) {
    // With m = 0 the numerator is 0, so no attempt succeeds and the result is 0.
    const float m = LengthXZ(delta);
    const float g = -GolfPhysics::kGravity.y;
    for (int attempt = 0; attempt < 45; ++attempt) {
        theta = loftDegrees * kDegreesToRadians;
        const float tanTheta = tivra::exact::Tan(theta);
        // A drag-free flight rises m * tan - g * m * m * (1 + tan * tan) / (2 * w * w) over the
        // distance m. Solved for w * w, that is num / den. A flat 100 m at 45 degrees gives num =
        // 1962 and den = 2, so the speed is about 31.3 m/s.
        const float den = 2 * tanTheta - 2 * delta.y / m;
        const float num = g * m * (1 + tanTheta * tanTheta);
        // den is positive only while the launch line is steeper than the straight line to the
        // target; the margin keeps the speed finite. A target 10 m up and 10 m away has slope 1,
        // so a loft of 40 degrees climbs to 46 before it passes.
        if (den > 0.01f && num > 0) {
            return std::sqrt(num) / std::sqrt(den);
        }
        loftDegrees += 1;
    }
    return 0;
}

}  // namespace

float GolfPhysics::CalculateTwistAngle(const PhysicsWorld& world, float twist) {
    return world.gameTuning.twistToTwistAngle.Evaluate(twist) * ClubSubTuning::kTwistToTwistAngleCoef;
}

// Measures the angle between the level aim direction and the ground under the ball along that
// direction. The angle carries no sign, so equal slopes up and down read the curve at the same
// place. CalculateLaunchMoment adds the stored result to the loft, so this must run first.
void GolfPhysics::CalculateAdditionalLoft(const PhysicsWorld& world, ShotParams& shotParams) {
    const Vec3 toAim = shotParams.aimPoint - shotParams.startPosition;
    const Vec3 dir = Normalized(Vec3(toAim.x, 0, toAim.z));
    const Vec3 n = world.hole.GetSurfaceNormalAt(shotParams.startPosition);
    const Vec3 side = Cross(dir, Vec3(0, 1, 0));
    // Crossing with side keeps t in the vertical plane through dir, so a slope across the shot
    // does not count as a climb.
    const Vec3 t = Normalized(Cross(n, side));
    const float along = Dot(dir, t);
    // Rounding can push the dot product of two unit vectors just past 1 or -1, where the arc
    // cosine is undefined.
    const float theta = along >= 1 ? 0.0f : Degrees(tivra::exact::Acos(std::max(along, -1.0f)));
    shotParams.additionalLoft = world.gameTuning.groundThetaToAdditionalLoft.Evaluate(theta);
}

// Scales the distance to the aim point by a coefficient blended from backspinDistCoef: y without
// spin, z at full backspin, x at full topspin. If y were 1 and z 0.9, a spin of -0.5 would give
// 0.95, so an aim 100 m away on level ground moves to 95 m.
void GolfPhysics::CalculateAimPointAdjusted(const PhysicsWorld& world, ShotParams& shotParams) {
    const ClubSubTuning& sub =
        world.clubs.GetClub(shotParams.clubIndex).GetSubTuning(shotParams.shotContext.surfaceType);
    const Vec3 delta = shotParams.aimPoint - shotParams.startPosition;
    const float s = shotParams.spin.y;
    float a = 0, end = 0;
    if (s < 0) {
        a = std::clamp(-s, 0.0f, 1.0f);
        end = sub.backspinDistCoef.z;
    } else {
        a = std::min(s, 1.0f);
        end = sub.backspinDistCoef.x;
    }
    const float coef = sub.backspinDistCoef.y + a * (end - sub.backspinDistCoef.y);
    shotParams.aimPointAdjusted = LiftedOntoTerrain(world, shotParams.startPosition + coef * delta);
}

// Builds the ball's first moment and also writes to shotParams: a missing aimPointAdjusted is
// filled in and a power that is not positive becomes 1. An aimPointAdjusted already present is
// kept, so clear it before reusing the same parameters with another aim, club or spin.
BallMoment GolfPhysics::CalculateLaunchMoment(const PhysicsWorld& world, int gen, ShotParams& shotParams,
                                              const AdvanceBallOptions& opts) {
    switch (shotParams.shotContext.type) {
        case EShotType::None:
            return BallMoment(BallMoment::EState::Idle, ESurfaceType::Green, Vec3(0), tivra::Quat(1, 0, 0, 0), Vec3(0),
                              Vec3(0), Vec3(0), false, false);
        case EShotType::Putt: {
            const float d = Length(shotParams.aimPoint - shotParams.startPosition);
            const Vec3 dir = Normalized(shotParams.aimPoint - shotParams.startPosition);
            BallMoment launch(BallMoment::EState::Roll, shotParams.shotContext.surfaceType, shotParams.startPosition,
                              LookFrame::Toward(dir).ToQuat(), Vec3(0), Vec3(0), Vec3(0), false, false);
            // This must come before the speed search, which starts its friction curve at
            // rollTimeAccum.
            if (gen > 0) {
                launch.isPutt = true;
                launch.rollTimeAccum = world.gameTuning.puttingInitialRollTime;
            }
            const float friction = world.surfaces.GetSurfaceTuning(ESurfaceType::Green).ballPhysics.surfaceFriction;
            // The first guess equals sqrt(2 * d * friction), exact for constant deceleration: 2 m
            // at friction 1 gives 2 m/s. The friction curve over roll time makes the search below
            // necessary.
            float c = friction * std::sqrt(2 * d / friction);
            float d0 = 0, c0 = 0;
            for (int i = 0; i < 10; ++i) {
                const float dist = ProjectPuttIdeal(world, c, launch.rollTimeAccum);
                // A secant search through the last two pairs of distance and speed, starting from
                // 0 and 0. For d = 10, a guess of 4 that rolls 16 leads to 2.5. Both differences
                // must exceed 0.01, which keeps the division away from zero; once the test fails,
                // c stays put for the remaining passes.
                if (std::fabs(c - c0) > 0.01f && std::fabs(dist - d0) > 0.01f) {
                    const float next = Transformf(d, d0, dist, c0, c);
                    d0 = dist;
                    c0 = c;
                    c = next;
                }
            }
            launch.velocity = c * dir;
            launch.angularVelocity = kBallRadiusBase * Cross(launch.velocity, Vec3(0, -1, 0));
            return launch;
        }
        case EShotType::Tee:
        case EShotType::Strike:
            break;
        default:
            throw std::out_of_range("GolfPhysics.CalculateLaunchMoment: shot context type");
    }

    BallMoment launch(BallMoment::EState::Carry, ESurfaceType::_INVALID, shotParams.startPosition,
                      LookFrame::Toward(shotParams.aimPoint - shotParams.startPosition).ToQuat(), Vec3(0), Vec3(0),
                      Vec3(0), true, false);
    if (!shotParams.aimPointAdjusted) {
        CalculateAimPointAdjusted(world, shotParams);
    }
    if (shotParams.power <= 0) {
        shotParams.power = 1.0f;
    }
    const float p = shotParams.power;
    const Vec3 aim = shotParams.aimPointAdjusted.value_or(shotParams.aimPoint);
    // Power shortens the distance already scaled for spin: 100 m with a coefficient of 0.95 and
    // power 0.5 lands at 47.5 m. The new point needs its own ground height.
    const Vec3 target = LiftedOntoTerrain(world, shotParams.startPosition + p * (aim - shotParams.startPosition));
    const ClubTuning& club = world.clubs.GetClub(shotParams.clubIndex);
    const ClubSubTuning& sub = club.GetSubTuning(shotParams.shotContext.surfaceType);
    const Vec3 delta = target - shotParams.startPosition;
    // The share of the club's reach on this surface; it indexes the spin, loft and nudge curves.
    const float f = Length(delta) / sub.maxDist;
    const float bs = club.powerToBackSpinRatio.Evaluate(f);
    const float ss = club.powerToSideSpinRatio.Evaluate(f);
    const float spinY = shotParams.spin.y;
    float loft = spinY < 0 ? Transformf(spinY, 0, -1, sub.loftCurveMid.Evaluate(f), sub.loftCurveHigh.Evaluate(f))
                           : Transformf(spinY, 0, 1, sub.loftCurveMid.Evaluate(f), sub.loftCurveLow.Evaluate(f));
    loft += shotParams.additionalLoft;
    float theta = 0;
    // loft may be raised in here, so theta, not the loft chosen above, is the angle that belongs
    // to w.
    const float w = BallisticSpeed(delta, loft, theta);
    const float yaw = tivra::exact::Atan2(delta.z, delta.x);
    const float cosTheta = tivra::exact::Cos(theta), sinTheta = tivra::exact::Sin(theta);
    Vec3 v(w * cosTheta * tivra::exact::Cos(yaw), w * sinTheta, w * cosTheta * tivra::exact::Sin(yaw));
    v = TurnAboutUp(v, CalculateTwistAngle(world, shotParams.twist));

    const float backspin = bs * sub.backspinRpsCurve.Evaluate(spinY);
    const float groundBackspin = bs * sub.groundBackspinRpsCurve.Evaluate(spinY);
    const float aimSpin = world.gameTuning.executeAimToSpin.Evaluate(shotParams.twist) * ClubSubTuning::kAimToSpinMag;
    // The mapping is mirrored: an aimSpin of -1 gives plus sidespinControl, and 1 gives minus.
    const float sidespin = ss * Transformf(aimSpin, -1, 1, sub.sidespinControl, -sub.sidespinControl);
    const float groundSidespin = ss * Transformf(aimSpin, -1, 1, sub.groundSidespinControl, -sub.groundSidespinControl);
    // Taken after the twist turn, so the spins follow the turned heading rather than the line to
    // the target. The error spin below reuses this same frame, although v has been adjusted and
    // turned again by then.
    const LookFrame q = LookFrame::Toward(v);
    Vec3 angular = q.Apply(Vec3(backspin, sidespin, 0));
    Vec3 ground = q.Apply(Vec3(groundBackspin, groundSidespin, 0));

    if (!opts.disableAdjust) {
        // Only v goes in by reference; both spins are held fixed while the launch velocity is
        // searched.
        AdjustTrajectory(world, gen, shotParams.startPosition, target, v, angular, ground,
                         world.gameTuning.adjustTrajectorySteps, opts, -1);
    }

    // The timing error comes after the adjustment, so a mistimed swing misses the target point.
    const GameTuning& tuning = world.gameTuning;
    // The sign of the needle is dropped for the power loss, so early and late errors cost alike if
    // equal in size. The angle and spin curves below do read the sign.
    const float r = tuning.executeErrorToPowerCoef.Evaluate(std::fabs(shotParams.needle));
    v = v * r;
    angular = angular * r;
    ground = ground * r;
    v = TurnAboutUp(v, tuning.executeErrorToAngle.Evaluate(shotParams.needle) * ClubSubTuning::kErrorToAngleMag);
    const float errorSpin = tuning.executeErrorToSpin.Evaluate(shotParams.needle) * ClubSubTuning::kErrorToSpinMag;
    angular =
        angular + ss * q.Apply(Vec3(0, Transformf(errorSpin, -1, 1, sub.sidespinControl, -sub.sidespinControl), 0));

    launch.velocity = v;
    launch.angularVelocity = angular;
    launch.groundSpin = ground;

    const float nudgeRadius = sub.nudgeCurve.Evaluate(f);
    if (opts.nudgeTarget && nudgeRadius > 0) {
        // Built afresh rather than copied from opts, so wind, the hole and the real ground height,
        // which a live shot's own adjustment leaves out, take part in the nudge.
        AdvanceBallOptions keyOptions;
        keyOptions.disableOOBLoopChecks = true;
        keyOptions.disableSurfaceColliderChecks = true;
        keyOptions.disableCollisions = true;
        keyOptions.isAdjust = true;
        keyOptions.nudgeTarget = opts.nudgeTarget;
        const std::vector<Vec3> keys = CalculateTrajectoryNudgeKeyPositions(world, gen, launch, keyOptions);
        int nearest = -1;
        // Starting at the radius with a strict comparison, only key positions inside it qualify,
        // and the earlier of two equal ones wins. With a radius of 3 and distances 5, 2 and 2, the
        // index is 1.
        float nearestDistance = nudgeRadius;
        for (size_t i = 0; i < keys.size(); ++i) {
            const float distance = Length(keys[i] - *opts.nudgeTarget);
            if (distance < nearestDistance) {
                nearest = int(i);
                nearestDistance = distance;
            }
        }
        // A path that already meets the flag exactly needs no search. Since the nudge follows the
        // timing error, a slightly mistimed shot can still be drawn to the flag.
        if (nearest >= 0 && nearestDistance > std::numeric_limits<float>::denorm_min()) {
            AdjustTrajectory(world, gen, shotParams.startPosition, *opts.nudgeTarget, v, angular, ground,
                             4 * world.gameTuning.adjustTrajectorySteps, keyOptions, nearest);
            launch.velocity = v;
        }
    }
    return launch;
}

float GolfPhysics::ProjectPuttIdeal(const PhysicsWorld& world, float initialSpeed, float startingRollTime) {
    // Written as a negation so that NaN also returns 0.
    if (!(initialSpeed > 0)) {
        return 0;
    }
    const BallPhysics& green = world.surfaces.GetSurfaceTuning(ESurfaceType::Green).ballPhysics;
    const float dt = kTimeStep;
    float speed = initialSpeed, distance = 0, t = startingRollTime;
    // At most 1000 steps of 0.02 s, or 20 s of roll, are counted.
    for (int i = 0; i < kNumSteps && speed > 0; ++i) {
        const float decel = green.surfaceFriction * green.surfaceFrictionMultOverTime.Evaluate(t) * dt;
        const float next = std::max(speed - decel, 0.0f);
        // The mean of the old and new speed makes the sum exact for constant deceleration: 1 m/s
        // at friction 1 with a multiplier of 1 stops after 0.5 m.
        distance += dt * (speed + next) / 2;
        speed = next;
        t += dt;
    }
    return distance;
}

}  // namespace Tivra3PrimeGolf
