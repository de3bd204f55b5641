/*
 * Plays a seeded pool launch through the host player: it waits for the ready call, presses start,
 * then fires up to forty shots at a fixed 0.6 power along whatever aim stands. Once play has begun
 * nothing is asserted; each turn only prints the table's state for reading.
 */
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "framework/content/game_registry.h"
#include "games/pool/flow/pool_world.h"
#include "sdk/testing/player.h"

void RegisterGame_pool(TivProto::GameRegistry& registry);

namespace Tivra3PrimePool {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

// Takes the first match in loaded-scene order and gives null when no scene has one, so callers
// must check.
template <typename T>
T* Find() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        auto found = scene->FindComponents<T>(true);
        if (!found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

TEST(PoolProbe, BreakAndShots) {
    // The registry outlives a single test, so the game is registered only if its data is not there
    // yet.
    if (!TivProto::GameData::GetGameDataForGame("pooltivra3prime")) {
        RegisterGame_pool(TivProto::GameRegistry::Get());
    }
    Player player;
    player.Boot();
    Value join = Value::MakeObject();
    join["GM"] = "Pool";
    Value start = Value::MakeObject();
    start["Seed"] = 7;
    player.Launch("pooltivra3prime", join, start);
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(30);
    PoolWorld* world = Find<PoolWorld>();
    ASSERT_TRUE(world);
    world->PressStart();
    for (int i = 0; i < 200; ++i)
        player.Step(6);
    EXPECT_EQ(world->state, FlowState::Gameplay);
    // Leaving Gameplay ends the loop early, so a finished game is not shot at.
    for (int shot = 0; shot < 40 && world->state == FlowState::Gameplay; ++shot) {
        if (world->ballInHand) {
            world->PlaceBallInHand();
        }
        player.Step(5);
        const std::vector<int> balls = world->ObjectBallsOnTable();
        std::printf("shot %d: lives %d score %d balls %zu inhand %d cue %d\n", shot, world->mode->Lives(),
                    world->ShownScore(), balls.size(), world->ballInHand, world->cueVisible);
        // A turn that cannot shoot still uses up one of the forty and its 600 steps.
        if (world->CanShoot()) {
            world->ShootNow(0.6f);
        }
        for (int i = 0; i < 100; ++i)
            player.Step(6);
    }
}

}  // namespace
}  // namespace Tivra3PrimePool
