#pragma once
// Components on pooled objects take part in the pool's life cycle through events instead of the engine's own
// per-frame hooks: the pool raises them in a fixed order. Subscribe in OnCreate and always call the base.

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace TivProto {

class PooledComponent : public tivra::Component {
public:
    bool created = false;

    tivra::Event<> SpawnStart;
    tivra::Event<> SpawnDone;
    tivra::Event<> DespawnStart;
    tivra::Event<> DespawnDone;
    tivra::Event<float> FixedTick;
    tivra::Event<float> Tick;
    tivra::Event<float> LateTick;
    tivra::Event<float> UnscaledTick;

protected:
    // Marks the component created; overrides call it first.
    void OnCreate() override { created = true; }
};

class PoolObjectTransitionIn {
public:
    virtual ~PoolObjectTransitionIn() = default;
    virtual void TransitionIn() = 0;
    virtual bool IsTransitionInDone() = 0;
};

class PoolObjectTransitionOut {
public:
    virtual ~PoolObjectTransitionOut() = default;
    virtual void TransitionOut() = 0;
    virtual bool IsTransitionOutDone() = 0;
};

}  // namespace TivProto
