// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/pyramid/rules/config.h"
#include "games/pyramid/scene/pyramid_scene.h"

extern "C" void RegisterGame_pyramid(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "pyramidtivra3prime";
    game->nameSpace = "Tivra3PrimeStonerise";
    game->assetBundleNames = {"pyramidtivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeStonerise::BuildPyramidScene;
    game->tilePicture = "logo";
    game->displayName = "Stonerise Pyramid";
    game->AddPreset("Default", {}, {{"T", "240"}});
    game->AddPreset("Inverted", {}, {{"T", "240"}, {"PS", "1"}});
    game->AddPreset("Daily", {}, {{"T", "240"}, {"DAILYSCORE", "3000"}});
    // The launcher's editor lists the record keys of the game's configuration.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeStonerise::GameDataLocker>(registry, game);
}
