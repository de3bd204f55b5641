#pragma once
// The pool of one template: a list whose first activecount entries are spawned and the rest free. Spawns and
// returns are constant time through two handle maps and swap-removal.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "framework/pools/pool_object.h"
#include "framework/pools/prefab.h"
#include "framework/util/type_name.h"

namespace TivProto {

class PoolsManager;

class PrefabPool : public tivra::Component {
public:
    tivra::Ref<PoolsManager> poolsManager;
    PrefabPtr prefab;
    tivra::Vec3 prefabScale{1, 1, 1};
    std::vector<tivra::Ref<PoolObject>> objects;
    int32_t activecount = 0;
    std::map<int32_t, int32_t> handleToIndex;
    std::map<int32_t, int32_t> indexToHandle;

    bool Init(PrefabPtr templateObject, int count, PoolsManager* manager);
    void CreateNew(bool isInitial);

    // Throws std::runtime_error when the pool cannot give a T.
    template <typename T>
    T* Spawn(int32_t handle, const std::function<void(T*)>& callback, tivra::SceneObject* parent) {
        if (activecount == int32_t(objects.size())) {
            CreateNew(false);
        }
        PoolObject* object = size_t(activecount) < objects.size() ? objects[size_t(activecount)].TryGet() : nullptr;
        if (!object) {
            throw std::runtime_error("failed to spawn prefab " + PrefabName());
        }
        T* typed = dynamic_cast<T*>(object);
        if (!typed) {
            std::string message = "type mismatch pool object " + PrefabName() + " expecting " + FullTypeName<T>() +
                                  " got " + FullTypeNameOf(*object);
            tivra::Log::Error(message);
            throw std::runtime_error(message);
        }
        Place(*object, parent);
        object->_handle = handle;
        handleToIndex[handle] = activecount;
        indexToHandle[activecount] = handle;
        ++activecount;
        object->Owner().SetActive(true);
        if (callback) {
            callback(typed);
        }
        object->PoolSpawnStart();
        return typed;
    }

    void UnspawnStart(int32_t handle, PoolObject* poolObject) { poolObject->PoolDespawnStart(); }
    void Kill(int32_t handle, PoolObject* poolObject) { poolObject->Kill(); }
    void UnspawnDone(int32_t handle, PoolObject* poolObject);
    void Swap(int32_t index);
    void CleanAtIndex(int32_t index);
    void Sanitize();

    // The per-frame pass: Tick for active objects, UnscaledTick for every spawned one, then takes back what
    // turned inactive.
    void UpdatePass(float frameTime, float unscaledFrameTime);
    void FixedPass(float fixedTime);
    void LatePass(float frameTime);

    std::string PrefabName() const { return prefab ? prefab->name : std::string("null"); }

protected:
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Place(PoolObject& object, tivra::SceneObject* parent);
    std::vector<tivra::Ref<PoolObject>> toBeDespawned;
};

}  // namespace TivProto
