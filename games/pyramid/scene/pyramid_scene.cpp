#include "games/pyramid/scene/pyramid_scene.h"

namespace Tivra3PrimeStonerise {

void BuildPyramidScene(tivra::Scene&) {}

}  // namespace Tivra3PrimeStonerise
