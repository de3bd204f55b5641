#pragma once

#include "engine/scene/scene.h"

namespace Tivra3PrimeBubblePopper {

// The bubble shooter's scene: the world, the board with its camera and input, and the screens.
void BuildBubblesScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeBubblePopper
