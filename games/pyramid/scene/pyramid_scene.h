#pragma once
// Builds the pyramid game's scene: the table, its stones' views, the interface and every screen.

namespace tivra {
class Scene;
}  // namespace tivra

namespace Tivra3PrimeStonerise {

void BuildPyramidScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeStonerise
