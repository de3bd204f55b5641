#pragma once
// Builds the letter cubes' scene: the backdrop, the camera and lights, the stack's root, and the interface.

namespace tivra {
class Scene;
}

namespace Tivra3PrimeLexitileCubes {

void BuildLetterCubesScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeLexitileCubes
