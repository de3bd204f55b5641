// The run itself, ticked frame by frame on the shared clock with no scene: babies on the line behind their leader
// (one that a vehicle takes leaves the line and goes a while later, the other closes up and keeps following, and
// the run goes on), and the spectator's choice among the rivals still alive.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/value.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/penguin/rules/config.h"
#include "games/penguin/rules/level.h"
#include "games/penguin/rules/levels.h"
#include "games/penguin/world/game_logic.h"

namespace Tivra3PrimeGlaciby {
namespace {

constexpr float kDt = 1.0f / 60;

struct PenguinFollowers : ::testing::Test {
    void SetUp() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    void TearDown() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }

    // A run of the glacier with two babies on the line, standing on row 3, after the safe starting rows.
    struct Run {
        std::unique_ptr<GameDataLocker> config;
        std::unique_ptr<GameLogic> logic;
        float now = 0;

        void Tick(int frames) {
            for (int i = 0; i < frames; ++i) {
                now += kDt;
                logic->Tick(kDt, now);
            }
        }
        void Hop() {
            logic->HandleCharacterMovementInput({0, 1}, false);
            Tick(10);
        }
    };
    static Run Fresh(uint32_t seed) {
        Run run;
        run.config = std::make_unique<GameDataLocker>(tivra::ParseJson(R"({"GM": 0})"));
        run.config->SetDefaults(tivra::ParseJson(R"({"PGI": 0, "ESR": 0})"), ShippedTuning());
        run.logic = std::make_unique<GameLogic>(*run.config, ShippedTuning(), seed, RunEvents{});
        run.logic->Initialize(6);
        return run;
    }
    static Run Start(uint32_t seed) {
        Run run = Fresh(seed);
        run.logic->StartGame(0);
        run.logic->DoAction(CharacterAction::AddFollower);
        run.logic->DoAction(CharacterAction::AddFollower);
        for (int k = 0; k < 3; ++k) {
            run.Hop();
        }
        return run;
    }
};

// The first seed whose row 4, the first drawn at random, is a road with two rows of open snow after it.
std::optional<uint32_t> SeedWithARoadAtRowFour() {
    for (uint32_t seed = 1; seed < 400; ++seed) {
        const PenguinFollowers::Run run = PenguinFollowers::Fresh(seed);
        const Playground& ground = run.logic->Ground();
        const RowLayout* road = ground.Row(4);
        auto open = [&ground](int row) {
            const RowLayout* r = ground.Row(row);
            return r && r->kind == RowKind::Land && r->GetTileType(6) == TileType::Normal;
        };
        if (road && road->kind == RowKind::Road && open(5) && open(6)) {
            return seed;
        }
    }
    return std::nullopt;
}

TEST_F(PenguinFollowers, ABabyAVehicleTakesLeavesTheLineAndTheOtherClosesUp) {
    const std::optional<uint32_t> seed = SeedWithARoadAtRowFour();
    ASSERT_TRUE(seed);
    // Waits on the snow before the road for longer each time, then crosses it in two quick hops, until a vehicle
    // misses the leader and meets a baby a beat behind it.
    for (int wait = 0; wait < 600; wait += 2) {
        Run run = Start(*seed);
        ASSERT_EQ(run.logic->Local().cell.y, 3);
        ASSERT_EQ(run.logic->FollowerCount(), 2);
        run.Tick(wait);
        run.Hop();
        if (run.logic->Local().dead || run.logic->Local().cell.y != 4) {
            continue;
        }
        run.Hop();
        int hitAt = -1;
        for (int f = 0; f < 60 && hitAt < 0 && !run.logic->Local().dead; ++f) {
            run.Tick(1);
            if (run.logic->FollowerCount() < 2) {
                hitAt = f;
            }
        }
        if (run.logic->Local().dead || hitAt < 0 || run.logic->FollowerCount() != 1) {
            continue;
        }
        const GameLogic& game = *run.logic;
        EXPECT_EQ(game.Local().cell.y, 5);
        EXPECT_FALSE(game.GameOverStarted()) << "a baby's loss does not end the run";
        ASSERT_EQ(game.Local().leaving.size(), 1u);
        EXPECT_TRUE(game.Local().leaving[0].dead);
        // The one left closes up into the first slot and still takes its leader's next hop.
        EXPECT_EQ(game.Local().followers[0].slot, 0);
        run.Hop();
        run.Tick(30);
        EXPECT_EQ(game.Local().followers[0].cell.y, 6);
        // The lost baby stays on the road for 2.5 s from its hit, then goes.
        run.Tick(105);
        EXPECT_EQ(game.Local().leaving.size(), 1u);
        run.Tick(8);
        EXPECT_TRUE(game.Local().leaving.empty());
        EXPECT_EQ(game.FollowerCount(), 1);
        return;
    }
    FAIL() << "no wait on seed " << *seed << " lets a vehicle take a baby and spare its leader";
}

TEST_F(PenguinFollowers, TheSpectatorStepsOverFallenRivalsBothWays) {
    auto config = std::make_unique<GameDataLocker>(tivra::ParseJson(R"({"GM": 2})"));
    config->SetDefaults(tivra::ParseJson(R"({"PGI": 1})"), ShippedTuning());
    GameLogic game(*config, ShippedTuning(), 9, RunEvents{});
    game.Initialize(6);
    game.StartGame(0);
    for (int id = 1; id <= 4; ++id) {
        game.AddRemote(id, "rival", id);
    }
    // Rivals 2 and 4 (indices 1 and 3) fall; rival 3 (index 2) is the one furthest ahead.
    game.AddRemoteAction(2, {1, 0.1f, int(CharacterAction::DeathByCarCollision), {2, 0, 0}, {2, 0}, {}});
    game.AddRemoteAction(4, {1, 0.1f, int(CharacterAction::DeathByCarCollision), {4, 0, 0}, {4, 0}, {}});
    game.AddRemoteAction(3, {1, 0.1f, int(CharacterAction::MoveForward), {3, 0, 0}, {3, 0}, {3, 1}});
    float now = 0;
    for (int f = 0; f < 30; ++f) {
        now += kDt;
        game.Tick(kDt, now);
    }
    ASSERT_TRUE(game.Remotes()[1].state.dead);
    ASSERT_TRUE(game.Remotes()[3].state.dead);
    game.SetSpectating();
    EXPECT_EQ(game.SpectatedRemote(), 2);
    const int nexts[] = {0, 2, 0};
    for (int expected : nexts) {
        game.SpectatorNext();
        EXPECT_EQ(game.SpectatedRemote(), expected);
    }
    game.SpectatorPrev();
    EXPECT_EQ(game.SpectatedRemote(), 2);
    game.SpectatorPrev();
    EXPECT_EQ(game.SpectatedRemote(), 0);
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
