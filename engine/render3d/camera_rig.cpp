/*
 * Works out a camera pose from named views every late update and moves the owning object there,
 * blending from one view to the next over time. A CameraView turns the followed point and the
 * group point into a pose, taking its position from a CameraPath or its framing from a
 * CameraTargetGroup where asked. CameraRig keeps each view in a Slot beside its damping state; Cut
 * and StartBlend pick the active one, and OnLateUpdate runs the clock and ends in Apply. The last
 * pose and look point are remembered, so that a blend interrupted midway continues from what was
 * on screen.
 */
#include "engine/render3d/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"

namespace tivra {

namespace {

// Short of 90 degrees, so that an orbit never looks straight down and its heading stays defined.
constexpr float kMaxPitch = 89;

// The fallback covers a direction too short to normalise, such as a camera standing on the very
// point it looks at.
Quat LookRotation(Vec3 direction, Vec3 up, const Quat& fallback) {
    float length = glm::length(direction);
    if (length < 1e-6f)
        return fallback;
    direction /= length;
    // Looking straight along "up" leaves the roll open: take the world's Z as up then.
    if (std::fabs(glm::dot(direction, glm::normalize(up))) > 0.9999f)
        up = Vec3(0, 0, 1);
    return glm::quatLookAtLH(direction, up);
}

// The object's heading: its rotation about the world's Y only, so that a rolling ball does not spin its camera.
Quat Heading(const Quat& rotation) {
    Vec3 f = rotation * Vec3(0, 0, 1);
    if (f.x * f.x + f.z * f.z < 1e-10f)
        return Quat(1, 0, 0, 0);
    return AngleAxisRadians(exact::Atan2(f.x, f.z), Vec3(0, 1, 0));
}

// Yaw 0 looks along +Z and yaw 90 along +X. A positive pitch looks down, so a camera set back
// along this vector stands above its target.
Vec3 OrbitForward(float yaw, float pitch) {
    pitch = Clamp(pitch, -kMaxPitch, kMaxPitch);
    float y = yaw * kDegToRad, p = pitch * kDegToRad;
    return {exact::Sin(y) * exact::Cos(p), -exact::Sin(p), exact::Cos(y) * exact::Cos(p)};
}

// Samples a path segment is measured with.
constexpr int kPathSamples = 16;

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend it in between.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

// A null target matches nothing, so members whose object is gone cannot be found by passing null.
int CameraTargetGroup::FindMember(const SceneObject* target) const {
    for (size_t i = 0; i < members.size(); ++i) {
        if (target && members[i].target.TryGet() == target)
            return static_cast<int>(i);
    }
    return -1;
}

// Adding the same target twice makes two entries: both count in the centre, and RemoveMember takes
// out only the first.
void CameraTargetGroup::AddMember(Ref<SceneObject> target, float weight, float radius) {
    members.push_back({target, weight, radius});
}

void CameraTargetGroup::RemoveMember(const SceneObject* target) {
    int i = FindMember(target);
    if (i >= 0)
        members.erase(members.begin() + i);
}

bool CameraTargetGroup::HasWeight() const {
    return std::any_of(members.begin(), members.end(),
                       [](const Member& m) { return m.weight > 0 && m.target.TryGet(); });
}

// The average of the live members by weight: weights 1 and 3 at x = 0 and x = 4 give x = 3. With
// no weight at all the owner's own position stands in, which avoids a division by zero.
Vec3 CameraTargetGroup::Centre() const {
    Vec3 sum(0);
    float weight = 0;
    for (const Member& m : members) {
        const SceneObject* o = m.target.TryGet();
        if (o && m.weight > 0) {
            sum += o->Position() * m.weight;
            weight += m.weight;
        }
    }
    return weight > 0 ? sum / weight : Owner().Position();
}

// The group's half size along two axes, seen from the centre. A weight below 1 shrinks a member's
// reach, so raising it from 0 widens the frame gradually: 2 units away with radius 0.5 and weight
// 0.5 reaches 1.25. Weights above 1 pull the centre harder but reach no further.
Vec2 CameraTargetGroup::Extents(Vec3 centre, Vec3 right, Vec3 up) const {
    Vec2 reach(0);
    for (const Member& m : members) {
        const SceneObject* o = m.target.TryGet();
        if (!o || m.weight <= 0)
            continue;
        const Vec3 d = o->Position() - centre;
        const float share = std::min(m.weight, 1.0f);
        const float r = std::max(m.radius, 0.0f);
        reach.x = std::max(reach.x, (std::fabs(glm::dot(d, right)) + r) * share);
        reach.y = std::max(reach.y, (std::fabs(glm::dot(d, up)) + r) * share);
    }
    return reach;
}

float CameraTargetGroup::Radius() const {
    const Vec3 c = Centre();
    float reach = 0;
    for (const Member& m : members) {
        const SceneObject* o = m.target.TryGet();
        if (o && m.weight > 0)
            reach =
                std::max(reach, (glm::length(o->Position() - c) + std::max(m.radius, 0.0f)) * std::min(m.weight, 1.0f));
    }
    return reach;
}

// Measure reads both the points and the loop flag, so it runs once they are set. The table it
// fills does not follow later changes to them.
CameraPath::CameraPath(std::vector<Vec3> pathPoints, bool loop) : points(std::move(pathPoints)), looped(loop) {
    Measure();
}

// The height runs through two waves per turn: the ends on the X axis rise by heightSwing and those
// on the Z axis sink by it. Fewer than three points are raised to three.
CameraPath CameraPath::Ellipse(Vec3 centre, float radiusX, float radiusZ, float heightSwing, int count) {
    std::vector<Vec3> ring;
    count = std::max(count, 3);
    for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        ring.push_back(centre +
                       Vec3(radiusX * exact::Cos(a), heightSwing * exact::Cos(2 * a), radiusZ * exact::Sin(a)));
    }
    return Loop(std::move(ring));
}

// Four points make four segments when looped, as the last one leads back to the first, and three
// when open.
int CameraPath::Segments() const {
    const int n = static_cast<int>(points.size());
    if (n < 2)
        return 0;
    return looped ? n : n - 1;
}

Vec3 CameraPath::At(float unit) const {
    const int n = static_cast<int>(points.size());
    if (n == 0)
        return Vec3(0);
    const int segments = Segments();
    if (segments == 0)
        return points[0];
    unit = Clamp(unit, 0.0f, static_cast<float>(segments));
    // The very end belongs to the last segment: with 3 segments, unit 3 gives i = 2 and t = 1
    // instead of a fourth segment.
    int i = std::min(static_cast<int>(std::floor(unit)), segments - 1);
    const float t = unit - static_cast<float>(i);
    // The spline needs a neighbour on either side. A loop wraps round, the double modulo turning
    // -1 into n - 1, while an open path repeats its end point.
    auto point = [&](int k) {
        if (looped)
            return points[static_cast<size_t>(((k % n) + n) % n)];
        return points[static_cast<size_t>(Clamp(k, 0, n - 1))];
    };
    return CatmullRom(point(i - 1), point(i), point(i + 1), point(i + 2), t);
}

// Tabulates the length travelled, so that entry k is the distance at path unit k / kPathSamples.
// ToPathUnits relies on this even spacing to turn an index back into path units.
void CameraPath::Measure() {
    distances.clear();
    const int segments = Segments();
    if (segments == 0)
        return;
    distances.push_back(0);
    Vec3 last = At(0);
    for (int k = 1; k <= segments * kPathSamples; ++k) {
        const Vec3 p = At(static_cast<float>(k) / kPathSamples);
        distances.push_back(distances.back() + glm::length(p - last));
        last = p;
    }
}

float CameraPath::MaxUnit(Units units) const {
    if (units == Units::PathUnits)
        return static_cast<float>(Segments());
    return distances.empty() ? 0.0f : distances.back();
}

// Brings any position into the path's range: on a loop of length 10, -3 becomes 7 and 23 becomes
// 3, while an open path clamps. NaN and infinity become 0.
float CameraPath::Standardize(float position, Units units) const {
    const float max = MaxUnit(units);
    if (max <= 0 || !std::isfinite(position))
        return 0;
    if (!looped)
        return Clamp(position, 0.0f, max);
    float wrapped = std::fmod(position, max);
    if (wrapped < 0)
        wrapped += max;
    // Adding max to a tiny negative remainder can round to max itself, which on a loop is the
    // start again.
    return wrapped >= max ? 0.0f : wrapped;
}

float CameraPath::ToPathUnits(float position, Units units) const {
    position = Standardize(position, units);
    if (units == Units::PathUnits || distances.size() < 2)
        return position;
    // The sample at or before the distance, then linearly within it.
    auto it = std::upper_bound(distances.begin(), distances.end(), position);
    // upper_bound gives the first sample beyond the distance, so the one before it opens the span.
    const size_t k = static_cast<size_t>(std::max<std::ptrdiff_t>(it - distances.begin() - 1, 0));
    // At the full length there is no sample beyond, and so no span to interpolate in.
    if (k + 1 >= distances.size())
        return MaxUnit(Units::PathUnits);
    const float span = distances[k + 1] - distances[k];
    const float f = span > 0 ? (position - distances[k]) / span : 0.0f;
    // Sample 20 and half a span more is 20.5 / 16 = 1.28125 path units.
    return (static_cast<float>(k) + f) / kPathSamples;
}

Vec3 CameraPath::Position(float position, Units units) const {
    return At(ToPathUnits(position, units));
}

// The direction between two points a small step either side. At the ends of an open path one step
// is cut off and the difference becomes one-sided; a loop steps across its seam. Points that
// coincide give +Z.
Vec3 CameraPath::Tangent(float position, Units units) const {
    const float u = ToPathUnits(position, units);
    const float max = MaxUnit(Units::PathUnits);
    constexpr float kStep = 1e-3f;
    float a = u - kStep, b = u + kStep;
    if (!looped) {
        a = std::max(a, 0.0f);
        b = std::min(b, max);
    }
    auto at = [&](float v) { return At(looped ? Standardize(v, Units::PathUnits) : v); };
    const Vec3 d = at(b) - at(a);
    const float length = glm::length(d);
    return length > 1e-8f ? d / length : Vec3(0, 0, 1);
}

Quat CameraPath::Orientation(float position, Units units) const {
    return LookRotation(Tangent(position, units), up, Quat(1, 0, 0, 0));
}

CameraPose CameraPose::Between(const CameraPose& a, const CameraPose& b, float t) {
    t = Clamp01(t);
    return {Lerp(a.position, b.position, t), Slerp(a.rotation, b.rotation, t), Lerp(a.fieldOfView, b.fieldOfView, t)};
}

CameraView CameraView::Fixed(Vec3 position, Quat rotation, float fieldOfView) {
    CameraView v;
    v.kind = Kind::Fixed;
    v.position = position;
    v.rotation = rotation;
    v.fieldOfView = fieldOfView;
    return v;
}

CameraView CameraView::At(const SceneObject& marker, float fieldOfView) {
    return Fixed(marker.Position(), marker.Rotation(), fieldOfView);
}

CameraView CameraView::LookAt(Vec3 position, Vec3 target, float fieldOfView) {
    CameraView v;
    v.kind = Kind::LookAt;
    v.position = position;
    v.target = target;
    v.fieldOfView = fieldOfView;
    return v;
}

CameraView CameraView::Orbit(Vec3 target, float yaw, float pitch, float distance, float fieldOfView) {
    CameraView v;
    v.kind = Kind::Orbit;
    v.target = target;
    v.yaw = yaw;
    v.pitch = pitch;
    v.distance = distance;
    v.fieldOfView = fieldOfView;
    return v;
}

// Here position and target hold offsets, not places: PoseFrom adds them to the moving points it is
// given.
CameraView CameraView::Follow(Ref<SceneObject> object, Vec3 offset, Vec3 lookOffset, float fieldOfView) {
    CameraView v;
    v.kind = Kind::Follow;
    v.follow = object;
    v.position = offset;
    v.target = lookOffset;
    v.fieldOfView = fieldOfView;
    return v;
}

// The view shares ownership of the path. With a null path, PoseFrom uses the plain position
// instead.
CameraView CameraView::OnPath(std::shared_ptr<const CameraPath> cameraPath, float position, float fieldOfView) {
    CameraView v;
    v.kind = Kind::Path;
    v.path = std::move(cameraPath);
    v.pathPosition = position;
    v.fieldOfView = fieldOfView;
    return v;
}

// A view that never had an object to follow gets a zero point from the rig, so position and target
// then read as world coordinates.
Vec3 CameraView::LookPoint(Vec3 followedPoint, Vec3 groupPoint) const {
    switch (kind) {
        case Kind::Fixed:
            return followedPoint + position + rotation * Vec3(0, 0, 1);  // a point straight ahead
        default:
            return (LooksAtGroup() ? groupPoint : followedPoint) + target;
    }
}

CameraPose CameraView::PoseFrom(Vec3 followedPoint, const Quat& followedRotation, Vec3 groupPoint, float aspect) const {
    CameraPose p;
    p.fieldOfView = fieldOfView;
    const Vec3 look = LookPoint(followedPoint, groupPoint);
    switch (kind) {
        case Kind::Fixed:
            p.position = followedPoint + position;
            p.rotation = rotation;
            // Returning here keeps a fixed view out of the group framing below.
            return p;
        case Kind::LookAt:
            p.position = followedPoint + position;
            break;
        case Kind::Orbit:
            p.position = look - OrbitForward(yaw, pitch) * std::max(distance, 0.0f);
            // Taken from the angles and not from the look point, so that a distance of 0 still has
            // a definite rotation.
            p.rotation = LookRotation(OrbitForward(yaw, pitch), up, rotation);
            break;
        case Kind::Follow: {
            Quat turn = turnWithObject ? Heading(followedRotation) : Quat(1, 0, 0, 0);
            p.position = followedPoint + turn * position;
            break;
        }
        case Kind::Path:
            p.position = path ? path->Position(pathPosition, pathUnits) : position;
            break;
    }
    // The rotation must be settled before Frame, which measures the group along the camera's own
    // axes.
    if (kind != Kind::Orbit)
        p.rotation = LookRotation(look - p.position, up, rotation);
    if (LooksAtGroup() && groupFramingSize > 0)
        Frame(p, look, aspect);
    return p;
}

void CameraView::Frame(CameraPose& p, Vec3 look, float aspect) const {
    const CameraTargetGroup* g = group.TryGet();
    if (!g || !g->HasWeight())
        return;
    aspect = aspect > 0 ? aspect : 1;
    const Vec3 right = p.rotation * Vec3(1, 0, 0);
    const Vec3 upward = p.rotation * Vec3(0, 1, 0);
    const Vec3 forward = p.rotation * Vec3(0, 0, 1);
    // The look point includes the view's offset; without it the group is measured from its own
    // centre.
    const Vec3 centre = look - target;
    const Vec2 reach = g->Extents(centre, right, upward);
    const float size = Clamp(groupFramingSize, 0.05f, 1.0f);
    const float sizeHigh = groupFramingHeight > 0 ? Clamp(groupFramingHeight, 0.05f, 1.0f) : size;
    // The half height of the screen the group needs, at the distance of its centre.
    const float half = std::max(reach.y / sizeHigh, reach.x / aspect / size);
    // Zoom leaves the camera where it stands and opens the lens: half = 2 at distance 2 gives 90
    // degrees, before the limits. Otherwise the lens stays and the camera moves.
    if (framing == GroupFraming::Zoom) {
        const float d = glm::length(look - p.position);
        if (d > 1e-4f && half > 0)
            p.fieldOfView = Clamp(2 * exact::Atan(half / d) / kDegToRad, minFieldOfView, maxFieldOfView);
        return;
    }
    const float tanHalf = exact::Tan(Clamp(p.fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad);
    // What lies nearer the camera than the centre looks larger: stand back by the group's depth as well.
    const float depth = g->Extents(centre, forward, forward).x;
    const float d = half / tanHalf + depth;
    // The camera slides sideways without turning. At distance d half the screen is tanHalf *
    // aspect * d wide, so screenPosition.x = 0.75 moves the camera left by half of that and the
    // group appears to the right; 0.5 keeps it centred.
    p.position = look - forward * d - right * ((screenPosition.x - 0.5f) * 2 * tanHalf * aspect * d) -
                 upward * ((screenPosition.y - 0.5f) * 2 * tanHalf * d);
}

// Reusing a name replaces the view and drops its old damping state with it.
CameraView& CameraRig::AddView(const std::string& name, CameraView view) {
    Slot& slot = views[name];
    slot = Slot{};
    slot.view = std::move(view);
    return slot.view;
}

bool CameraRig::HasView(const std::string& name) const {
    return views.contains(name);
}

CameraRig::Slot& CameraRig::Find(const std::string& name) {
    Slot* slot = views.get(name);
    if (!slot)
        throw std::invalid_argument("no camera view named \"" + name + "\"");
    return *slot;
}

CameraView& CameraRig::View(const std::string& name) {
    return Find(name).view;
}

// Reads 1 whenever no blend is running, so a rig at rest counts as arrived.
float CameraRig::BlendProgress() const {
    if (!blending || duration <= 0)
        return 1;
    return Clamp01(elapsed / duration);
}

// The followed point, smoothed. An unprimed or undamped slot snaps to the object and forgets its
// velocity; a dt of 0 leaves a primed, damped point where it is.
Vec3 CameraRig::Focus(Slot& slot, float dt) {
    SceneObject* object = slot.view.follow.TryGet();
    if (!object)
        return slot.primed ? slot.focus : Vec3(0);  // a followed object that is gone leaves the view where it was
    Vec3 raw = object->Position();
    if (!slot.primed || slot.view.damping <= 0) {
        slot.focus = raw;
        slot.velocity = Vec3(0);
        slot.primed = true;
    } else if (dt > 0) {
        slot.focus = SmoothDamp(slot.focus, raw, slot.velocity, slot.view.damping, dt);
    }
    return slot.focus;
}

// The same rules as Focus, with separate state and damping, so the group can lag differently from
// the followed object.
Vec3 CameraRig::GroupFocus(Slot& slot, float dt) {
    const CameraTargetGroup* group = slot.view.group.TryGet();
    if (!group)
        return slot.groupPrimed ? slot.groupFocus : Vec3(0);
    Vec3 raw = group->Centre();
    if (!slot.groupPrimed || slot.view.groupDamping <= 0) {
        slot.groupFocus = raw;
        slot.groupVelocity = Vec3(0);
        slot.groupPrimed = true;
    } else if (dt > 0) {
        slot.groupFocus = SmoothDamp(slot.groupFocus, raw, slot.groupVelocity, slot.view.groupDamping, dt);
    }
    return slot.groupFocus;
}

Vec3 CameraRig::LookOf(const Slot& slot) const {
    return slot.view.LookPoint(slot.focus, slot.groupFocus);
}

// Falls back to a square picture when there is no camera or its target has no height, which avoids
// dividing by zero.
float CameraRig::Aspect() const {
    const Camera* camera = GetComponent<Camera>();
    if (!camera)
        return 1;
    const Vec2 size = camera->TargetSize();
    return size.y > 0 ? size.x / size.y : 1;
}

// Advances the slot's damping as a side effect, so calling it twice in a frame with the same dt
// would move the points twice. LookOf only reads what this leaves behind.
CameraPose CameraRig::PoseOf(Slot& slot, float dt) {
    Vec3 focus = Focus(slot, dt);
    Vec3 groupPoint = GroupFocus(slot, dt);
    SceneObject* object = slot.view.follow.TryGet();
    return slot.view.PoseFrom(focus, object ? object->Rotation() : Quat(1, 0, 0, 0), groupPoint, Aspect());
}

// With no time passing, a primed view keeps its damped points; one not yet primed snaps to its
// object and counts as primed from then on.
CameraPose CameraRig::Evaluate(const std::string& name) {
    return PoseOf(Find(name), 0);
}

// Only ever lifts the camera, and does nothing unless a floor function is set.
Vec3 CameraRig::Floored(Vec3 position) const {
    if (blendFloor) {
        position.y = std::max(position.y, blendFloor(position));
    }
    return position;
}

CameraPose CameraRig::Blend(Slot* from, Slot& to, float e, float lens, float dt) {
    // Both poses come first because working them out refreshes the focus points that the rest of
    // the blend reads. Without a view to leave, the frozen start pose is used.
    CameraPose a = from ? PoseOf(*from, dt) : start;
    CameraPose b = PoseOf(to, dt);
    CameraPose out;
    out.fieldOfView = LerpUnclamped(a.fieldOfView, b.fieldOfView, lens);
    const CameraView& tv = to.view;
    if (from && from->view.kind == CameraView::Kind::Orbit && tv.kind == CameraView::Kind::Orbit) {
        // Swing around: blend the followed point, the angles and the distance, and orbit with those.
        const CameraView& fv = from->view;
        // Starting from a copy of the target view means its group, framing and other settings hold
        // from the first frame of the swing.
        CameraView mid = tv;
        mid.yaw = fv.yaw + DeltaAngle(fv.yaw, tv.yaw) * e;
        mid.pitch = LerpUnclamped(fv.pitch, tv.pitch, e);
        mid.distance = LerpUnclamped(fv.distance, tv.distance, e);
        mid.target = glm::mix(fv.target, tv.target, e);
        mid.up = glm::mix(fv.up, tv.up, e);
        Vec3 focus = glm::mix(from->focus, to.focus, e);
        // A view that does not look at a group contributes its followed point, which is what it
        // was looking at.
        Vec3 groupPoint = glm::mix(from->view.LooksAtGroup() ? from->groupFocus : from->focus,
                                   tv.LooksAtGroup() ? to.groupFocus : to.focus, e);
        CameraPose p = mid.PoseFrom(focus, Quat(1, 0, 0, 0), groupPoint, Aspect());
        // Only position and rotation come from the swing. The lens was already blended from the
        // two full poses, zoom framing included.
        out.position = Floored(p.position);
        out.rotation = p.rotation;
        lastLook = mid.LookPoint(focus, groupPoint);
        lastLooks = true;
        return out;
    }
    out.position = Floored(glm::mix(a.position, b.position, e));
    bool fromLooks = from ? from->view.HasLookPoint() : startLooks;
    if (fromLooks && tv.HasLookPoint()) {
        // Keep what both look at in frame: blend the points looked at, and look from the blended position.
        Vec3 la = from ? LookOf(*from) : startLook;
        Vec3 lb = LookOf(to);
        Vec3 up = glm::mix(from ? from->view.up : Vec3(0, 1, 0), tv.up, e);
        Quat fallback = Slerp(a.rotation, b.rotation, Clamp01(e));
        // Aiming from the floored position keeps the look point in place on screen even when the
        // floor has lifted the camera.
        out.rotation = LookRotation(glm::mix(la, lb, e) - out.position, up, fallback);
        lastLook = glm::mix(la, lb, e);
        lastLooks = true;
        return out;
    }
    // Without a look point on both sides only the rotations can be blended. The factor is clamped
    // here, so an ease that overshoots moves the position past its end but not the rotation.
    out.rotation = Slerp(a.rotation, b.rotation, Clamp01(e));
    lastLooks = false;
    return out;
}

void CameraRig::Cut(const std::string& name) {
    Slot& slot = Find(name);
    active = name;
    leaving.clear();
    blending = false;
    // Clearing these makes the damped points jump to their objects instead of gliding in from
    // where the view was last used.
    slot.primed = false;
    slot.groupPrimed = false;
    Apply(PoseOf(slot, 0));
    lastLooks = slot.view.HasLookPoint();
    // Must follow PoseOf, which has just refreshed the points LookOf reads.
    lastLook = LookOf(slot);
}

void CameraRig::StartBlend(const std::string& name, float seconds) {
    Slot& to = Find(name);
    // Has to be read before active and leaving change below. Turning back to A halfway from A to B
    // finds A in leaving, so its damping runs on without a jump.
    bool live = name == active || name == leaving;  // a view already moving keeps its damped point
    if (blending || active == name) {
        // From the middle of a blend (or onto the view it rests on): the pose of this moment is the start.
        start = pose;
        startLooks = lastLooks;
        startLook = lastLook;
        leaving.clear();
    } else if (!active.empty()) {
        // The view left stays live during the blend, so its pose keeps following its object
        // instead of freezing.
        leaving = active;
        start = pose;
    } else {
        // Nothing set yet: start from wherever the camera stands.
        leaving.clear();
        start.position = Owner().Position();
        start.rotation = Owner().Rotation();
        Camera* camera = GetComponent<Camera>();
        start.fieldOfView = camera ? camera->fieldOfView : to.view.fieldOfView;
        // A bare camera position has no known look point, so this first blend turns by rotation
        // alone.
        startLooks = false;
    }
    if (!live) {
        to.primed = false;
        to.groupPrimed = false;
    }
    active = name;
    elapsed = 0;
    duration = seconds;
    blending = true;
}

void CameraRig::BlendTo(const std::string& name, float seconds, Ease blendEase) {
    if (seconds <= 0) {
        Cut(name);
        blendFinished(name);
        return;
    }
    StartBlend(name, seconds);
    ease = blendEase;
    // A curve left from an earlier blend would take precedence over the ease, so it is emptied.
    curve = {};
}

void CameraRig::BlendTo(const std::string& name, float seconds, AnimationCurve blendCurve) {
    if (seconds <= 0) {
        Cut(name);
        blendFinished(name);
        return;
    }
    StartBlend(name, seconds);
    // An empty curve leaves the last ease set in charge.
    curve = std::move(blendCurve);
}

void CameraRig::OnLateUpdate() {
    // Until a first Cut or BlendTo the rig leaves the object alone.
    if (active.empty())
        return;
    float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Slot& to = Find(active);
    if (!blending) {
        Apply(PoseOf(to, dt));
        lastLooks = to.view.HasLookPoint();
        lastLook = LookOf(to);
        return;
    }
    elapsed += dt;
    // Frames of 1/60 s add up to a hair under a second in floats: such a blend lands on its last frame.
    float t = Clamp01(elapsed / duration);
    if (elapsed + 1e-5f >= duration) {
        // Land exactly on the view, whatever the ease gives at 1.
        Slot* from = leaving.empty() ? nullptr : views.get(leaving);
        if (from) {
            Focus(*from, dt);  // the view left keeps its damping state in step
            GroupFocus(*from, dt);
        }
        blending = false;
        leaving.clear();
        Apply(PoseOf(to, dt));
        lastLooks = to.view.HasLookPoint();
        lastLook = LookOf(to);
        // A listener may start the next blend and so change active, hence the copy. The call comes
        // last so that nothing here overwrites what the listener sets up.
        std::string landed = active;
        blendFinished(landed);
        return;
    }
    auto eased = [&](float x) { return curve.Empty() ? tivra::Evaluate(ease, x) : curve.Evaluate(x); };
    float e = eased(t);
    // A lens that arrives early runs its own clock over its share of the time, then rests on the view's.
    float lens = e;
    // The lens curve is read with plain time, not eased time, and outranks the share. With a
    // duration of 2 s and a share of 0.5 the lens is done after 1 s.
    if (!lensCurve.Empty())
        lens = lensCurve.Evaluate(t);
    else if (lensTimeShare > 0 && lensTimeShare < 1)
        lens = eased(Clamp01(elapsed / (duration * lensTimeShare)));
    Slot* from = leaving.empty() ? nullptr : views.get(leaving);
    Apply(Blend(from, to, e, lens, dt));
}

// Keeps the pose as well as applying it, since StartBlend takes it as the start when a blend is
// interrupted.
void CameraRig::Apply(const CameraPose& p) {
    pose = p;
    Owner().SetPosition(p.position);
    Owner().SetRotation(p.rotation);
    if (Camera* camera = GetComponent<Camera>())
        camera->fieldOfView = p.fieldOfView;
}

}  // namespace tivra
