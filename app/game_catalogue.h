#pragma once
// The games of this build, registered in catalogue order.

#include "engine/core/value.h"

namespace tivra_app {

// Calls every built game's registration function once.
void RegisterAllGames();
// What --list prints: every game with its launcher presets.
tivra::Value ListGames();

}  // namespace tivra_app
