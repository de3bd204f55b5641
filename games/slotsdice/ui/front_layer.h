#pragma once
// Lifts objects above the rest of the cabinet for a while (the reels and the tray while a wild or a tip waits,
// the card and the tray while the eraser does): each keeps its place on screen, and goes back to its own parent
// and order when dropped. The holder fills its parent and shows (with its shade) while anything is lifted. While
// lifted, an object stands each frame where its own parent's layout would put it, so a window that changes shape
// meanwhile (the cabinet laid out wide) moves it with its parent; a place its parent's layout gives it anew while
// it is lifted is the one it goes back to. Its order among its siblings comes back too, whatever else was lifted
// out of the same parent meanwhile, here or by another holder.

#include <map>
#include <vector>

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

protected:
    // After the layouts that place the lifted objects' parents anew (they run in the late update too; one that runs
    // after this is followed a frame later).
    void OnLateUpdate() override;

private:
    struct TransformMap {
        tivra::Ref<tivra::SceneObject> m_transform, m_parent;
        int m_siblingOrder = 0;
        // The siblings before and after it when it left: it goes back before the first follower still there, else
        // after the last of those before it, so that siblings lifted and dropped in any order, by one holder or two
        // taking turns, each come back in their own order.
        std::vector<tivra::Ref<tivra::SceneObject>> before, followers;
        // Its place in its own parent, put back when it drops.
        tivra::Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
        // What it was given under the holder, to tell a new place from its own parent's layout.
        bool placed = false;
        tivra::Vec2 heldMin, heldMax, heldPosition, heldSize;
    };
    // Places a lifted object under the holder where its parent would put it; false while either is not laid out.
    bool Place(tivra::SceneObject& object, TransformMap& map);
    std::map<const tivra::SceneObject*, TransformMap> m_parents;
};

}  // namespace Tivra3PrimeSlotsDice
