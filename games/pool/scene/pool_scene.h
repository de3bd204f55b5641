#pragma once
// Builds the pool scene: the hall, the table and its balls, the cameras, the flow and the screens.

#include "engine/scene/scene.h"

namespace Tivra3PrimePool {

void BuildPoolScene(tivra::Scene& scene);

}  // namespace Tivra3PrimePool
