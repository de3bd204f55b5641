#pragma once
// A settings or pause panel's lines in the panel's one column on a tall screen, or in two groups side by side on a
// wide one: the clocks, sliders and switches on the left, the choices and buttons on the right, each group as wide as
// the tall screen's column.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/object.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCommon {

class PanelSides {
public:
    // The panel's children from `first` up to `end` (not included), parted at `firstAction`: the controls before it,
    // the actions from it on.
    void Collect(tivra::SceneObject& panel, size_t first, size_t end, const tivra::SceneObject* firstAction);
    bool Collected() const { return !controlParts.empty() || !actionParts.empty(); }
    // Moves the lines for the shape when it is not the one they stand in: into the two groups `sideWidth` wide and
    // `padding` apart (a row made at the first wide shape, at `rowIndex` among the panel's children when given), or
    // back into the panel's column, each to its own place. False when nothing moved.
    bool LayOut(tivra::SceneObject& panel, bool wide, float sideWidth, float padding, float gap,
                std::optional<int> rowIndex = std::nullopt);

private:
    std::optional<bool> laidOutWide;
    size_t firstIndex = 0;
    std::vector<tivra::Ref<tivra::SceneObject>> controlParts, actionParts;
    tivra::Ref<tivra::SceneObject> row, controlSide, actionSide;
};

}  // namespace Tivra3PrimeCommon
