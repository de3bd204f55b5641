#pragma once
// Shakes its object (a camera's) about where it stands: StartShake(strength) moves it by up to strength x
// multiplier world units, scaled over the shake's length by the curve (from 1 down to 0 by default). The motion is
// a fixed blend of waves rather than random, so that a replayed game shows the same frames. A new shake replaces
// one still running; when it ends, or the component is switched off, the object is back where it was.

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {

class CameraShake : public Component {
public:
    AnimationCurve curve = AnimationCurve::Linear(0, 1, 1, 0);
    float multiplier = 1;
    float duration = 0.4f;  // seconds of scaled time
    float frequency = 18;   // sways a second
    bool horizontalOnly = false;

    void StartShake(float strength);
    bool IsShaking() const { return remaining > 0; }

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void Apply(Vec3 offset);
    float strength = 0;
    float elapsed = 0;
    float remaining = 0;
    Vec3 applied{0};
};

}  // namespace tivra
