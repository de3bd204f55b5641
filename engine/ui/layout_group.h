#pragma once
// Layout groups place their children in a row, a column or a grid, and can size themselves to what they hold.
// Children are laid out in sibling order; inactive ones and those with LayoutElement::ignoreLayout are skipped.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {

class SceneObject;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static Padding All(float v) { return {v, v, v, v}; }
};

enum class LayoutAlign { Start, Center, End };

// What a component that has a natural size reports to layout (text, pictures, groups).
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    // The size it wants when `width` is available (0: any).
    virtual Vec2 PreferredSize(float width) = 0;
};

// Overrides what layout reads from an element.
class LayoutElement : public Component {
public:
    float preferredWidth = -1, preferredHeight = -1;  // below 0: what the element reports
    float minWidth = -1, minHeight = -1;
    float flexibleWidth = 0, flexibleHeight = 0;  // shares of the room left over
    bool ignoreLayout = false;
    bool stretch = true;  // false: keeps its own size across a group that stretches its children
};

class LayoutGroup : public Component, public LayoutSource {
public:
    enum class Kind { Row, Column, Grid };
    Kind kind = Kind::Column;
    float gap = 0;
    Padding padding;
    // Along the cross axis (a column's width, a row's height): stretch children to fill it, or align them.
    bool stretchChildren = true;
    LayoutAlign crossAlign = LayoutAlign::Center;
    // Along the main axis, when the children take less room than there is.
    LayoutAlign mainAlign = LayoutAlign::Start;
    // Sizes the group to its children on that axis.
    bool fitWidth = false, fitHeight = false;
    // Grid: cells of this size, this many columns (0: as many as fit).
    Vec2 cellSize{100, 100};
    int columns = 0;

    Vec2 PreferredSize(float width) override;
    // Places the children inside the group's current rectangle.
    void Arrange();
};

// The size layout gives an element: a LayoutElement's overrides, else the largest preferred size its components
// report, else its current size.
Vec2 PreferredSizeOf(SceneObject& object, float width);

}  // namespace tivra
