// The game's entry in the catalogue: its name, bundles, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/blocks/scene/blocks_scene.h"
#include "games/blocks/scene/config.h"
#include "games/blocks/scene/tilepath_game_data.h"
#include "games/common/world/game_contract.h"

extern "C" void RegisterGame_blocks(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<Tivra3PrimeTilepath::TilepathGameData>();
    game->gameName = "blockstivra3prime";
    game->nameSpace = "Tivra3PrimeTilepath";
    game->assetBundleNames = {"blockstivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeTilepath::BuildBlocksScene;
    game->tilePicture = "logo";
    game->displayName = "Blocks";
    game->AddPreset("Default", {}, {{"T", "180"}});
    game->AddPreset("Bonus Tiles", {}, {{"T", "180"}, {"B", "1"}});
    game->AddPreset("Prefilled with Time Tiles", {}, {{"T", "120"}, {"R", "1"}, {"TBV", "5"}});
    game->AddPreset("Turbo", {{"HTP", "TURBO"}}, {{"T", "45"}, {"B", "1"}});
    // The launcher's editor lists the record keys of the game's configuration.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeTilepath::DataLockerConfig>(registry, game);
}
