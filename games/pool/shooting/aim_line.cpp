#include "games/pool/shooting/aim_line.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/shooting/ghost_cue_ball.h"
#include "games/pool/table/table_builder.h"

namespace Tivra3PrimePool {

using tivra::Vec3;

namespace {

Vec3 Flat(Vec3 v) {
    v.y = 0;
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3(0);
}

}  // namespace

AimPrediction AimCollision::Prediction() const {
    AimPrediction p;
    if (kind == Kind::Ball) {
        p.targetBall = targetBall;
        p.otherBallReflect = otherBallReflect;
        p.cueReflect = cueReflect;
        p.hasCueReflect = glm::length(cueReflect) > 0;
    } else if (kind == Kind::Rail) {
        p.targetRail = true;
        p.cueReflect = cueReflect;
        p.hasCueReflect = true;
    }
    return p;
}

Vec3 DirectionFromRotation(float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return {std::sin(r), 0, std::cos(r)};
}

float RotationTowards(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    if (std::hypot(d.x, d.z) <= 0.00001f) {
        return 0;
    }
    return std::atan2(d.x, d.z) * 180 / 3.14159265f;
}

AimCollision PredictAim(const BallMovementSystem& table, Vec3 direction, float maxDistance) {
    AimCollision aim;
    const BallInfo* cue = table.CueBall();
    direction = Flat(direction);
    if (!cue || glm::length(direction) == 0) {
        return aim;
    }
    const Vec3 origin = cue->Owner().Position();
    const float radius = cue->Radius();
    tivra::QueryFilter filter;
    filter.layerMask = ~(1u << kBedLayer);
    // The cast starts inside the cue ball: looking through it spares the query working out that overlap.
    filter.ignore = cue->sphereCollider;
    for (const tivra::RaycastHit& hit :
         tivra::PhysicsWorld::Get().SphereCastAll(origin, radius * 0.98f, direction, maxDistance, filter)) {
        const tivra::Collider* c = hit.collider.TryGet();
        if (!c || hit.distance <= 0) {
            continue;
        }
        const tivra::SceneObject& o = c->Owner();
        // The preview's copies roll along the aim: the line looks through them.
        if (o.GetComponent<GhostCueBall>()) {
            continue;
        }
        if (const BallInfo* b = o.GetComponent<BallInfo>()) {
            if (b == cue || b->alreadyInPocket) {
                continue;
            }
            aim.kind = AimCollision::Kind::Ball;
            aim.targetBall = b->id;
            aim.distance = hit.distance;
            aim.ghost = origin + direction * hit.distance;
            const Vec3 line = Flat(b->Owner().Position() - aim.ghost);
            aim.normal = -line;
            aim.otherBallReflect = line;
            // The cue ball leaves at right angles to the line of centres, keeping what is left of its aim.
            aim.cueReflect = Flat(direction - line * glm::dot(direction, line));
            return aim;
        }
        if (o.GetComponent<PocketInfo>()) {
            aim.kind = AimCollision::Kind::Pocket;
            aim.distance = hit.distance;
            aim.ghost = origin + direction * hit.distance;
            return aim;
        }
        if (c->IsTrigger()) {
            continue;
        }
        aim.kind = AimCollision::Kind::Rail;
        aim.distance = hit.distance;
        aim.ghost = origin + direction * hit.distance;
        aim.normal = Flat(hit.normal);
        if (glm::length(aim.normal) == 0) {
            aim.normal = -direction;
        }
        aim.cueReflect = Flat(direction - 2 * glm::dot(direction, aim.normal) * aim.normal);
        return aim;
    }
    return aim;
}

bool Shoot(BallMovementSystem& table, Vec3 direction, float power, tivra::Vec2 spin, const AimCollision& aim) {
    BallInfo* cue = table.CueBall();
    direction = Flat(direction);
    power = std::clamp(power, 0.0f, 1.0f);
    if (!cue || power < table.config.shootForceThreshold || glm::length(direction) == 0) {
        return false;
    }
    spin = ClampSpin(spin);
    tivra::Rigidbody& body = *cue->rb.TryGet();
    body.WakeUp();
    const CueStrike strike =
        ComputeCueStrike(table.config, direction, power, spin, cue->Radius(), body.Position(), body.Mass());
    table.OnBallShoot(aim.Prediction(), spin, RotationTowards(Vec3(0), direction));
    body.AddForceAtPosition(strike.impulse, strike.at, tivra::ForceMode::Impulse);
    return true;
}

tivra::Vec2 ClampSpin(tivra::Vec2 spin) {
    if (glm::length(spin) > 0.8f) {
        spin = glm::normalize(spin) * 0.8f;
    }
    return spin;
}

CueStrike ComputeCueStrike(const PhysicsConfig& config, Vec3 direction, float power, tivra::Vec2 spin, float radius,
                           Vec3 centre, float mass) {
    const Vec3 right = glm::cross(Vec3(0, 1, 0), direction);
    CueStrike strike;
    strike.at = centre + (right * spin.x + Vec3(0, spin.y, 0)) * radius -
                direction * radius * std::sqrt(std::max(0.0f, 1 - glm::dot(spin, spin)));
    // A gentle curve: fine control at the soft end, full speed at the top.
    const float speed = config.cueBallMaxVelocity * (0.15f * power + 0.85f * power * power);
    strike.impulse = direction * speed * mass;
    return strike;
}

}  // namespace Tivra3PrimePool
