// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "games/homerun/game/config.h"
#include "games/homerun/scene/homerun_scene.h"

extern "C" void RegisterGame_homerun(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "homeruntivra3prime";
    game->nameSpace = "Tivra3PrimeBaseball";
    game->assetBundleNames = {"homeruntivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeBaseball::BuildHomerunScene;
    game->tilePicture = "logo";
    game->displayName = "Home Run Derby";
    game->AddPreset("Default", {{"GM", "0"}}, {});
    game->AddPreset("Daily Swing", {{"GM", "1"}}, {});
    game->AddPreset("Turbo", {{"GM", "2"}}, {});
    game->AddPreset("Home Run", {{"HM", "1"}}, {});
    game->AddPreset("PN Skin", {{"SK", "PN"}}, {{"PAUSETIMESCORING", "0"}, {"CFGRB", "1"}});
    // The launcher's editor lists the record keys of the game's configuration.
    TivProto::DataLockerClasses::Register<Tivra3PrimeBaseball::GameDataLocker>(game->nameSpace);
    registry.Add(game);
}
