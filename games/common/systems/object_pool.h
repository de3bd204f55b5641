#pragma once
// A pool of instances of one template that grows on demand and keeps at most `maxPoolSize` idle ones: flyouts,
// shadows, markers, pooled sounds. An instance asks to go back by calling ReturnToPool() on itself; the pool hides
// it and keeps it, or destroys it when enough idle ones are kept already.
//
//     auto* pool = layer->AddComponent<ObjectPool<Flyout>>();
//     pool->build = [](tivra::SceneObject* parent) { return BuildFlyout(parent); };
//     Flyout* f = pool->GetInstance();   // active, ObjectActivated() called
//     f->ReturnToPool();                  // later, from the flyout itself

#include <deque>
#include <functional>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCommon {

// What a pooled component hears of its life.
class Poolable {
public:
    tivra::Event<> ReturnObject;

    virtual ~Poolable() = default;
    virtual void ObjectCreated() {}
    virtual void ObjectActivated() {}
    virtual void ObjectDeactivated() {}
    virtual void ObjectDestroyed() {}
    void ReturnToPool() { ReturnObject.Raise(); }
};

template <typename T>
class ObjectPool : public tivra::Component {
public:
    int maxPoolSize = 10;
    // Builds one instance under the given parent (a template is a function).
    std::function<T*(tivra::SceneObject* parent)> build;

    T* GetInstance() {
        T* instance = nullptr;
        while (!idle.empty() && !instance) {
            instance = idle.front().TryGet();
            idle.pop_front();
        }
        if (!instance) {
            instance = CreateInstance();
        }
        if (!instance) {
            return nullptr;
        }
        instance->Owner().SetActive(true);
        instance->ObjectActivated();
        return instance;
    }

    void ReturnToPool(T* instance) {
        if (!instance) {
            return;
        }
        instance->ObjectDeactivated();
        instance->Owner().SetActive(false);
        if (int(idle.size()) >= maxPoolSize) {
            DestroyInstance(instance);
            return;
        }
        for (const tivra::Ref<T>& r : idle) {
            if (r.TryGet() == instance) {
                return;  // already idle
            }
        }
        idle.push_back(tivra::Ref<T>(instance));
        instance->Owner().SetParent(GetParent());
    }

    // Makes instances ahead of need, min(count, maxPoolSize) of them, and keeps them idle (each hears
    // ObjectCreated, then ObjectDeactivated); nothing for a count of 0 or less.
    void CreatePool(int count) {
        const int n = count < maxPoolSize ? count : maxPoolSize;
        for (int i = 0; i < n; ++i) {
            T* instance = CreateInstance();
            if (!instance) {
                return;
            }
            ReturnToPool(instance);
        }
    }

    // An instance that asks to go back: put away when it is one of this pool's kind and still exists.
    void ReturnObjectToPool(Poolable* object) {
        if (T* instance = dynamic_cast<T*>(object)) {
            ReturnToPool(instance);
        }
    }

    size_t IdleCount() const { return idle.size(); }

protected:
    virtual tivra::SceneObject* GetParent() { return &Owner(); }

    virtual T* CreateInstance() {
        if (!build) {
            return nullptr;
        }
        T* instance = build(GetParent());
        if (!instance) {
            return nullptr;
        }
        tivra::Ref<T> ref(instance);
        instance->ReturnObject.Add(this, [this, ref] { ReturnObjectToPool(ref.TryGet()); });
        instance->ObjectCreated();
        return instance;
    }

    virtual void DestroyInstance(T* instance) {
        instance->ObjectDestroyed();
        instance->ReturnObject.RemoveAll(this);
        tivra::Destroy(&instance->Owner());
    }

private:
    std::deque<tivra::Ref<T>> idle;
};

}  // namespace Tivra3PrimeCommon
