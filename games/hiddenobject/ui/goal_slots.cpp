/*
 * Places the active children that have a RectTransform in centred rows, recomputing everything
 * from the current children on each call, so a slot shown or hidden shifts the others.
 */
#include "games/hiddenobject/ui/goal_slots.h"

#include <algorithm>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeHiddenObject {

int GoalSlotsLayout::Rows(int count) const {
    // Rounds up, with columns below 1 taken as 1: 13 slots in sixes give (13 + 5) / 6 = 3.
    return count <= 0 ? 0 : (count + std::max(columns, 1) - 1) / std::max(columns, 1);
}

void GoalSlotsLayout::Arrange() {
    std::vector<tivra::RectTransform*> shown;
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        tivra::SceneObject* child = Owner().Child(i);
        auto* rect = child->GetComponent<tivra::RectTransform>();
        if (rect && child->ActiveSelf()) {
            shown.push_back(rect);
        }
    }
    const int count = int(shown.size());
    const int rows = Rows(count);
    // Zero only when nothing is shown, and then the loop that divides by it never runs.
    const int perRow = rows == 0 ? 0 : balanced ? (count + rows - 1) / rows : std::max(columns, 1);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, inRow = std::min(perRow, count - row * perRow);
        tivra::RectTransform* rect = shown[size_t(i)];
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = {cellSize, cellSize};
        // Three 62-wide cells with gap 4 stand at x -66, 0 and 66.
        rect->anchoredPosition = {(float(i - row * perRow) - float(inRow - 1) * 0.5f) * (cellSize + gap),
                                  (float(rows - 1) * 0.5f - float(row)) * (cellSize + rowGap)};
    }
}

}  // namespace Tivra3PrimeHiddenObject
