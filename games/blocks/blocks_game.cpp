// The game's entry in the catalogue: its name, bundles, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "games/blocks/scene/blocks_scene.h"
#include "games/blocks/scene/config.h"
#include "games/blocks/scene/tilepath_game_data.h"

void RegisterGame_blocks(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<Tivra3PrimeTilepath::TilepathGameData>();
    game->gameName = "blockstivra3prime";
    game->nameSpace = "Tivra3PrimeTilepath";
    game->assetBundleNames = {"blockstivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeTilepath::BuildBlocksScene;
    game->tilePicture = "logo";
    game->displayName = "Blocks";
    struct Preset {
        const char* name;
        std::vector<TivProto::DebugTournament::Record> join;
        std::vector<TivProto::DebugTournament::Record> start;
    };
    const Preset presets[] = {
        {"Default", {}, {{"T", "180"}}},
        {"Bonus Tiles", {}, {{"T", "180"}, {"B", "1"}}},
        {"Prefilled with Time Tiles", {}, {{"T", "120"}, {"R", "1"}, {"TBV", "5"}}},
        {"Turbo", {{"HTP", "TURBO"}}, {{"T", "45"}, {"B", "1"}}},
    };
    for (const Preset& p : presets) {
        TivProto::DebugTournament preset;
        preset.Name = p.name;
        preset._joinRecord = p.join;
        preset._startRecord = p.start;
        game->debugTournaments.push_back(preset);
    }
    // The launcher's editor lists the record keys of the game's configuration.
    TivProto::DataLockerClasses::Register<Tivra3PrimeTilepath::DataLockerConfig>(game->nameSpace);
    registry.Add(game);
}
