#pragma once
// Keeps a column of a portrait layout whole on a low screen: its object shrinks (never grows) until its height fits
// within its parent's (and its width as well, when asked), so that a wide window shows the whole column, only
// smaller.

#include "engine/scene/component.h"

namespace Tivra3PrimeCommon {

class FitHeight : public tivra::Component {
public:
    float margin = 0;       // kept free above and below, in the parent's units
    bool fitWidth = false;  // the width must fit too (and the margin is kept at the sides)
    // When above `shortest`, the object's height follows the room up to this, so that what is anchored to its top
    // and its bottom spreads apart on a tall screen; below `shortest` it shrinks whole. 0: its height stays.
    float shortest = 0;
    float tallest = 0;

protected:
    void OnLateUpdate() override;
};

}  // namespace Tivra3PrimeCommon
