/*
 * Keeps one PrefabPool per template and hands out the integer handles that tell whether a spawn is
 * still current. Calls made with a handle are checked against handleSet first, then passed to the
 * pool found for the template. Despawning or killing only changes an object's state; the pools
 * take objects back in UpdatePass, which UpdateAll can force at once. Loops over pools and objects
 * work on copies, because the events they set off may spawn objects or create pools.
 */
#include "framework/pools/pools_manager.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace TivProto {

void PoolsManager::OnCreate() {
    ProtoComp::OnCreate();
    if (globalPoolConfig) {
        for (const auto& snapshot : globalPoolConfig->snapshots) {
            createPool(snapshot.prefab, snapshot.count);
        }
    }
}

// The key is the template's address, not its name. Null means there is no pool for it or its pool
// has been destroyed.
PrefabPool* PoolsManager::FindPool(const PrefabPtr& prefab) const {
    auto found = poolsDict.find(prefab.get());
    return found == poolsDict.end() ? nullptr : found->second.TryGet();
}

int32_t PoolsManager::GetNextHandle() {
    // Adding as unsigned avoids signed overflow: after 2147483647 the sum turns negative and the
    // handle restarts at 1. Handles are therefore positive, and 0 can stand for none.
    int32_t next = int32_t(uint32_t(currentHandle) + 1u);
    if (next <= 1) {
        next = 1;
    }
    currentHandle = next;
    handleSet.insert(next);
    return next;
}

PrefabPool* PoolsManager::createPool(const PrefabPtr& prefab, int initCapacity) {
    tivra::SceneObject* holder = Owner().CreateChild((prefab ? prefab->name : std::string("null")) + "_Pool");
    PrefabPool* pool = holder->AddComponent<PrefabPool>();
    pool->Init(prefab, initCapacity, this);
    holder->SetLocalPosition(tivra::Vec3(0));
    holder->SetLocalRotation(tivra::Quat(1, 0, 0, 0));
    poolsDict[prefab.get()] = tivra::Ref<PrefabPool>(pool);
    poolsList.emplace_back(pool);
    return pool;
}

void PoolsManager::RemovePool(PrefabPool* pool) {
    std::erase_if(poolsList, [&](const tivra::Ref<PrefabPool>& p) { return p.Id() == pool->Id(); });
    if (pool->prefab) {
        poolsDict.erase(pool->prefab.get());
    }
}

void PoolsManager::UnspawnPool(const PrefabPtr& prefab, bool kill, bool warnAboutMissingPool) {
    PrefabPool* pool = FindPool(prefab);
    if (!pool) {
        if (warnAboutMissingPool && !quitting) {
            tivra::Log::Info("PoolsMgr.UnspawnPool Failed to find pool for " +
                             (prefab ? prefab->name : std::string("null")));
        }
        return;
    }
    // Covers the free objects too; they are inactive, so both calls leave them alone.
    auto objects = pool->objects;
    for (const auto& ref : objects) {
        if (PoolObject* object = ref.TryGet()) {
            if (kill) {
                object->Kill();
            } else {
                object->PoolDespawnStart();
            }
        }
    }
}

void PoolsManager::Unspawn(const PrefabPtr& prefab, PoolObject* poolObject, int32_t handle) {
    // Protects an object that has been reused: if it was spawned as 7, returned and spawned again
    // as 8, a call with 7 does nothing.
    if (HandleIsValid(handle)) {
        UnspawnObj(prefab, poolObject, handle, false);
    }
}

void PoolsManager::Kill(const PrefabPtr& prefab, PoolObject* poolObject, int32_t handle) {
    if (HandleIsValid(handle)) {
        UnspawnObj(prefab, poolObject, handle, true);
    }
}

void PoolsManager::UnspawnObj(const PrefabPtr& prefab, PoolObject* poolObject, int32_t handle, bool kill) {
    if (!poolObject) {
        return;
    }
    PrefabPool* pool = FindPool(prefab);
    // With no pool to return to, the object is destroyed instead.
    if (!pool) {
        tivra::Log::Info("PoolsMgr.UnspawnObj Failed to find pool - " + poolObject->Owner().Name());
        tivra::Destroy(&poolObject->Owner());
        return;
    }
    if (kill) {
        pool->Kill(handle, poolObject);
    } else {
        pool->UnspawnStart(handle, poolObject);
    }
}

void PoolsManager::Reset() {
    tivra::Log::Info("PoolsManager.reset");
    // While this is set, Spawn returns an empty reference, so handlers run by Kill cannot refill
    // the pools being emptied.
    resetting = true;
    try {
        auto pools = poolsList;
        for (const auto& poolRef : pools) {
            if (PrefabPool* pool = poolRef.TryGet()) {
                auto objects = pool->objects;
                for (const auto& ref : objects) {
                    if (PoolObject* object = ref.TryGet()) {
                        object->Kill();
                    }
                }
            }
        }
        // Kill leaves the objects inactive but still counted as spawned; this pass returns them
        // now instead of in the next frame.
        UpdateAll();
    } catch (...) {
        // Cleared on failure as well, or every later Spawn would come back empty.
        resetting = false;
        throw;
    }
    resetting = false;
}

void PoolsManager::UpdateAll() {
    // A tick may spawn from a template that has no pool yet, which appends to poolsList during the
    // loop.
    auto pools = poolsList;
    for (const auto& poolRef : pools) {
        if (PrefabPool* pool = poolRef.TryGet()) {
            pool->UpdatePass(tivra::Time::DeltaTime(), tivra::Time::UnscaledDeltaTime());
        }
    }
}

void PoolsManager::SanitizeAll() {
    tivra::Log::Info("PoolsManager.SanitizeAll");
    auto pools = poolsList;
    for (const auto& poolRef : pools) {
        if (PrefabPool* pool = poolRef.TryGet()) {
            pool->Sanitize();
        }
    }
}

}  // namespace TivProto
