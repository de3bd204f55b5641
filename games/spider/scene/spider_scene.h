#pragma once
// Builds the Spider scene: the table, the board, the interface and their wiring.

namespace tivra {
class Scene;
}

namespace Tivra3PrimeSpider {

void BuildSpiderScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeSpider
