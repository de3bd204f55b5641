// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "games/klondike/rules/config.h"
#include "games/klondike/scene/klondike_scene.h"

void RegisterGame_klondike(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "klondiketivra3prime";
    game->nameSpace = "Tivra3PrimeKlondike";
    game->assetBundleNames = {"klondiketivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeKlondike::BuildKlondikeScene;
    game->tilePicture = "logo_pn";
    struct Preset {
        const char* name;
        std::vector<TivProto::DebugTournament::Record> join;
        std::vector<TivProto::DebugTournament::Record> start;
    };
    const Preset presets[] = {
        {"Default", {}, {{"T", "300"}}},
        {"Any Card", {{"ACHTP", "1"}}, {{"T", "300"}, {"TM", "1"}}},
        {"Queens Only", {}, {{"T", "300"}, {"PPS", "12"}}},
        {"Ace in the Hole", {}, {{"T", "300"}, {"FA", "1"}}},
        {"One-Card Draw", {}, {{"T", "300"}, {"D", "1"}}},
        {"Face Up", {}, {{"T", "300"}, {"ST", "1"}}},
        {"Daily", {{"RULES", "2"}}, {{"T", "240"}, {"D", "1"}, {"FD", "0"}}},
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
        return std::make_unique<Tivra3PrimeKlondike::DataLockerConfig>(tivra::Value::MakeObject());
    });
    registry.Add(game);
}
