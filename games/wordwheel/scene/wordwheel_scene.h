#pragma once
// The word-wheel game's scene: the model, the runtime and every view and screen, laid out on a portrait column.

#include "engine/scene/scene.h"

namespace RotawordTivra3Prime::Client {

void BuildWordWheelScene(tivra::Scene& scene);

}  // namespace RotawordTivra3Prime::Client
