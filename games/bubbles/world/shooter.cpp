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
    angle = 0;
    direction = {0, 1};
    Apply();
}

void Shooter::Apply() {
    if (tivra::SceneObject* b = barrel.TryGet()) {
        b->SetLocalRotation(tivra::AngleAxis(angle, tivra::Vec3(0, 0, 1)));
    }
}

}  // namespace Tivra3PrimeBubblePopper
