#pragma once
// The field-goal game's scene: the stadium with its posts, crowd and lights, the kicker and holder, the cameras,
// the world and its controller, and every screen.

namespace tivra {
class Scene;
}

namespace Tivra3PrimeFieldGoalKicker {

void BuildFieldGoalScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeFieldGoalKicker
