#pragma once
// The bingo scene: the root with its world, pools and sound player, and every screen on one canvas.

namespace tivra {
class Scene;
}

namespace Tivra3PrimeLoteria {

void BuildBingoScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeLoteria
