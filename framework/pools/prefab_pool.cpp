/*
 * Stores the instances of one template, with the spawned ones in front of activecount and the free
 * ones behind it. CreateNew appends free instances, Spawn takes the one at the boundary, and
 * UpdatePass ticks the spawned ones and returns those that turned inactive. handleToIndex and
 * indexToHandle mirror each other for the spawned part only, so any move across the boundary must
 * update both along with activecount. Destroyed objects leave dead references, which the passes
 * skip and Sanitize removes.
 */
#include "framework/pools/prefab_pool.h"

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "framework/pools/pools_manager.h"

namespace TivProto {

bool PrefabPool::Init(PrefabPtr templateObject, int count, PoolsManager* manager) {
    poolsManager = tivra::Ref<PoolsManager>(manager);
    prefab = std::move(templateObject);
    prefabScale = prefab ? prefab->localScale : tivra::Vec3(1);
    // A negative count must become 0 here, since the cast to size_t would turn it into a huge
    // size.
    objects.reserve(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        CreateNew(true);
    }
    return true;
}

// On failure nothing is appended; a Spawn that needed the new instance then finds no free entry
// and throws.
void PrefabPool::CreateNew(bool isInitial) {
    if (!prefab || !prefab->build) {
        tivra::Log::Error("Pooled object must be attached to root of prefab " + PrefabName());
        return;
    }
    // Built in one activation batch so that every component has had OnCreate when it is returned.
    tivra::SceneObject* instance = tivra::Instantiate([&] { return prefab->build(&Owner()); });
    if (!instance) {
        tivra::Log::Error("Pooled object must be attached to root of prefab " + PrefabName());
        return;
    }
    // Uses the list size before the append, so the third instance of "Card" is named "Card_2".
    instance->SetName(prefab->name + "_" + std::to_string(objects.size()));
    instance->SetLocalPosition(tivra::Vec3(0));
    instance->SetLocalRotation(tivra::Quat(1, 0, 0, 0));
    instance->SetActive(false);
    PoolObject* object = instance->GetComponent<PoolObject>();
    if (!object) {
        tivra::Log::Error("Pooled object must be attached to root of prefab " + PrefabName());
        return;
    }
    object->PoolCreate(poolsManager.TryGet());
    objects.emplace_back(object);
}

// The local values are set after SetParent, so nothing left from the previous use or the move to a
// new parent survives.
void PrefabPool::Place(PoolObject& object, tivra::SceneObject* parent) {
    tivra::SceneObject& root = object.Owner();
    root.SetParent(parent ? parent : &Owner(), true);
    root.SetLocalPosition(tivra::Vec3(0));
    root.SetLocalRotation(tivra::Quat(1, 0, 0, 0));
    root.SetLocalScale(prefabScale);
}

void PrefabPool::UpdatePass(float frameTime, float unscaledFrameTime) {
    toBeDespawned.clear();
    // Objects spawned by a tick land at or beyond this count and wait for the next pass.
    int32_t count = activecount;
    for (int32_t index = count - 1; index >= 0; --index) {
        if (size_t(index) >= objects.size()) {
            tivra::Log::Error("objects out of range " + PrefabName());
            continue;
        }
        PoolObject* object = objects[size_t(index)].TryGet();
        if (!object) {
            continue;
        }
        object->PoolTick(frameTime);
        object->PoolUnscaledTick(unscaledFrameTime);
        if (object->lifeCycle == LifeCycle::inactive) {
            // Only collected here, because returning an object swaps list entries while the loop
            // still relies on their indices. An object killed after its turn waits a pass: with
            // three spawned, index 0 killing index 2 is noticed next time.
            toBeDespawned.emplace_back(object);
        }
    }
    for (const auto& ref : toBeDespawned) {
        if (PoolObject* object = ref.TryGet()) {
            UnspawnDone(object->_handle, object);
        }
    }
}

void PrefabPool::FixedPass(float fixedTime) {
    // Reads activecount afresh each round, so an object spawned by a handler is still reached in
    // this pass.
    for (int32_t index = 0; index < activecount; ++index) {
        if (size_t(index) < objects.size()) {
            if (PoolObject* object = objects[size_t(index)].TryGet()) {
                object->PoolFixedTick(fixedTime);
            }
        }
    }
}

void PrefabPool::LatePass(float frameTime) {
    for (int32_t index = 0; index < activecount; ++index) {
        if (size_t(index) < objects.size()) {
            if (PoolObject* object = objects[size_t(index)].TryGet()) {
                object->PoolLateTick(frameTime);
            }
        }
    }
}

void PrefabPool::OnUpdate() {
    UpdatePass(tivra::Time::DeltaTime(), tivra::Time::UnscaledDeltaTime());
}
void PrefabPool::OnFixedUpdate() {
    FixedPass(tivra::Time::FixedDeltaTime());
}
void PrefabPool::OnLateUpdate() {
    LatePass(tivra::Time::DeltaTime());
}

void PrefabPool::UnspawnDone(int32_t handle, PoolObject* poolObject) {
    auto found = handleToIndex.find(handle);
    // An unknown handle has no entry to release, so the counts and the object stay untouched.
    if (found == handleToIndex.end()) {
        tivra::Log::Info("removing object with invalid handle " + std::to_string(handle) + " " +
                         (poolObject ? poolObject->Owner().Name() : std::string("null")));
        return;
    }
    int32_t index = found->second;
    handleToIndex.erase(found);
    // From here the object is in the free part; removing the handle from the manager then makes
    // outstanding PoolRefs invalid.
    Swap(index);
    if (PoolsManager* manager = poolsManager.TryGet()) {
        manager->RemoveHandle(handle);
    }
    tivra::SceneObject& root = poolObject->Owner();
    root.SetParent(&Owner(), true);
    root.SetLocalPosition(tivra::Vec3(0));
    root.SetLocalRotation(tivra::Quat(1, 0, 0, 0));
}

// Moves the entry at index to the free part by exchanging it with the last spawned one. With four
// spawned and index 1, activecount drops to 3, entries 1 and 3 change places, and the handle from
// 3 now maps to 1. The caller must already have erased the removed entry's own handle from
// handleToIndex.
void PrefabPool::Swap(int32_t index) {
    --activecount;
    int32_t last = activecount;
    // The entry already sits at the new boundary, so only its index mapping goes.
    if (last < 1 || last == index) {
        indexToHandle.erase(index);
        return;
    }
    int32_t h = indexToHandle[last];
    indexToHandle[index] = h;
    indexToHandle.erase(last);
    handleToIndex[h] = index;
    std::swap(objects[size_t(index)], objects[size_t(last)]);
}

void PrefabPool::CleanAtIndex(int32_t index) {
    auto found = indexToHandle.find(index);
    if (found != indexToHandle.end()) {
        int32_t h = found->second;
        handleToIndex.erase(h);
        if (PoolsManager* manager = poolsManager.TryGet()) {
            manager->RemoveHandle(h);
        }
    }
    Swap(index);
    if (size_t(activecount) < objects.size()) {
        // Swap has left the dead entry at activecount. Erasing it shifts only free entries, which
        // appear in neither map.
        objects.erase(objects.begin() + activecount);
    }
}

void PrefabPool::Sanitize() {
    // Runs from the end so that an erase shifts only entries already checked; the entry
    // CleanAtIndex moves into a gap has been checked too.
    for (int32_t index = int32_t(objects.size()) - 1; index >= 0; --index) {
        if (objects[size_t(index)].TryGet()) {
            continue;
        }
        tivra::Log::Info("Sanitize:cleaning out dead pool object " + PrefabName());
        if (index < activecount) {
            CleanAtIndex(index);
        } else {
            objects.erase(objects.begin() + index);
        }
    }
}

void PrefabPool::OnDestroy() {
    if (PoolsManager* manager = poolsManager.TryGet()) {
        // Must come before prefab.reset(), because RemovePool needs the template's address to find
        // the dictionary entry.
        manager->RemovePool(this);
    }
    prefab.reset();
    objects.clear();
    handleToIndex.clear();
    indexToHandle.clear();
}

}  // namespace TivProto
