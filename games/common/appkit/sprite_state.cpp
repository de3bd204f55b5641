/*
 * Compares the wanted index with the shown one at start and in each late update, and sets the
 * image's sprite when they differ.
 */
#include "games/common/appkit/sprite_state.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeAppKit {

void SpriteState::OnStart() {
    Apply();
}

void SpriteState::OnLateUpdate() {
    Apply();
}

void SpriteState::Apply() {
    if (nextState == currState) {
        return;
    }
    // Recorded before the range check, so a bad index is logged once, not every frame. With two
    // states, asking for 2 logs and leaves the old picture, and asking for 1 then works as usual.
    currState = nextState;
    if (!imageComponent) {
        imageComponent = tivra::Ref(Owner().GetComponent<tivra::Image>());
    }
    tivra::Image* image = imageComponent.TryGet();
    if (currState < 0 || size_t(currState) >= states.size()) {
        tivra::Log::Error("SpriteState on " + Owner().Name() + ": no sprite at index " + std::to_string(currState));
        return;
    }
    if (image) {
        image->sprite = states[size_t(currState)];
    }
}

}  // namespace Tivra3PrimeAppKit
