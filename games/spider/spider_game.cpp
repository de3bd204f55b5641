// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/spider/rules/config.h"
#include "games/spider/scene/spider_scene.h"

extern "C" void RegisterGame_spider(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "spidertivra3prime";
    game->nameSpace = "Tivra3PrimeSpider";
    game->assetBundleNames = {"spidertivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeSpider::BuildSpiderScene;
    game->tilePicture = "logo";
    game->displayName = "Spider Solitaire";
    game->AddPreset("Default", {}, {{"T", "600"}});
    // Four sequences and three piles: a quicker board that still starts with four cards a column.
    game->AddPreset("Turbo", {{"GM", "1"}}, {{"T", "300"}, {"MS", "4"}, {"DPQ", "3"}});
    game->AddPreset("Daily", {{"GM", "2"}}, {{"T", "480"}});
    // Two suits ask for more thought: two more minutes on the clock.
    game->AddPreset("Two Suits", {{"DS", "2"}}, {{"T", "720"}});
    // With four suits a careful player wins about half the deals given a second bonus column to sort on.
    game->AddPreset("Four Suits", {{"DS", "4"}, {"BSC", "2"}}, {{"T", "900"}});
    game->AddPreset("No Bonus Column", {{"BSC", "0"}}, {{"T", "600"}});
    // The host's own skin: its logo, and the card styles to choose from.
    game->AddPreset("Host Skin", {{"SK", "skinPNDefault"}}, {{"T", "600"}});
    // The launcher's editor lists the record keys of the game's configuration.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeSpider::DataLockerConfig>(registry, game);
}
