// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/pool/physics/pool_quality.h"
#include "games/pool/rules/config.h"
#include "games/pool/scene/pool_scene.h"

extern "C" void RegisterGame_pool(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "pooltivra3prime";
    game->nameSpace = "Tivra3PrimePool";
    game->assetBundleNames = {"pooltivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimePool::BuildPoolScene;
    game->tilePicture = "pool_logo";
    game->displayName = "Pool";
    game->QualitySetting = Tivra3PrimePool::MakePoolQualitySetting();
    game->AddPreset("8-Ball", {{"GM", Tivra3PrimePool::kEightBallMode}}, {{"T", "300"}});
    game->AddPreset("9-Ball", {{"GM", Tivra3PrimePool::kNineBallMode}, {"TCC", "1"}}, {{"T", "300"}});
    game->AddPreset("Chaos", {{"GM", Tivra3PrimePool::kChaosMode}, {"TCC", "2"}}, {{"T", "300"}});
    // The launcher's editor lists the record keys of the game's configuration: the join record's mode and cloth,
    // and the start record's rules.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimePool::PoolRecordKeys>(registry, game);
}
