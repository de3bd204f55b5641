// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "games/basketball/core/bb_data_locker.h"
#include "games/basketball/scene/bb_scene.h"

extern "C" void RegisterGame_basketball(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "basketballtivra3prime";
    game->nameSpace = "Tivra3PrimeBasketball";
    game->assetBundleNames = {"basketballtivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeBasketball::BuildBasketballScene;
    game->tilePicture = "basketball_logo";
    game->displayName = "Shoot-Out";
    game->AddPreset("Default", {}, {});
    for (const char* mode : {"HARD", "SWISH", "BLIND", "ALL", "THREE", "DAILY", "DAILYPOWERBALL", "SUDDENDEATH"}) {
        game->AddPreset(mode, {}, {{mode, "1"}});
    }
    game->AddPreset("SK PN", {{"SK", "PN"}, {"RULES", "1"}}, {{"QP", "0"}});
    // The launcher's editor lists the record keys of the game's configuration.
    TivProto::DataLockerClasses::Register<Tivra3PrimeBasketball::BBDataLocker>(game->nameSpace);
    registry.Add(game);
}
