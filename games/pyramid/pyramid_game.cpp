// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "games/pyramid/rules/config.h"
#include "games/pyramid/scene/pyramid_scene.h"

void RegisterGame_pyramid(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "pyramidtivra3prime";
    game->nameSpace = "Tivra3PrimeStonerise";
    game->assetBundleNames = {"pyramidtivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeStonerise::BuildPyramidScene;
    game->tilePicture = "logo";
    struct Preset {
        const char* name;
        std::vector<TivProto::DebugTournament::Record> start;
    };
    const Preset presets[] = {
        {"Default", {{"T", "240"}}},
        {"Inverted", {{"T", "240"}, {"PS", "1"}}},
        {"Daily", {{"T", "240"}, {"DAILYSCORE", "3000"}}},
    };
    for (const Preset& p : presets) {
        TivProto::DebugTournament preset;
        preset.Name = p.name;
        preset._startRecord = p.start;
        game->debugTournaments.push_back(preset);
    }
    // The launcher's editor lists the record keys of the game's configuration.
    TivProto::DataLockerClasses::Register(game->nameSpace, [] {
        return std::make_unique<Tivra3PrimeStonerise::GameDataLocker>(tivra::Value::MakeObject());
    });
    registry.Add(game);
}
