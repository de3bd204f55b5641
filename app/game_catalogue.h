#pragma once
// The games of this build, registered in catalogue order.

#include <string>
#include <vector>

#include "engine/core/value.h"

namespace tivra_app {

// Calls every built game's registration function once.
void RegisterAllGames();
// Adds the multiplayer tournament after the games (once), with its presets for each of them. The program does;
// the catalogue's own tests, which expect games alone, don't.
void RegisterTournamentMode();
// The names of this build's games, in catalogue order, without registering them (a folder's name followed by
// "tivra3prime").
std::vector<std::string> BuiltGameNames();
// What --list prints: every game with its launcher presets.
tivra::Value ListGames();

}  // namespace tivra_app
