// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/match3/match3_game_data.h"
#include "games/match3/rules/settings.h"
#include "games/match3/scene/match3_scene.h"

extern "C" void RegisterGame_match3(TivProto::GameRegistry& registry) {
    // Its own entry, which lists the skin's bundle in the join record for the loader.
    auto game = std::make_shared<Tivra3PrimeMatch3::Match3GameData>();
    game->gameName = Tivra3PrimeMatch3::kGameName;
    game->nameSpace = "Tivra3PrimeMatch3";
    game->assetBundleNames = {"match3tivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeMatch3::BuildMatch3Scene;
    game->tilePicture = "logo_jwl";
    game->displayName = "Gem Cascade";
    game->AddPreset("Default", {}, {});
    game->AddPreset("Space", {{"SK", "SPC"}}, {});
    game->AddPreset("Daily", {{"GM", "1"}}, {{"TLB", "3,4,5"}, {"TLO", "0.5,0.8,1.0"}});
    game->AddPreset("Turbo", {{"GM", "2"}}, {{"ETM", "2,3,5"}});
    game->AddPreset("Blocks", {{"L", "0"}}, {{"PU", "1"}, {"D", "1"}, {"PT", "10"}, {"BS", "15,20,25,30,35"}});
    game->AddPreset("Blocks turbo", {{"L", "0"}, {"GM", "2"}},
                    {{"PU", "1"}, {"D", "1"}, {"PT", "10"}, {"BS", "15,20,25,30,35"}, {"ETM", "2,3,5"}});
    game->AddPreset("Balance", {{"L", "0"}}, {{"PU", "1"}, {"BB", "1"}});
    game->AddPreset("Wrapping", {{"L", "0"}, {"BBW", "1"}}, {{"PU", "1"}, {"BB", "1"}, {"PT", "10"}});
    game->AddPreset("Dynamic", {{"L", "0"}}, {{"PU", "1"}, {"DB", "1"}, {"EB", "1"}, {"C", "6"}, {"R", "6"}});
    // The launcher's editor lists the record keys of the game's settings record.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeMatch3::GameDataLocker>(registry, game);
}
