#pragma once
// The slots-and-dice scene: the root with its managers, the app states and every screen.

namespace tivra {
class Scene;
}

namespace Tivra3PrimeSlotsDice {

void BuildSlotsScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeSlotsDice
