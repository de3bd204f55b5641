#include "engine/render3d/camera_rig.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"

namespace tivra {

namespace {

constexpr float kMaxPitch = 89;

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
    return glm::angleAxis(std::atan2(f.x, f.z), Vec3(0, 1, 0));
}

Vec3 OrbitForward(float yaw, float pitch) {
    pitch = Clamp(pitch, -kMaxPitch, kMaxPitch);
    float y = yaw * kDegToRad, p = pitch * kDegToRad;
    return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

}  // namespace

CameraPose CameraPose::Between(const CameraPose& a, const CameraPose& b, float t) {
    t = Clamp01(t);
    return {Lerp(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            Lerp(a.fieldOfView, b.fieldOfView, t)};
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

CameraView CameraView::Follow(Ref<SceneObject> object, Vec3 offset, Vec3 lookOffset, float fieldOfView) {
    CameraView v;
    v.kind = Kind::Follow;
    v.follow = std::move(object);
    v.position = offset;
    v.target = lookOffset;
    v.fieldOfView = fieldOfView;
    return v;
}

Vec3 CameraView::LookPoint(Vec3 followedPoint) const {
    switch (kind) {
        case Kind::Fixed:
            return followedPoint + position + rotation * Vec3(0, 0, 1);  // a point straight ahead
        default:
            return followedPoint + target;
    }
}

CameraPose CameraView::PoseFrom(Vec3 followedPoint, const Quat& followedRotation) const {
    CameraPose p;
    p.fieldOfView = fieldOfView;
    switch (kind) {
        case Kind::Fixed:
            p.position = followedPoint + position;
            p.rotation = rotation;
            break;
        case Kind::LookAt:
            p.position = followedPoint + position;
            p.rotation = LookRotation(target - position, up, rotation);
            break;
        case Kind::Orbit: {
            Vec3 forward = OrbitForward(yaw, pitch);
            Vec3 look = followedPoint + target;
            p.position = look - forward * std::max(distance, 0.0f);
            p.rotation = LookRotation(forward, up, rotation);
            break;
        }
        case Kind::Follow: {
            Quat turn = turnWithObject ? Heading(followedRotation) : Quat(1, 0, 0, 0);
            p.position = followedPoint + turn * position;
            p.rotation = LookRotation(followedPoint + target - p.position, up, rotation);
            break;
        }
    }
    return p;
}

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

float CameraRig::BlendProgress() const {
    if (!blending || duration <= 0)
        return 1;
    return Clamp01(elapsed / duration);
}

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

CameraPose CameraRig::PoseOf(Slot& slot, float dt) {
    Vec3 focus = Focus(slot, dt);
    SceneObject* object = slot.view.follow.TryGet();
    return slot.view.PoseFrom(focus, object ? object->Rotation() : Quat(1, 0, 0, 0));
}

CameraPose CameraRig::Evaluate(const std::string& name) {
    return PoseOf(Find(name), 0);
}

CameraPose CameraRig::Blend(Slot* from, Slot& to, float e, float dt) {
    CameraPose a = from ? PoseOf(*from, dt) : start;
    CameraPose b = PoseOf(to, dt);
    CameraPose out;
    out.fieldOfView = LerpUnclamped(a.fieldOfView, b.fieldOfView, e);
    const CameraView& tv = to.view;
    if (from && from->view.kind == CameraView::Kind::Orbit && tv.kind == CameraView::Kind::Orbit) {
        // Swing around: blend the followed point, the angles and the distance, and orbit with those.
        const CameraView& fv = from->view;
        CameraView mid = tv;
        mid.yaw = fv.yaw + DeltaAngle(fv.yaw, tv.yaw) * e;
        mid.pitch = LerpUnclamped(fv.pitch, tv.pitch, e);
        mid.distance = LerpUnclamped(fv.distance, tv.distance, e);
        mid.target = glm::mix(fv.target, tv.target, e);
        mid.up = glm::mix(fv.up, tv.up, e);
        Vec3 focus = glm::mix(from->focus, to.focus, e);
        CameraPose p = mid.PoseFrom(focus, Quat(1, 0, 0, 0));
        out.position = p.position;
        out.rotation = p.rotation;
        lastLook = mid.LookPoint(focus);
        lastLooks = true;
        return out;
    }
    out.position = glm::mix(a.position, b.position, e);
    bool fromLooks = from ? from->view.HasLookPoint() : startLooks;
    if (fromLooks && tv.HasLookPoint()) {
        // Keep what both look at in frame: blend the points looked at, and look from the blended position.
        Vec3 la = from ? from->view.LookPoint(from->focus) : startLook;
        Vec3 lb = tv.LookPoint(to.focus);
        Vec3 up = glm::mix(from ? from->view.up : Vec3(0, 1, 0), tv.up, e);
        Quat fallback = glm::slerp(a.rotation, b.rotation, Clamp01(e));
        out.rotation = LookRotation(glm::mix(la, lb, e) - out.position, up, fallback);
        lastLook = glm::mix(la, lb, e);
        lastLooks = true;
        return out;
    }
    out.rotation = glm::slerp(a.rotation, b.rotation, Clamp01(e));
    lastLooks = false;
    return out;
}

void CameraRig::Cut(const std::string& name) {
    Slot& slot = Find(name);
    active = name;
    leaving.clear();
    blending = false;
    slot.primed = false;
    Apply(PoseOf(slot, 0));
    lastLooks = slot.view.HasLookPoint();
    lastLook = slot.view.LookPoint(slot.focus);
}

void CameraRig::StartBlend(const std::string& name, float seconds) {
    Slot& to = Find(name);
    bool live = name == active || name == leaving;  // a view already moving keeps its damped point
    if (blending || active == name) {
        // From the middle of a blend (or onto the view it rests on): the pose of this moment is the start.
        start = pose;
        startLooks = lastLooks;
        startLook = lastLook;
        leaving.clear();
    } else if (!active.empty()) {
        leaving = active;
        start = pose;
    } else {
        // Nothing set yet: start from wherever the camera stands.
        leaving.clear();
        start.position = Owner().Position();
        start.rotation = Owner().Rotation();
        Camera* camera = GetComponent<Camera>();
        start.fieldOfView = camera ? camera->fieldOfView : to.view.fieldOfView;
        startLooks = false;
    }
    if (!live)
        to.primed = false;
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
    curve = {};
}

void CameraRig::BlendTo(const std::string& name, float seconds, AnimationCurve blendCurve) {
    if (seconds <= 0) {
        Cut(name);
        blendFinished(name);
        return;
    }
    StartBlend(name, seconds);
    curve = std::move(blendCurve);
}

void CameraRig::OnLateUpdate() {
    if (active.empty())
        return;
    float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Slot& to = Find(active);
    if (!blending) {
        Apply(PoseOf(to, dt));
        lastLooks = to.view.HasLookPoint();
        lastLook = to.view.LookPoint(to.focus);
        return;
    }
    elapsed += dt;
    // Frames of 1/60 s add up to a hair under a second in floats: such a blend lands on its last frame.
    float t = Clamp01(elapsed / duration);
    if (elapsed + 1e-5f >= duration) {
        // Land exactly on the view, whatever the ease gives at 1.
        Slot* from = leaving.empty() ? nullptr : views.get(leaving);
        if (from)
            Focus(*from, dt);  // the view left keeps its damping state in step
        blending = false;
        leaving.clear();
        Apply(PoseOf(to, dt));
        lastLooks = to.view.HasLookPoint();
        lastLook = to.view.LookPoint(to.focus);
        std::string landed = active;
        blendFinished(landed);
        return;
    }
    float e = curve.Empty() ? tivra::Evaluate(ease, t) : curve.Evaluate(t);
    Slot* from = leaving.empty() ? nullptr : views.get(leaving);
    Apply(Blend(from, to, e, dt));
}

void CameraRig::Apply(const CameraPose& p) {
    pose = p;
    Owner().SetPosition(p.position);
    Owner().SetRotation(p.rotation);
    if (Camera* camera = GetComponent<Camera>())
        camera->fieldOfView = p.fieldOfView;
}

}  // namespace tivra
