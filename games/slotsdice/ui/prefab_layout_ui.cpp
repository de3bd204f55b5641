/*
 * Builds a layout's rows from its prefab groups, keeps a reference to each and then notifies
 * OnPopulate.
 */
#include "games/slotsdice/ui/prefab_layout_ui.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeSlotsDice {

void PrefabLayoutUI::Initialize(bool usePairs) {
    // Once a row exists, further calls neither build nor notify.
    if (!m_instances.empty()) {
        return;
    }
    for (const PrefabLayoutGroup& group : m_prefabs) {
        // Without pairs, a group with "Pair" anywhere in its name is left out.
        if (!group.m_prefabs.build || (!usePairs && group.m_prefabs.name.find("Pair") != std::string::npos)) {
            continue;
        }
        tivra::SceneObject* parent = group.m_parent ? group.m_parent.TryGet() : m_layoutParent.TryGet();
        if (!parent) {
            parent = &Owner();
        }
        if (tivra::SceneObject* row = group.m_prefabs.build(tivra::Ui(parent))) {
            m_instances.emplace_back(row);
        }
    }
    OnPopulate.Invoke();
}

}  // namespace Tivra3PrimeSlotsDice
