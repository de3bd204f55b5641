// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/freecell/rules/config.h"
#include "games/freecell/scene/freecell_scene.h"

extern "C" void RegisterGame_freecell(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "freecelltivra3prime";
    game->nameSpace = "Tivra3PrimeSolitaireFreecell";
    game->assetBundleNames = {"freecelltivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeSolitaireFreecell::BuildFreecellScene;
    // The keys are the game's own (Space plays the foundation shortcut and Z undoes): the input module leaves the
    // keyboard to it.
    game->inputModule.sendNavigationEvents = false;
    game->tilePicture = "logo_freecell";
    game->displayName = "FreeCell";
    game->AddPreset("Standard", {{"GM", "0"}}, {{"T", "300"}});
    game->AddPreset("Daily", {{"GM", "1"}}, {{"T", "240"}, {"FA", "1"}});
    game->AddPreset("Turbo", {{"GM", "2"}}, {{"T", "120"}, {"TS", "10"}, {"FA", "2"}});
    game->AddPreset("No Extra Cells", {{"GM", "0"}}, {{"T", "300"}, {"XC", "0"}});
    // The launcher's editor lists the record keys of the game's configuration.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeSolitaireFreecell::DataLockerConfig>(registry, game);
}
