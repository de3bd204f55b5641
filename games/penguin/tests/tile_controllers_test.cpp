// An ice block under the player's penguin: it cracks only while stood on, a second landing sends it into its
// decay, which nothing stops, and it sinks with whoever still stands on it, but for a penguin hopping off.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/value.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/penguin/rules/config.h"
#include "games/penguin/world/game_logic.h"
#include "games/penguin/world/hazard_triggers.h"
#include "games/penguin/world/tile_controllers.h"

namespace Tivra3PrimeGlaciby {
namespace {

constexpr float kDt = 1.0f / 60;

struct IceBlock : ::testing::Test {
    void SetUp() override {
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>());
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        config = std::make_unique<GameDataLocker>(tivra::ParseJson(R"({"GM": 0, "ICECT": 1.5, "ICEDT": 1.125})"));
        config->SetDefaults(tivra::ParseJson(R"({"PGI": 0, "ESR": 0})"), ShippedTuning());
        logic = GameLogic::Create(*config, ShippedTuning(), 1, {});
        logic->SetHazardSensor(tivra::Engine::Get()
                                   .Scenes()
                                   .CreateScene("Hazards")
                                   .CreateObject("Hazards")
                                   ->AddComponent<HazardTriggers>());
        logic->Initialize(6);
        logic->StartGame(0);
        block = std::make_unique<IceBlockTileController>(*logic);
        block->View().emit = [this](const std::string& s) { sounds.push_back(s); };
        block->View().vibrate = [this](Tivra3PrimeAPI::Tivra3VibrationType) { ++vibrations; };
    }
    void TearDown() override {
        block.reset();
        logic.reset();
        tivra::Engine::Get().Reset();
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    }
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            block->Update(kDt);
        }
    }
    Vector2Int PenguinCell() const { return logic->Local().CurrentGridPosition(); }

    std::unique_ptr<GameDataLocker> config;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<IceBlockTileController> block;
    std::vector<std::string> sounds;
    int vibrations = 0;
};

TEST_F(IceBlock, StoodOnItCracksThenGivesWithAShiverAndSinksWithThePenguin) {
    block->Initialize(PenguinCell());
    block->HandleLocalPlayerMove();
    EXPECT_EQ(sounds, std::vector<std::string>{"SoundIceBlockLandCrack"});
    EXPECT_EQ(vibrations, 0) << "the first crack has no vibration";
    Step(1.45f);
    EXPECT_FALSE(block->IsDecaying());
    Step(0.1f);
    EXPECT_TRUE(block->IsDecaying());
    EXPECT_EQ(block->View().Cracks(), 2);
    EXPECT_EQ(vibrations, 1);
    Step(1.0f);
    EXPECT_TRUE(block->IsWalkable());
    EXPECT_FALSE(block->View().Decayed());
    Step(0.15f);
    EXPECT_TRUE(block->View().Decayed());
    EXPECT_EQ(sounds.back(), "SoundIceBlockCrackle");
    Step(0.4f);
    EXPECT_TRUE(block->IsWalkable()) << "it goes under half a second after it crumbles";
    EXPECT_FALSE(logic->Local().IsDead());
    Step(0.15f);
    EXPECT_FALSE(block->IsWalkable());
    EXPECT_TRUE(logic->Local().IsDead());
    EXPECT_EQ(logic->Local().Death(), ECharacterAction::DeathByDrown);
}

TEST_F(IceBlock, ItWaitsCrackedWhileNobodyStandsOnIt) {
    block->Initialize({PenguinCell().x + 1, PenguinCell().y});
    block->HandleLocalPlayerMove();
    Step(10);
    EXPECT_TRUE(block->IsWalkable());
    EXPECT_FALSE(block->IsDecaying());
    EXPECT_FLOAT_EQ(block->Decay(), 0);
}

TEST_F(IceBlock, ASecondLandingSinksItAfterItsDecayWhateverThePenguinDoes) {
    block->Initialize({PenguinCell().x + 1, PenguinCell().y});
    block->HandleLocalPlayerMove();
    block->HandleLocalPlayerMove();
    Step(1.125f + 0.5f - 0.05f);
    EXPECT_TRUE(block->IsWalkable());
    Step(0.1f);
    EXPECT_FALSE(block->IsWalkable());
    EXPECT_FALSE(logic->Local().IsDead()) << "the penguin stood elsewhere";
    // Landing on the sunk block is landing in the water.
    block->HandleLocalPlayerMove();
    EXPECT_TRUE(logic->Local().IsDead());
}

TEST_F(IceBlock, APenguinHoppingOffAsItSinksSurvives) {
    block->Initialize(PenguinCell());
    block->HandleLocalPlayerMove();
    block->HandleLocalPlayerMove();
    Step(1.125f + 0.45f);
    logic->HandleCharacterMovementInput({1, 0}, false);
    ASSERT_TRUE(logic->Local().IsMoving());
    Step(0.1f);
    EXPECT_FALSE(block->IsWalkable());
    EXPECT_FALSE(logic->Local().IsDead());
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
