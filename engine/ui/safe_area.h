#pragma once
// Keeps its element inside the screen's safe area (clear of notches, rounded corners and system bars), with
// smallest margins at the top and bottom in canvas units.

#include "engine/scene/component.h"

namespace tivra {

class Canvas;

class SafeArea : public Component {
public:
    float minTop = 0;
    float minBottom = 0;

    // Sets the element's anchors to the safe area; layout calls it before placing the element.
    void Apply(const Canvas& canvas);
};

}  // namespace tivra
