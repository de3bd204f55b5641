#pragma once
// Builds the pyramid game's scene: the table, its stones' views, the interface and every screen.

#include "engine/core/object.h"

namespace tivra {
class Camera;
class Scene;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeStonerise {

void BuildPyramidScene(tivra::Scene& scene);
// The hint tooltip's template; the camera places a tooltip over a target outside the interface.
tivra::SceneObject* BuildToolTip(tivra::SceneObject* parent, tivra::Ref<tivra::Camera> camera);

}  // namespace Tivra3PrimeStonerise
