#pragma once
// Swaps an image's picture by index: a marker with an open and a taken face, driven by setting `nextState`. The
// picture changes when the component starts and after each frame's animation, only when the index moved.

#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"

namespace tivra {
class Image;
}

namespace Tivra3PrimeAppKit {

class SpriteState : public tivra::Component {
public:
    std::vector<tivra::SpritePtr> states;
    int nextState = 0;   // the wanted index
    int currState = -1;  // the index shown
    // Taken from the same object on first use when unset.
    tivra::Ref<tivra::Image> imageComponent;

    // Shows `nextState` when it differs from what is shown; an index outside `states` is logged and shows nothing
    // new.
    void Apply();

protected:
    void OnStart() override;
    void OnLateUpdate() override;
};

}  // namespace Tivra3PrimeAppKit
