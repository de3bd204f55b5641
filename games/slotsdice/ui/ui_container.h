#pragma once
// A screen's layouts, one per orientation: each layout is a UIContainer holding the screen's widgets, and the screen's
// UIContainerGroup shows the one in use. The game is laid out for a tall screen only, so a group always shows its
// first container; a wide window rearranges that one container inside itself.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "games/common/appkit/system_base.h"
#include "games/slotsdice/world/view.h"

namespace Tivra3PrimeSlotsDice {

// Marks a screen's layout for one orientation; the screens' containers derive from it.
class UIContainer : public Tivra3PrimeAppKit::SystemBase {};

template <typename T>
class UIContainerGroup : public Tivra3PrimeAppKit::SystemBase {
public:
    // The screen's layouts, by orientation.
    std::vector<tivra::Ref<T>> m_containers;

    UIOrientation Orientation() const { return m_orientation; }
    // Every screen sets it as it is entered: the portrait layout becomes the one in use and shows, the others hide.
    void SetOrientation(UIOrientation) {
        m_orientation = UIOrientation::Portrait;
        for (size_t i = 0; i < m_containers.size(); ++i) {
            if (T* container = m_containers[i].TryGet()) {
                container->Owner().SetActive(i == size_t(m_orientation));
            }
        }
    }
    // The layout in use; none when the group has no container for it.
    T* AC() const {
        const size_t i = size_t(m_orientation);
        return i < m_containers.size() ? m_containers[i].TryGet() : nullptr;
    }
    operator T*() const { return AC(); }
    T* operator->() const { return AC(); }

private:
    UIOrientation m_orientation = UIOrientation::Portrait;
};

}  // namespace Tivra3PrimeSlotsDice
