/*
 * Keeps the barrel's angle and the shot's direction in step and puts the angle on the scene
 * object. RotateTowards and Reset act at once, while Deactivate and Hide only note where a tween
 * starts, and Update then runs the turn and the sinking independently. An elapsed time of -1 marks
 * a tween as idle.
 */
#include "games/bubbles/world/shooter.h"

#include <algorithm>

#include "engine/core/exact_math.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBubblePopper {

namespace {
constexpr float kDegrees = 57.2957795f;
}  // namespace

void Shooter::RotateTowards(glm::vec2 worldPoint) {
    const glm::vec2 d = worldPoint - pivot;
    // The aim decides where a shot goes, so its angle takes the same bits on every processor.
    angle = std::clamp(tivra::exact::Atan2(-d.x, d.y) * kDegrees, -maxAngle, maxAngle);
    direction = {-tivra::exact::Sin(angle / kDegrees), tivra::exact::Cos(angle / kDegrees)};
    Apply();
}

void Shooter::Reset() {
    turnElapsed = -1;
    angle = 0;
    direction = {0, 1};
    Apply();
}

void Shooter::Deactivate() {
    turnFrom = angle;
    turnElapsed = 0;
}

void Shooter::Hide() {
    if (tivra::SceneObject* b = barrel.TryGet()) {
        const tivra::Vec3 p = b->LocalPosition();
        sinkFrom = {p.x, p.y};
        sinkElapsed = 0;
    }
}

float Shooter::EaseOutBack(float t) {
    constexpr float kBack = 1.70158f;
    const float u = t - 1;
    // Exactly 0 at t = 0 and 1 at t = 1, but about 1.09 at t = 0.5, which makes the overshoot.
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}

void Shooter::Update(float dt) {
    if (turnElapsed >= 0) {
        turnElapsed += dt;
        const float t = std::min(turnElapsed / kTweenSeconds, 1.0f);
        // From 60 degrees, the halfway value of 1.09 gives about -5: the barrel swings past
        // upright before it settles at 0.
        angle = turnFrom * (1 - EaseOutBack(t));
        direction = {-tivra::exact::Sin(angle / kDegrees), tivra::exact::Cos(angle / kDegrees)};
        Apply();
        if (t >= 1) {
            turnElapsed = -1;
        }
    }
    if (sinkElapsed >= 0) {
        sinkElapsed += dt;
        const float t = std::min(sinkElapsed / kTweenSeconds, 1.0f);
        const glm::vec2 p = sinkFrom + (hiddenPosition - sinkFrom) * EaseOutBack(t);
        if (tivra::SceneObject* b = barrel.TryGet()) {
            b->SetLocalPosition({p.x, p.y, b->LocalPosition().z});
        }
        if (t >= 1) {
            sinkElapsed = -1;
        }
    }
}

void Shooter::Apply() {
    if (tivra::SceneObject* b = barrel.TryGet()) {
        b->SetLocalRotation(tivra::AngleAxis(angle, tivra::Vec3(0, 0, 1)));
    }
}

}  // namespace Tivra3PrimeBubblePopper
