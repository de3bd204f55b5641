#pragma once
// The letter grid's scene: the scene root with its services, the interface canvas with its five windows, the
// falling letters behind them, and the references between them.

#include "engine/scene/scene.h"

namespace Tivra3PrimeLexitileJumblex {

void BuildLettergridScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeLexitileJumblex
