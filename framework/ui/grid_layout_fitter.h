#pragma once
// Sizes the cells of a grid layout: to fill its own height with the full rows its children make, or to given
// cell, gap and padding values.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_group.h"

namespace TivProto {

class GridLayoutFitter : public tivra::Component {
public:
    tivra::Ref<tivra::LayoutGroup> m_gridLayout;
    // The grid of the same object, taken on first use.
    tivra::LayoutGroup* GridLayout();

    // A partly filled last row is not counted; with fewer children than columns there is no full row and the
    // cells keep their size.
    void RefreshLayout();
    // The grid has one gap for both directions; the vertical one is used.
    void RefreshLayout(float a_width, float a_height, tivra::Vec2 a_cellGap, tivra::Vec2 a_padding);
};

}  // namespace TivProto
