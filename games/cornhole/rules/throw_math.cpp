/*
 * Turns a throw's settings and release errors into a category, a grade, an aim offset and a launch
 * velocity. Both CategorizeThrow overloads end in Category, which works on degrees read from the
 * tuning curves. The functions keep no state between calls.
 */
#include "games/cornhole/rules/throw_math.h"

#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/core/format.h"

namespace Tivra3PrimeCornhole {

float GetWorkingLoft(const ThrowData& t, const GameTuning& tuning) {
    return tuning.LoftCurve.Evaluate(t.WorkingLoftN());
}

namespace {

EThrowType Category(float loftDegrees, float rollDegrees, float spin) {
    const double loft = tivra::RoundHalfEven(double(loftDegrees));
    const double roll = tivra::RoundHalfEven(double(rollDegrees));
    // Bounds apply to the rounded loft: 22.4 is still low, 37.6 already high.
    const int band = loft <= 22 ? 0 : (loft >= 38 ? 2 : 1);
    int cut = 1;
    if (std::fabs(spin) > 0.7f) {
        cut = roll < -29 ? 0 : (roll > 29 ? 2 : 1);
    }
    // Relies on EThrowType running low, mid, high, each as left, flat, right: loft 40, roll -35,
    // spin 0.8 gives 2 * 3 + 0 = 6.
    return EThrowType(band * 3 + cut);
}

}  // namespace

EThrowType CategorizeThrow(const ThrowData& t, const GameTuning& tuning) {
    return Category(GetWorkingLoft(t, tuning), tuning.TwistToRoll.Evaluate(t.WorkingTwist()), t.WorkingSpin());
}

EThrowType CategorizeThrow(float thumbX, float thumbY, const GameTuning& tuning) {
    ThrowData scratch;
    scratch.SetWorkingLoftN(tivra::Clamp01(1 - (thumbY + 0.5f)));
    scratch.SetWorkingTwist(thumbX);
    scratch.SetWorkingSpin(1);
    scratch.SetPowerError(0);
    scratch.SetAimError(0);
    return CategorizeThrow(scratch, tuning);
}

// A release exactly on a threshold gets the better grade.
EThrowQuality GradeRelease(float p, float badThreshold, float okayThreshold) {
    const float a = std::fabs(p);
    if (a > badThreshold) {
        return EThrowQuality::Bad;
    }
    if (a > okayThreshold) {
        return EThrowQuality::Okay;
    }
    return p != 0 ? EThrowQuality::Good : EThrowQuality::Perfect;
}

// The seed scales only the across part. The shipped AimErrorCurve gives 2 at both -0.5 and 0.5, so
// the error's sign does not pick the side.
tivra::Vec2 ThrowPointOffset(const ThrowData& t, float aimErrorSeed, const GameTuning& tuning) {
    const float loftN = t.WorkingLoftN();
    const float aim = tuning.LoftToAimError.Evaluate(loftN) * tuning.AimErrorCurve.Evaluate(t.AimError()) *
                      aimErrorSeed * tuning.AimErrorScale;
    const float power = tuning.LoftToPowError.Evaluate(loftN) * tuning.PowerErrorCurve.Evaluate(t.PowerError()) *
                        tuning.PowerErrorScale;
    return {aim, power};
}

tivra::Vec3 CHGlobals::CalculateLaunchVelocity(tivra::Vec3 start, tivra::Vec3 target, float loftDegrees,
                                               float gravity) {
    const float dx = target.x - start.x;
    const float dz = target.z - start.z;
    const float dy = target.y - start.y;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Without level distance the division below has no meaning; a zero vector reports that no
    // launch exists.
    if (!(d > 0) || !(gravity > 0)) {
        return tivra::Vec3(0);
    }
    // From dy = d * t - g * d² * (1 + t²) / (2 * v²) follows v² = q / (2 * t - k).
    const float k = 2 * dy / d;
    float loft = loftDegrees;
    float speed = 0;
    for (int attempt = 0; attempt < 45; ++attempt) {
        const float t = tivra::exact::Tan(loft * tivra::kDegToRad);
        const float q = gravity * d * (t * t + 1);
        // The loft must point above the straight line to the target. With dy = d, k is 2, so a
        // loft of 14 climbs by single degrees to 46, and the launch pitch uses that raised value.
        if (2 * t - k > 0.01f && q > 0) {
            speed = std::sqrt(q) / std::sqrt(2 * t - k);
            break;
        }
        if (attempt < 44) {
            loft += 1;
        }
    }
    if (speed == 0) {
        return tivra::Vec3(0);
    }
    const float yaw = tivra::exact::Atan2(dz, dx);
    const float pitch = loft * tivra::kDegToRad;
    const float level = speed * tivra::exact::Cos(pitch);
    return {level * tivra::exact::Cos(yaw), speed * tivra::exact::Sin(pitch), level * tivra::exact::Sin(yaw)};
}

// Only the sign of the distance along boardForward counts; a bag exactly on the mark has not
// passed.
bool PassedBadThrowMark(tivra::Vec3 bag, tivra::Vec3 boardPosition, tivra::Vec3 boardForward, float offset) {
    const tivra::Vec3 mark = boardPosition - boardForward * offset;
    return glm::dot(bag - mark, boardForward) > 0;
}

}  // namespace Tivra3PrimeCornhole
