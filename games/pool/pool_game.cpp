// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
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
    // The launcher's editor lists the record keys of the game's configuration: the start record's rules (the mode
    // and cloth of the join record have a small class of their own, and every preset sets them).
    TivProto::DataLockerClasses::Register(game->nameSpace, [] {
        return std::make_unique<Tivra3PrimePool::PoolGameDataLockerConfig>(tivra::Value::MakeObject());
    });
    registry.Add(game);
}
