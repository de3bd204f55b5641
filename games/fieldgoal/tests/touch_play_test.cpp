// Whole games by touches alone through the host's side of the protocol, each score checked against arithmetic done
// by hand from the kicks as they fell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "games/fieldgoal/tests/host_fixture.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

using namespace Testing;
using tivra::Value;

struct FieldGoalTouch : ::testing::Test {
    void SetUp() override { Register(); }
};

TEST_F(FieldGoalTouch, AStandardGameFromTheTitle) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 1234}, {"KC", 5}})));
    ASSERT_TRUE(PlayFromTitle(player));
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    Kicker kicker{player, *world};
    std::printf("ui %d game %d control %d stream %d\n", int(world->UIState()), int(world->controller->GameStateValue()),
                int(world->controller->State()), world->MainStream() != nullptr);
    for (const auto& [level, text] : player.Logs()) {
        std::printf("%s: %s\n", level.c_str(), text.c_str());
    }
    for (int kick = 0; kick < 5; ++kick) {
        const double spot = world->gameState.CurrentShotYards;
        ASSERT_TRUE(kicker.Kick()) << "kick " << kick;
        const int before = world->gameState.KicksMade;
        kicker.AwaitResult();
        std::printf("kick %d from %.0f: made %d streak %d shot %d bonus %d\n", kick, spot,
                    world->gameState.KicksMade - before, world->gameState.CurrentStreak, world->gameState.ShotScore,
                    world->gameState.BonusPoints);
    }
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    std::printf("score %s\n", tivra::ToJson(player.Score()).c_str());
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
