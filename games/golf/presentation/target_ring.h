#pragma once
// A range target's ring on the course: its state (waiting, off, lit, collected, or passed over because another
// target paid) chooses how it shows, and every frame its material's opacity follows `Alpha` times what the state
// shows, the colour kept.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class MeshRenderer;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class TargetRing : public tivra::Component {
public:
    enum class EState : int { Idle = 0, Off = 1, On = 2, Collected = 3, OtherCollected = 4 };
    // How long a collected ring takes to fade out.
    static constexpr float kCollectFade = 0.5f;

    tivra::Ref<tivra::MeshRenderer> meshRendererComp;
    // The ring's own opacity.
    float Alpha = 1;

    EState State() const { return state; }
    void SetState(EState next);
    // What a state shows of the ring, `age` seconds after it was entered, as a share of `Alpha`. A state outside
    // the enumeration throws std::out_of_range naming "state".
    static float Shown(EState state, float age);

protected:
    void OnLateUpdate() override;

private:
    EState state = EState::Idle;
    float age = 0;
};

}  // namespace Tivra3PrimeGolf
