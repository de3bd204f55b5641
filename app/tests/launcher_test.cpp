#include <gtest/gtest.h>

#include "engine/core/value.h"
#include "sdk/loader/debug_start_screen.h"
#include "sdk/testing/player.h"
#include "sdk/testing/stand_in_game.h"
#include "services/local_services.h"

using Tivra3PrimeAPI::DebugStartScreen;
using Tivra3PrimeAPI::Testing::Player;

namespace {

bool Shows(Player& player, const std::string& fragment) {
    tivra::Value nodes = player.Nodes();
    for (const tivra::Value& node : nodes.AsArray()) {
        if (node["text"].StringOr("").find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(Launcher, PlaysAPresetAndShowsItsResult) {
    StandIn::Register();
    Tivra3PrimeAPI::HostSession::Options options;
    options.launcher = true;
    Player player(options);
    player.Boot();
    ASSERT_FALSE(player.Find("Play Default Mode").IsNull());
    ASSERT_TRUE(player.Tap("Play Default Mode"));
    // The launcher chose the seed and keeps the start record for the host's answer.
    tivra::Value start = DebugStartScreen::PendingStartRecord();
    EXPECT_GT(start["Seed"].AsInt(), 0);
    EXPECT_EQ(start["T"].AsString(), "60");
    player.AnswerStartWith(start);
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    player.Step(30);
    EXPECT_TRUE(Shows(player, "Final Score: " + std::to_string(player.Score()["score"].AsInt())));
    EXPECT_TRUE(player.Find("Play Default Mode").IsNull());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(2);
    EXPECT_FALSE(player.Find("Play Default Mode").IsNull());
}

TEST(Launcher, DisplayNamesAndBrands) {
    EXPECT_EQ(Tivra3PrimeAPI::DebugGameTile::ParseDisplayName("klondiketivra3prime"), "klondike");
    EXPECT_EQ(DebugStartScreen::InjectBrand(R"({"a":1,"brand" : "x"})", "FIFTY_FIFTY"),
              R"({"a":1,"brand":"FIFTY_FIFTY"})");
    EXPECT_EQ(DebugStartScreen::InjectBrand(R"({"a":1})", "B"), R"({"brand":"B","a":1})");
    EXPECT_EQ(DebugStartScreen::InjectBrand("none", "B"), "none");
}

TEST(Launcher, ItsDailyLockersButtonOpensTheDailyFlow) {
    StandIn::Register();
    tivra_services::LocalServices services;
    services.Start();
    tivra::Value action = tivra::Value::MakeObject();
    action["Type"] = "daily";
    action["ApplicationVersionId"] = "7";
    action["DeviceNativeId"] = "device";
    action["AuthToken"] = services.PlayerToken();
    action["ApiHostname"] = services.HostName();
    DebugStartScreen::DailyRewardsAction() = tivra::ToJson(action);
    Tivra3PrimeAPI::HostSession::Options options;
    options.launcher = true;
    Player player(options);
    player.Boot();
    ASSERT_TRUE(player.Tap("Daily Lockers"));
    // The tap reaches the flow: the status is asked for, and the screen comes up over the launcher.
    bool shown = false;
    for (int frame = 0; frame < 600 && !shown; frame += 6) {
        player.Step(6);
        shown = !player.Find("PLAY").IsNull() || !player.Find("Locker 1").IsNull();
    }
    EXPECT_TRUE(shown) << tivra::ToJson(player.Nodes());
    EXPECT_EQ(services.Received("/api/public/daily-door/status").size(), 1u);
    DebugStartScreen::DailyRewardsAction().clear();
}
