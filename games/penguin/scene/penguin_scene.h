#pragma once
// The penguin game's scene: its root with the world, the 3D view under the orthographic camera, and the screens.

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeGlaciby {

class UIToastController;

void BuildPenguinScene(tivra::Scene& scene);
// One toast: a white pill with its text, faded and grown in, shrunk and faded away by its animator.
UIToastController* BuildToast(tivra::Ui parent);

}  // namespace Tivra3PrimeGlaciby
