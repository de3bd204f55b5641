/*
 * Works out what the cue ball would meet along an aim, fills in the guide lines for it, and
 * strikes the ball. Both public aim functions share one routine, which sweeps a ball-sized sphere
 * along the aim and sorts the first contact into ball, cushion or pocket, or a stop in the open
 * when a power is given. The drag steps that limit the sweep also give the speed on arrival, which
 * scales the lines after a ball contact. Shooting takes the aim result from its caller and passes
 * it to the table before the impulse is applied.
 */
#include "games/pool/shooting/aim_line.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/shooting/ghost_cue_ball.h"
#include "games/pool/table/table_builder.h"

namespace Tivra3PrimePool {

using tivra::Vec3;

namespace {

// Drops the height and normalises what is left. A vector with almost no horizontal part gives zero
// instead of a division by a tiny length, and callers test for that zero.
Vec3 Flat(Vec3 v) {
    v.y = 0;
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3(0);
}

}  // namespace

// Stop and pocket results leave the prediction at its defaults, even though a pocket result
// carries a reflection of its own.
AimPrediction AimCollision::Prediction() const {
    AimPrediction p;
    if (kind == Kind::Ball) {
        p.TargetBall = TargetBall;
        p.OtherBallReflect = OtherBallReflect;
        p.CueReflect = CueReflect;
        p.hasCueReflect = glm::length(CueReflect) > 0;
    } else if (kind == Kind::Rail) {
        p.TargetRail = true;
        p.CueReflect = CueReflect;
        p.hasCueReflect = true;
    }
    return p;
}

// Zero degrees points along +z and 90 along +x; RotationTowards uses the same convention, with x
// as Atan2's first argument.
Vec3 DirectionFromRotation(float degrees) {
    // The shot goes where this points: the same bits on every processor.
    const float r = degrees * 3.14159265f / 180;
    return {tivra::exact::Sin(r), 0, tivra::exact::Cos(r)};
}

float RotationTowards(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    // Height is ignored, so two points one above the other have no heading and give 0.
    if (tivra::exact::Hypot(d.x, d.z) <= 0.00001f) {
        return 0;
    }
    return tivra::exact::Atan2(d.x, d.z) * 180 / 3.14159265f;
}

float AimGuideLine::Length() const {
    return tivra::exact::Hypot(to.x - from.x, to.z - from.z);
}

// At half power this gives 0.15 * 0.5 + 0.85 * 0.25 = 0.2875 of the maximum speed; at full power
// the two weights add up to 1.
float ShootSpeed(const PhysicsConfig& config, float power) {
    power = std::clamp(power, 0.0f, 1.0f);
    // A gentle curve: fine control at the soft end, full speed at the top.
    return config.cueBallMaxVelocity * (0.15f * power + 0.85f * power * power);
}

// Returns a displacement, not a length. Drag is applied before the move in each fixed step, as in
// CalculateSpeedAtDistance, so the two must change together to agree. The step cap ends the loop
// when drag is too weak to bring the speed under the minimum.
Vec3 CalculateShootDistance(const PhysicsConfig& config, Vec3 direction, float speed, float minimumSpeed) {
    Vec3 v = direction * speed;
    Vec3 s(0);
    for (int i = 0; i < 9999; ++i) {
        const float dt = tivra::Time::FixedDeltaTime();
        v *= std::clamp(1 - config.ballAngularDrag * dt, 0.0f, 1.0f);
        s += v * dt;
        if (glm::length(v) < minimumSpeed) {
            break;
        }
    }
    return s;
}

// The result is the speed after the step that passes the distance, so it is exact to one fixed
// step. A ball that can't get that far keeps slowing until its speed reaches zero or the steps run
// out.
float CalculateSpeedAtDistance(const PhysicsConfig& config, Vec3 direction, float speed, float distance) {
    Vec3 v = direction * speed;
    Vec3 s(0);
    for (int i = 0; i < 99999; ++i) {
        const float dt = tivra::Time::FixedDeltaTime();
        v *= std::clamp(1 - config.ballAngularDrag * dt, 0.0f, 1.0f);
        s += v * dt;
        if (glm::length(s) > distance || glm::length(v) == 0) {
            break;
        }
    }
    return glm::length(v);
}

namespace {

// In effect true for zero and the few smallest denormals, since the relative term is smaller than
// the value itself. It picks out casts that start in contact, not those with a small gap.
bool NearlyZero(float v) {
    return std::abs(v) < std::max(0.000001f * std::abs(v), 8 * std::numeric_limits<float>::denorm_min());
}

// What the guide may meet: balls on the table, cushions, jaws and pockets; the preview's copies roll along the aim
// and are looked through.
bool AimTarget(const tivra::SceneObject& o) {
    if (o.GetComponent<GhostCueBall>()) {
        return false;
    }
    if (const BallInfo* b = o.GetComponent<BallInfo>()) {
        return !b->alreadyInPocket;
    }
    return o.GetComponent<RailInfo>() || o.GetComponent<PocketRailInfo>() || o.GetComponent<PocketInfo>();
}

// A null collider means that nothing was met.
struct CastHit {
    const tivra::Collider* collider = nullptr;
    float distance = 0;
    Vec3 normal{0};
};

std::vector<tivra::RaycastHit> Cast(Vec3 from, float radius, Vec3 direction, float length) {
    tivra::QueryFilter filter;
    // A ball-sized sphere at the ball's height touches the bed all along its way, so the bed's
    // layer is left out.
    filter.layerMask = ~(1u << kBedLayer);
    return tivra::PhysicsWorld::Get().SphereCastAll(from, radius, direction, length, filter);
}

// The first thing a ball of the cue ball's size meets along the aim. One it already touches counts only when the
// cue points towards it.
CastHit FirstContact(const BallInfo& cue, Vec3 from, Vec3 direction, float length, float rotation) {
    // The first hit that passes the tests is returned without comparing distances, so this relies
    // on the cast listing the nearest first.
    for (const tivra::RaycastHit& hit : Cast(from, cue.Radius(), direction, length)) {
        const tivra::Collider* c = hit.collider.TryGet();
        if (!c || c->WorldBounds().Contains(from) || !AimTarget(c->Owner())) {
            continue;
        }
        if (NearlyZero(hit.distance)) {
            const BallInfo* b = c->Owner().GetComponent<BallInfo>();
            if (b && !b->isCueBall && CollisionChecker::IsAimingAtOverlapBall(b->id, cue, *b, rotation)) {
                // The cast's normal is not used for a ball already touched; the contact is placed
                // at the start, facing back along the aim.
                return {c, 0, -direction};
            }
            continue;
        }
        if (c->Owner().GetComponent<BallInfo>() == &cue) {
            continue;
        }
        return {c, hit.distance, hit.normal};
    }
    return {};
}

// How far a line from `from` runs before a ball on it would meet a cushion; the line is cut a little past that.
float CutAtCushion(float length, float radius, Vec3 from, Vec3 direction, const AimLineTuning& tuning) {
    for (const tivra::RaycastHit& hit : Cast(from, radius, direction, length)) {
        const tivra::Collider* c = hit.collider.TryGet();
        // A cushion touched at the start is passed over, so a line leaving a cushion isn't cut by
        // that same one. Balls and pockets don't shorten the line.
        if (!c || c->WorldBounds().Contains(from) || NearlyZero(hit.distance) || !c->Owner().GetComponent<RailInfo>()) {
            continue;
        }
        return std::min(length, hit.distance + tuning.additionalReflectCollisionLength);
    }
    return length;
}

void Line(AimGuideLine& line, Vec3 from, Vec3 to, AimColour colour, bool arrows, bool arrowsAlways,
          const AimLineTuning& tuning) {
    line.shown = true;
    line.from = from;
    line.to = to;
    line.colour = colour;
    line.arrows = 0;
    const float l = line.Length();
    if (arrows && (arrowsAlways || l > tuning.minArrowLineLength)) {
        const float t = tuning.arrowTile;
        // Arrows fill whole tiles, after 1.75 tiles are kept free. With a tile of 1 and a line of
        // 5.25, h is 3.5 and the arrows cover 3. A line that must have arrows gets at least one
        // tile, however short it is.
        float h = l - 1.75f * t;
        if (arrowsAlways && h < t) {
            h = t;
        }
        line.arrows = std::max(0.0f, h - std::fmod(h, t));
    }
}

// Both predictions: a negative power is none.
AimCollision AimLine(const BallMovementSystem& table, Vec3 direction, float power, const GameMode* mode,
                     AimDrawing* drawing, const AimLineTuning& tuning) {
    AimCollision aim;
    AimDrawing scratch;
    AimDrawing& out = drawing ? *drawing : scratch;
    // Cleared before the first return, so a drawing reused from the last aim keeps no old lines
    // when there is no cue ball or direction.
    out = {};
    const BallInfo* cue = table.CueBall();
    direction = Flat(direction);
    if (!cue || glm::length(direction) == 0) {
        return aim;
    }
    const Vec3 S = cue->Owner().Position();
    const float R = cue->Radius();
    const float rotation = RotationTowards(Vec3(0), direction);
    // Without power the line looks far ahead and the cue ball arrives at full speed.
    const bool powered = power >= 0;
    const float speed = powered ? ShootSpeed(table.config, power) : 1e9f;
    float reach = 5;
    Vec3 stop = S;
    if (powered) {
        const Vec3 travel =
            CalculateShootDistance(table.config, direction, speed, tuning.predictionVelocityMinimumPrecision);
        reach = glm::length(travel);
        stop = S + travel;
    }
    // The reach is the rolling distance when there is a power, so a ball beyond it is not a
    // contact and the shot ends as a stop.
    const CastHit hit = FirstContact(*cue, S, direction, reach, rotation);
    if (!hit.collider) {
        if (powered) {
            aim.kind = AimCollision::Kind::Stop;
            aim.HitPosition = stop;
            aim.DistanceToHitFromCueball = reach;
            out.ghostShown = true;
            out.ghostAt = stop;
            Line(out.main, S, stop, AimColour::Main, true, false, tuning);
        }
        return aim;
    }
    const tivra::SceneObject& o = hit.collider->Owner();
    // The cue ball's centre at the moment of contact, not the point where the surfaces touch.
    const Vec3 G = S + direction * hit.distance;
    aim.HitPosition = G;
    aim.DistanceToHitFromCueball = hit.distance;
    out.ghostShown = true;
    out.ghostAt = G;
    const BallInfo* ball = o.GetComponent<BallInfo>();
    if (!ball && o.GetComponent<RailInfo>()) {
        Vec3 n = Flat(hit.normal);
        if (glm::length(n) == 0) {
            n = -direction;
        }
        // Mirrors the aim in the cushion: (0.6, 0, 0.8) against a normal of (-1, 0, 0) leaves as
        // (-0.6, 0, 0.8). With the fallback normal above, the ball comes straight back.
        const Vec3 B = Flat(direction - 2 * glm::dot(direction, n) * n);
        aim.kind = AimCollision::Kind::Rail;
        aim.normal = n;
        aim.CueReflect = B;
        Line(out.main, S, G, AimColour::Main, true, false, tuning);
        const float L = CutAtCushion(tuning.lineLength, R, G, B, tuning);
        Line(out.railFan, G, G + B * (L * 0.5f), AimColour::Main, false, false, tuning);
        return aim;
    }
    if (!ball) {
        // A pocket or its jaw: the cue ball would go down.
        aim.kind = AimCollision::Kind::Pocket;
        aim.normal = Flat(hit.normal);
        aim.CueReflect = Flat(direction - 2 * glm::dot(direction, aim.normal) * aim.normal);
        out.ghostColour = AimColour::Wrong;
        Line(out.main, S, G, AimColour::Wrong, true, false, tuning);
        return aim;
    }
    const Vec3 centre = ball->Owner().Position();
    // Without a power the starting speed is so large that the ratio below normally passes 1,
    // giving full-length lines and the strongest marker colour.
    const float arrival = CalculateSpeedAtDistance(table.config, direction, speed, hit.distance);
    const bool full = arrival / tuning.powerScalar >= 1;
    const float p = std::clamp(arrival / tuning.powerScalar, 0.0f, 1.0f);
    // Without a mode no ball counts as wrong.
    const bool wrong = mode && !mode->CanHitBall(ball->id);
    // The line of centres at contact; the cue ball leaves at right angles to it, on the side it was heading to.
    Vec3 O = Flat(centre - G);
    if (glm::length(O) == 0) {
        O = direction;
    }
    Vec3 T = glm::cross(Vec3(0, 1, 0), -O);
    // The sine of the angle between the aim and the line of centres, signed by side: 0 for a full
    // hit, close to 1 or -1 for a thin one.
    const float a = glm::dot(direction, T);
    if (a < 0) {
        T = -T;
    }
    aim.kind = AimCollision::Kind::Ball;
    aim.TargetBall = ball->id;
    aim.normal = -O;
    aim.OtherBallReflect = O;
    aim.CueReflect = Flat(T);
    const AimColour lineColour = wrong ? AimColour::Wrong : AimColour::Main;
    out.ghostColour = lineColour;
    out.markerShown = true;
    out.markerAt = centre;
    out.markerColour = wrong ? AimColour::Wrong : full ? AimColour::TargetMax : AimColour::Target;
    Line(out.main, S, G, lineColour, true, false, tuning);
    const float cut = std::clamp(std::abs(a), 0.0f, 1.0f);
    // The two lengths trade off with the cut: a full hit gives the target ball the long line, a
    // thin one the cue ball. With a minimal scalar of 0.2 and a cut of 0.25, the cue ball's factor
    // is 0.2 + 0.8 * 0.25 = 0.4, and the target's is 0.8 for the same scalar.
    float L1 =
        (tuning.minimalMainReflectionLineLenghtScalar + (1 - tuning.minimalMainReflectionLineLenghtScalar) * cut) *
        tuning.lineLength * p;
    L1 = CutAtCushion(L1, R, G, T, tuning);
    Line(out.reflection, G, G + T * L1, lineColour, true, false, tuning);
    float L2 = p * tuning.lineLength *
               (tuning.minimalReflectionLineLenghtScalar + (1 - tuning.minimalReflectionLineLenghtScalar) * (1 - cut));
    L2 = CutAtCushion(L2, ball->Radius(), centre, O, tuning);
    Line(out.target, centre, centre + O * L2, out.markerColour, true, true, tuning);
    return aim;
}
}  // namespace

AimCollision CalculateAimLine(const BallMovementSystem& table, Vec3 direction, const GameMode* mode,
                              AimDrawing* drawing, const AimLineTuning& tuning) {
    return AimLine(table, direction, -1, mode, drawing, tuning);
}

AimCollision CalculateAimLineWithPower(const BallMovementSystem& table, Vec3 direction, float power,
                                       const GameMode* mode, AimDrawing* drawing, const AimLineTuning& tuning) {
    // Raised to zero at least, because a negative power would select the look-ahead without power.
    return AimLine(table, direction, std::max(power, 0.0f), mode, drawing, tuning);
}

// Returns false, with nothing changed, when there is no cue ball, the power is under the threshold
// or the direction is flat zero. The aim is used as given and not checked against the direction,
// so callers must pass one calculated for this shot.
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

// Keeps the direction of the spin and limits its length: (0.6, 0.8) becomes (0.48, 0.64).
tivra::Vec2 ClampSpin(tivra::Vec2 spin) {
    if (glm::length(spin) > 0.8f) {
        spin = glm::normalize(spin) * 0.8f;
    }
    return spin;
}

// The direction must be a horizontal unit vector, or the sideways offset and the speed are scaled
// wrongly.
CueStrike ComputeCueStrike(const PhysicsConfig& config, Vec3 direction, float power, tivra::Vec2 spin, float radius,
                           Vec3 centre, float mass) {
    const Vec3 right = glm::cross(Vec3(0, 1, 0), direction);
    CueStrike strike;
    // The point lies on the ball's surface, on the side the cue comes from. Zero spin hits
    // straight behind the centre; at the 0.8 limit the point is still 0.6 of a radius behind it.
    strike.at = centre + (right * spin.x + Vec3(0, spin.y, 0)) * radius -
                direction * radius * std::sqrt(std::max(0.0f, 1 - glm::dot(spin, spin)));
    const float speed = ShootSpeed(config, power);
    // Multiplying by the mass makes the change in the ball's speed equal to ShootSpeed, whatever
    // it weighs.
    strike.impulse = direction * speed * mass;
    return strike;
}

}  // namespace Tivra3PrimePool
