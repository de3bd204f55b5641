#include <gtest/gtest.h>

#include "engine/core/value.h"
#include "sdk/testing/player.h"
#include "sdk/testing/stand_in_game.h"

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

namespace {

Value Start(uint32_t seed) {
    Value start = Value::MakeObject();
    start["Seed"] = seed;
    start["T"] = "60";
    return start;
}

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn::Register();
        StandIn::StandInGame::Seen().clear();
    }
};

}  // namespace

TEST_F(LaunchTest, AWholeEntryFromAnnouncementToReturn) {
    Player player;
    const Value* announcement = player.Until("setEngineReady", 5);
    ASSERT_NE(announcement, nullptr);
    EXPECT_EQ(announcement->Size(), 7u);
    EXPECT_EQ((*announcement)[2].AsString(), "NativeBridge");
    EXPECT_EQ((*announcement)[3].AsString(), "loadGame");
    EXPECT_TRUE((*announcement)[6].IsNull());
    player.Step(60);
    int64_t objectsInContainer = player.Objects();

    player.Launch(StandIn::kGameName, Value::MakeObject(), Start(7));
    ASSERT_NE(player.Until("gameReady", 10), nullptr);
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    player.Step(60);

    std::vector<std::string> expected = {"OnJoinRecordReceived", "OnAssetsReady", "OnAssetsReady(settings)",
                                         "OnLoadScreenHide", "start record"};
    EXPECT_EQ(StandIn::StandInGame::Seen(), expected);
    Value score = player.Score();
    EXPECT_TRUE(score["score"].IsInt());
    EXPECT_EQ(score["aborted"].AsString(), "False");
    EXPECT_EQ(score["final"].AsString(), "True");
    for (const char* once : {"startGame", "scoreUpdate", "gameReady", "returnToContainer"}) {
        EXPECT_EQ(player.Called(once).size(), 1u) << once;
    }
    EXPECT_TRUE(player.Called("containerError").empty());
    // The load bar only rises, starting above zero and ending full.
    float last = 0;
    for (const auto* call : player.Called("setLoadScreenProgress")) {
        float progress = float(call->args[0].AsDouble());
        EXPECT_GE(progress, last);
        last = progress;
    }
    EXPECT_EQ(last, 1.0f);
    EXPECT_EQ(player.Objects(), objectsInContainer);
}

TEST_F(LaunchTest, TheSameSeedGivesTheSameScore) {
    auto play = [](uint32_t seed) {
        Player player;
        player.Boot();
        player.Launch(StandIn::kGameName, Value::MakeObject(), Start(seed));
        player.Until("returnToContainer", 10);
        return player.Score()["score"];
    };
    EXPECT_EQ(play(12345), play(12345));
}
