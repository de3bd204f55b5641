#include "engine/gfx/camera_shake.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/scene/scene_object.h"

namespace tivra {

void CameraShake::StartShake(float shakeStrength) {
    if (!(shakeStrength > 0) || !(duration > 0))
        return;
    strength = shakeStrength;
    elapsed = 0;
    remaining = duration;
}

void CameraShake::OnLateUpdate() {
    if (remaining <= 0)
        return;
    elapsed += Time::DeltaTime();
    remaining = duration - elapsed;
    if (remaining <= 0) {
        Apply(Vec3(0));
        return;
    }
    float reach = strength * multiplier * curve.Evaluate(elapsed / duration);
    // Waves at unrelated rates, so that the path never settles into a visible loop.
    float phase = elapsed * frequency * 2 * kPi;
    // The engine's own sine: a game may read touches through the shaken camera.
    Vec3 offset(exact::Sin(phase) * 0.7f + exact::Sin(phase * 2.37f + 1.3f) * 0.3f,
                horizontalOnly ? 0 : exact::Sin(phase * 1.31f + 0.6f) * 0.7f + exact::Sin(phase * 2.91f + 2.1f) * 0.3f,
                0);
    Apply(offset * reach);
}

void CameraShake::OnDisable() {
    remaining = 0;
    Apply(Vec3(0));
}

void CameraShake::Apply(Vec3 offset) {
    // Only the shake's own part is taken back, so a rig that moved the camera meanwhile keeps its move.
    SceneObject& object = Owner();
    object.SetLocalPosition(object.LocalPosition() - applied + offset);
    applied = offset;
}

}  // namespace tivra
