// An ice block under the player's penguin: it cracks only while stood on, a second landing sends it into its
// decay, which nothing stops, and it sinks with whoever still stands on it, but for a penguin hopping off.

#include <gtest/gtest.h>

#include <cmath>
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

// Makes a run and one ice block by hand, so that a test can place the block, land on it and pass
// time itself.
struct IceBlock : ::testing::Test {
    void SetUp() override {
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>());
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        // The block's two times, from which the step lengths below are worked out: 1.5 s of
        // standing (ICECT) starts the decay, and the decay lasts 1.125 s (ICEDT). Change either
        // and those lengths must change too.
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
    // Goes backwards through SetUp, so the logic is gone before the engine whose scene holds the
    // hazard sensor it was given.
    void TearDown() override {
        block.reset();
        logic.reset();
        tivra::Engine::Get().Reset();
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    }
    // Runs whole frames until at least `seconds` have passed, so 1.575 s takes 95 frames, not
    // 94.5. Only the block is updated: the logic isn't ticked, so a hop begun by a test makes no
    // headway here.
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
    // The decay runs from about 1.5 s to 2.625 s after the landing: this step ends at 2.55 s, not
    // yet decayed, and the next at 2.7 s.
    Step(1.0f);
    EXPECT_TRUE(block->IsWalkable());
    EXPECT_FALSE(block->View().Decayed());
    Step(0.15f);
    EXPECT_TRUE(block->View().Decayed());
    EXPECT_EQ(sounds.back(), "SoundIceBlockCrackle");
    // Crumbled is not yet sunk: the block holds for another half second, to about 3.125 s. This
    // step ends at 3.1 s and the next at 3.25 s, by when it has drowned the penguin that never
    // left.
    Step(0.4f);
    EXPECT_TRUE(block->IsWalkable()) << "it goes under half a second after it crumbles";
    EXPECT_FALSE(logic->Local().IsDead());
    Step(0.15f);
    EXPECT_FALSE(block->IsWalkable());
    EXPECT_TRUE(logic->Local().IsDead());
    EXPECT_EQ(logic->Local().Death(), ECharacterAction::DeathByDrown);
}

TEST_F(IceBlock, ItWaitsCrackedWhileNobodyStandsOnIt) {
    // One column beside the penguin: HandleLocalPlayerMove counts as a landing wherever the
    // penguin is, while the standing time runs only with the penguin in the block's cell.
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
    // The second landing starts the decay without the 1.5 s of standing, so the block sinks at
    // 1.125 + 0.5 = 1.625 s. The steps end at about 1.575 s and 1.675 s, on either side of it.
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
    // The hop starts about 0.05 s before the block sinks, and as nothing ticks the logic it is
    // still under way at that moment. A penguin in mid-hop is spared where one standing there
    // would drown.
    logic->HandleCharacterMovementInput({1, 0}, false);
    ASSERT_TRUE(logic->Local().IsMoving());
    Step(0.1f);
    EXPECT_FALSE(block->IsWalkable());
    EXPECT_FALSE(logic->Local().IsDead());
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby

namespace Tivra3PrimeGlaciby {
namespace {

// Each orca idles 3.5 s and blows 1.5 s, shifted by its own whole seconds (0 to 3), from the front cell of its
// way, and its spray shows exactly while it blows.
TEST_F(IceBlock, AnOrcaBlowsOnItsCycleFromItsFrontCell) {
    const OrcaTileController* orca = nullptr;
    const RowLayout* row = nullptr;
    const FloatingTile* tile = nullptr;
    for (uint32_t seed = 1; seed < 200 && !orca; ++seed) {
        logic = GameLogic::Create(*config, ShippedTuning(), seed, {});
        logic->Initialize(6);
        logic->StartGame(0);
        for (int index : logic->Ground().LiveRows()) {
            row = logic->Ground().Row(index);
            for (const FloatingTile& t : row->floatingTiles) {
                // The check on `orca` keeps the first one found, so that `tile` stays its match.
                // The search then ends before `logic` is replaced, as the pointers lead into that
                // run.
                if (t.orca && !orca) {
                    orca = logic->OrcaAt(index, t.firstCell);
                    tile = &t;
                }
            }
            if (orca) {
                break;
            }
        }
    }
    ASSERT_NE(orca, nullptr);
    // The front depends on which way the water runs: with firstCell 4 it is column 4 at negative
    // speed, otherwise column 6.
    EXPECT_EQ(orca->BlowHoleTilePosition(),
              (Vector2Int{row->_currentWaterSpeed < 0 ? tile->firstCell : tile->firstCell + 2, row->index}));
    EXPECT_GE(tile->orcaTimeOffset, 0);
    EXPECT_LE(tile->orcaTimeOffset, 3);
    int blows = 0;
    bool was = false;
    float now = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        now += kDt;
        logic->Tick(kDt, now);
        // The place in the five-second cycle, blowing from 3.5 on: with an offset of 2 the first
        // blow lasts from 1.5 s to 3 s. Frames within 0.05 s of a change are left out, as the
        // summed float time may fall on either side of it.
        const float r = std::fmod(now + tile->orcaTimeOffset, 5.0f);
        if (std::fabs(r - 3.5f) > 0.05f && std::fabs(r) > 0.05f && std::fabs(r - 5) > 0.05f) {
            ASSERT_EQ(orca->IsBlowing(), r > 3.5f) << now;
        }
        EXPECT_EQ(orca->View().SprayShown(), orca->IsBlowing());
        // Counts only the frame where a blow begins. Offsets of 0 to 3 all start the orca idle, so
        // 20 s holds four beginnings: at 3.5, 8.5, 13.5 and 18.5 s for offset 0.
        blows += orca->IsBlowing() && !was;
        was = orca->IsBlowing();
    }
    EXPECT_EQ(blows, 4) << "one blow every five seconds";
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby

namespace Tivra3PrimeGlaciby {
namespace {

// On moving water every walkable ring cell is a log's or an orca's, which dips with its sound under a landing
// penguin, and the water between them is nobody's; an ice block is made the first time it is asked for.
TEST_F(IceBlock, EveryFloatingCellHasItsTileAndALandingDipsIt) {
    std::vector<std::string> heard;
    bool checked = false;
    for (uint32_t seed = 1; seed < 100 && !checked; ++seed) {
        logic = GameLogic::Create(*config, ShippedTuning(), seed, {});
        logic->Initialize(6);
        for (int index : logic->Ground().LiveRows()) {
            const RowLayout* row = logic->Ground().Row(index);
            if (row->kind != RowKind::MovingWater) {
                continue;
            }
            for (int cell = 0; cell < GameConstants::FullWidth; ++cell) {
                TileControllerBase* tile = logic->TryGetTileController({cell, index});
                ASSERT_EQ(tile != nullptr, row->_walkableTiles[size_t(cell)]) << cell;
                const FloatingTile* floating = row->FloatingTileAt(cell);
                if (!floating) {
                    continue;
                }
                auto* carrier = dynamic_cast<MovingWaterTileController*>(tile);
                ASSERT_NE(carrier, nullptr);
                EXPECT_EQ(carrier->TileIndex(), floating->firstCell);
                EXPECT_EQ(dynamic_cast<OrcaTileController*>(tile) != nullptr, floating->orca);
                EXPECT_FLOAT_EQ(carrier->View().Rotation(), row->_currentWaterSpeed > 0 ? 0.0f : 180.0f);
                carrier->View().emit = [&](const std::string& s, float) { heard.push_back(s); };
                // Read afresh for each cell: the cells of one log share its firstCell, so earlier
                // landings may already have counted on the same carrier.
                const int before = carrier->View().Bounces();
                tile->HandleLocalPlayerMove();
                EXPECT_EQ(carrier->View().Bounces(), before + 1);
            }
            checked = true;
        }
        if (checked) {
            for (int index : logic->Ground().LiveRows()) {
                const RowLayout* row = logic->Ground().Row(index);
                if (row->kind == RowKind::IceWater && !row->_iceBlocks.empty()) {
                    const int column = row->_iceBlocks.front().column;
                    // The order matters: IceBlockAt only looks, so it gives null until
                    // TryGetTileController has made the block.
                    EXPECT_EQ(logic->IceBlockAt(index, column), nullptr);
                    EXPECT_NE(dynamic_cast<IceBlockTileController*>(logic->TryGetTileController({column, index})),
                              nullptr);
                    EXPECT_NE(logic->IceBlockAt(index, column), nullptr);
                    break;
                }
            }
        }
    }
    ASSERT_TRUE(checked);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "SoundLogBounce");
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
