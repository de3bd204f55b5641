#pragma once

#include "engine/scene/scene.h"

namespace Tivra3PrimeBaseball {

// The derby's scene: the root and its managers, the ballpark, the field's view, the camera, the app states, the
// heads-up display and the screens, wired together.
void BuildHomerunScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeBaseball
