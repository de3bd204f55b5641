// The rolling ball and its way into the cup: the two generations of the rolling step, the lip and the fall.

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "games/golf/physics/golf_physics.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kFreeSlope = 0.2617994f;  // 15 degrees: above it a ball rolling against the slope has no friction
// At or below this speed a step's change stops the ball whenever it is at least as large as the
// speed, whichever way it points.
constexpr float kStoppedSpeed = 0.01f;
constexpr float kRestSpeed = 0.02f;
constexpr float kCupWallRadius = 0.07472006f;  // hole radius less the display radius
constexpr Vec3 kUp{0, 1, 0};

// Putts read their own gravity scale, so one surface can pull a putted ball differently from one
// that lands and rolls.
float GravityScale(const BallMoment& m, const BallPhysics& phys) {
    return m.isPutt ? phys.rollGravityForcePutting : phys.rollGravityForce;
}

float SlopeAngle(Vec3 n) {
    // Rounding can carry the dot product of two unit vectors just past 1, where the arc cosine has
    // no value, hence the clamp.
    return tivra::exact::Acos(std::clamp(Dot(n, kUp), -1.0f, 1.0f));
}

}  // namespace

// Returns true when the ball is out, and the caller must then end its step at once, leaving
// position and velocity as they were. Green, fringe and fairway count as in bounds without asking
// the hole.
bool GolfPhysics::Advance_Rolling_CheckOOB(const PhysicsWorld& world, BallMoment& m,
                                           const AdvanceBallOptions& options) {
    switch (m.surfaceType) {
        case ESurfaceType::Green:
        case ESurfaceType::Fringe:
        case ESurfaceType::Fairway:
            return false;
        case ESurfaceType::Dirt:
        case ESurfaceType::Sand:
        case ESurfaceType::LightRough:
        case ESurfaceType::Rough:
        case ESurfaceType::OutOfBounds:
        case ESurfaceType::DeepRough:
        case ESurfaceType::Path:
        case ESurfaceType::Rock:
            break;
        default:
            throw std::out_of_range("GolfPhysics.Advance_Rolling_CheckOOB: surface type");
    }
    if (!options.disableOOBLoopChecks && world.hole.IsOutOfBounds(m.position)) {
        m.state = BallMoment::EState::OOB_Terrain;
        return true;
    }
    return false;
}

// The exclusion push (when the list has an entry) and the clamp that keeps friction from reversing the ball.
// `u` is the rolling velocity before friction; returns the velocity change and whether the ball stays free.
static Vec3 FrictionChange(const PhysicsWorld& world, const BallMoment& m, Vec3 u, Vec3 dv, bool& free) {
    // Inside an exclusion volume the push replaces the whole change, friction and all. A ball
    // slower than the threshold gains 0.02 of speed a step, level and away from the centre of the
    // first volume in the list; a faster one keeps its velocity. Setting free also skips the clamp
    // and the caller's rest test, so the ball can't settle inside the volume.
    if (m.currentExclusionColliders && !m.currentExclusionColliders->empty()) {
        if (Length(u) < GameTuning::kExclusionVolumeVelThreshold) {
            const GolfCollider& volume = world.hole.Colliders()[size_t(m.currentExclusionColliders->front().collider)];
            const Vec3 e = Normalized(m.position - volume.centre);
            dv = Normalized(Vec3(e.x, 0, e.z)) * 0.02f;
        } else {
            dv = Vec3(0);
        }
        free = true;
    }
    // A change that opposes the motion and is at least as large would send the ball backwards, so
    // it is cut to end exactly at zero: with u at 0.015 and an opposing change of 0.02, dv becomes
    // -0.015 and the caller puts the ball to rest.
    if (!free && (Length(u) <= kStoppedSpeed || Dot(Normalized(dv), Normalized(u)) < 0) &&
        SqrLength(dv) >= SqrLength(u)) {
        dv = -u;
    }
    return dv;
}

// The step for every generation but 0. It adds gravity to the full velocity and projects the
// result onto the surface plane, so the slope's effect is already in u before friction is worked
// out.
void GolfPhysics::Advance_Rolling_Gen1(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options) {
    const float dt = kTimeStep;
    const Vec3 p = m.position, v = m.velocity;
    m.surfaceType = world.hole.GetSurface(p, false, world.colliders);
    if (Advance_Rolling_CheckOOB(world, m, options)) {
        return;
    }
    // Runs after the bounds check, which must see the terrain's own surface; from here on the
    // path's rolling surface sets friction and gravity scale.
    if (!options.disableSurfaceColliderChecks) {
        if (const auto pathType = world.hole.CheckSurfaceColliders(p)) {
            m.surfaceType = world.colliders.GetTuning(*pathType).rollingSurfaceType;
        }
    }
    m.bounced = false;
    m.rollTimeAccum += dt;
    const BallPhysics& phys = world.surfaces.GetSurfaceTuning(m.surfaceType).ballPhysics;
    const Vec3 n = world.hole.GetSurfaceNormalAt(p);
    const Vec3 vp = v + kGravity * GravityScale(m, phys) * dt;
    // Takes away the part of the velocity along the normal. With n = (0.6, 0.8, 0), a ball at rest
    // and a gravity step of (0, -0.1, 0), c is (0.048, 0.064, 0) and u is (0.048, -0.036, 0),
    // which runs downhill.
    Vec3 c = -Dot(n, vp) * n;
    if (options.forceStraightRoll) {
        // The level direction across the travel; dropping the correction's part along it keeps a
        // side slope from bending the path.
        const Vec3 side = Normalized(Cross(Normalized(v), kUp));
        c = c - Dot(c, side) * side;
    }
    float f = phys.surfaceFriction * phys.surfaceFrictionMultOverTime.Evaluate(m.rollTimeAccum);
    bool free = false;
    // A ball climbing a slope steeper than 15 degrees loses friction and, being free, also escapes
    // the stop clamp and the rest test. It can slow through zero and roll back instead of sticking
    // on the hillside.
    if (SlopeAngle(n) > kFreeSlope && Dot(v, c) < 0) {
        f = 0;
        free = true;
    }
    const Vec3 u = vp + c;
    const Vec3 uHat = Normalized(u);
    const Vec3 dv = FrictionChange(world, m, u, -f * uHat * dt, free);
    Vec3 nv = u + dv;
    if (!free && Length(nv) < kRestSpeed) {
        nv = Vec3(0);
        m.state = BallMoment::EState::Idle;
    }
    // Moves by the mean of the velocities before and after friction, then puts the height back on
    // the ground, since the slope's vertical motion only approximates the terrain.
    Vec3 np = p + (u + nv) / 2.0f * dt;
    np.y = GetSurfaceHeight(world, np, options, m.isSafe) + kBallRadiusDisplay;
    if (!options.disableCollisions) {
        // Rolling carries no spin, so the collision gets zero vectors and what it writes to them
        // is dropped.
        Vec3 spin(0), ground(0);
        Advance_CheckCollisions(world, m, p, np, nv, spin, ground, false);
        DropExitedColliders(world, m.currentExclusionColliders, np);
    }
    m.position = np;
    m.velocity = nv;
    // The order of these last checks decides the state: the cup overrides a stop made in this
    // step, and water overrides both.
    if (!options.disableHole && DistanceXZ(np, world.hole.CurrentFlag().position) < GameTuning::kHoleRadius) {
        m.state = BallMoment::EState::EnteringHole;
    }
    if (!options.disableWater && np.y < GameTuning::kWaterHeight) {
        m.state = BallMoment::EState::OOB_Water;
    }
}

// The step for generation 0. It works from the horizontal velocity alone and takes the slope as an
// acceleration, which goes into FrictionChange together with friction, where the other generation
// passes friction only.
void GolfPhysics::Advance_Rolling(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options) {
    const float dt = kTimeStep;
    const Vec3 p = m.position, v = m.velocity;
    m.surfaceType = world.hole.GetSurface(p, true, world.colliders);
    if (Advance_Rolling_CheckOOB(world, m, options)) {
        return;
    }
    if (!options.disableSurfaceColliderChecks) {
        if (const auto pathType = world.hole.CheckSurfaceColliders(p)) {
            m.surfaceType = world.colliders.GetTuning(*pathType).rollingSurfaceType;
        }
    }
    m.bounced = false;
    m.rollTimeAccum += dt;
    const BallPhysics& phys = world.surfaces.GetSurfaceTuning(m.surfaceType).ballPhysics;
    const Vec3 n = world.hole.GetSurfaceNormalAt(p);
    const Vec3 h(v.x, 0, v.z);
    // The surface's answer to gravity along its normal. On level ground it points straight up and
    // moves nothing sideways; on a slope its horizontal part drives the ball downhill. Its
    // vertical part stays in the stored velocity, but the next step reads only x and z.
    Vec3 push = -Dot(n, kGravity) * GravityScale(m, phys) * n;
    if (options.forceStraightRoll) {
        const Vec3 vHat = Normalized(v);
        // Keeps only the part along the travel, so the slope can change the speed but not the
        // line.
        push = Dot(push, vHat) * vHat;
    }
    float f = phys.surfaceFriction * phys.surfaceFrictionMultOverTime.Evaluate(m.rollTimeAccum);
    bool free = false;
    if (SlopeAngle(n) > kFreeSlope && Dot(h, push) < 0) {
        f = 0;
        free = true;
    }
    const Vec3 hHat = Normalized(h);
    const Vec3 dv = FrictionChange(world, m, h, (push - f * hHat) * dt, free);
    Vec3 nv = h + dv;
    if (!free && Length(nv) < kRestSpeed) {
        nv = Vec3(0);
        m.state = BallMoment::EState::Idle;
    }
    Vec3 np = p + (h + nv) / 2.0f * dt;
    np.y = GetSurfaceHeight(world, np, options, m.isSafe) + kBallRadiusDisplay;
    if (!options.disableCollisions) {
        Vec3 spin(0), ground(0);
        Advance_CheckCollisions(world, m, p, np, nv, spin, ground, false);
        if (m.currentExclusionColliders) {
            auto& list = *m.currentExclusionColliders;
            // The exit test here looks back along the step: a volume met on the line from the new
            // position to the old one counts as left. A ball that has not moved has no line to
            // test and keeps its entries.
            const float back = Length(p - np);
            for (size_t i = 0; i < list.size();) {
                const GolfCollider& volume = world.hole.Colliders()[size_t(list[i].collider)];
                const std::vector<GolfCollider> one{volume};
                if (back > 0 && LineCast(one, np, p).has_value()) {
                    // Erasing shifts the next entry into this index, so i advances only when
                    // nothing was erased.
                    list.erase(list.begin() + std::ptrdiff_t(i));
                } else {
                    ++i;
                }
            }
            if (list.empty()) {
                m.currentExclusionColliders.reset();
            }
        }
    }
    m.position = np;
    m.velocity = nv;
    if (!options.disableHole && DistanceXZ(np, world.hole.CurrentFlag().position) < GameTuning::kHoleRadius) {
        m.state = BallMoment::EState::EnteringHole;
    }
    if (!options.disableWater && np.y < GameTuning::kWaterHeight) {
        m.state = BallMoment::EState::OOB_Water;
    }
}

// Handles the ball at the lip, where it may roll out again, stay for another step or drop. The
// slope still acts, but the cup's own friction force replaces the surface's, and bounds, water and
// colliders are not checked.
void GolfPhysics::Advance_EnteringHole(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options) {
    const float dt = kTimeStep;
    const Vec3 p = m.position, v = m.velocity;
    m.surfaceType = world.hole.GetSurface(p, false, world.colliders);
    m.rollTimeAccum += dt;
    m.enteringHoleTimeAccum += dt;
    const BallPhysics& phys = world.surfaces.GetSurfaceTuning(m.surfaceType).ballPhysics;
    const BallAirbornePhysics& air = world.surfaces.airbornePhysics;
    const Vec3 n = world.hole.GetSurfaceNormalAt(p);
    const Vec3 q = world.hole.CurrentFlag().position;
    const float d = DistanceXZ(p, q);
    const Vec3 dirQ = Normalized(Vec3(q.x, p.y, q.z) - p);
    // Grows from 0 at the lip to a quarter turn once the centre is a display radius inside it. At
    // d = 0.0883 the ratio is about 0.5 and depth about 0.524, so the pull strengthens as the ball
    // hangs further over the edge.
    const float depth = tivra::exact::Asin(std::clamp((GameTuning::kHoleRadius - d) / kBallRadiusDisplay, 0.0f, 1.0f));
    const Vec3 push = -Dot(n, kGravity) * GravityScale(m, phys) * n;
    const Vec3 h(v.x, 0, v.z);
    const Vec3 hHat = Normalized(h);
    const float f = air.ballIntoHoleFriction * phys.surfaceFrictionMultOverTime.Evaluate(m.rollTimeAccum);
    const Vec3 pull = dirQ * depth * air.ballIntoHoleForce;
    Vec3 across = pull;
    // Takes the part along the travel out of the pull, so the cup bends the path without speeding
    // or braking the ball. The test guards the division: a ball without horizontal motion keeps
    // the whole pull.
    if (SqrLength(hHat) >= std::numeric_limits<float>::denorm_min()) {
        across = pull - Dot(pull, hHat) / SqrLength(hHat) * hHat;
    }
    const Vec3 nv = h + (push - f * hHat + across) * dt;
    Vec3 np = p + (h + nv) / 2.0f * dt;
    np.y = GetSurfaceHeight(world, np, options, m.isSafe) + kBallRadiusDisplay;
    m.velocity = nv;
    m.position = np;
    // The closest approach to the cup's axis along this step, both ends at the start's height.
    const Vec3 a(p.x, 0, p.z), b(np.x, 0, np.z), c(q.x, 0, q.z);
    // Testing the whole segment rather than its end catches a fast ball that crosses the cup
    // within one step. A step without horizontal movement uses its start point.
    const Vec3 ab = b - a;
    const float abLength2 = SqrLength(ab);
    const float t = abLength2 > 0 ? std::clamp(Dot(c - a, ab) / abLength2, 0.0f, 1.0f) : 0.0f;
    const float closest = Length(c - (a + ab * t));
    // Outside the hole radius the ball is rolling again. To drop, its path must pass more than a
    // display radius inside the lip and its speed must be under the limit the curve gives for the
    // distance at the start of the step. Otherwise it stays at the lip.
    if (GameTuning::kHoleRadius - closest < 0) {
        m.state = BallMoment::EState::Roll;
    } else if (GameTuning::kHoleRadius - closest > kBallRadiusDisplay &&
               Length(nv) < world.gameTuning.puttingCaptureSpeedCurve.Evaluate(d / GameTuning::kHoleRadius)) {
        m.state = BallMoment::EState::EnteringHoleB;
    }
    // Comes last so that it overrides even a return to Roll, which keeps a ball from circling the
    // lip without end. Rolling out leaves the accumulated time as it is, so a second visit counts
    // on from the first.
    if (m.enteringHoleTimeAccum > kEnteringHoleFallbackTime) {
        m.state = BallMoment::EState::EnteringHoleB;
    }
}

// The free fall inside the cup. Velocity is updated first and moves the ball in the same step; the
// terrain is not consulted, as it would hold the ball up.
void GolfPhysics::Advance_EnteringHoleB(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions&) {
    const float dt = kTimeStep;
    m.enteringHoleTimeAccum += dt;
    Vec3 v = m.velocity + kGravity * dt;
    Vec3 p = m.position + v * dt;
    const Vec3 q = world.hole.CurrentFlag().position;
    // Past the wall the centre is set back onto it. The distance is above zero here, so the
    // direction to the axis exists.
    if (DistanceXZ(p, q) > kCupWallRadius) {
        const Vec3 dirQ = Normalized(Vec3(q.x - p.x, 0, q.z - p.z));
        p.x = q.x - dirQ.x * kCupWallRadius;
        p.z = q.z - dirQ.z * kCupWallRadius;
        // Speed toward the axis, negative when heading into the wall. Only then is it mirrored
        // without loss: with dirQ.x = 1 and v.x = -0.5, out is -0.5 and v.x becomes 0.5. A ball
        // already moving inward is left alone.
        const float out = v.x * dirQ.x + v.z * dirQ.z;
        if (out < 0) {
            v.x -= 2 * out * dirQ.x;
            v.z -= 2 * out * dirQ.z;
        }
    }
    if (q.y - p.y > GameTuning::kBallEnterHoleDepth) {
        m.state = BallMoment::EState::Holed;
        p.x = q.x;
        p.z = q.z;
    }
    m.position = p;
    m.velocity = v;
    // Ends the fall by time even if the depth was never reached; the ball then stays where it is
    // rather than moving to the axis.
    if (m.enteringHoleTimeAccum > kEnteringHoleBFallbackTime) {
        m.state = BallMoment::EState::Holed;
    }
}

}  // namespace Tivra3PrimeGolf
