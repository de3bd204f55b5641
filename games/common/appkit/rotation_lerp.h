#pragma once
// Turns its object to its target's rotation: once activated it swings there over `m_activateTime` seconds, then keeps
// to it every frame. The countdown's dice swing into their tilt with it as the count appears.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeAppKit {

class RotationLerp : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> m_targetTransform;
    float m_activateTime = 0;
    float m_activateTimer = 0;
    bool m_active = false;

    void Activate(bool active, float time);
    // One step of `dt` seconds, after the frame's animation.
    void Step(float dt);

protected:
    void OnLateUpdate() override;
};

}  // namespace Tivra3PrimeAppKit
