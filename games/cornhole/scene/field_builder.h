#pragma once
// The field: the ground with its surroundings, the two boards with their colliders and the target board's volumes,
// the two throwers, the light and the sky.

#include "engine/scene/scene.h"

namespace Tivra3PrimeCornhole {

class CHWorld;

void BuildField(tivra::Scene& scene, CHWorld& world);

}  // namespace Tivra3PrimeCornhole
