#pragma once
// The throwers' figures: the player in a blue shirt, seen from behind, and the opponent Thokk, broad and green.

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCornhole {

void BuildFigure(tivra::SceneObject& root, bool player);

}  // namespace Tivra3PrimeCornhole
