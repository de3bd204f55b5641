#pragma once
// The shoot-out's scene: its root with the world and the screens, the arena and the hoop's physics, the balls, the
// shooter and the rack, and the interface.

#include "engine/scene/scene.h"

namespace Tivra3PrimeBasketball {

void BuildBasketballScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeBasketball
