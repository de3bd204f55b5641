/*
 * Slides an object vertically between awayY and its resting height of 0, and calls back once it
 * arrives. Show and Hide set up a slide through Start, Update moves it, and a negative elapsed
 * means none is running.
 */
#include "games/bubbles/world/layout_animation.h"

#include <algorithm>

#include "engine/core/curve.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBubblePopper {

void LayoutAnimationController::Show(std::function<void()> onFinish) {
    onVisible = std::move(onFinish);
    Start(true, showTime);
}

void LayoutAnimationController::Hide(std::function<void()> onFinish) {
    onHidden = std::move(onFinish);
    Start(false, hideTime);
}

void LayoutAnimationController::InstantShow() {
    elapsed = -1;
    showing = true;
    if (tivra::SceneObject* o = animator.TryGet()) {
        o->SetLocalPosition({0, 0, 0});
    }
    Anim_OnVisible();
}

void LayoutAnimationController::Start(bool in, float seconds) {
    tivra::SceneObject* o = animator.TryGet();
    showing = in;
    // Hiding leaves from the present height, so cutting a show short causes no jump.
    from = in ? awayY : (o ? o->LocalPosition().y : 0);
    to = in ? 0 : awayY;
    // The minimum keeps Update from dividing by zero.
    time = std::max(seconds, 0.01f);
    elapsed = 0;
    if (o) {
        o->SetLocalPosition({0, from, 0});
    }
}

void LayoutAnimationController::Anim_OnVisible() {
    // The callback is moved out before it runs, so it may call Show and store a new one.
    std::function<void()> done = std::move(onVisible);
    onVisible = nullptr;
    if (done) {
        done();
    }
}

void LayoutAnimationController::Anim_OnHidden() {
    std::function<void()> done = std::move(onHidden);
    onHidden = nullptr;
    if (done) {
        done();
    }
}

void LayoutAnimationController::Update(float dt) {
    if (elapsed < 0) {
        return;
    }
    elapsed += dt;
    const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
    // Halfway through, a show has covered 0.875 of the way and a hide 0.125.
    const float eased = showing ? tivra::Evaluate(tivra::Ease::OutCubic, t) : t * t * t;
    if (tivra::SceneObject* o = animator.TryGet()) {
        o->SetLocalPosition({0, from + (to - from) * eased, 0});
    }
    if (t >= 1) {
        // The slide is marked finished first, so one started by the callback keeps running.
        elapsed = -1;
        if (showing) {
            Anim_OnVisible();
        } else {
            Anim_OnHidden();
        }
    }
}

}  // namespace Tivra3PrimeBubblePopper
