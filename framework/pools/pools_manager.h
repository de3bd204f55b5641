#pragma once
// One per scene: the pools of the scene's short-lived objects (cards, tiles, flyouts, effects, sound
// emitters), found or created by the scene root. A spawn returns a PoolRef<T>, a small value with an integer
// handle.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/core/proto_comp.h"
#include "framework/pools/pool_object.h"
#include "framework/pools/pool_ref.h"
#include "framework/pools/prefab.h"
#include "framework/pools/prefab_pool.h"

namespace TivProto {

template <typename T>
class PoolRef;

// The pools to create when the manager is created.
struct GlobalPoolConfig {
    struct PoolSnapshot {
        PrefabPtr prefab;
        int32_t count = 0;
    };
    std::vector<PoolSnapshot> snapshots;
    void SortByAssetPath() {}
};

class PoolsManager : public ProtoComp {
public:
    bool quitting = false;
    std::shared_ptr<GlobalPoolConfig> globalPoolConfig;
    std::set<int32_t> handleSet;
    std::vector<tivra::Ref<PrefabPool>> poolsList;
    bool resetting = false;
    int32_t currentHandle = 0;

    // The callback configures the object before any spawn event; the parent may be null (the pool).
    template <typename T>
    PoolRef<T> Spawn(const PrefabPtr& prefab, std::function<void(T*)> callback = {},
                     tivra::SceneObject* parent = nullptr);

    void UnspawnPool(const PrefabPtr& prefab, bool kill, bool warnAboutMissingPool);
    void Unspawn(const PrefabPtr& prefab, PoolObject* poolObject, int32_t handle);
    void Kill(const PrefabPtr& prefab, PoolObject* poolObject, int32_t handle);
    void UnspawnObj(const PrefabPtr& prefab, PoolObject* poolObject, int32_t handle, bool kill);
    bool HandleIsValid(int32_t handle) const { return handleSet.contains(handle); }
    int32_t GetNextHandle();
    bool RemoveHandle(int32_t handle) { return handleSet.erase(handle) > 0; }
    PrefabPool* createPool(const PrefabPtr& prefab, int initCapacity);
    void RemovePool(PrefabPool* pool);
    PrefabPool* FindPool(const PrefabPtr& prefab) const;
    // Kills every object and takes it back; spawns asked for meanwhile come back empty.
    void Reset();
    void UpdateAll();
    void SanitizeAll();
    // Silences the missing-pool and destroyed-object messages; games call it when their game ends.
    void Quit() { quitting = true; }
    void Bake(bool additive) { tivra::Log::Warning("This function should be called in Editor only!"); }

protected:
    void OnCreate() override;
    void OnDestroy() override { quitting = true; }

private:
    std::map<const Prefab*, tivra::Ref<PrefabPool>> poolsDict;
};

template <typename T>
class PoolRef : public IPoolRef {
public:
    tivra::Ref<PoolsManager> poolsManager;
    tivra::Ref<PoolObject> _poolObject;
    PrefabPtr prefab;
    std::function<void(T*)> callback;
    tivra::Ref<tivra::SceneObject> parent;
    int32_t handle = 0;

    PoolRef() = default;
    PoolRef(PoolObject* object, std::function<void(T*)> spawnCallback, PrefabPtr templateObject,
            tivra::SceneObject* parentObject, int32_t spawnHandle, PoolsManager* manager)
        : poolsManager(manager),
          _poolObject(object),
          prefab(std::move(templateObject)),
          callback(std::move(spawnCallback)),
          parent(parentObject),
          handle(spawnHandle) {}

    bool isValid() const override {
        PoolsManager* manager = poolsManager.TryGet();
        return manager && manager->HandleIsValid(handle);
    }
    // The object while the handle is valid, else nullptr.
    T* poolObject() const { return isValid() ? dynamic_cast<T*>(_poolObject.TryGet()) : nullptr; }
    T* operator->() const {
        T* object = poolObject();
        if (!object) {
            throw tivra::EmptyRefError("pool reference used after its object went back to the pool");
        }
        return object;
    }
    explicit operator bool() const { return poolObject() != nullptr; }

    // The stored object's scene object, even once the handle is stale.
    tivra::SceneObject* sceneObject() const override {
        PoolObject* object = _poolObject.TryGet();
        return object ? &object->Owner() : nullptr;
    }
    tivra::SceneObject* transform() const override { return sceneObject(); }

    void Despawn() override {
        PoolsManager* manager = poolsManager.TryGet();
        if (manager && manager->HandleIsValid(handle)) {
            manager->Unspawn(prefab, _poolObject.TryGet(), handle);
        } else {
            handle = 0;
        }
    }
    void Kill() override {
        if (isValid()) {
            poolsManager->Kill(prefab, _poolObject.TryGet(), handle);
        }
    }
    // Spawns again in place when the handle is stale.
    void Spawn() override {
        if (isValid()) {
            return;
        }
        *this = poolsManager->template Spawn<T>(prefab, callback, parent.TryGet());
    }
};

template <typename T>
PoolRef<T> PoolsManager::Spawn(const PrefabPtr& prefab, std::function<void(T*)> callback, tivra::SceneObject* parent) {
    if (resetting) {
        PoolRef<T> empty;
        empty.poolsManager = tivra::Ref<PoolsManager>(this);
        empty.prefab = prefab;
        empty.parent = tivra::Ref<tivra::SceneObject>(parent);
        return empty;
    }
    std::string name = prefab ? prefab->name : std::string("null");
    try {
        if (!prefab) {
            throw std::invalid_argument("no template");
        }
        if (parent && !parent->ActiveInHierarchy()) {
            tivra::Log::Error("Spawn " + name + " with inactive parent " + parent->Name());
        }
        PrefabPool* pool = FindPool(prefab);
        if (!pool) {
            pool = createPool(prefab, 1);
        }
        int32_t handle = GetNextHandle();
        T* object = pool->Spawn<T>(handle, callback, parent);
        return PoolRef<T>(object, std::move(callback), prefab, parent, handle, this);
    } catch (const std::exception& error) {
        tivra::Log::Error("failed to spawn pool object " + name + " " + error.what());
        PoolRef<T> empty;
        empty.poolsManager = tivra::Ref<PoolsManager>(this);
        empty.prefab = prefab;
        empty.parent = tivra::Ref<tivra::SceneObject>(parent);
        return empty;
    }
}

}  // namespace TivProto
