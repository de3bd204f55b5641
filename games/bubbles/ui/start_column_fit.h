#pragma once
// Fits the start screen's column to a low window: its logo and buttons stand a little below its middle on a tall
// screen, with room above the logo; as the window gets lower the column gives up that room first, the content
// drifting up to its middle, and only then shrinks whole, so that a wide window shows the buttons as large as it
// can.

#include "engine/scene/component.h"

namespace Tivra3PrimeBubblePopper {

class StartColumnFit : public tivra::Component {
public:
    float tallest = 1000;  // the column as drawn for a tall screen
    float shortest = 780;  // the least it gives up room to: the content's own height and a little
    float drift = 110;     // how far below the column's middle the content's middle stands on a tall screen
    float margin = 10;     // kept free above and below, in the parent's units

protected:
    void OnLateUpdate() override;
};

}  // namespace Tivra3PrimeBubblePopper
