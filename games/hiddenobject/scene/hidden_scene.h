#pragma once
// The hidden-object game's scene: its root, the cameras, the level's pictures, the interface canvas with every
// screen, wired together.

#include "engine/scene/scene.h"

namespace Tivra3PrimeHiddenObject {

void BuildHiddenObjectScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeHiddenObject
