#pragma once
// Builds a half of the scorecard from its row templates, in order, each under its own parent or the layout's, and
// keeps the rows it built. The pair boxes' templates are left out of games that don't count pairs, so those games
// have no such rows at all and the rows are found by their place among the built ones. The layout's two events
// reach every row: a refresh (each box reads its value again) and a clear of the locks (each box redraws open).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeSlotsDice {

// A list of listeners run in the order they were added.
class LayoutEvent {
public:
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void Invoke() const {
        for (const auto& listener : listeners) {
            listener();
        }
    }
    size_t Count() const { return listeners.size(); }

private:
    std::vector<std::function<void()>> listeners;
};
using RefeshEvent = LayoutEvent;
using ClearLocksEvent = LayoutEvent;

// One row's template: its name and how one row is made under a parent (it returns the row's object).
struct RowTemplate {
    std::string name;
    std::function<tivra::SceneObject*(tivra::Ui parent)> build;
};

struct PrefabLayoutGroup {
    RowTemplate m_prefabs;
    tivra::Ref<tivra::SceneObject> m_parent;  // none: the layout's parent
};

class PrefabLayoutUI : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> m_layoutParent;
    std::vector<PrefabLayoutGroup> m_prefabs;
    RefeshEvent OnRefresh;
    ClearLocksEvent OnClearLocks;
    // Raised once the last row is built.
    LayoutEvent OnPopulate;

    // Builds the rows (once: a layout already built keeps its rows). A template whose name holds "Pair" is built
    // only when the game counts pairs.
    void Initialize(bool usePairs);
    const std::vector<tivra::Ref<tivra::SceneObject>>& Instances() const { return m_instances; }

private:
    std::vector<tivra::Ref<tivra::SceneObject>> m_instances;
};

}  // namespace Tivra3PrimeSlotsDice
