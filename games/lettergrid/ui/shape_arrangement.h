#pragma once
// A screen arranged by the screen's shape: on a tall screen the portrait column, on one wider than tall its parts
// side by side at a readable size. Each part has a place for either shape; the screen itself takes a size for each
// and its FitHeight the range of the portrait column or none, and the column it stands in is as wide as the window.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeLexitileJumblex {

class ColumnWidth;

// An element's centre, `offset` from the anchor point of its parent, and its size.
struct Placement {
    tivra::Vec2 anchor{0.5f, 0.5f};
    tivra::Vec2 offset{0, 0};
    tivra::Vec2 size{0, 0};
};

class ShapeArrangement : public tivra::Component {
public:
    struct Part {
        tivra::Ref<tivra::SceneObject> element;
        Placement tall, wide;
    };
    std::vector<Part> parts;
    tivra::Vec2 tallSize{560, 1000}, wideSize{1000, 520};
    float tallShortest = 900, tallTallest = 1400;  // the portrait column's FitHeight range
    tivra::Ref<ColumnWidth> column;  // the portrait column the screen stands in, under the window's canvas
    // After each arrangement, for a screen that sizes a part by what it shows.
    std::function<void()> onArranged;
    bool Wide() const { return wide; }
    // The place a part takes in the current shape; none for an element that is not a part.
    const Placement* PlaceOf(const tivra::SceneObject* element) const;

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Arrange(bool toWide);
    bool arranged = false;
    bool wide = false;
};

}  // namespace Tivra3PrimeLexitileJumblex
