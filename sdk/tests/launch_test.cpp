#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/value.h"
#include "engine/gfx/display.h"
#include "engine/ui/theme.h"
#include "framework/analytics/funnel_analytics_manager.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/host/host_session.h"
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

namespace {

// The analytics events the host received, by name, with their data.
std::vector<Value> Events(const Player& player, const std::string& name) {
    std::vector<Value> found;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].AsString() == name) {
            found.push_back(tivra::ParseJson(call->args[1].AsString()));
        }
    }
    return found;
}

}  // namespace

TEST_F(LaunchTest, TheFrameRateReportFollowsEveryGame) {
    Player player;
    player.Boot();
    auto play = [&player](int framesInGame, double backgroundSeconds) {
        Value join = Value::MakeObject();
        join["NO_RETURN"] = "1";
        player.Launch(StandIn::kGameName, join, Start(5));
        EXPECT_NE(player.Until("gameReady", 10), nullptr);
        EXPECT_EQ(Events(player, "GameFunnel: HideLoadScreen").size(), 1u);
        player.Step(framesInGame);
        if (backgroundSeconds > 0) {
            player.Session().Background(backgroundSeconds);
            player.Step(60);
        }
        auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
        sdk->CompleteGame(10);
        sdk->ReturnToContainer();
        EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
        auto reports = Events(player, "GamePerformance");
        EXPECT_EQ(reports.size(), 1u);
        return reports.empty() ? Value() : reports[0];
    };

    // Stepped frames are 1/60 s each, whatever the game's quality asks of a real screen; the 70 s away count
    // neither as frames nor as time.
    Value first = play(240, 70);
    int frames = int(first["totalFrames"].AsInt());
    EXPECT_GE(frames, 240 + 59);
    EXPECT_LE(frames, 240 + 60 + 20);
    EXPECT_EQ(first["averageFPS"].AsString(), "60.00");
    EXPECT_EQ(first["profilingDuration"].AsString(), tivra::FormatFixed(frames / 60.0, 2));
    for (const char* band : {"framesBelow50", "framesBelow28", "framesBelow10", "framesBelow5"}) {
        EXPECT_EQ(first[band].AsDouble(), 0) << band;
    }
    // Nobody finished a game here before: the hours since 1970 to the virtual 2030-01-01 (plus the game).
    EXPECT_EQ(first["lastPlayed_hrs"].AsString().substr(0, 6), "525960");

    // The next report starts afresh, and counts the hours since the last one.
    Value second = play(30, 0);
    EXPECT_LE(second["totalFrames"].AsInt(), 30 + 20);
    EXPECT_EQ(second["lastPlayed_hrs"].AsString(), "0.00");
}

// The load screen's timings are the launch's own: an entry that an earlier launch wrote and this one did not (here
// a settings fetch, which only the first launch made) is not sent again as if it were this launch's.
TEST_F(LaunchTest, EachLaunchReportsOnlyItsOwnLoadTimings) {
    Player player;
    player.Boot();
    auto launch = [&player](bool fetched) {
        Value join = Value::MakeObject();
        join["NO_RETURN"] = "1";
        player.ClearCalls();
        player.Launch(StandIn::kGameName, join, Start(5));
        player.Step(1);
        if (fetched) {
            TivProto::FunnelAnalyticsManager::RecordGameSettingsFetched();
        }
        EXPECT_NE(player.Until("gameReady", 10), nullptr);
        auto hides = Events(player, "GameFunnel: HideLoadScreen");
        player.Step(30);  // the start record reaches the game
        auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
        sdk->CompleteGame(10);
        sdk->ReturnToContainer();
        EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
        EXPECT_EQ(hides.size(), 1u);
        return hides.empty() ? Value() : hides[0];
    };
    Value first = launch(true);
    EXPECT_TRUE(first.Has("game_settings_fetched"));
    EXPECT_TRUE(first.Has("total_load_time_ms"));
    Value second = launch(false);
    EXPECT_FALSE(second.Has("game_settings_fetched"));
    EXPECT_TRUE(second.Has("total_load_time_ms"));
    EXPECT_TRUE(second.Has("scene_load_ms"));
}

TEST_F(LaunchTest, AGamesInterfaceThemeEndsWithIt) {
    Player player;
    player.Boot();
    Value join = Value::MakeObject();
    join["NO_RETURN"] = "1";
    player.Launch(StandIn::kGameName, join, Start(3));
    ASSERT_NE(player.Until("gameReady", 10), nullptr);
    player.Step(30);
    // A game dresses its panels in its own colours...
    tivra::Theme::Current().panel.top = tivra::Color::Hex(0x0E5A3A);
    tivra::Theme::Current().title.size = 99;
    Tivra3PrimeAPI::Tivra3Prime::Instance()->CompleteGame(1);
    Tivra3PrimeAPI::Tivra3Prime::Instance()->ReturnToContainer();
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    // ...and the container's screens, and the next game, start from the default again.
    EXPECT_EQ(tivra::Theme::Current().panel.top, tivra::Theme::Default().panel.top);
    EXPECT_EQ(tivra::Theme::Current().title.size, tivra::Theme::Default().title.size);
}

// The app's screens stand upright: a game that ends on a screen turned to landscape gives it back upright, unless
// the host holds the shape.
TEST_F(LaunchTest, AReturnStandsTheScreenUpright) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "free");
        Tivra3PrimeAPI::HostSession::Options options;
        options.width = 1170;
        options.height = 540;
        options.holdsShape = held;
        Player player(options);
        player.Boot();
        player.Launch(StandIn::kGameName, Value::MakeObject(), Start(7));
        ASSERT_NE(player.Until("gameReady", 10), nullptr);
        EXPECT_GT(tivra::Display::Width(), tivra::Display::Height());
        ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
        EXPECT_EQ(tivra::Display::Width(), held ? 1170 : 540);
        EXPECT_EQ(tivra::Display::Height(), held ? 540 : 1170);
    }
}

// A game that has gone back to the container is gone: a start record that comes after that, or whose call to the
// game was still waiting when the host reset, reaches nobody, and the next entry plays as usual.
TEST_F(LaunchTest, AStartRecordAfterTheReturnReachesNoGame) {
    struct Case {
        const char* name;
        const char* joinKey;
        bool resetAfterTheRecord;
    };
    for (const Case& c : {Case{"the game returned first", "RETURN_FIRST", false},
                          Case{"the host reset before the call", "NO_RETURN", true}}) {
        SCOPED_TRACE(c.name);
        StandIn::StandInGame::Seen().clear();
        Player player;
        player.Boot();
        Value join = Value::MakeObject();
        join[c.joinKey] = "1";
        player.Launch(StandIn::kGameName, join, c.resetAfterTheRecord ? Start(7) : Value());
        ASSERT_NE(player.Until("startGame", 10, 1), nullptr);
        if (c.resetAfterTheRecord) {
            player.Send("reset");  // handled on the frame after the start record, well within its 0.06 s
        } else {
            player.AnswerStartWith(Start(7));
            player.Step(1);  // sends it
        }
        player.Step(120);
        EXPECT_EQ(std::count(StandIn::StandInGame::Seen().begin(), StandIn::StandInGame::Seen().end(), "start record"),
                  0);
        // Once gone back, the entry takes no start record at all.
        EXPECT_EQ(Events(player, "GameFunnel: StartRecordRecieved").size(), c.resetAfterTheRecord ? 1u : 0u);
        EXPECT_EQ(player.Called(c.resetAfterTheRecord ? "resetCompleted" : "returnToContainer").size(), 1u);
        EXPECT_TRUE(player.Called("containerError").empty());
        if (!c.resetAfterTheRecord) {
            EXPECT_TRUE(player.Called("gameReady").empty()) << "a game that went back is not announced as ready";
        }

        StandIn::StandInGame::Seen().clear();
        player.Launch(StandIn::kGameName, Value::MakeObject(), Start(7));
        ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
        EXPECT_EQ(std::count(StandIn::StandInGame::Seen().begin(), StandIn::StandInGame::Seen().end(), "start record"),
                  1);
        EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    }
}

// The announcement lists every registered game; one that the build data does not list (here the stand-in, as the
// tournament mode in a real build) is told of as such, not as an error on every launch.
TEST_F(LaunchTest, TheAnnouncementTellsOfAGameWithoutBuildDataWithoutAnError) {
    Player player;
    const Value* announcement = player.Until("setEngineReady", 5);
    ASSERT_NE(announcement, nullptr);
    std::string info = (*announcement)[0].AsString();
    EXPECT_NE(info.find(std::string("<b>\n") + StandIn::kGameName + "</b>:</i>\ncompatibilityVersion: "),
              std::string::npos)
        << info;
    EXPECT_TRUE(player.Logged(std::string(StandIn::kGameName) + " has no build data entry"));
    for (const auto& [level, text] : player.Logs()) {
        EXPECT_FALSE(level == "error" && text.find("NOT FOUND") != std::string::npos) << text;
    }
}
