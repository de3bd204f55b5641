// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/bingo/rules/config.h"
#include "games/bingo/scene/bingo_scene.h"
#include "games/bingo/world/game_data.h"
#include "games/common/world/game_contract.h"

// C linkage keeps the symbol's name unmangled, so it can be looked up as plain RegisterGame_bingo.
// The game data is filled in completely, presets included, before the last line hands it to the
// catalogue.
extern "C" void RegisterGame_bingo(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<Tivra3PrimeLoteria::LGameData>();
    game->gameName = "bingotivra3prime";
    game->nameSpace = "Tivra3PrimeLoteria";
    game->assetBundleNames = {"bingotivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeLoteria::BuildBingoScene;
    game->tilePicture = "cat_celestial";
    game->displayName = "Bingo Fiesta";
    // Each preset takes two lists of key and value pairs. The first carries the board count; the
    // second carries the option that sets the preset apart, and is empty for the three that differ
    // in board count alone. Values are text, even for numbers and switches.
    game->AddPreset("One Board", {{"BOARDAMOUNT", "1"}}, {});
    game->AddPreset("Two Boards", {{"BOARDAMOUNT", "2"}}, {});
    game->AddPreset("Three Boards", {{"BOARDAMOUNT", "3"}}, {});
    game->AddPreset("Five By Five", {{"BOARDAMOUNT", "1"}}, {{"BOARDSIZE", "5"}});
    game->AddPreset("All Mini Games", {{"BOARDAMOUNT", "2"}}, {{"MINIGAMES", "All"}});
    game->AddPreset("Buena Button", {{"BOARDAMOUNT", "1"}}, {{"ENABLEBUENABUTTON", "1"}});
    game->AddPreset("Refresh Lines", {{"BOARDAMOUNT", "1"}}, {{"REFRESHLINE", "1"}});
    game->AddPreset("Refresh Blackout", {{"BOARDAMOUNT", "1"}}, {{"REFRESHBLACKOUT", "1"}});
    game->AddPreset("Endless Calls", {{"BOARDAMOUNT", "2"}}, {{"ENDLESSDISPLAY", "1"}});
    game->AddPreset("Negative Score", {{"BOARDAMOUNT", "1"}}, {{"NEGATIVESCORE", "1"}});
    // The launcher's editor lists the record keys of the game's configuration.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeLoteria::DataLockerConfig>(registry, game);
}
