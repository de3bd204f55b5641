// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "games/spider/rules/config.h"
#include "games/spider/scene/spider_scene.h"

void RegisterGame_spider(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "spidertivra3prime";
    game->nameSpace = "Tivra3PrimeSpider";
    game->assetBundleNames = {"spidertivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeSpider::BuildSpiderScene;
    game->tilePicture = "logo";
    struct Preset {
        const char* name;
        std::vector<TivProto::DebugTournament::Record> join;
        std::vector<TivProto::DebugTournament::Record> start;
    };
    const Preset presets[] = {
        {"Default", {}, {{"T", "600"}}},
        // Four sequences and three piles: a quicker board that still starts with four cards a column.
        {"Turbo", {{"GM", "1"}}, {{"T", "300"}, {"MS", "4"}, {"DPQ", "3"}}},
        {"Daily", {{"GM", "2"}}, {{"T", "480"}}},
        // Two suits ask for more thought: two more minutes on the clock.
        {"Two Suits", {{"DS", "2"}}, {{"T", "720"}}},
        // With four suits a careful player wins about half the deals given a second bonus column to sort on.
        {"Four Suits", {{"DS", "4"}, {"BSC", "2"}}, {{"T", "900"}}},
        {"No Bonus Column", {{"BSC", "0"}}, {{"T", "600"}}},
        // The host's own skin: its logo, and the card styles to choose from.
        {"Host Skin", {{"SK", "skinPNDefault"}}, {{"T", "600"}}},
    };
    for (const Preset& p : presets) {
        TivProto::DebugTournament preset;
        preset.Name = p.name;
        preset._joinRecord = p.join;
        preset._startRecord = p.start;
        game->debugTournaments.push_back(preset);
    }
    // The launcher's editor lists the record keys of the game's configuration.
    TivProto::DataLockerClasses::Register(game->nameSpace, [] {
        return std::make_unique<Tivra3PrimeSpider::DataLockerConfig>(tivra::Value::MakeObject());
    });
    registry.Add(game);
}
