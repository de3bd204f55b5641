/*
 * Moves the ball by one fixed time step and settles what it meets on the way. AdvanceBall sends
 * the moment to the step for its state; an airborne step either stays in the air and checks
 * colliders, or ends in GroundImpact, which picks between out of bounds, path, cup, capture and
 * bounce. The working position, velocity and spins travel by reference through the collision
 * helpers and are stored in the moment at the end, so a helper's result counts only once its
 * caller writes it back.
 */
#include "games/golf/physics/golf_physics.h"

#include <algorithm>
#include <stdexcept>

namespace Tivra3PrimeGolf {
namespace {

constexpr float kImpactHeight = 0.029888026f;     // 1.1 display radii: the ball centre over the ground at an impact
constexpr float kColliderOffset = 0.0074720066f;  // 1.1 base radii: off a collider's surface after a hard hit
constexpr float kContactSpinFactor = 8669.038f;   // 0.4 / base radius squared

float SignOf(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

}  // namespace

// The height override applies only while the moment's isSafe is set, and every ground impact
// clears that flag, so the flat aim height serves up to the first landing. Water and spin keep
// their default settings.
AdvanceBallOptions GolfPhysics::LiveShotOptions(float aimHeight, Vec3 flagPosition) {
    AdvanceBallOptions options;
    options.disableWind = true;
    options.disableHole = true;
    options.disableOOBLoopChecks = true;
    options.disableSurfaceColliderChecks = true;
    options.disableCollisions = true;
    options.terrainHeightOverride = aimHeight;
    options.nudgeTarget = flagPosition;
    return options;
}

float GolfPhysics::GetSurfaceHeight(const PhysicsWorld& world, Vec3 pos, const AdvanceBallOptions& opts,
                                    bool allowOverrides) {
    if (allowOverrides && opts.terrainHeightOverride) {
        return *opts.terrainHeightOverride;
    }
    return world.hole.Terrain().WorldHeight(pos);
}

Vec3 GolfPhysics::GetSurfaceNormal(const PhysicsWorld& world, Vec3 pos, const AdvanceBallOptions& opts,
                                   bool allowOverrides) {
    if (allowOverrides && opts.terrainHeightOverride) {
        // An overridden height stands for a level plane, so its normal is straight up; it must
        // follow the same condition as the height.
        return {0, 1, 0};
    }
    return world.hole.Terrain().NormalAt(pos);
}

Vec3 GolfPhysics::OnTerrain(const PhysicsWorld& world, Vec3 v, float height) {
    return {v.x, world.hole.Terrain().WorldHeight(v) + height, v.z};
}

bool GolfPhysics::CheckIfBallHasExitedCollider(const GolfCollider& collider, Vec3 pos1) {
    return RayReachesCollider(collider, pos1);
}

void GolfPhysics::AdvanceBall(const PhysicsWorld& world, int gen, const BallMoment& moment, BallMoment& nextMoment,
                              const AdvanceBallOptions& options) {
    // The two moments may be the same object, as StepLiveBall passes them, and then no copy is
    // needed.
    if (&moment != &nextMoment) {
        nextMoment.Set(moment);
    }
    BallMoment& m = nextMoment;
    const float startTime = m.time;
    // These fields describe this step alone. Without the reset a hit or bounce from an earlier
    // step would be reported again.
    m.hardColliderHit = -1;
    m.bounced = false;
    m.bounceSurfaceType = ESurfaceType::_INVALID;
    switch (m.state) {
        case BallMoment::EState::Carry:
        case BallMoment::EState::Bounce:
            Advance_Airborne(world, m, options);
            break;
        case BallMoment::EState::Roll:
            if (gen == 0) {
                Advance_Rolling(world, m, options);
            } else {
                Advance_Rolling_Gen1(world, m, options);
            }
            break;
        case BallMoment::EState::EnteringHole:
            Advance_EnteringHole(world, m, options);
            break;
        case BallMoment::EState::EnteringHoleB:
            Advance_EnteringHoleB(world, m, options);
            break;
        case BallMoment::EState::Idle:
        case BallMoment::EState::Holed:
        case BallMoment::EState::OOB_Tree:
        case BallMoment::EState::OOB_Water:
        case BallMoment::EState::OOB_Terrain:
            break;
        default:
            throw std::out_of_range("GolfPhysics.AdvanceBall: moment state");
    }
    // Time moves on by a full step in every state, resting ones included, and also when an impact
    // cut the movement short.
    m.time = startTime + kTimeStep;
}

// Steps the ball in place with default options and ends a shot that outlasts the limit. The ball
// is then set on the terrain below it with all motion cleared, whatever it was doing; one that has
// already finished keeps its state.
void GolfPhysics::StepLiveBall(const PhysicsWorld& world, int gen, BallMoment& moment, float& shotTimeAccum) {
    shotTimeAccum += kTimeStep;
    AdvanceBall(world, gen, moment, moment, AdvanceBallOptions());
    if (moment.IsLive() && shotTimeAccum >= kMaxShotTime) {
        moment.state = BallMoment::EState::Idle;
        moment.surfaceType = world.hole.GetSurface(moment.position, true, world.colliders);
        moment.position = OnTerrain(world, moment.position, kBallRadiusDisplay);
        moment.velocity = moment.angularVelocity = moment.groundSpin = Vec3(0);
    }
}

void GolfPhysics::Advance_Airborne(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options) {
    const float dt = kTimeStep;
    const BallAirbornePhysics& air = world.surfaces.airbornePhysics;
    const Vec3 p0 = m.position, vel0 = m.velocity, w0 = m.angularVelocity, s0 = m.groundSpin;
    Vec3 w1 = w0 - air.angularDrag * w0 * dt;
    Vec3 s1 = s0 - air.angularDrag * s0 * dt;
    float k = air.drag;
    if (m.currentSoftColliders) {
        for (const ColliderPair& pair : *m.currentSoftColliders) {
            // The strongest drag wins and they don't add up: air at 0.2 with soft colliders at 0.5
            // and 0.3 gives 0.5.
            k = std::max(k, world.colliders.GetTuning(world.hole.Colliders()[size_t(pair.collider)].type).softDrag);
        }
    }
    Vec3 wind(0);
    if (!options.disableWind) {
        wind = options.useWindOverride ? options.windOverride : world.wind;
    }
    const Vec3 meanSpin = (w0 + w1) / 2.0f;
    // Lift comes from the start velocity crossed with the mean spin over the step; ground spin is
    // left out and matters only at contact.
    const Vec3 a = kGravity - k * vel0 + air.SpinToForceFinal() * Cross(vel0, meanSpin) + air.windEffect * wind;
    Vec3 vel1 = vel0 + a * dt;
    Vec3 p1 = p0 + (vel0 + vel1) / 2.0f * dt;
    const float h1 = GetSurfaceHeight(world, p1, options, m.isSafe);
    // Clearance of the ball's underside over the ground at the end of the step; zero or less means
    // it has touched.
    const float c1 = p1.y - h1 - kBallRadiusDisplay;
    auto write = [&] {
        m.position = p1;
        m.velocity = vel1;
        m.angularVelocity = w1;
        m.groundSpin = s1;
    };
    if (c1 > 0) {
        // Water comes before colliders, so a ball below the water level is out even if it would
        // have struck something in the same step.
        if (!options.disableWater && p1.y < GameTuning::kWaterHeight) {
            m.state = BallMoment::EState::OOB_Water;
            write();
            return;
        }
        if (options.disableCollisions) {
            write();
            return;
        }
        // Exits are settled before this step's hit is toggled, so a collider entered now is first
        // tested for exit on the next step.
        DropExitedColliders(world, m.currentSoftColliders, p1);
        DropExitedColliders(world, m.currentExclusionColliders, p1);
        Advance_CheckCollisions(world, m, p0, p1, vel1, w1, s1, false);
        write();
        return;
    }
    const float h0 = GetSurfaceHeight(world, p0, options, m.isSafe);
    const float c0 = p0.y - h0 - kBallRadiusDisplay;
    // The ball started the step on or under the ground, so there is no crossing point to find. If
    // it was falling it is put to rest on the terrain.
    if (c0 <= 0) {
        if (vel0.y < 0) {
            m.position = OnTerrain(world, p1, kBallRadiusDisplay);
            m.velocity = m.angularVelocity = m.groundSpin = Vec3(0);
            m.state = BallMoment::EState::Idle;
        } else {
            write();  // launched from under the surface: it climbs out
        }
        return;
    }
    // Reached only with c0 above zero and c1 at or below it, so the division by c0 - c1 inside has
    // a positive divisor.
    GroundImpact(world, m, options, p0, p1, vel0, vel1, w1, s1, h0, h1, c0, c1);
}

// Settles a landing in a fixed order: bounds, path, cup, capture, then bounce. The first that
// applies decides the outcome, and each one clears isSafe.
void GolfPhysics::GroundImpact(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options, Vec3 p0,
                               Vec3 p1, Vec3 vel0, Vec3 vel1, Vec3 w1, Vec3 s1, float h0, float h1, float c0,
                               float c1) {
    m.bounced = true;
    m.bounceCount += 1;
    // The share of the step flown before contact: clearances of 0.3 and -0.1 give 0.75.
    const float f = std::clamp(c0 / (c0 - c1), 0.0f, 1.0f);
    // The height follows the ground between both ends, plus 1.1 display radii. The extra tenth
    // leaves the ball clear of level ground, so the next step doesn't take it for one that is
    // already buried.
    const Vec3 pI(p0.x + f * (p1.x - p0.x), h0 + f * (h1 - h0) + kImpactHeight, p0.z + f * (p1.z - p0.z));
    const Vec3 n = GetSurfaceNormal(world, pI, options, m.isSafe);
    const ESurfaceType surface = world.hole.GetSurface(pI, true, world.colliders);
    const BallPhysics& phys = world.surfaces.GetSurfaceTuning(surface).ballPhysics;
    m.bounceSurfaceType = surface;
    if (!options.disableOOBLoopChecks && world.hole.IsOutOfBounds(pI)) {
        m.state = BallMoment::EState::OOB_Terrain;
        m.position = pI;
        m.velocity = m.angularVelocity = m.groundSpin = Vec3(0);
        m.isSafe = false;
        return;
    }
    const Vec3 vI = vel0 + f * (vel1 - vel0);
    const Vec3 r = -kBallRadiusBase * n;
    const float speed = Length(vI);
    // Speed into the ground, positive when closing; the capture tests and the bounce both build on
    // it.
    const float u = -Dot(n, vI);
    Vec3 pos = p1, vel = vel1, avel = w1, gspin = s1;
    auto write = [&] {
        m.position = pos;
        m.velocity = vel;
        m.angularVelocity = avel;
        m.groundSpin = gspin;
    };
    if (!options.disableSurfaceColliderChecks) {
        if (const auto pathType = world.hole.CheckSurfaceColliders(pI)) {
            const GolfColliderTuning& ct = world.colliders.GetTuning(*pathType);
            // Capture needs both a gentle impact and a modest total speed. With a threshold of
            // 0.5, u = 0.4 at speed 1.8 is captured, but at speed 2.5 the ball skips on. The
            // bounce limit forces capture whatever the speeds.
            if ((u < ct.captureThreshold && speed < 4 * ct.captureThreshold) ||
                m.bounceCount > GameTuning::kMaxBounces) {
                CaptureBall(m, world, surface, pI, vI, r, n, u, phys, avel, gspin, pos, vel);
            } else {
                // A path bounces the ball as a collider would, with an upright normal in place of
                // the terrain's.
                ProcessCollision(world, m, pos, vel, avel, gspin, ColliderHit{pI, Vec3(0, 1, 0), -1, 0}, *pathType,
                                 false);
            }
            write();
            // Must follow the handling above, so that the bounce is reported with the path's
            // surface and not the terrain's.
            m.bounceSurfaceType = ct.rollingSurfaceType;
            m.isSafe = false;
            return;
        }
    }
    if (!options.disableHole && DistanceXZ(pI, world.hole.CurrentFlag().position) < GameTuning::kHoleRadius) {
        // A ball landing in the cup goes straight to the fall and skips the lip, with no test of
        // its speed.
        m.state = BallMoment::EState::EnteringHoleB;
        m.position = pI;
        m.velocity = vI;
        m.angularVelocity = w1;
        m.groundSpin = s1;
        m.isSafe = false;
        return;
    }
    if ((u < phys.captureThreshold && speed < 4 * phys.captureThreshold) || m.bounceCount > GameTuning::kMaxBounces) {
        CaptureBall(m, world, surface, pI, vI, r, n, u, phys, avel, gspin, pos, vel);
        write();
        m.isSafe = false;
        return;
    }
    m.state = BallMoment::EState::Bounce;
    m.surfaceType = surface;
    m.isSafe = false;
    // Adding u * n removes the normal part. For vI = (3, -2, 0) on level ground u is 2 and vT is
    // (3, 0, 0); keeps of 0.8 and 0.5 then give a bounce of (2.4, 1, 0) before spin.
    const Vec3 vT = vI + u * n;
    Vec3 bounceVel = phys.bounceBaseEnergyKeep * vT + phys.bounceVerticalSpeedKeep * u * n;
    Vec3 bounceSpin = phys.bounceAngularVelocityKeep * w1;
    const Vec3 bounceGround = phys.bounceAngularVelocityKeep * s1;
    if (!options.disableSpin) {
        const Vec3 spin = w1 + s1;
        // The gap between the speed the spin gives the contact point and the kept sliding speed.
        // The same change feeds both velocity and spin, so the two must be altered together.
        const Vec3 d = phys.bounceVelAVelInterplayCoef * phys.spinRollInterplayCoef *
                       (Cross(spin, r) - phys.bounceBaseEnergyKeep * vT);
        bounceVel += d;
        bounceSpin += kContactSpinFactor * Cross(d, r);
    }
    m.position = pI;
    m.velocity = bounceVel;
    m.angularVelocity = bounceSpin;
    m.groundSpin = bounceGround;
}

// Turns a landing into a roll. The results go to the reference parameters, and the caller stores
// them.
void GolfPhysics::CaptureBall(BallMoment& m, const PhysicsWorld& world, ESurfaceType surfaceType, Vec3 posI, Vec3 velI,
                              Vec3 impactPosBall, Vec3 impactNormal, float impactSpeed, const BallPhysics& phys,
                              Vec3& avel1, Vec3& gSpin1, Vec3& pos1, Vec3& vel1) {
    m.state = BallMoment::EState::Roll;
    m.surfaceType = surfaceType;
    avel1 = avel1 * phys.bounceAngularVelocityKeep;
    gSpin1 = gSpin1 * phys.bounceAngularVelocityKeep;
    const Vec3 spin = avel1 + gSpin1;
    pos1 = OnTerrain(world, posI, kImpactHeight);
    const Vec3 vT = phys.bounceBaseEnergyKeep * (velI + impactSpeed * impactNormal);
    // Blends sliding speed toward the speed the spin asks for: 2 and 1 with a coefficient of 0.25
    // give 1.75, while 0 would ignore the spin.
    Vec3 v = vT + phys.spinRollInterplayCoef * (Cross(spin, impactPosBall) - vT);
    if (Length(v) > kMaxCaptureSpeed) {
        v = Normalized(v) * kMaxCaptureSpeed;
    }
    vel1 = v;
    // The spin has been spent on the rolling velocity, and the rolling steps don't read it.
    avel1 = Vec3(0);
    gSpin1 = Vec3(0);
}

// Only a hard collider changes position, velocity and spin. The other patterns set the state or
// toggle the collider's entry, and the ball flies on.
void GolfPhysics::ProcessCollision(const PhysicsWorld& world, BallMoment& m, Vec3& pos1, Vec3& vel1, Vec3& avel1,
                                   Vec3& gSpin1, const ColliderHit& hit, GolfCollider::EType colliderType,
                                   bool ignoreHardColliders) {
    const GolfColliderTuning& ct = world.colliders.GetTuning(colliderType);
    switch (ct.pattern) {
        case GolfColliderTuning::EPattern::OOB:
            m.state = BallMoment::EState::OOB_Tree;
            return;
        case GolfColliderTuning::EPattern::Soft:
            m.ToggleSoftCollider({hit.collider});
            return;
        case GolfColliderTuning::EPattern::Exclusion:
            m.ToggleExclusionCollider({hit.collider});
            return;
        case GolfColliderTuning::EPattern::Hard:
            break;
        default:
            throw std::out_of_range("GolfPhysics.ProcessCollision: collider pattern");
    }
    // Placed after the switch, so soft, exclusion and out-of-bounds colliders still count when
    // hard ones are ignored.
    if (ignoreHardColliders) {
        return;
    }
    const Vec3 n = hit.normal, v = vel1, w = avel1, s = gSpin1;
    const float h = -Dot(n, v);
    // vN already points away from the surface for a closing ball, so scaling it by bounceY gives
    // the rebound directly.
    const Vec3 vT = v + h * n, vN = h * n;
    const Vec3 tHat = Normalized(vT), nHat = Normalized(vN), vHat = Normalized(v);
    const Vec3 keptS = s * ct.bounceAngularVelocityKeep, keptW = w * ct.bounceAngularVelocityKeep;
    const Vec3 newT = tHat * Length(vT) * ct.bounceXZ;
    const Vec3 newN = nHat * Length(vN) * ct.bounceY;
    const Vec3 r = -kBallRadiusBase * n;
    const Vec3 spin = w + s;
    const Vec3 d = ct.bounceVelAVelInterplayCoef * (Cross(spin, r) - newT);
    // With vHat this makes a frame of side, up and forward, in which surfaceVelAdjust weights each
    // part of the spin's change separately.
    const Vec3 side = Normalized(Cross(n, vHat));
    const Vec3 up = Cross(vHat, side);
    vel1 = newT + newN + ct.surfaceVelAdjust.x * Dot(d, side) * side + ct.surfaceVelAdjust.y * Dot(d, up) * up +
           ct.surfaceVelAdjust.z * Dot(d, vHat) * vHat;
    avel1 = keptW + kContactSpinFactor * Cross(d, r);
    gSpin1 = keptS;
    // Lifts the ball off the surface along the normal, so the next line cast doesn't begin on it.
    pos1 = hit.point + kColliderOffset * n;
    // A carry becomes a bounce only when the vertical direction changes: -2 to 1 does, -2 to -0.5
    // does not. Level flight counts as rising beforehand, while a vertical speed of exactly zero
    // afterwards counts as a change.
    const float oldSign = v.y < 0 ? -1.0f : 1.0f;
    if (m.state == BallMoment::EState::Carry && SignOf(vel1.y) != oldSign) {
        m.state = BallMoment::EState::Bounce;
    }
    m.hardColliderHit = hit.collider;
}

void GolfPhysics::Advance_CheckCollisions(const PhysicsWorld& world, BallMoment& m, Vec3 pos0, Vec3& pos1, Vec3& vel1,
                                          Vec3& avel1, Vec3& gSpin1, bool ignoreHardColliders) {
    const auto hit = LineCast(world.hole.Colliders(), pos0, pos1);
    // At most one hit is handled per step; the position and velocity it changes are not cast again
    // until the next.
    if (hit) {
        ProcessCollision(world, m, pos1, vel1, avel1, gSpin1, *hit, world.hole.Colliders()[size_t(hit->collider)].type,
                         ignoreHardColliders);
    }
}

void GolfPhysics::DropExitedColliders(const PhysicsWorld& world, std::optional<std::vector<ColliderPair>>& list,
                                      Vec3 pos1) {
    if (!list) {
        return;
    }
    for (size_t i = 0; i < list->size();) {
        if (CheckIfBallHasExitedCollider(world.hole.Colliders()[size_t((*list)[i].collider)], pos1)) {
            list->erase(list->begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // Restores the rule that a list is absent or non-empty, on which InSoftCollider depends.
    if (list->empty()) {
        list.reset();
    }
}

}  // namespace Tivra3PrimeGolf
