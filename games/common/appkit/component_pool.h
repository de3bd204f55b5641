/*
 * Keeps each instance in one of two lists: dead ones wait to be handed out, live ones are with a
 * caller. Init fills the dead list, Alloc moves an instance from dead to live, and Free moves it
 * back after parking it. The lists hold references that can go empty when an object is destroyed
 * elsewhere, so they are checked before use.
 */
#pragma once
// Reusable instances of one template, each handed out as its component of type T. Free instances wait inactive
// under the root's misc object; a pool that grows makes one more when it runs dry, without changing its size.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/common/appkit/system_base.h"

namespace Tivra3PrimeAppKit {

// Names the pool an instance came from.
class ComponentPoolTracker : public tivra::Component {
public:
    tivra::Ref<tivra::Component> m_myPool;
};

template <typename T>
class ComponentPool : public SystemBase {
public:
    // A template: builds one instance under the given parent.
    using Template = std::function<tivra::SceneObject*(tivra::SceneObject* parent)>;

    using SystemBase::Init;
    void Init(Template templ, int count, bool allocateOnEmpty) {
        objectTemplate = std::move(templ);
        m_allocateOnEmpty = allocateOnEmpty;
        // The size asked for, not the number made: a template that returns null leaves fewer, and
        // growth in Alloc leaves it alone.
        m_count = count;
        for (int i = 0; i < count; ++i) {
            if (T* made = CreateNewInstance()) {
                m_dead.push_back(tivra::Ref<T>(made));
            }
        }
    }

    virtual T* CreateNewInstance() {
        tivra::SceneObject* parent = Parent();
        tivra::SceneObject* object = tivra::Instantiate([&] { return objectTemplate(parent); });
        if (!object) {
            return nullptr;
        }
        object->AddComponent<ComponentPoolTracker>()->m_myPool = tivra::Ref<tivra::Component>(this);
        object->SetActive(false);
        return object->GetComponentInChildren<T>(true);
    }

    // Still inactive: the caller places and activates it.
    virtual T* Alloc() {
        // An instance destroyed while it waited would otherwise be handed out as null.
        Prune();
        if (m_dead.empty()) {
            if (!m_allocateOnEmpty) {
                return nullptr;
            }
            T* made = CreateNewInstance();
            if (!made) {
                return nullptr;
            }
            // The new instance passes through the dead list so that one path below serves both
            // cases.
            m_dead.push_back(tivra::Ref<T>(made));
        }
        // The longest-waiting instance goes first, since freed ones join at the back: after A and
        // B are freed in that order, A is handed out next.
        tivra::Ref<T> first = m_dead.front();
        m_dead.erase(m_dead.begin());
        m_live.push_back(first);
        return first.TryGet();
    }

    // Null is ignored, and so is an instance already dead, so freeing twice does not list it
    // twice. Only a component found in neither list is logged.
    void Free(T* component) {
        if (!component) {
            return;
        }
        auto same = [&](const tivra::Ref<T>& r) { return r.TryGet() == component; };
        if (auto it = std::find_if(m_live.begin(), m_live.end(), same); it != m_live.end()) {
            m_live.erase(it);
            Park(component);
            m_dead.push_back(tivra::Ref<T>(component));
        } else if (std::none_of(m_dead.begin(), m_dead.end(), same)) {
            tivra::Log::Error("Failed to free an object that is neither in alive or dead - " +
                              component->Owner().Name());
        }
    }

    // Live entries whose object is gone are dropped here instead of moving to the dead list.
    void ReturnAllInstances() {
        for (auto& r : m_live) {
            if (T* c = r.TryGet()) {
                Park(c);
                m_dead.push_back(r);
            }
        }
        m_live.clear();
    }

    // Live instances are parked first, so the one loop over the dead list destroys them too.
    // Pointers still held by callers are stale afterwards.
    virtual void Destroy() {
        ReturnAllInstances();
        for (auto& r : m_dead) {
            if (T* c = r.TryGet()) {
                tivra::Destroy(&c->Owner());
            }
        }
        m_dead.clear();
        m_count = 0;
    }

    // Rebuilds the whole pool instead of adding or trimming: going from 4 to 6 destroys the old
    // instances, live ones included, and makes six new. Init takes the template by value, so the
    // member is copied before it is assigned again.
    void Resize(int newSize) {
        if (newSize == m_count) {
            return;
        }
        Destroy();
        Init(objectTemplate, newSize, m_allocateOnEmpty);
    }

    const std::vector<tivra::Ref<T>>& GetDeadList() const { return m_dead; }
    const std::vector<tivra::Ref<T>>& GetLiveList() const { return m_live; }
    int Size() const { return m_count; }

private:
    tivra::SceneObject* Parent() {
        AppRoot* root = SystemManager();
        tivra::SceneObject* misc = root ? root->MiscRoot() : nullptr;
        return misc ? misc : &Owner();
    }
    void Park(T* component) {
        tivra::SceneObject* parent = Parent();
        // An inactive misc object is not taken as the new parent: the instance then stays where it
        // was and is only switched off.
        if (parent->ActiveInHierarchy() || parent == &Owner()) {
            component->Owner().SetParent(parent);
        }
        component->Owner().SetActive(false);
    }
    void Prune() {
        std::erase_if(m_dead, [](const tivra::Ref<T>& r) { return !r; });
    }

    Template objectTemplate;
    bool m_allocateOnEmpty = false;
    int m_count = 0;
    std::vector<tivra::Ref<T>> m_live;
    std::vector<tivra::Ref<T>> m_dead;
};

}  // namespace Tivra3PrimeAppKit
