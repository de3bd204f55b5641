#pragma once
// Keeps a looping animation's place while its object is hidden: on showing again the state "PerformAction"
// plays on from where it was left, as long as the controlling object stands active. ResetAnim sends the next
// showing back to the start.

#include "engine/core/object.h"
#include "games/common/appkit/system_base.h"

namespace tivra {
class Animator;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class AnimResume : public Tivra3PrimeAppKit::SystemBase {
public:
    tivra::Ref<tivra::Animator> m_animator;
    // The object whose activity decides whether the place is kept (the bar the animated part belongs to).
    tivra::Ref<tivra::SceneObject> m_controller;
    // Where the next showing starts, as a share of the state's clip.
    float m_animationTime = 0;

    void ResetAnim() { m_animationTime = 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ControllerActive() const;
};

}  // namespace Tivra3PrimeSlotsDice
