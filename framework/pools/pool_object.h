#pragma once
// The component at the root of every pooled instance. An object spawns (with transitions in), is active,
// despawns (with transitions out) and turns inactive; its pool takes it back on its next per-frame pass.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "framework/pools/pooled_component.h"

namespace TivProto {

class PoolsManager;
class ProtoWorld;

enum class LifeCycle : int32_t { inactive = 0, spawning = 1, active = 2, despawning = 3 };

class PoolObject : public PooledComponent {
public:
    tivra::Ref<PoolsManager> poolsManager;
    // Each must implement PoolObjectTransitionIn (or ...Out).
    std::vector<tivra::Ref<PooledComponent>> transitionsInComponents;
    std::vector<tivra::Ref<PooledComponent>> transitionsOutComponents;
    // The components whose events the pool raises, in order. Left empty, it is filled with every pooled
    // component of the instance when the pool creates it.
    std::vector<tivra::Ref<PooledComponent>> PooledComponents;
    int32_t _handle = 0;
    LifeCycle lifeCycle = LifeCycle::inactive;

    // The transition components, built on first use from the two arrays; elements of the wrong kind are logged
    // and left out.
    const std::vector<tivra::Ref<PooledComponent>>& transitionsIn();
    const std::vector<tivra::Ref<PooledComponent>>& transitionsOut();
    ProtoWorld* GetProtoWorld() const;

    // The usual way an object despawns itself.
    void PoolDespawnStart();
    // Despawns at once: transitions out are started but not waited for.
    void Kill();
    // Despawns through the pool while the handle is valid.
    void Despawn();

    // Called by the pool.
    void PoolCreate(PoolsManager* manager);
    void PoolSpawnStart();
    void PoolSpawnDone();
    void PoolDespawnDone();
    void PoolTick(float time);
    void PoolUnscaledTick(float unscaledTime);
    void PoolFixedTick(float time);
    void PoolLateTick(float time);
    bool TransitionInIsDone();
    bool TransitionOutIsDone();

protected:
    void OnDestroy() override;

private:
    template <typename Raise>
    void ForEachPooled(Raise raise);
    bool transitionsBuilt = false;
    void BuildTransitions();
    std::vector<tivra::Ref<PooledComponent>> _transitionsIn;
    std::vector<tivra::Ref<PooledComponent>> _transitionsOut;
};

// Returns to its pool once it has been active for AliveTimeInSeconds of scaled time.
class OneShot : public PoolObject {
public:
    float AliveTimeInSeconds = 1;
    float timer = 0;

protected:
    void OnCreate() override;

private:
    void HandleSpawnDone();
    void HandleTick(float time);
};

}  // namespace TivProto
