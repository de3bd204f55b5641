// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "games/cornhole/rules/config.h"
#include "games/cornhole/scene/cornhole_scene.h"
#include "games/cornhole/world/ch_game_data.h"

// Fills in the game data first and hands it to the registry last, so the registry receives a
// complete entry.
extern "C" void RegisterGame_cornhole(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<Tivra3PrimeCornhole::CHGameData>();
    game->gameName = "cornholetivra3prime";
    game->nameSpace = "Tivra3PrimeCornhole";
    game->assetBundleNames = {"cornholetivra3prime_scene"};
    // Stores the function without calling it; no scene is built during registration.
    game->sceneBuilder = Tivra3PrimeCornhole::BuildCornholeScene;
    game->tilePicture = "cornhole_logo";
    game->displayName = "Cornhole";
    game->QualitySetting = Tivra3PrimeCornhole::MakeCornholeQualitySetting();
    // Both lists are empty here, while the presets below name just the keys they change, with
    // numbers written as text.
    game->AddPreset("Default", {}, {});
    game->AddPreset("Quick", {{"BOARD", "woodcut"}}, {{"ROUNDS", "1"}, {"TURNS", "3"}});
    game->AddPreset("Solo", {}, {{"DISABLEOPPONENT", "1"}});
    game->AddPreset("Opponent first", {},
                    {{"FIRSTTHROWOVERRIDE", "2"}, {"FIRSTFIELDSIDEOVERRIDE", "2"}, {"PLAYERBOARDSIDEOVERRIDE", "2"}});
    game->AddPreset("Timed", {}, {{"T", "120"}});
    // Reads `nameSpace`, so that must be set above. The factory makes the configuration from an
    // empty record object, so creating one needs no host values.
    TivProto::DataLockerClasses::Register(game->nameSpace, [] {
        return std::make_unique<Tivra3PrimeCornhole::DataLockerConfig>(tivra::Value::MakeObject());
    });
    registry.Add(game);
}
