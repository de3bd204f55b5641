/*
 * Drives one pooled instance through inactive, spawning, active and despawning, and passes each
 * step to the components in PooledComponents as events. PoolCreate prepares the instance once;
 * PoolSpawnStart then begins each use. Both ends of a use start their transitions, and PoolTick
 * polls them on later frames until they are done. Turning inactive only deactivates the object:
 * its handle and its place among the spawned objects are released afterwards by
 * PrefabPool::UpdatePass. OneShot builds on the same events to despawn itself after a set time.
 */
#include "framework/pools/pool_object.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/pools/pools_manager.h"
#include "framework/util/type_name.h"

namespace TivProto {

// Runs raise on the components in list order and skips references whose component is gone. Because
// of the copy, a component added by a handler first hears the next event.
template <typename Raise>
void PoolObject::ForEachPooled(Raise raise) {
    // A copy: a handler may change the list.
    auto list = PooledComponents;
    for (const auto& ref : list) {
        if (PooledComponent* component = ref.TryGet()) {
            raise(*component);
        }
    }
}

void PoolObject::BuildTransitions() {
    if (transitionsBuilt) {
        return;
    }
    // Set before the loops, so the lists are built once; later changes to the two source arrays
    // have no effect.
    transitionsBuilt = true;
    for (const auto& ref : transitionsInComponents) {
        // An empty reference casts to null just like a component of the wrong kind, so both end in
        // the error branch. The reference is stored rather than the cast pointer, so users can
        // still notice a component destroyed later; they repeat the cast for that reason.
        if (dynamic_cast<PoolObjectTransitionIn*>(ref.TryGet())) {
            _transitionsIn.push_back(ref);
        } else {
            tivra::Log::Error("null transition in " + ShortName(FullTypeNameOf(*this)) + " " + Owner().Name());
        }
    }
    for (const auto& ref : transitionsOutComponents) {
        if (dynamic_cast<PoolObjectTransitionOut*>(ref.TryGet())) {
            _transitionsOut.push_back(ref);
        } else {
            tivra::Log::Error("null transition out " + ShortName(FullTypeNameOf(*this)) + " " + Owner().Name());
        }
    }
}

const std::vector<tivra::Ref<PooledComponent>>& PoolObject::transitionsIn() {
    BuildTransitions();
    return _transitionsIn;
}

const std::vector<tivra::Ref<PooledComponent>>& PoolObject::transitionsOut() {
    BuildTransitions();
    return _transitionsOut;
}

ProtoWorld* PoolObject::GetProtoWorld() const {
    PoolsManager* manager = poolsManager.TryGet();
    return manager ? manager->GetProtoWorld() : nullptr;
}

void PoolObject::PoolCreate(PoolsManager* manager) {
    poolsManager = tivra::Ref<PoolsManager>(manager);
    // A list filled beforehand is kept as it is, which fixes both the order of events and who
    // receives them.
    if (PooledComponents.empty()) {
        for (PooledComponent* component : Owner().GetComponentsInChildren<PooledComponent>(true)) {
            PooledComponents.emplace_back(component);
        }
    }
    // The engine has run OnCreate when the instance was made; check that every override called the base.
    for (const auto& ref : PooledComponents) {
        PooledComponent* component = ref.TryGet();
        if (component && !component->created) {
            tivra::Log::Error("PoolObject of type " + ShortName(FullTypeNameOf(*this)) +
                              " not marked created make sure you call base.OnCreate() from OnCreate");
        }
    }
}

void PoolObject::PoolSpawnStart() {
    lifeCycle = LifeCycle::spawning;
    ForEachPooled([](PooledComponent& c) { c.SpawnStart.Raise(); });
    for (const auto& ref : transitionsIn()) {
        if (auto* transition = dynamic_cast<PoolObjectTransitionIn*>(ref.TryGet())) {
            transition->TransitionIn();
        }
    }
    // A SpawnStart handler or a transition may already have moved the object on, so the state is
    // checked again. Without pending transitions the object becomes active within this call.
    if (lifeCycle == LifeCycle::spawning && TransitionInIsDone()) {
        PoolSpawnDone();
    }
}

void PoolObject::PoolSpawnDone() {
    lifeCycle = LifeCycle::active;
    ForEachPooled([](PooledComponent& c) { c.SpawnDone.Raise(); });
}

void PoolObject::PoolDespawnStart() {
    // Interrupting a spawn completes it first, so listeners get SpawnDone before DespawnStart.
    if (lifeCycle == LifeCycle::spawning) {
        PoolSpawnDone();
    }
    // Makes repeated calls harmless, and also covers a SpawnDone handler that has just despawned
    // the object.
    if (lifeCycle == LifeCycle::inactive || lifeCycle == LifeCycle::despawning) {
        return;
    }
    lifeCycle = LifeCycle::despawning;
    ForEachPooled([](PooledComponent& c) { c.DespawnStart.Raise(); });
    for (const auto& ref : transitionsOut()) {
        if (auto* transition = dynamic_cast<PoolObjectTransitionOut*>(ref.TryGet())) {
            transition->TransitionOut();
        }
    }
    if (lifeCycle == LifeCycle::despawning && TransitionOutIsDone()) {
        PoolDespawnDone();
    }
}

void PoolObject::PoolDespawnDone() {
    // The state changes before the event, so a handler that calls Kill or PoolDespawnStart again
    // finds nothing to do.
    lifeCycle = LifeCycle::inactive;
    ForEachPooled([](PooledComponent& c) { c.DespawnDone.Raise(); });
    Owner().SetActive(false);
}

void PoolObject::Kill() {
    if (lifeCycle == LifeCycle::active) {
        PoolDespawnStart();
    } else if (lifeCycle == LifeCycle::spawning) {
        // Skips PoolSpawnDone: with the state already active, PoolDespawnStart does not raise
        // SpawnDone for a killed spawn.
        lifeCycle = LifeCycle::active;
        PoolDespawnStart();
    }
    // Still despawning means a transition out is pending, and it is cut short here. If none was,
    // PoolDespawnStart has already finished and DespawnDone must not be raised twice.
    if (lifeCycle == LifeCycle::despawning) {
        PoolDespawnDone();
    }
}

void PoolObject::Despawn() {
    PoolsManager* manager = poolsManager.TryGet();
    // _handle keeps its old value after the object returns to the pool, but the manager no longer
    // knows it, so a late call does nothing.
    if (manager && manager->HandleIsValid(_handle)) {
        PoolDespawnStart();
    }
}

// True when there are no transitions; a destroyed component counts as done, so it cannot hold up
// the spawn.
bool PoolObject::TransitionInIsDone() {
    for (const auto& ref : transitionsIn()) {
        auto* transition = dynamic_cast<PoolObjectTransitionIn*>(ref.TryGet());
        if (transition && !transition->IsTransitionInDone()) {
            return false;
        }
    }
    return true;
}

bool PoolObject::TransitionOutIsDone() {
    for (const auto& ref : transitionsOut()) {
        auto* transition = dynamic_cast<PoolObjectTransitionOut*>(ref.TryGet());
        if (transition && !transition->IsTransitionOutDone()) {
            return false;
        }
    }
    return true;
}

void PoolObject::PoolTick(float time) {
    switch (lifeCycle) {
        case LifeCycle::inactive:
            return;
        case LifeCycle::spawning:
            // Tick is not raised in the frame that completes the spawn; it starts with the next
            // pass.
            if (TransitionInIsDone()) {
                PoolSpawnDone();
            }
            return;
        case LifeCycle::active:
            ForEachPooled([time](PooledComponent& c) { c.Tick.Raise(time); });
            return;
        case LifeCycle::despawning:
            if (TransitionOutIsDone()) {
                PoolDespawnDone();
            }
            return;
    }
    tivra::Log::Error("what is the other case?");
}

void PoolObject::PoolUnscaledTick(float unscaledTime) {
    // Raised whatever the state, unlike Tick, so it also runs during transitions.
    ForEachPooled([unscaledTime](PooledComponent& c) { c.UnscaledTick.Raise(unscaledTime); });
}

void PoolObject::PoolFixedTick(float time) {
    ForEachPooled([time](PooledComponent& c) { c.FixedTick.Raise(time); });
}

void PoolObject::PoolLateTick(float time) {
    ForEachPooled([time](PooledComponent& c) { c.LateTick.Raise(time); });
}

void PoolObject::OnDestroy() {
    PoolsManager* manager = poolsManager.TryGet();
    // A manager going down with its scene takes its objects along, and so does a scene unloaded whole, whichever of
    // its roots goes first: that is no error.
    const tivra::Scene* scene = Owner().GetScene();
    const bool sceneGoing = scene && !scene->IsLoaded();
    if (manager && !manager->quitting && !sceneGoing && !manager->IsBeingDestroyed() &&
        !manager->Owner().IsBeingDestroyed()) {
        tivra::Log::Error("destroying pool object " + Owner().Name());
    }
}

// The handlers listen to the object's own events, which are raised through PooledComponents, so a
// list filled by hand must contain the OneShot itself.
void OneShot::OnCreate() {
    PoolObject::OnCreate();
    SpawnDone.Add(this, &OneShot::HandleSpawnDone);
    Tick.Add(this, &OneShot::HandleTick);
}

void OneShot::HandleSpawnDone() {
    timer = AliveTimeInSeconds;
}

void OneShot::HandleTick(float time) {
    // An earlier Tick handler may have started the despawn during this same pass.
    if (lifeCycle != LifeCycle::active) {
        return;
    }
    timer -= time;
    // With a lifetime of 1 and ticks of 0.4 the timer goes 0.6, 0.2, -0.2, so the third tick
    // despawns.
    if (timer <= 0) {
        PoolDespawnStart();
    }
}

}  // namespace TivProto
