/*
 * Plays an authored clip by wrapping it in a one-state animator controller, and turns keyed values
 * into a camera's pose. A clip must be set before Play or SetTime, which do nothing without one;
 * marker handlers may be hooked earlier, since the animator is made on demand. CameraMove builds
 * clips whose tracks move the object directly and reach look and lens through SetAnimatedValue;
 * OnLateUpdate then aims the object and sets the lens.
 */
#include "games/basketball/arena/bb_timeline.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "games/basketball/core/bb_camera_controller.h"

namespace Tivra3PrimeBasketball {

// Made on first need and left disabled, so setting a clip or hooking a handler starts nothing;
// SetTime is what enables it. It runs on unscaled time, so slowing the game's clock does not slow
// the sequence.
tivra::Animator* BBTimeline::EnsureAnimator() {
    if (!animator) {
        auto* a = Owner().AddComponent<tivra::Animator>();
        a->unscaledTime = true;
        a->SetEnabled(false);
        animator = tivra::Ref(a);
    }
    return animator.TryGet();
}

void BBTimeline::SetClip(std::shared_ptr<const tivra::AnimationClip> next) {
    Stop();
    clip = std::move(next);
    tivra::Animator* a = EnsureAnimator();
    if (!a) {
        return;
    }
    if (!clip) {
        a->controller = nullptr;
        return;
    }
    // The single state takes the clip's name, because SetTime asks the animator for it by that
    // name.
    auto controller = std::make_shared<tivra::AnimatorController>();
    controller->layers = {{.name = "Base", .states = {{.name = clip->name, .clip = clip}}}};
    a->controller = controller;
}

void BBTimeline::Play() {
    SetTime(0);
}

void BBTimeline::SetTime(float seconds) {
    tivra::Animator* a = EnsureAnimator();
    if (!a || !clip) {
        return;
    }
    a->SetEnabled(true);
    // The animator takes time as a share of the clip: 3 s into a 12 s clip is 0.25. A clip without
    // length counts as 1 s to avoid dividing by zero; Time uses the same rule, so the two agree.
    const float length = clip->length > 0 ? clip->length : 1;
    a->Play(clip->name, 0, seconds / length);
    a->Advance(0);
}

void BBTimeline::Stop() {
    if (tivra::Animator* a = animator.TryGet()) {
        a->SetEnabled(false);
    }
}

bool BBTimeline::IsPlaying() const {
    const tivra::Animator* a = animator.TryGet();
    return a && clip && a->Enabled() && a->Owner().ActiveInHierarchy();
}

float BBTimeline::Time() const {
    const tivra::Animator* a = animator.TryGet();
    if (!a || !clip || !a->controller) {
        return 0;
    }
    const float length = clip->length > 0 ? clip->length : 1;
    const float t = a->NormalizedTime(0) * length;
    // Handles a share past 1: at 2.25 passes of a 4 s clip t is 9, which a loop reports as 1 and a
    // single run as 4.
    return clip->loop ? std::fmod(t, length) : std::min(t, length);
}

void BBTimeline::OnMarker(const std::string& name, std::function<void()> handler) {
    if (tivra::Animator* a = EnsureAnimator()) {
        a->OnEvent(this, name, [handler = std::move(handler)](const tivra::Value&) { handler(); });
    }
}

bool BBSequenceCamera::SetAnimatedValue(std::string_view property, float value) {
    // These names must match the tracks CameraMove writes; an unknown one changes nothing and
    // returns false.
    if (property == "lookX") {
        look.x = value;
    } else if (property == "lookY") {
        look.y = value;
    } else if (property == "lookZ") {
        look.z = value;
    } else if (property == "fov") {
        fieldOfView = value;
    } else {
        return false;
    }
    return true;
}

bool BBSequenceCamera::GetAnimatedValue(std::string_view property, float& value) const {
    if (property == "lookX") {
        value = look.x;
    } else if (property == "lookY") {
        value = look.y;
    } else if (property == "lookZ") {
        value = look.z;
    } else if (property == "fov") {
        value = fieldOfView;
    } else {
        return false;
    }
    return true;
}

void BBSequenceCamera::Pose(tivra::Vec3 position, tivra::Vec3 target, float degrees) {
    Owner().SetPosition(position);
    look = target;
    fieldOfView = degrees;
    OnLateUpdate();
}

void BBSequenceCamera::OnLateUpdate() {
    Owner().SetRotation(LookFrom(Owner().Position(), look));
    if (tivra::Camera* c = camera.TryGet()) {
        const Tivra3PrimeCommon::CamResize* r = resize.TryGet();
        // The widened angle goes to the camera alone; stored back in fieldOfView it would be
        // widened again on the next frame.
        c->fieldOfView = r ? r->Widened(fieldOfView) : fieldOfView;
    }
}

void ShowInScene(const tivra::Ref<tivra::SceneObject>& object, bool on) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(on);
    }
}

std::shared_ptr<tivra::AnimationClip> CameraMove(std::string name, const std::string& path,
                                                 const std::vector<BBCameraKey>& keys, float length, bool loop) {
    auto clip = std::make_shared<tivra::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    using P = tivra::AnimatedProperty;
    // Builds one curve per value over the shared key times, with `read` picking the value. Of four
    // keys, 1 and 2 are smoothed; the bound is written i + 1 so that an empty list cannot wrap
    // below zero.
    auto curve = [&keys](auto read) {
        std::vector<tivra::Keyframe> frames;
        for (const BBCameraKey& k : keys) {
            frames.push_back({.time = k.time, .value = read(k)});
        }
        tivra::AnimationCurve c(frames);
        // The inner keys pass smoothly; the ends come to rest (a loop's first and last keys are the same pose).
        for (size_t i = 1; i + 1 < frames.size(); ++i) {
            c.SmoothTangents(i, 0);
        }
        return c;
    };
    clip->Track(path, P::PositionX, curve([](const BBCameraKey& k) { return k.position.x; }))
        .Track(path, P::PositionY, curve([](const BBCameraKey& k) { return k.position.y; }))
        .Track(path, P::PositionZ, curve([](const BBCameraKey& k) { return k.position.z; }))
        .Track(path, "lookX", curve([](const BBCameraKey& k) { return k.look.x; }))
        .Track(path, "lookY", curve([](const BBCameraKey& k) { return k.look.y; }))
        .Track(path, "lookZ", curve([](const BBCameraKey& k) { return k.look.z; }))
        .Track(path, "fov", curve([](const BBCameraKey& k) { return k.fieldOfView; }));
    return clip;
}

}  // namespace Tivra3PrimeBasketball
