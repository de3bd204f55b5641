#pragma once
// The penguin game's scene: its root with the world, the 3D view under the orthographic camera, and the screens.

#include "engine/scene/scene.h"

namespace Tivra3PrimeGlaciby {

void BuildPenguinScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeGlaciby
