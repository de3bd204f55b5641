#pragma once
// The block puzzle's scene: the legacy runtime, the game model, sound, theme and the screens.

#include "engine/scene/scene.h"

namespace Tivra3PrimeTilepath {

void BuildBlocksScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeTilepath
