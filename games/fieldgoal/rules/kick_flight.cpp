/*
 * Turns a shot into a launch velocity and spin, and works out where a ball meets the goal plane.
 * CrossGoalPlane tests one straight step between two positions, while ProjectBall runs a whole
 * flight ahead under gravity and wind and names its outcome. Both take the plane's normal from
 * GoalPlaneFrame. ToLocal turns a world point into units of the goal's own size, the space in
 * which IsGood, IsDeadCenter and the projection's markers are compared.
 */
#include "games/fieldgoal/rules/kick_flight.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/exact_math.h"
#include "engine/core/format.h"

namespace Tivra3PrimeFieldGoalKicker {

const char* CategoryName(EProjectBallCategory category) {
    // The names stand in the order of the enum's values, so a category added or moved there must
    // be added or moved here too.
    static const char* const kNames[] = {"None", "Good", "VeryLow", "Low", "Left", "FarLeft", "Right", "FarRight"};
    const int i = int(category);
    if (i < 0 || i >= int(std::size(kNames))) {
        throw std::out_of_range("category: " + std::to_string(i));
    }
    return kNames[i];
}

std::string ProjectBallResult::ToString() const {
    return tivra::Format("ProjectBallResult({0} t:{1} p:{2})", CategoryName(Result), Time,
                         tivra::Format("({0:0.00}, {1:0.00}, {2:0.00})", ResolvePos.x, ResolvePos.y, ResolvePos.z));
}

using tivra::Vec3;

namespace {

constexpr float kDegrees = 0.017453292519943295f;
constexpr float kGravity = -9.81f;

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}

// The relative term is always smaller than the value itself, so in effect only zero and the
// tiniest denormal floats pass. It guards the divisions below against a zero divisor; a nearly
// parallel path still counts as crossing.
bool ApproximatelyZero(float v) {
    return std::fabs(v) <= std::max(1e-6f * std::fabs(v), 8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace

Launch LaunchOf(const ShotParams& shot, float shotYards, float shotYaw, const GameTuning& tuning) {
    const float low = tuning.ShotYardsToMinPullKickPower.Evaluate(shotYards);
    const float high = tuning.ShotYardsToMaxPullKickPower.Evaluate(shotYards);
    // Pull blends between the spot's weakest and strongest kick: with curves giving 10 and 20, a
    // Pull of 0.25 gives 12.5. The needle's error then scales that by its size alone, so a miss to
    // either side costs the same power, while its sign steers the yaw below.
    const float power = low + shot.Pull * (high - low);
    const float coefficient = tuning.NeedleErrorToPowerCoef.Evaluate(std::fabs(shot.Needle));
    const float pitch = tuning.ShotYardsToKickPitch.Evaluate(shotYards) * kDegrees;
    const float yaw = (shot.Aim + shotYaw + shot.Needle * tuning.ShotYdsToNeedleYaw.Evaluate(shotYards)) * kDegrees;
    const float cosPitch = tivra::exact::Cos(pitch);
    // A unit vector, so the velocity's length is exactly the speed. Yaw 0 points along +z and a
    // positive yaw turns towards +x.
    const Vec3 direction{tivra::exact::Sin(yaw) * cosPitch, tivra::exact::Sin(pitch),
                         tivra::exact::Cos(yaw) * cosPitch};
    const float speed = power * coefficient;
    Launch launch;
    launch.velocity = {direction.x * speed, direction.y * speed, direction.z * speed};
    const float spinLow = tuning.ShotYardsToBackspinMin.Evaluate(shotYards);
    const float spinHigh = tuning.ShotYardsToBackspinMax.Evaluate(shotYards);
    const float backspin = spinLow + shot.Pull * (spinHigh - spinLow);
    launch.angularVelocity = {-backspin, tuning.ShotYardsToSidespinAim.Evaluate(shotYards) * shot.Needle, 0};
    return launch;
}

Vec3 GoalPlaneFrame::Normal() const {
    const Vec3 n = rotation * Vec3(0, 0, 1);
    const float l = Length(n);
    // A rotation that yields no length, such as an all-zero quaternion, falls back to +z instead
    // of dividing by 0.
    return l > 0 ? Vec3(n.x / l, n.y / l, n.z / l) : Vec3(0, 0, 1);
}

// Undoes position, then rotation, then scale. For an unrotated goal at x 0 with a scale of 6, a
// world x of 3 becomes 0.5, the edge IsGood accepts. An axis with scale 0 gives 0.
Vec3 GoalPlaneFrame::ToLocal(Vec3 world) const {
    const Vec3 d = glm::inverse(rotation) * (world - position);
    return {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0, scale.z != 0 ? d.z / scale.z : 0};
}

std::optional<Vec3> CrossGoalPlane(const GoalPlaneFrame& plane, Vec3 from, Vec3 to) {
    const Vec3 step = to - from;
    const float length = Length(step);
    if (!(length > 0)) {
        return std::nullopt;
    }
    const Vec3 d{step.x / length, step.y / length, step.z / length};
    const Vec3 n = plane.Normal();
    const float nd = Dot(n, d);
    if (ApproximatelyZero(nd)) {
        return std::nullopt;
    }
    const float t = (Dot(n, plane.position) - Dot(n, from)) / nd;
    // Both ends are excluded. With the plane at z 10, a step from z 8 to z 12 has length 4 and
    // crosses at t 2, but one that starts or ends on the plane gives nothing.
    if (!(t > 0 && t < length)) {
        return std::nullopt;
    }
    return from + d * t;
}

bool IsGood(Vec3 local) {
    // There is no upper limit on height, and z is ignored because the point is expected to lie on
    // the plane.
    return std::fabs(local.x) <= 0.5f && local.y >= -0.5f;
}

bool IsDeadCenter(Vec3 local) {
    return std::fabs(local.x) <= GameTuning::DeadCenterSize;
}

ProjectBallResult ProjectBall(Vec3 position, Vec3 velocity, Vec3 windAcceleration, const GoalPlaneFrame& plane,
                              const ProjectionMarkers& markers) {
    const Vec3 a{windAcceleration.x, kGravity + windAcceleration.y, windAcceleration.z};
    const float dt = 0.01f;
    const Vec3 n = plane.Normal();
    Vec3 p = position, v = velocity;
    float elapsed = 0;
    for (int step = 0; step < 1000; ++step) {
        const Vec3 v1 = v + a * dt;
        // The mean of the old and new velocity is exact under constant acceleration. From 10
        // upwards without wind, one step slows to 9.9019 and climbs about 0.0995.
        const Vec3 p1 = p + (v + v1) * 0.5f * dt;
        p = p1;
        v = v1;
        elapsed += dt;
        // The ground is tested before the plane, so a step that ends below y 0 is VeryLow even if
        // the goal lies just ahead.
        if (p.y < 0) {
            return {EProjectBallCategory::VeryLow, elapsed, p};
        }
        const float speed = Length(v);
        const Vec3 u = speed > 1e-5f ? Vec3(v.x / speed, v.y / speed, v.z / speed) : Vec3(0, 0, 0);
        const float nu = Dot(n, u);
        if (ApproximatelyZero(nu)) {
            continue;
        }
        const float t = (Dot(n, plane.position) - Dot(n, p)) / nu;
        // Looks ahead from the new position along a straight line, no further than one step's
        // travel. The category is judged at the crossing, but the returned time and position are
        // those of this step, just short of it.
        if (t > 0 && t < speed * dt) {
            const Vec3 c = plane.ToLocal(p + u * t);
            EProjectBallCategory category = EProjectBallCategory::Good;
            // The order decides overlaps: a ball beyond a far marker is far even when low, and a
            // low ball between the far and near markers is Low, not Left or Right.
            if (c.x < markers.farLeft) {
                category = EProjectBallCategory::FarLeft;
            } else if (c.x > markers.farRight) {
                category = EProjectBallCategory::FarRight;
            } else if (c.y < markers.low) {
                category = EProjectBallCategory::Low;
            } else if (c.x < markers.left) {
                category = EProjectBallCategory::Left;
            } else if (c.x > markers.right) {
                category = EProjectBallCategory::Right;
            }
            return {category, elapsed, p};
        }
    }
    // After 1000 steps, about 10 seconds, the ball has neither landed nor met the plane.
    return {EProjectBallCategory::None, elapsed, p};
}

}  // namespace Tivra3PrimeFieldGoalKicker
