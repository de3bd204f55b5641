// Golf's interface through the host: losing focus in play opens the settings as the pause (the clock running on),
// never after the soft time-out.
#include <gtest/gtest.h>

#include "games/common/ui/settings_screen.h"
#include "games/golf/tests/host_fixture.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

TEST(GolfInterface, LosingFocusInPlayOpensTheSettingsWhileTheClockRunsOn) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    while (golfer.Game().State() != EState::PlanningIdle && golfer.frames < 900) {
        golfer.Act();
    }
    ASSERT_EQ(golfer.Game().State(), EState::PlanningIdle);
    auto* settings = Find<Tivra3PrimeCommon::SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsOpen());
    player.Session().Background(20);
    player.Step(2);
    EXPECT_TRUE(settings->IsOpen()) << "the pause on focus loss";
    const double before = golfer.Game().TimeRemaining();
    player.Step(60);
    EXPECT_NEAR(golfer.Game().TimeRemaining(), before - 1, 0.05) << "no pause allowance: the clock runs on";
    EXPECT_FALSE(Find<GWorld>()->interfaceInGame) << "the ball waits while the settings show";
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(10);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_TRUE(Find<GWorld>()->interfaceInGame);
}

TEST(GolfInterface, AfterTheSoftTimeoutFocusLossOpensNothing) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 3}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 20}})));
    player.Step(60);
    TouchGolfer golfer{player};
    while (!golfer.Game().HasSoftTimeoutOccurred() && golfer.frames < 3000) {
        player.Step(6);
        golfer.frames += 6;
    }
    ASSERT_TRUE(golfer.Game().HasSoftTimeoutOccurred());
    player.Session().Background(2);
    player.Step(2);
    EXPECT_FALSE(Find<Tivra3PrimeCommon::SettingsScreen>()->IsOpen());
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
