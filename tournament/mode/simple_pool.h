#pragma once
// A small pool of the screens' objects (the players' tokens, the grid's slots): made ahead from their template,
// handed out first in first out, taken back switched off under the pool's own parent.

#include <deque>
#include <functional>

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"

namespace TivSuperTournament {

template <typename T>
class SuperTournamentSimplePool {
public:
    // Builds one instance under the given parent.
    using Template = std::function<T*(tivra::SceneObject& parent)>;

    SuperTournamentSimplePool() = default;
    // `amount` instances of the template, made under `parent` and switched off, wait in the queue.
    SuperTournamentSimplePool(Template prefab, int amount, tivra::SceneObject& parent)
        : _prefab(std::move(prefab)), _parent(&parent) {
        for (int i = 0; i < amount; ++i) {
            if (T* made = Make()) {
                made->Owner().SetActive(false);
                _pool.emplace_back(made);
            }
        }
    }

    bool Made() const { return static_cast<bool>(_prefab); }
    std::size_t Idle() const { return _pool.size(); }

    // A waiting instance, or a new one made under the pool's parent when none waits; switched on and moved under
    // `parent` when one is given. Null only when the pool has no template or its parent is gone.
    T* Get(tivra::SceneObject* parent = nullptr) {
        T* instance = nullptr;
        while (!instance && !_pool.empty()) {
            instance = _pool.front().TryGet();
            _pool.pop_front();
        }
        if (!instance) {
            instance = Make();
        }
        if (!instance) {
            return nullptr;
        }
        instance->Owner().SetActive(true);
        if (parent && instance->Owner().Parent() != parent) {
            instance->Owner().SetParent(parent);
        }
        return instance;
    }

    // Switches the instance off, moves it back under the pool's parent and queues it.
    void Release(T* instance) {
        if (!instance) {
            return;
        }
        instance->Owner().SetActive(false);
        if (tivra::SceneObject* parent = _parent.TryGet(); parent && instance->Owner().Parent() != parent) {
            instance->Owner().SetParent(parent);
        }
        _pool.emplace_back(instance);
    }

    // Destroys every waiting instance (those already gone are skipped); instances handed out stay.
    void Clear() {
        for (auto& ref : _pool) {
            if (T* instance = ref.TryGet()) {
                tivra::Destroy(&instance->Owner());
            }
        }
        _pool.clear();
    }

private:
    T* Make() {
        tivra::SceneObject* parent = _parent.TryGet();
        return _prefab && parent ? _prefab(*parent) : nullptr;
    }

    Template _prefab;
    tivra::Ref<tivra::SceneObject> _parent;
    std::deque<tivra::Ref<T>> _pool;
};

}  // namespace TivSuperTournament
