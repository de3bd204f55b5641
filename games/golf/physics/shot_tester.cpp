/*
 * Sweeps spheres against the colliders and terrain of a hole, draws the results as debug lines,
 * and flies whole test shots to measure them. The nearest-hit and all-hits casts share one scene
 * walk and differ in what their callback keeps. Shapes are broken into single lines that go to one
 * shared sink, so nothing appears until a sink is set. The shot tester builds its launch and steps
 * the ball with the same GolfPhysics calls as live play, then records height, bounces and landing
 * figures.
 */
#include "games/golf/physics/shot_tester.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kMetresToYards = 1 / 0.9144f;
constexpr float kMetresToFeet = 3.28084f;
constexpr float kMetresPerSecondToMph = 2.236936f;
constexpr float kRadiansPerSecondToRpm = 9.549297f;

// Positive when v points up; the landing angle below flips the sign so that a descent reads as
// positive.
float ElevationDegrees(Vec3 v) {
    return Degrees(std::atan2(v.y, LengthXZ(v)));
}

}  // namespace

// Without a terrain argument the active field is used, and with no heights at all the result is
// plain 0, without height or minHeight. The minimum applies to the ground before the offset is
// added: ground at -2, a minimum of 0 and an offset of 0.5 give 0.5.
float GolfGlobals::SampleHeight(Vec3 v, float height, const TerrainField* terrain, std::optional<float> minHeight) {
    if (!terrain) {
        terrain = TerrainField::Active();
    }
    if (!terrain || terrain->Heights().empty()) {
        return 0;
    }
    float h = terrain->WorldHeight(v);
    if (minHeight && *minHeight > h) {
        h = *minHeight;
    }
    return h + height;
}

namespace {

// A function-local static is built on first use, so setting or drawing early during start-up finds
// a valid, empty sink.
GolfGlobals::LineSink& Sink() {
    static GolfGlobals::LineSink sink;
    return sink;
}

// The signed distance from a point to a solid: negative inside.
float SolidDistance(const GolfCollider& c, Vec3 p) {
    if (c.shape == GolfCollider::EShape::Sphere) {
        return Length(p - c.centre) - c.radius;
    }
    // For the upright cylinder, whose centre is the middle of its base, dx is the distance beyond
    // the side and dy the distance beyond the nearer end. A point 3 outside the side and 4 above
    // the top is 5 away.
    const float dx =
        std::sqrt((p.x - c.centre.x) * (p.x - c.centre.x) + (p.z - c.centre.z) * (p.z - c.centre.z)) - c.radius;
    const float dy = std::max(c.centre.y - p.y, p.y - (c.centre.y + c.height));
    const float outside = std::sqrt(std::max(dx, 0.0f) * std::max(dx, 0.0f) + std::max(dy, 0.0f) * std::max(dy, 0.0f));
    // At most one of the two terms is nonzero. Inside, both dx and dy are negative and the larger
    // one is the depth to the closest face.
    return outside + std::min(std::max(dx, dy), 0.0f);
}

// The point of the solid nearest to a point outside it.
Vec3 NearestOnSolid(const GolfCollider& c, Vec3 p) {
    if (c.shape == GolfCollider::EShape::Sphere) {
        return c.centre + Normalized(p - c.centre) * c.radius;
    }
    Vec3 flat(p.x - c.centre.x, 0, p.z - c.centre.z);
    const float rho = Length(flat);
    // Points within the radius keep their place, which also avoids dividing by zero on the axis. A
    // point already inside the cylinder comes back unchanged.
    if (rho > c.radius) {
        flat *= c.radius / rho;
    }
    return Vec3(c.centre.x + flat.x, std::clamp(p.y, c.centre.y, c.centre.y + c.height), c.centre.z + flat.z);
}

// The distance the centre of a sphere of radius r travels from A along the unit direction before touching the
// solid, when it does within maxDistance and does not overlap it at A. A sphere solid is solved outright; an
// upright cylinder by stepping the exact distance to it, which never passes through it.
std::optional<float> SweepSolid(const GolfCollider& c, Vec3 A, Vec3 dir, float maxDistance, float r) {
    // A cast that begins inside or too close to a solid gets no hit from it, so callers must not
    // read an empty result as free space at A.
    if (SolidDistance(c, A) < r) {
        return std::nullopt;
    }
    if (c.shape == GolfCollider::EShape::Sphere) {
        const float reach = c.radius + r;
        const Vec3 m = A - c.centre;
        const float b = Dot(m, dir);
        // Solves for the distance at which the centres are reach apart, which needs dir to be a
        // unit vector. With the solid 10 ahead and reach 2, b = -10 and disc = 4, so t = 8. The
        // smaller root is the first touch; a negative one lies behind A.
        const float disc = b * b - (Dot(m, m) - reach * reach);
        if (disc < 0) {
            return std::nullopt;
        }
        const float t = -b - std::sqrt(disc);
        return t >= 0 && t <= maxDistance ? std::optional<float>(t) : std::nullopt;
    }
    float t = 0;
    for (int i = 0; i < 128 && t <= maxDistance; ++i) {
        // The gap is the distance to the nearest part of the solid in whatever direction, so
        // moving that far along dir cannot pass through it. Head-on sweeps finish in a step or
        // two, while grazing ones take many short steps and count as a miss if 128 do not settle
        // them.
        const float gap = SolidDistance(c, A + dir * t) - r;
        if (gap < 1e-4f) {
            return t;
        }
        t += gap;
    }
    return std::nullopt;
}

// How far the sphere's lowest point travels before meeting the ground: stepped every half metre, then halved.
std::optional<float> SweepGround(const TerrainField& terrain, Vec3 A, Vec3 dir, float maxDistance, float r) {
    if (!terrain.HasData()) {
        return std::nullopt;
    }
    // The clearance is measured straight down from the sphere's lowest point, so a slope beside
    // the sphere is not taken into account.
    auto above = [&](float t) {
        const Vec3 p = A + dir * t;
        return p.y - r - terrain.WorldHeight(p);
    };
    // Starting below the ground gives no hit, matching the rule for solids.
    if (above(0) < 0) {
        return std::nullopt;
    }
    float previous = 0;
    for (float t = 0.5f;; t += 0.5f) {
        // The last sample is trimmed to the end of the sweep, so no hit can be reported beyond
        // maxDistance.
        const float at = std::min(t, maxDistance);
        if (above(at) <= 0) {
            // lo stays above the ground and hi at or below it. 24 halvings shrink an interval of
            // at most 0.5 m to about 0.00000003 m, and returning hi gives the side that has made
            // contact.
            float lo = previous, hi = at;
            for (int i = 0; i < 24; ++i) {
                const float mid = (lo + hi) * 0.5f;
                (above(mid) > 0 ? lo : hi) = mid;
            }
            return hi;
        }
        if (at >= maxDistance) {
            return std::nullopt;
        }
        previous = at;
    }
}

struct Sweep {
    Vec3 dir{0};
    float length = 0;
};

// Points closer than 0.00001 yield a zero direction instead of a division by almost nothing;
// SweepScene skips such sweeps by the same limit.
Sweep SweepOf(Vec3 A, Vec3 B) {
    const float length = Length(B - A);
    return {length > 0.00001f ? (B - A) / length : Vec3(0), length};
}

// Every hit of the sweep on the mask, each handed to `take` until it says to stop.
template <typename Take>
void SweepScene(const GolfGlobals::CastScene& scene, Vec3 A, const Sweep& sweep, float radius, uint32_t mask,
                Take&& take) {
    if (sweep.length <= 0.00001f) {
        return;
    }
    // Returns false once take has asked to stop, and the checks below then end the whole walk.
    // Hits come in list order, props first, then the avatar, then terrain, and not by distance.
    auto solids = [&](std::span<const GolfCollider> colliders, uint32_t layer) {
        for (size_t i = 0; i < colliders.size(); ++i) {
            if (const auto t = SweepSolid(colliders[i], A, sweep.dir, sweep.length, radius)) {
                const Vec3 centre = A + sweep.dir * *t;
                const Vec3 point = NearestOnSolid(colliders[i], centre);
                // The normal points from the surface to the sphere's centre. With a radius of 0
                // the two can coincide, and the reversed sweep direction stands in because a zero
                // vector has no direction.
                const Vec3 normal = Length(centre - point) > 0 ? Normalized(centre - point) : -sweep.dir;
                if (!take(GolfGlobals::SphereHit{point, normal, *t, layer, int(i)})) {
                    return false;
                }
            }
        }
        return true;
    };
    if ((mask & GolfGlobals::kLayerProps) && scene.hole && !solids(scene.hole->Colliders(), GolfGlobals::kLayerProps)) {
        return;
    }
    if ((mask & GolfGlobals::kLayerPlayerAvatar) && !solids(scene.avatar, GolfGlobals::kLayerPlayerAvatar)) {
        return;
    }
    if ((mask & GolfGlobals::kLayerTerrain) && scene.hole) {
        const TerrainField& terrain = scene.hole->Terrain();
        if (const auto t = SweepGround(terrain, A, sweep.dir, sweep.length, radius)) {
            const Vec3 centre = A + sweep.dir * *t;
            // The ground has no entry in a collider list, so its index is -1. Its contact point is
            // the sphere's lowest point, the one SweepGround tested.
            take(GolfGlobals::SphereHit{centre - Vec3(0, radius, 0), terrain.NormalAt(centre), *t,
                                        GolfGlobals::kLayerTerrain, -1});
        }
    }
}

// An index has meaning only within its layer's list, so the layer chooses the list and the size is
// checked before use. The pointer refers into the scene or its hole and is valid only while they
// are. Ground hits give null.
const GolfCollider* HitCollider(const GolfGlobals::CastScene& scene, const GolfGlobals::SphereHit& hit) {
    if (hit.collider < 0) {
        return nullptr;
    }
    const size_t i = size_t(hit.collider);
    if (hit.layer == GolfGlobals::kLayerProps && scene.hole && i < scene.hole->Colliders().size()) {
        return &scene.hole->Colliders()[i];
    }
    if (hit.layer == GolfGlobals::kLayerPlayerAvatar && i < scene.avatar.size()) {
        return &scene.avatar[i];
    }
    return nullptr;
}

void DrawHit(const GolfGlobals::CastScene& scene, const GolfGlobals::SphereHit& hit, float radius,
             const GolfGlobals::SphereCastDrawData& draw) {
    // A ground hit has no collider to outline, so only its point is drawn.
    if (const GolfCollider* c = HitCollider(scene, hit)) {
        GolfGlobals::DbgDrawCollider(*c, {draw.colorCollisionC, 1, draw.Duration});
    }
    GolfGlobals::DbgDrawPoint(hit.point, Vec3(0, 0, 1), {draw.colorCollisionD, radius / 4, draw.Duration});
}

// Points round a half circle of 32 segments about the centre, in the plane of `a` and `b` (unit, at right angles),
// from `a` through `b` to -`a`.
void HalfCircle(Vec3 centre, Vec3 a, Vec3 b, float radius, tivra::Color color, float duration) {
    constexpr int kSegments = 32;
    Vec3 last = centre + a * radius;
    for (int i = 1; i <= kSegments; ++i) {
        const float angle = 3.14159265f * float(i) / float(kSegments);
        const Vec3 next = centre + (a * std::cos(angle) + b * std::sin(angle)) * radius;
        GolfGlobals::DrawLine(true, last, next, color, duration);
        last = next;
    }
}

// A unit vector at right angles to the unit direction, level where it can be.
Vec3 Across(Vec3 dir) {
    const Vec3 side = Cross(Vec3(0, 1, 0), dir);
    // A vertical direction makes the cross product vanish; the x axis is then at right angles to
    // it and serves instead.
    return SqrLength(side) > 1e-8f ? Normalized(side) : Vec3(1, 0, 0);
}

}  // namespace

void GolfGlobals::SetLineSink(LineSink sink) {
    Sink() = std::move(sink);
}

std::optional<GolfGlobals::SphereHit> GolfGlobals::SphereCast(const CastScene& scene, Vec3 A, Vec3 B, float radius,
                                                              const SphereCastDrawData* dbgDraw) {
    const Sweep sweep = SweepOf(A, B);
    std::optional<SphereHit> best;
    SweepScene(scene, A, sweep, radius, kDefaultLayers, [&](const SphereHit& hit) {
        // Since hits do not arrive in order of distance, the callback must see them all and never
        // stops the walk. On equal distances the first one offered stays, so a prop wins over the
        // avatar and both win over the ground.
        if (!best || hit.distance < best->distance) {
            best = hit;
        }
        return true;
    });
    if (dbgDraw) {
        if (!best) {
            DbgDrawCapsule(A, B, radius, {dbgDraw->colorNoCollision, 1, dbgDraw->Duration});
        } else {
            DbgDrawCapsule(A, B, radius, {dbgDraw->colorCollisionA, 1, dbgDraw->Duration});
            // Drawn after the full sweep so that the part travelled before contact stands out in
            // its own colour.
            DbgDrawCapsule(A, A + sweep.dir * best->distance, radius, {dbgDraw->colorCollisionB, 1, dbgDraw->Duration});
            DrawHit(scene, *best, radius, *dbgDraw);
        }
    }
    return best;
}

// Fills hits from the front in scene order, not by distance, and returns how many were written.
// The walk ends at the first hit that does not fit, so a result equal to hits.size() may mean
// there were more.
int GolfGlobals::SphereCastAll(const CastScene& scene, Vec3 A, Vec3 B, float radius, uint32_t layerMask,
                               std::span<SphereHit> hits, const SphereCastDrawData* dbgDraw) {
    size_t count = 0;
    SweepScene(scene, A, SweepOf(A, B), radius, layerMask, [&](const SphereHit& hit) {
        if (count >= hits.size()) {
            return false;
        }
        hits[count++] = hit;
        return true;
    });
    if (dbgDraw) {
        DbgDrawCapsule(A, B, radius,
                       {count == 0 ? dbgDraw->colorNoCollision : dbgDraw->colorCollisionA, 1, dbgDraw->Duration});
        for (size_t i = 0; i < count; ++i) {
            DrawHit(scene, hits[i], radius, *dbgDraw);
        }
    }
    return int(count);
}

void GolfGlobals::DrawLine(bool flag, Vec3 start, Vec3 end, tivra::Color color, float duration) {
    if (flag && Sink()) {
        Sink()(start, end, color, duration);
    }
}

void GolfGlobals::DrawRay(bool flag, Vec3 position, Vec3 direction, tivra::Color color, float duration) {
    DrawLine(flag, position, position + direction, color, duration);
}

// Three crossing lines along the axes, each reaching Radius either side of the point; the second
// argument is ignored.
void GolfGlobals::DbgDrawPoint(Vec3 position, Vec3, const DbgDrawData& drawData) {
    const float r = drawData.Radius;
    for (const Vec3 axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
        DrawLine(true, position - axis * r, position + axis * r, drawData.Color, drawData.Duration);
    }
}

void GolfGlobals::DbgDrawSphere(Vec3 center, float radius, const DbgDrawData& dbgDraw) {
    HalfCircle(center, Vec3(0, 0, 1), Vec3(1, 0, 0), radius, dbgDraw.Color, dbgDraw.Duration);
}

// Draws a flat outline in the plane of side and dir: two straight edges and a half circle over
// each end. When A and B coincide, z serves as the direction and the two halves close into a full
// circle.
void GolfGlobals::DbgDrawCapsule(Vec3 A, Vec3 B, float radius, const DbgDrawData& dbgDraw) {
    const float length = Length(B - A);
    const Vec3 dir = length > 0.00001f ? (B - A) / length : Vec3(0, 0, 1);
    const Vec3 side = Across(dir);
    for (const float s : {-1.0f, 1.0f}) {
        DrawLine(true, A + side * (radius * s), B + side * (radius * s), dbgDraw.Color, dbgDraw.Duration);
    }
    HalfCircle(B, side, dir, radius, dbgDraw.Color, dbgDraw.Duration);
    HalfCircle(A, side, -dir, radius, dbgDraw.Color, dbgDraw.Duration);
}

void GolfGlobals::DbgDrawCollider(const GolfCollider& collider, const DbgDrawData& drawData) {
    if (collider.shape == GolfCollider::EShape::Sphere) {
        DbgDrawSphere(collider.centre, collider.radius, drawData);
    } else {
        // The rounded caps are drawn beyond the two ends, so the outline reaches one radius past
        // the cylinder's real base and top.
        DbgDrawCapsule(collider.centre, collider.centre + Vec3(0, collider.height, 0), collider.radius, drawData);
    }
}

// Wraps each digit group in its own mspace tag and leaves the commas outside, followed by a space
// tag, so that digits share one width while commas keep theirs. 1234567 becomes the groups 1, 234
// and 567 with two commas between them.
std::string GolfGlobals::GenerateMSpaceNumberString(int64_t number, const std::string& mspace,
                                                    const std::string& postCommaSpace) {
    const std::string grouped = tivra::FormatGrouped(double(number), 0);
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t comma = grouped.find(',', start);
        // The last group has no comma after it and takes the rest of the string; a number below
        // 1000 is a single group.
        const std::string group = grouped.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        out += "<mspace=" + mspace + ">" + group + "</mspace>";
        if (comma == std::string::npos) {
            break;
        }
        out += ",<space=" + postCommaSpace + ">";
        start = comma + 1;
    }
    return out;
}

void GolfGlobals::Log(bool flag, const std::string& message) {
    if (flag) {
        tivra::Log::Info(message);
    }
}

// Brings edited inputs into range and marks the tester dirty, whether or not a value changed. A
// tee shot is moved to the current tee's ball point when the hole has tees; with no hole, or for
// the other kinds, position is kept. An unknown type throws before the dirty mark is set.
void ShotTester::Validate(const Hole* hole) {
    spin = glm::clamp(spin, Vec2(-1), Vec2(1));
    twist = std::clamp(twist, -1.0f, 1.0f);
    switch (shotContext.type) {
        case EShotType::Tee:
            if (hole && !hole->Layout().tees.empty()) {
                position = hole->CurrentTee().ballPoint;
            }
            break;
        case EShotType::None:
        case EShotType::Strike:
        case EShotType::Putt:
            break;
        default:
            throw std::out_of_range("ShotContext");
    }
    isDirty = true;
}

// Computes the launch, copies out its figures, then flies a copy of the launch moment until the
// ball rests or the clock reaches 60 s.
void ShotTester::Run(const PhysicsWorld& world, int gen) {
    if (clubIndex >= 0 && clubIndex < world.clubs.Count()) {
        clubName = world.clubs.GetClub(clubIndex).name;
    }
    // A fresh ShotParams leaves aimPointAdjusted empty, so the launch works it out anew from the
    // present aim and spin.
    ShotParams shot;
    shot.shotContext = shotContext;
    shot.clubIndex = clubIndex;
    shot.startPosition = position;
    shot.aimPoint = aimPoint;
    shot.power = power;
    shot.spin = spin;
    shot.twist = twist;
    shot.needle = needle;
    // Must precede the launch, which reads additionalLoft but does not compute it.
    GolfPhysics::CalculateAdditionalLoft(world, shot);
    options = GolfPhysics::LiveShotOptions(aimPoint.y, world.hole.CurrentFlag().position);
    launchMoment = GolfPhysics::CalculateLaunchMoment(world, gen, shot, options);
    distanceToTarget = Length(aimPoint - position);
    distanceToTargetYds = distanceToTarget * kMetresToYards;
    launchSpeed = Length(launchMoment.velocity);
    launchSpeedMph = launchSpeed * kMetresPerSecondToMph;
    launchAngle = ElevationDegrees(launchMoment.velocity);
    launchSpin = launchMoment.angularVelocity;
    launchGroundSpin = launchMoment.groundSpin;
    launchSpinRPM = Length(launchSpin) * kRadiansPerSecondToRpm;
    bounceLog.clear();
    maxHeight = 0;
    BallMoment moment = launchMoment;
    float clock = 0;
    bool landed = false;
    Vec3 before = moment.velocity;
    while (moment.IsLive() && clock < 60) {
        // Saved before the step because a step that bounces leaves the rebound velocity in the
        // moment. The bounce log and the landing figures need the incoming one.
        before = moment.velocity;
        // The step advances clock through its reference, which is what lets the loop's time limit
        // take effect.
        GolfPhysics::StepLiveBall(world, gen, moment, clock);
        // Measured from the starting point and never below 0, so a shot that only drops reports no
        // height.
        maxHeight = std::max(maxHeight, moment.position.y - position.y);
        if (moment.bounced) {
            bounceLog.push_back(before);
            // Only the first bounce counts as the landing; later ones go to the log alone.
            if (!landed) {
                landed = true;
                landAngle = -ElevationDegrees(before);
                landSpeedMph = Length(before) * kMetresPerSecondToMph;
            }
        }
    }
    maxHeightYards = maxHeight * kMetresToYards;
    maxHeightFeet = maxHeight * kMetresToFeet;
}

}  // namespace Tivra3PrimeGolf
