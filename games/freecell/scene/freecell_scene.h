#pragma once
// The FreeCell scene: the world, the board, the interface and the sounds, built and wired.

namespace tivra {
class Scene;
}

namespace Tivra3PrimeSolitaireFreecell {

void BuildFreecellScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeSolitaireFreecell
