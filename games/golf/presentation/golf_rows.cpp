// The rows of a list made from its first row (GolfGlobals::PrepRows and CloneRow): a list is emptied down to its
// first row, hidden, and each row asked for is that row again, once, and then new ones built beside it.

#include "engine/scene/scene_object.h"
#include "games/golf/physics/shot_tester.h"

namespace Tivra3PrimeGolf {

void GolfGlobals::PrepRows(tivra::SceneObject& firstRow, bool allowDestroyingAssets) {
    (void)allowDestroyingAssets;  // every row here is made at run time: none is an asset of its own
    if (tivra::SceneObject* parent = firstRow.Parent()) {
        for (size_t i = parent->ChildCount(); i-- > 0;) {
            tivra::SceneObject* child = parent->Child(i);
            if (child != &firstRow) {
                // Out of the list now (a count of its children sees it gone at once), destroyed at the frame's end.
                child->SetActive(false);
                child->SetParent(nullptr);
                tivra::Destroy(child);
            }
        }
    }
    firstRow.SetActive(false);
}

tivra::SceneObject& GolfGlobals::CloneRow(tivra::SceneObject& firstRow,
                                          const std::function<void(tivra::SceneObject&)>& build) {
    tivra::SceneObject* parent = firstRow.Parent();
    if (!parent || (parent->ChildCount() == 1 && !firstRow.ActiveSelf())) {
        firstRow.SetActive(true);
        return firstRow;
    }
    tivra::SceneObject& row = *parent->CreateChild(firstRow.Name());
    row.SetLocalPosition(firstRow.LocalPosition());
    row.SetLocalRotation(firstRow.LocalRotation());
    row.SetLocalScale(firstRow.LocalScale());
    row.layer = firstRow.layer;
    row.tag = firstRow.tag;
    if (build) {
        build(row);
    }
    row.SetActive(true);
    return row;
}

}  // namespace Tivra3PrimeGolf
