// Running the ball ahead on a copy: the aim display's lines, the first impact the launch adjusts to, and the key
// positions the nudge looks at. Each prediction stops after kNumSteps steps.

#include <limits>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/golf/physics/golf_physics.h"

namespace Tivra3PrimeGolf {

// Plays the shot on a copy and sorts each step's position into three lists. The phase only moves
// forward, from Carry to Bounce to Roll, by at most one stage per step, so a ball that bounces
// again after rolling stays in the roll list.
void GolfPhysics::CalculateTrajectoryFromMoment(const PhysicsWorld& world, int gen, const BallMoment& launchMoment,
                                                const AdvanceBallOptions& opts, Trajectory& trajectory,
                                                float projectionDistance) {
    BallMoment m(launchMoment);
    // Still zero on return when the carry has not ended within kNumSteps.
    trajectory.firstImpact = Vec3(0);
    trajectory.carryPositions.clear();
    trajectory.bouncePositions.clear();
    trajectory.rollPositions.clear();
    trajectory.carryPositions.push_back(m.position);
    enum class Phase { Carry, Bounce, Roll } phase = Phase::Carry;
    float travelled = 0;
    for (int step = 0; step < kNumSteps; ++step) {
        const Vec3 before = m.position;
        AdvanceBall(world, gen, m, m, opts);
        if (!m.IsLive()) {
            if (phase == Phase::Carry) {
                trajectory.carryPositions.push_back(m.position);
                trajectory.firstImpact = m.position;
            } else if (phase == Phase::Bounce) {
                trajectory.bouncePositions.push_back(m.position);
            } else {
                trajectory.rollPositions.push_back(m.position);
            }
            return;
        }
        if (phase == Phase::Carry) {
            trajectory.carryPositions.push_back(m.position);
            if (m.state != BallMoment::EState::Carry) {
                trajectory.firstImpact = m.position;
                // The touchdown point goes into both lists so that the two lines meet; the change
                // to roll below does the same.
                trajectory.bouncePositions.push_back(m.position);
                phase = Phase::Bounce;
            }
        } else {
            if (phase == Phase::Bounce) {
                trajectory.bouncePositions.push_back(m.position);
                if (m.state != BallMoment::EState::Bounce) {
                    trajectory.rollPositions.push_back(m.position);
                    phase = Phase::Roll;
                }
            } else {
                trajectory.rollPositions.push_back(m.position);
            }
            // Counted from the first impact: the step that ends the carry adds nothing, so a long
            // carry does not use up the limit.
            travelled += Length(m.position - before);
        }
        // A negative distance means no limit. With 40, the run ends on the first step that takes
        // the path past 40, so the last point can lie a little beyond.
        if (projectionDistance >= 0 && travelled > projectionDistance) {
            return;
        }
    }
}

Vec3 GolfPhysics::CalculateTrajectoryImpactFromMoment(const PhysicsWorld& world, int gen,
                                                      const BallMoment& launchMoment, const AdvanceBallOptions& opts,
                                                      int bounceIndex) {
    if (bounceIndex == -1) {
        BallMoment m(launchMoment);
        for (int step = 0; step < kNumSteps && m.state == BallMoment::EState::Carry; ++step) {
            AdvanceBall(world, gen, m, m, opts);
        }
        return m.position;
    }
    const std::vector<Vec3> keys = CalculateTrajectoryNudgeKeyPositions(world, gen, launchMoment, opts);
    if (keys.empty()) {
        // An empty list answers where the carry ends, which lies on the predicted path.
        tivra::Log::Info("nudge failing keyPosition is 0 ");
        return CalculateTrajectoryImpactFromMoment(world, gen, launchMoment, opts, -1);
    }
    // An index past the end takes the last key: with two keys, index 5 gives min(5, 1) = 1.
    return keys[size_t(std::min(bounceIndex, int(keys.size()) - 1))];
}

// Gathers keys in order of play: at most two bounces, then the hole or the rolling point nearest
// to nudgeTarget. Without a target the roll adds no key, so the list can be empty.
std::vector<Vec3> GolfPhysics::CalculateTrajectoryNudgeKeyPositions(const PhysicsWorld& world, int gen,
                                                                    const BallMoment& launchMoment,
                                                                    const AdvanceBallOptions& opts) {
    std::vector<Vec3> keys;
    BallMoment m(launchMoment);
    int bounceBudget = 2;
    float bestDistance = std::numeric_limits<float>::max();
    std::optional<Vec3> closestRoll;
    for (int step = 0; step < kNumSteps && m.IsLive(); ++step) {
        AdvanceBall(world, gen, m, m, opts);
        if (m.state == BallMoment::EState::EnteringHoleB || m.state == BallMoment::EState::Holed) {
            // Reaching the hole ends the search at once, and a closest roll point found earlier is
            // left out.
            keys.push_back(opts.nudgeTarget.value_or(m.position));
            return keys;
        }
        if (m.bounced && bounceBudget > 0) {
            keys.push_back(m.position);
            --bounceBudget;
        }
        if (opts.nudgeTarget && m.state == BallMoment::EState::Roll) {
            const float distance = Length(m.position - *opts.nudgeTarget);
            if (distance < bestDistance) {
                bestDistance = distance;
                closestRoll = m.position;
            }
        }
    }
    if (closestRoll) {
        keys.push_back(*closestRoll);
    }
    return keys;
}

// Corrects launchVelocity in place: each pass flies the incoming velocity scaled by k and turned
// by c, then derives the next k and c from where the shot went. The caller gets the last velocity
// actually flown, so one step leaves the incoming one as it was.
void GolfPhysics::AdjustTrajectory(const PhysicsWorld& world, int gen, Vec3 startPos, Vec3 targetPos,
                                   Vec3& launchVelocity, Vec3 launchAngularVelocity, Vec3 launchGroundSpin, int steps,
                                   AdvanceBallOptions opts, int bounceIndex) {
    const Vec3 toTarget = targetPos - startPos;
    const float targetDistance = Length(toTarget);
    const float targetYaw = Degrees(tivra::exact::Atan2(toTarget.z, toTarget.x));
    if (steps < 1) {
        return;
    }
    const Vec3 vIn = launchVelocity;
    const tivra::Quat rotation = LookFrame::Toward(toTarget).ToQuat();
    float c = 0, k = 1, e = 0, d = 0;
    opts.isAdjust = true;
    for (int pass = 0; pass < steps; ++pass) {
        launchVelocity = k * TurnAboutUp(vIn, c);
        const BallMoment launch(BallMoment::EState::Carry, ESurfaceType::_INVALID, startPos, rotation, launchVelocity,
                                launchAngularVelocity, launchGroundSpin, true, false);
        const Vec3 impact = CalculateTrajectoryImpactFromMoment(world, gen, launch, opts, bounceIndex);
        const Vec3 reached = impact - startPos;
        const float r = Length(reached);
        // Settled means the distance or the scale changed by no more than 0.01 since the previous
        // pass, which also keeps nearly equal distances out of the interpolation below.
        const bool convergedInDistance = !(std::fabs(r - e) > 0.01f && std::fabs(k - d) > 0.01f);
        if (!convergedInDistance) {
            // Interpolates between the last two pairs of distance and scale, the first pair being
            // 0 and 0. For a target of 100, reaching 80 at scale 1 gives 1.25; if that reaches
            // 110, the next is about 1.17.
            const float scale = Transformf(targetDistance, e, r, d, k);
            d = k;
            e = r;
            k = scale;
        }
        float a = Degrees(tivra::exact::Atan2(reached.z, reached.x)) - targetYaw;
        // Takes the short way round: 175 reached against -175 wanted is 350, which becomes -10.
        while (a > 180) {
            a -= 360;
        }
        while (a < -180) {
            a += 360;
        }
        if (std::fabs(a) > 0.01f) {
            c = c + a * world.gameTuning.adjustTrajectoryNonLinearityCoef;
        } else if (convergedInDistance) {
            return;
        }
    }
}

}  // namespace Tivra3PrimeGolf
