/*
 * Writes cell sizes into the LayoutGroup of the same object, either worked out from height and
 * child count or given by the caller, and does nothing when there is no such group.
 */
#include "framework/ui/grid_layout_fitter.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace TivProto {

tivra::LayoutGroup* GridLayoutFitter::GridLayout() {
    if (!m_gridLayout) {
        m_gridLayout = tivra::Ref<tivra::LayoutGroup>(Owner().GetComponent<tivra::LayoutGroup>());
    }
    return m_gridLayout.TryGet();
}

void GridLayoutFitter::RefreshLayout() {
    tivra::LayoutGroup* grid = GridLayout();
    if (!grid || Owner().ChildCount() == 0 || grid->columns < 1) {
        return;
    }
    // Whole division drops a partial row: 7 children in 3 columns give 2 rows, so a height of 210
    // with a gap of 10 makes cells (210 - 10) / 2 = 100 high.
    int rows = int(Owner().ChildCount()) / grid->columns;
    if (rows < 1) {
        return;
    }
    tivra::RectTransform* rect = Owner().GetComponent<tivra::RectTransform>();
    // Until layout has run, sizeDelta stands in for the size.
    float height = rect ? (rect->laidOut ? rect->Size().y : rect->sizeDelta.y) : 0;
    grid->cellSize.y = (height - grid->gap * float(rows - 1)) / float(rows);
}

void GridLayoutFitter::RefreshLayout(float a_width, float a_height, tivra::Vec2 a_cellGap, tivra::Vec2 a_padding) {
    tivra::LayoutGroup* grid = GridLayout();
    if (!grid) {
        return;
    }
    grid->cellSize = {a_width, a_height};
    grid->gap = a_cellGap.y;
    grid->padding.left = float(int(a_padding.x));
    grid->padding.top = float(int(a_padding.y));
    grid->padding.right = 0;
    grid->padding.bottom = 0;
    if (tivra::RectTransform* rect = Owner().GetComponent<tivra::RectTransform>()) {
        rect->SetSize({a_width, a_height});
    }
}

}  // namespace TivProto
