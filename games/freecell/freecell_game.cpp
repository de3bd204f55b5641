// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "games/freecell/rules/config.h"
#include "games/freecell/scene/freecell_scene.h"

void RegisterGame_freecell(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "freecelltivra3prime";
    game->nameSpace = "Tivra3PrimeSolitaireFreecell";
    game->assetBundleNames = {"freecelltivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeSolitaireFreecell::BuildFreecellScene;
    game->tilePicture = "logo_freecell";
    struct Preset {
        const char* name;
        std::vector<TivProto::DebugTournament::Record> join;
        std::vector<TivProto::DebugTournament::Record> start;
    };
    const Preset presets[] = {
        {"Standard", {{"GM", "0"}}, {{"T", "300"}}},
        {"Daily", {{"GM", "1"}}, {{"T", "240"}, {"FA", "1"}}},
        {"Turbo", {{"GM", "2"}}, {{"T", "120"}, {"TS", "10"}, {"FA", "2"}}},
        {"No Extra Cells", {{"GM", "0"}}, {{"T", "300"}, {"XC", "0"}}},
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
        return std::make_unique<Tivra3PrimeSolitaireFreecell::DataLockerConfig>(tivra::Value::MakeObject());
    });
    registry.Add(game);
}
