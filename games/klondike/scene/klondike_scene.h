#pragma once
// Builds the Klondike scene: the world, its clock and sound, the interface root, the board and the screens.

#include "engine/scene/scene.h"

namespace Tivra3PrimeKlondike {

void BuildKlondikeScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeKlondike
