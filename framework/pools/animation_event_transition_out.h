#pragma once
// Lets a pooled object's despawn wait for its out animation: the animation's last event calls
// AnimEvent_TransitionDone.

#include "framework/pools/pooled_component.h"

namespace TivProto {

class AnimationEventTransitionOut : public PooledComponent, public PoolObjectTransitionOut {
public:
    bool done = false;
    void TransitionOut() override { done = false; }
    bool IsTransitionOutDone() override { return done; }
    void AnimEvent_TransitionDone() { done = true; }
};

}  // namespace TivProto
