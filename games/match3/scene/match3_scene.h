#pragma once

namespace tivra {
class Scene;
}

namespace Tivra3PrimeMatch3 {

// Builds the match-3 scene: the world and the model, the camera and the board, the screens, and the runtime last.
void BuildMatch3Scene(tivra::Scene& scene);

}  // namespace Tivra3PrimeMatch3
