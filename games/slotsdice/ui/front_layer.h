#pragma once
// Lifts objects above the rest of the cabinet for a while (the reels and the tray while a wild or a tip waits,
// the card and the tray while the eraser does): each keeps its place on screen, and goes back to its own parent
// and order when dropped. The holder fills its parent and shows (with its shade) while anything is lifted.

#include <map>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeSlotsDice {

class TemporaryTransformParentUI : public tivra::Component {
public:
    // Lifting an object twice, or dropping one never lifted, only warns.
    void Add(tivra::SceneObject* object);
    void Remove(tivra::SceneObject* object);
    bool Contains(const tivra::SceneObject* object) const;
    size_t Count() const { return m_parents.size(); }

private:
    struct TransformMap {
        tivra::Ref<tivra::SceneObject> m_transform, m_parent;
        int m_siblingOrder = 0;
        // Its place in its own parent, put back when it drops.
        tivra::Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
    };
    std::map<const tivra::SceneObject*, TransformMap> m_parents;
};

}  // namespace Tivra3PrimeSlotsDice
