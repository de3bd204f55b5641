#pragma once
// The layer drawn over every screen of the derby, and the game's logo on it: a badge at the foot of the screen that
// stands over the menu and the start of play and goes once the first countdown is over. The root hides the whole
// layer in the daily swing and keeps it last among the canvas's children.

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeBaseball {

struct OverlayUI {
    tivra::Ref<tivra::SceneObject> overlay;
    tivra::Ref<tivra::SceneObject> logo;
};

// Builds the layer on `canvas`; it takes no touch, so that what lies under it is played as before.
OverlayUI BuildOverlayUI(tivra::Ui canvas);

}  // namespace Tivra3PrimeBaseball
