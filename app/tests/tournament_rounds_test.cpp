// Every game of the build plays two rounds of a tournament in one process, through the local stand-ins: round 1's
// game is unloaded by name with its own bundles, round 2 loads it again, and each round's score reaches the server
// once. The bots score nothing, so the player survives round 1 whatever its game gives; the rounds end at the
// round's close, the game left to itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/game_catalogue.h"
#include "app/hosts/local_stand_ins.h"
#include "app/tests/step_until.h"
#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "sdk/api/tivra3prime_quality_setting.h"
#include "sdk/testing/player.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/protocol/message_type.h"

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

using tivra_app::tests::SceneLoaded;
using tivra_app::tests::StepUntil;

namespace {

// The same string launches the tournament and names the scene that must stay loaded while each
// round's game comes and goes.
constexpr const char* kTournament = "supertournamenttivra3prime";
constexpr auto kCompleted =
    static_cast<std::uint16_t>(TivProtoBroker::EPBMessageType::ClientCompletedSuperTournamentGame);

// Copied into a set so the test can ask for single names and take the difference between two
// moments.
std::set<std::string> LoadedBundles() {
    const std::vector<std::string> names = tivra::Bundles::LoadedNames();
    return {names.begin(), names.end()};
}

// Text for failure messages only. It copes with there being no current client, so a wait that
// fails before the tournament exists still reports something readable.
std::string ClientState() {
    auto* client = TivSuperTournament::SuperTournamentClient::Current();
    return client ? TivSuperTournament::EnumName(client->ClientState()) : std::string("no client");
}

class TwoRounds : public ::testing::TestWithParam<std::string> {};

// The launch happens once, then each pass of the loop waits for the game scene to appear, notes
// which bundles came with it, waits for the scene to go, and checks what was left behind and what
// the server received.
TEST_P(TwoRounds, EachRoundLoadsTheGameAfreshAndSendsItsScoreOnce) {
    const std::string game = GetParam();
    tivra_app::RegisterTournamentMode();
    tivra_services::TournamentServerOptions server;
    server.seed = 5;
    server.botJoinInterval = 0.5;
    server.roundLeadIn = 4.0;
    server.nextRoundDelay = 0.5;
    server.botScoreFloor = 0;
    server.botScore = [](const std::string&, int, int) { return 0; };
    tivra_app::LocalStandIns standIns(server);
    Tivra3PrimeAPI::HostSession::Options options;
    standIns.Attach(options);
    Player player(options);
    player.Boot();

    Value join = Value::MakeObject();
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"STTYPE", "FIFTY_FIFTY"},
                                                                    {"STGAMENAME", game.c_str()},
                                                                    {"STPLAYERMAX", "4"},
                                                                    {"STPLAYERMIN", "2"},
                                                                    {"STMATCHMAKINGTIME", "5"},
                                                                    {"STCUTOFFPERCENT", "50"},
                                                                    {"STROUNDDURATION", "10"}}) {
        join[key] = value;
    }
    for (const char* key : {"SKIPRULES", "SKIPEND", "SKIPSTART"}) {
        join[key] = Value(1);
    }
    Value start = Value::MakeObject();
    start["Seed"] = "31";
    start["T"] = "10";
    player.Launch(kTournament, join, start);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);

    // Taken once the tournament is ready but before a round's game is seen loaded. A bundle
    // already present here is not counted as the game's own, so it may stay loaded between rounds.
    const std::set<std::string> beforeRounds = LoadedBundles();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded(game); }, 60)) << ClientState();
        EXPECT_TRUE(SceneLoaded(kTournament));
        auto* client = TivSuperTournament::SuperTournamentClient::Current();
        ASSERT_NE(client, nullptr);
        // CurrentRound counts from zero, as the loop does, while the trace text counts from one.
        EXPECT_EQ(client->Data().CurrentRound, round);
        std::set<std::string> gamesOwn;
        for (const std::string& name : LoadedBundles()) {
            if (!beforeRounds.contains(name)) {
                gamesOwn.insert(name);
            }
        }
        // This also keeps the later unload check from passing on an empty set, since at least the
        // scene's bundle must be in it.
        EXPECT_TRUE(gamesOwn.contains(game + "_scene")) << "the round's game came without its scene's bundle";
        ASSERT_TRUE(StepUntil(
            player, [&] { return !SceneLoaded(game); }, 60))
            << "the round's game never handed back: " << ClientState();
        EXPECT_TRUE(SceneLoaded(kTournament)) << "the tournament went with the round's game";
        // What the round's game set of time and physics stays with it.
        player.Step(2);
        // The expected value comes from a default-constructed quality setting, so a game that
        // changed the maximum delta time has to have had it put back by now.
        EXPECT_FLOAT_EQ(tivra::Time::MaximumDeltaTime(), Tivra3PrimeAPI::Tivra3PrimeQualitySetting().MaximumDeltaTime);
        EXPECT_TRUE(tivra::PhysicsWorld::Get().AutoSimulation());
        for (const std::string& name : gamesOwn) {
            EXPECT_FALSE(tivra::Bundles::IsLoaded(name)) << name << " outlived its round";
        }
        // The server's count runs on across rounds: 1 is expected after the first and 2 after the
        // second. Waiting with >= lets an extra message end the wait, and the exact comparison
        // further down then catches it.
        ASSERT_TRUE(StepUntil(
            player, [&] { return standIns.Server().ActedOn(kCompleted) >= round + 1; }, 20))
            << "the round's result never reached the server";
        // A while later it has still arrived once.
        player.Step(60);
        EXPECT_EQ(standIns.Server().ActedOn(kCompleted), round + 1);
        // A game still going when the round closed was cut; the player hears why and goes on.
        if (StepUntil(player, [&] { return player.Find("Continue").Has("control"); }, 3)) {
            ASSERT_TRUE(player.Tap("Continue"));
        }
    }
    ASSERT_TRUE(StepUntil(
        player, [&] { return player.Find("COMPLETE").Has("control"); }, 60))
        << "no end of the tournament: " << ClientState();
    EXPECT_EQ(standIns.Server().ActedOn(kCompleted), 2);
    ASSERT_TRUE(player.Tap("COMPLETE"));
    player.Step(10);
    // EXIT is pressed only if it is on screen. The hand-back to the host is what the test insists
    // on.
    if (player.Find("EXIT").Has("control")) {
        ASSERT_TRUE(player.Tap("EXIT"));
    }
    ASSERT_NE(player.Until("returnToContainer", 20), nullptr);
    // Two rounds were played, yet the host must see one start and one score for the whole
    // tournament.
    EXPECT_EQ(player.Called("startGame").size(), 1u);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_TRUE(player.Called("containerError").empty());
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique.
// The shared ending is cut to keep them short: "supertournamenttivra3prime" would become
// "supertournament", and a name without the ending is returned unchanged.
std::string GameOnly(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    const std::string suffix = "tivra3prime";
    if (name.ends_with(suffix)) {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

// Lets the suite hold no tests when the list of built games is empty, which GoogleTest would
// otherwise report as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TwoRounds);
INSTANTIATE_TEST_SUITE_P(EveryGame, TwoRounds, ::testing::ValuesIn(tivra_app::BuiltGameNames()), GameOnly);

}  // namespace
