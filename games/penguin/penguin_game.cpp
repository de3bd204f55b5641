// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/penguin/rules/config.h"
#include "games/penguin/scene/penguin_scene.h"

extern "C" void RegisterGame_penguin(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "penguintivra3prime";
    game->nameSpace = "Tivra3PrimeGlaciby";
    game->assetBundleNames = {"penguintivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeGlaciby::BuildPenguinScene;
    game->tilePicture = "penguin_logo";
    game->displayName = "Floe Hopper";
    game->AddPreset("Infinite", {{"GM", "0"}}, {});
    game->AddPreset("Dash", {{"GM", "1"}}, {});
    // The two round modes, played alone outside a tournament.
    game->AddPreset("LastPenguin", {{"GM", "2"}}, {});
    game->AddPreset("InfiniteDash", {{"GM", "3"}}, {});
    game->AddPreset("PromoTicket", {{"GM", "0"}}, {{"TKT", "1"}, {"TKTSR", "1"}});
    game->AddPreset("SkinZW", {{"GM", "0"}, {"SK", "ZW"}}, {});
    game->AddPreset("IngameSettings", {{"GM", "0"}}, {{"IGSA", "1"}});
    // The launcher's editor lists the record keys of the game's configuration.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeGlaciby::GameDataLocker>(registry, game);
}
