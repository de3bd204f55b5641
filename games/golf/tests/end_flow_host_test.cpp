// The end of a match through the host's side: the golfer's reaction with its SKIP, then the card counting with SKIP
// over it and SUBMIT only once it has counted; with the end screen skipped, the reaction and then the host. And the
// settings' vibration line on a device that cannot vibrate.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/toggle.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/settings_screen.h"
#include "games/golf/tests/host_fixture.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

// One Standard hole past the start screen and the rules; its end screen skipped when asked.
bool LaunchedPastTheRules(Player& player, bool skipEnd = false) {
    tivra::Value join =
        Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}, {"SKIPRULES", 1}});
    if (skipEnd) {
        join["SKIPEND"] = 1;
    }
    return Launched(player, kGame, join, Record({{"Seed", 7}, {"GMSR", "STANDARD"}, {"T", 300}}));
}

// One hole, past the start screen and the rules, ended from the settings' End Game.
void QuitFromTheSettings(Player& player, TouchGolfer& golfer) {
    player.Step(60);
    ASSERT_TRUE(golfer.UntilPlanning(900));
    player.Tap(golfer.Spot("SettingsSpot"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(30);
    ASSERT_TRUE(golfer.Game().Result());
}

TEST(GolfEndFlow, TheCardCountsUnderItsSkipAndOffersSubmitOnceItHasCounted) {
    Register();
    Player player;
    ASSERT_TRUE(LaunchedPastTheRules(player));
    TouchGolfer golfer{player};
    QuitFromTheSettings(player, golfer);
    // The reaction first: its skip and hint, nothing of the card.
    EXPECT_FALSE(player.Find("Tap SKIP to see your score").IsNull());
    EXPECT_TRUE(player.Find("SUBMIT").IsNull());
    ASSERT_TRUE(player.Tap("SKIP"));
    player.Step(2);
    const auto* card = Find<Tivra3PrimeCommon::EndScreen>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->Shown());
    ASSERT_TRUE(card->Counting());
    EXPECT_TRUE(player.Find("Tap SKIP to see your score").IsNull()) << "the hint went with the reaction";
    EXPECT_FALSE(player.Find("SKIP").IsNull()) << "the skip stays over the counting card";
    EXPECT_TRUE(player.Find("SUBMIT").IsNull()) << "no SUBMIT while the card counts";
    // The skip finishes every count at once (the card's first pause aside) and gives way to SUBMIT.
    ASSERT_TRUE(player.Tap("SKIP"));
    player.Step(45);
    EXPECT_FALSE(card->Counting());
    EXPECT_EQ(card->finalValue->Text(), tivra::Format("{0:N0}", golfer.Game().Result()->score.totalScore));
    EXPECT_TRUE(player.Find("SKIP").IsNull());
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 5), nullptr);
    EXPECT_TRUE(player.Called("containerError").empty());
}

TEST(GolfEndFlow, ASkippedEndScreenStillPlaysTheReactionThenHandsBack) {
    Register();
    Player player;
    ASSERT_TRUE(LaunchedPastTheRules(player, true));
    TouchGolfer golfer{player};
    QuitFromTheSettings(player, golfer);
    ASSERT_FALSE(player.Called("scoreUpdate").empty());
    EXPECT_TRUE(player.Called("returnToContainer").empty()) << "the golfer reacts first";
    EXPECT_FALSE(player.Find("SKIP").IsNull());
    // No card, and back to the host once the reaction ends (3 s at most).
    ASSERT_NE(player.Until("returnToContainer", 5), nullptr);
    EXPECT_TRUE(player.Find("  Total Score").IsNull());
    const auto* card = Find<Tivra3PrimeCommon::EndScreen>();
    EXPECT_TRUE(card == nullptr || !card->Shown());
    EXPECT_TRUE(player.Called("containerError").empty());
}

TEST(GolfEndFlow, TheSettingsSayWhenTheDeviceCannotVibrate) {
    Register();
    Player player;
    ASSERT_TRUE(LaunchedPastTheRules(player));
    player.Step(60);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning(900));
    player.Tap(golfer.Spot("SettingsSpot"));
    player.Step(30);
    const auto* settings = Find<Tivra3PrimeCommon::SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->IsOpen());
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    ASSERT_TRUE(sdk);
    ASSERT_FALSE(sdk->GetHaptics().AreHapticsSupported()) << "this host's device has no vibration";
    EXPECT_FALSE(settings->hapticsToggle->Owner().ActiveInHierarchy());
    EXPECT_TRUE(settings->hapticsOffWarning->Owner().ActiveInHierarchy());
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
