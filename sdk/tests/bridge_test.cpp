#include <gtest/gtest.h>

#include <utility>

#include "engine/core/clock.h"
#include "engine/core/crypto.h"
#include "engine/core/value.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/engine_native_api.h"
#include "sdk/bridge/native_bridge.h"
#include "sdk/bridge/tivra3prime_x.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"
#include "sdk/testing/player.h"
#include "sdk/testing/stand_in_game.h"

using tivra::Value;
using Tivra3PrimeAPI::EngineNativeAPI;
using Tivra3PrimeAPI::Tivra3Prime;
using Tivra3PrimeAPI::Testing::Player;
using Loader = Tivra3PrimeAPI::Tivra3PrimeContainerCommonLoader;

namespace {

// The player holds this until the game calls startGame, then wraps it with zero scores and seals
// it.
Value Start(Value seed) {
    Value start = Value::MakeObject();
    start["Seed"] = std::move(seed);
    return start;
}

Value Join(std::initializer_list<std::pair<const char*, const char*>> keys) {
    Value join = Value::MakeObject();
    for (auto [k, v] : keys) {
        join[k] = v;
    }
    return join;
}

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn::Register();
        StandIn::StandInGame::Seen().clear();
        player.Boot();
        player.ClearCalls();
    }
    // The error the host was finally told, after the app scene came back; empty when none.
    std::string ContainerError(double seconds = 5) {
        // An earlier error still in the list would be returned at once. When none comes in time,
        // Until() has already failed the test, and the empty text spares the caller a null.
        if (!player.Until("containerError", seconds)) {
            return "";
        }
        const Value& args = player.Called("containerError").front()->args;
        EXPECT_TRUE(args[1].AsBool());
        return args[0].AsString();
    }
    Player player;
};

}  // namespace

// The failures run one after another in one session, so each launch also depends on the loader
// having recovered from the one before.
TEST_F(BridgeTest, EachFailureCodeReachesTheHostAfterTheAppScene) {
    // No such game.
    player.Send("loadGame", Player::Encode(Player::LoadMessage("nosuchtivra3prime")));
    EXPECT_EQ(ContainerError(), "GAME_MISSING");
    EXPECT_EQ(Loader::Instance()->State(), Loader::ContainerState::InContainer);

    // A join message for another game.
    player.ClearCalls();
    player.Send("loadGame", Player::Encode(Player::LoadMessage(StandIn::kGameName)));
    player.Send("provideJoinRecord", Player::Encode(Player::JoinMessage("othertivra3prime", Value::MakeObject())));
    EXPECT_EQ(ContainerError(), "JOIN_RECORD_MISMATCH");
    EXPECT_TRUE(player.Called("gameReady").empty());

    // Extra bundles that don't exist, and bundle names that are paths.
    for (const char* bundles : {"nowhere", "../escape", "a,,b"}) {
        // Each list must fail before gameReady; the last one also has an empty name between its
        // commas.
        player.ClearCalls();
        player.Launch(StandIn::kGameName, Join({{"BUNDLES", bundles}}), Start(1));
        EXPECT_EQ(ContainerError(), "ASSETS_FAILED_TO_LOAD") << bundles;
        EXPECT_TRUE(player.Called("gameReady").empty()) << bundles;
    }
    // "BUNDLES" that is no text.
    player.ClearCalls();
    Value join = Value::MakeObject();
    join["BUNDLES"] = 3;
    player.Launch(StandIn::kGameName, join, Start(1));
    EXPECT_EQ(ContainerError(), "ASSETS_FAILED_TO_LOAD");
}

// The cases stop at different stages: text that isn't base64, JSON that isn't an object, a join
// record of the wrong type, ids that aren't UUIDs, and no user id. Each gives its own error text,
// so the host can tell them apart.
TEST_F(BridgeTest, BadJoinMessagesEndTheLaunchAndUseUpItsDelivery) {
    struct Case {
        std::string text;
        std::string error;
    };
    Value noJoin = Player::JoinMessage(StandIn::kGameName, Value::MakeObject());
    noJoin["joinRecord"] = "text";
    Value badIds = Player::JoinMessage(StandIn::kGameName, Value::MakeObject());
    badIds["userId"] = "x";
    badIds["tournamentInstanceEntryId"] = "y";
    Value noUser = Player::JoinMessage(StandIn::kGameName, Value::MakeObject());
    noUser.AsObject().erase("userId");
    for (const Case& c :
         {Case{"***", "failed to convert base 64 string to json string"},
          Case{tivra::Base64Encode("[1]"), "failed to deserialize join record json"},
          Case{Player::Encode(noJoin), "failed to get join record"}, Case{Player::Encode(badIds), "Invalid UUIDs"},
          Case{Player::Encode(noUser), "UserId is null or empty!"}}) {
        player.ClearCalls();
        player.Send("loadGame", Player::Encode(Player::LoadMessage(StandIn::kGameName)));
        player.Send("provideJoinRecord", c.text);
        // A corrected second join message for the same launch is a duplicate.
        player.Send("provideJoinRecord", Player::Encode(Player::JoinMessage(StandIn::kGameName, Value::MakeObject())));
        EXPECT_EQ(ContainerError(), c.error);
        // The launch has ended, so the corrected message finds nothing to join: it waits for a load.
        EXPECT_TRUE(player.Logged("provideJoinRecord called but no game is loading — kept for the next loadGame"));
        EXPECT_TRUE(player.Called("gameReady").empty());
    }
}

// A load message that can't be read must give exactly one error and leave no launch behind that a
// join message could continue.
TEST_F(BridgeTest, AnUnreadableLoadMessageIsReportedAndTheNextLaunchPlays) {
    Value numberName = Player::LoadMessage(StandIn::kGameName);
    numberName["gameName"] = 5;
    Value noName = Player::LoadMessage(StandIn::kGameName);
    noName.AsObject().erase("gameName");
    // Balanced brackets nested 20000 deep: well-formed JSON, but the parser is expected to refuse
    // it with an ordinary error, the same one as for a list where an object belongs.
    std::string deep = std::string(20000, '[') + std::string(20000, ']');
    struct Case {
        std::string text;
        std::string error;
    };
    for (const Case& c :
         {Case{"%%%", "failed to convert base 64 string to json string"},
          Case{"not base64", "failed to convert base 64 string to json string"},
          Case{tivra::Base64Encode("[1]"), "failed to deserialize load json string"},
          Case{tivra::Base64Encode(deep), "failed to deserialize load json string"},
          Case{Player::Encode(numberName), "failed to get game name"},
          Case{Player::Encode(noName), "The given key 'gameName' was not present in the dictionary."}}) {
        player.ClearCalls();
        player.Send("loadGame", c.text);
        // Cuts the failure message short, as the nested case encodes to over 50000 characters.
        EXPECT_EQ(ContainerError(), c.error) << c.text.substr(0, 20);
        EXPECT_EQ(player.Called("containerError").size(), 1u);
        // The join message that follows finds no launch to join, and starts none.
        player.Send("provideJoinRecord", Player::Encode(Player::JoinMessage(StandIn::kGameName, Value::MakeObject())));
        player.Step(30);
        EXPECT_TRUE(player.Logged("provideJoinRecord called but no game is loading — kept for the next loadGame"));
        EXPECT_TRUE(player.Called("gameReady").empty());
    }
    player.ClearCalls();
    // The join message of the last case was kept, so this launch starts with one waiting; a single
    // score shows that the entry still played once.
    player.Launch(StandIn::kGameName, Value::MakeObject(), Start(3));
    EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

// The value drawn right after seeding is the mark to return to. In the first round two values have
// been drawn by the time the message comes, so a generator that wasn't rewound would give the
// third.
TEST_F(BridgeTest, EachLoadMessageRewindsTheEffectsGeneratorWhateverDrewFromItBefore) {
    // A launch shows the same sparkles and jitter for the same entropy whatever game played before it.
    tivra::UnseededRandom::Seed(11);
    const uint64_t first = tivra::UnseededRandom::Next();
    for (int drawn : {1, 40}) {
        for (int i = 0; i < drawn; ++i) {
            tivra::UnseededRandom::Next();  // what an earlier game drew
        }
        // Delivered as the host's message is, at once: a bad one, whose failure draws nothing.
        Tivra3PrimeAPI::NativeBridge::Deliver(Tivra3PrimeAPI::NativeBridge::ObjectName(), "loadGame", "%%%");
        // Read before the next frame, since stepping could draw values too and hide whether the
        // message did the rewinding.
        EXPECT_EQ(tivra::UnseededRandom::Next(), first) << drawn;
        player.Step(30);
    }
}

// The second load is refused, not queued: it ends the running entry, the host is told once, and it
// has to send its load again to play.
TEST_F(BridgeTest, ALoadMessageDuringAnEntryEndsItAndTellsTheHost) {
    // While the first entry loads, and while it plays (it waits for a start record that never comes).
    for (bool playing : {false, true}) {
        player.ClearCalls();
        // With a null start record the player doesn't answer startGame, so the entry is still
        // unfinished when the second load arrives.
        player.Launch(StandIn::kGameName, Value::MakeObject(), Value());
        if (playing) {
            ASSERT_NE(player.Until("startGame", 10), nullptr);
        } else {
            player.Step(2);
        }
        player.Send("loadGame", Player::Encode(Player::LoadMessage(StandIn::kGameName)));
        EXPECT_EQ(ContainerError(), "GAME_ALREADY_LOADED") << playing;
        EXPECT_EQ(Loader::Instance()->State(), Loader::ContainerState::InContainer);
        EXPECT_FALSE(Tivra3Prime::InstanceExists());
        player.Step(60);
        EXPECT_EQ(player.Called("containerError").size(), 1u);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
    // The host sends its load again, and that entry plays to its score.
    player.ClearCalls();
    player.Launch(StandIn::kGameName, Value::MakeObject(), Start(3));
    EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

// Each reset needs its own resetCompleted, so resets sent in the same frame must not be merged:
// three sent give three answers.
TEST_F(BridgeTest, EachResetIsAnsweredEvenInOneFrame) {
    for (int resets : {1, 2, 3}) {
        player.ClearCalls();
        player.Launch(StandIn::kGameName, Value::MakeObject(), Value());
        ASSERT_NE(player.Until("startGame", 10), nullptr);
        for (int i = 0; i < resets; ++i) {
            player.Send("reset");
        }
        // This returns at the first answer; the frames after it leave room for the remaining ones
        // before they are counted.
        ASSERT_NE(player.Until("resetCompleted", 5, 1), nullptr);
        player.Step(60);
        EXPECT_EQ(player.Called("resetCompleted").size(), size_t(resets));
        EXPECT_EQ(Loader::Instance()->State(), Loader::ContainerState::InContainer);
    }
    // A reset in the container is answered too, and the next entry plays.
    player.ClearCalls();
    player.Send("reset");
    player.Send("reset");
    player.Step(60);
    EXPECT_EQ(player.Called("resetCompleted").size(), 2u);
    player.ClearCalls();
    player.Launch(StandIn::kGameName, Value::MakeObject(), Start(3));
    EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
}

// A join message after a reset joins nothing of the entry the reset ended; kept for a load, it gives way to the join
// the next launch's host sends.
TEST_F(BridgeTest, AJoinMessageAfterAResetStartsNothingAndGivesWayToTheNextLaunchsOwn) {
    player.Send("loadGame", Player::Encode(Player::LoadMessage(StandIn::kGameName)));
    player.Send("reset");
    player.Send("provideJoinRecord", Player::Encode(Player::JoinMessage(StandIn::kGameName, Join({{"MARK", "late"}}))));
    EXPECT_NE(player.Until("resetCompleted", 5), nullptr);
    player.Step(60);
    EXPECT_TRUE(player.Logged("provideJoinRecord called but no game is loading — kept for the next loadGame"));
    EXPECT_TRUE(player.Called("gameReady").empty());
    player.Launch(StandIn::kGameName, Join({{"MARK", "own"}}), Start(3));
    ASSERT_NE(player.Until("gameReady", 5), nullptr);
    // Had the kept message won, this would read "late".
    EXPECT_EQ(Tivra3Prime::Instance()->GetJoinRecord()["MARK"].AsString(), "own");
    int joins = 0;
    for (const std::string& seen : StandIn::StandInGame::Seen()) {
        joins += seen == "OnJoinRecordReceived";
    }
    EXPECT_EQ(joins, 1);
}

TEST_F(BridgeTest, TournamentBrandsLoadTheTournamentGame) {
    Value load = Player::LoadMessage(StandIn::kGameName);
    load["brand"] = "FIFTY_FIFTY";
    player.Send("loadGame", Player::Encode(load));
    // One frame is enough for the SDK instance to exist, and few enough to read its game name
    // before the failure takes over.
    player.Step(1);
    ASSERT_TRUE(Tivra3Prime::InstanceExists());
    EXPECT_EQ(Tivra3Prime::Instance()->GetGameName(), EngineNativeAPI::ST_GAME_NAME);
    // This build has no tournament game, so the launch fails as for any missing game.
    EXPECT_EQ(ContainerError(), "GAME_MISSING");
    // The name that the brand replaced must not stay pending once the launch has failed.
    EXPECT_EQ(EngineNativeAPI::PendingOriginalGameName(), "");
}

TEST_F(BridgeTest, ALoadMessageWithItsJoinRecordDeliversOnce) {
    Value load = Player::JoinMessage(StandIn::kGameName, Join({{"NO_RETURN", "1"}}));
    Value identity = Player::LoadMessage(StandIn::kGameName);
    // Copies the load message's members over the join message's, making one message that serves as
    // both; the gameName they share is the same in each.
    for (const auto& [k, v] : identity.AsObject()) {
        load[k] = v;
    }
    player.Send("loadGame", Player::Encode(load));
    player.Send("provideJoinRecord", Player::Encode(Player::JoinMessage(StandIn::kGameName, Value::MakeObject())));
    EXPECT_NE(player.Until("gameReady", 5), nullptr);
    EXPECT_TRUE(player.Logged("provideJoinRecord already delivered — ignoring duplicate"));
    int joins = 0;
    for (const std::string& seen : StandIn::StandInGame::Seen()) {
        joins += seen == "OnJoinRecordReceived";
    }
    EXPECT_EQ(joins, 1);
    // The second join message carried an empty record, so finding the key shows that the first
    // record was kept.
    EXPECT_EQ(Tivra3Prime::Instance()->GetJoinRecord()["NO_RETURN"].AsString(), "1");
}

// The host is told the exception's own text. Exceptions are allowed because the player otherwise
// fails the test as soon as one is logged.
TEST_F(BridgeTest, AnExceptionInALifecycleCallEndsTheLaunch) {
    player.AllowExceptions();
    for (const char* where : {"OnJoinRecordReceived", "OnAssetsReady", "OnLoadScreenHide"}) {
        player.ClearCalls();
        player.Launch(StandIn::kGameName, Join({{"THROW_IN", where}}), Start(3));
        EXPECT_EQ(ContainerError(), std::string("the stand-in game fails in ") + where);
        EXPECT_TRUE(player.Called("startGame").empty()) << where;
        player.Step(30);
        EXPECT_EQ(Loader::Instance()->State(), Loader::ContainerState::InContainer) << where;
    }
}

TEST_F(BridgeTest, ABadStartMessageLeavesTheGame) {
    struct Case {
        std::string answer;  // plain JSON, sealed with the entry's key
        std::string error;
    };
    // Seeds run from 1 to 4294967295: zero is refused, and 4294967296 is one past the largest
    // unsigned 32-bit number. The other cases leave out a part or give it the wrong type.
    for (const Case& c : {
             Case{R"({"scores":{}})", "failed to get start record"},
             Case{R"({"startRecord":{},"scores":{}})", "No seed has been sent"},
             Case{R"({"startRecord":{"Seed":0},"scores":{}})", "iSeed cannot be zero"},
             Case{R"({"startRecord":{"Seed":4294967296},"scores":{}})",
                  "Seed is out of range for an unsigned 32-bit number"},
             Case{R"({"startRecord":{"Seed":"abc"},"scores":{}})", "failed to get Seed"},
             Case{R"({"startRecord":{"Seed":1},"additionalData":5,"scores":{}})", "additionalDataString uncastable"},
             Case{R"({"startRecord":{"Seed":1}})", "failed to get scores dictionary"},
             Case{R"({"startRecord":{"Seed":1},"scores":null})", "scores uncastable"},
             Case{R"({"startRecord":[1],"scores":{}})", "start record uncastable"},
         }) {
        player.ClearCalls();
        // The null start record keeps the player from answering, so the test's own message is the
        // first the game gets.
        player.Launch(StandIn::kGameName, Value::MakeObject(), Value());
        ASSERT_NE(player.Until("startGame", 5), nullptr);
        player.Send("startGameReady", player.Seal(c.answer));
        EXPECT_EQ(ContainerError(), c.error) << c.answer;
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
    // Not enciphered with the entry's key.
    player.ClearCalls();
    player.Launch(StandIn::kGameName, Value::MakeObject(), Value());
    ASSERT_NE(player.Until("startGame", 5), nullptr);
    player.Send("startGameReady", tivra::Base64Encode(R"({"data":"","iv":"","salt":"","version":1})"));
    EXPECT_NE(ContainerError(), "");
}

// Of three start messages one may count: the first comes before the game asks, the second answers
// the request, the third comes too late. The first two have the same text, so ignoring the early
// one must not make the real answer look like a duplicate.
TEST_F(BridgeTest, StartMessagesNobodyAskedForOrSentTwiceAreIgnored) {
    // This can be sealed before the launch because the key comes from the fixed user and entry
    // ids. One score is a number and the other text, and both must read back as numbers.
    std::string answer = player.Seal(R"({"startRecord":{"Seed":5},"scores":{"daily":120,"allTime":"300"}})");
    player.Launch(StandIn::kGameName, Join({{"NO_RETURN", "1"}}), Value());
    player.Step(1);
    player.Send("startGameReady", answer);
    player.Step(1);
    EXPECT_TRUE(player.Logged("a start message came that nobody asked for"));
    ASSERT_NE(player.Until("startGame", 5), nullptr);
    player.Send("startGameReady", answer);
    player.Step(1);
    std::string other = player.Seal(R"({"startRecord":{"Seed":6},"scores":{}})");
    player.Send("startGameReady", other);
    player.Step(10);
    EXPECT_TRUE(player.Logged("a second start message came"));
    auto sdk = Tivra3Prime::Instance();
    ASSERT_TRUE(sdk);
    EXPECT_EQ(sdk->GetRandom().GetSeed(), 5u);
    EXPECT_EQ(sdk->GetHighScoreGetter().GetDailyHighscore(), 120.0f);
    EXPECT_EQ(sdk->GetHighScoreGetter().GetLifetimeHighscore(), 300.0f);
    EXPECT_TRUE(player.Called("containerError").empty());
}

// The additional data is JSON held as text inside the message. Its Seed of 9 replaces the record's
// 5 with a logged note, A stays and B is added; the generator must be seeded from the merged
// record.
TEST_F(BridgeTest, AdditionalDataMergesIntoTheStartRecord) {
    player.Launch(StandIn::kGameName, Join({{"NO_RETURN", "1"}}), Value());
    ASSERT_NE(player.Until("startGame", 5), nullptr);
    player.Send("startGameReady",
                player.Seal(R"({"startRecord":{"Seed":5,"A":1},"additionalData":"{\"Seed\":9,\"B\":2}","scores":{}})"));
    // Two frames are about 0.033 s at 60 a second, short of the callback's wait; the four further
    // down bring it to 0.1 s, past it.
    player.Step(2);
    // The game's callback waits 0.06 s.
    EXPECT_EQ(StandIn::StandInGame::Seen().back(), "OnLoadScreenHide");
    player.Step(4);
    EXPECT_EQ(StandIn::StandInGame::Seen().back(), "start record");
    EXPECT_TRUE(player.Logged("start record already contains key Seed"));
    auto sdk = Tivra3Prime::Instance();
    ASSERT_TRUE(sdk);
    EXPECT_EQ(sdk->GetRandom().GetSeed(), 9u);
    EXPECT_EQ(tivra::ToJson(sdk->GetStartRecord()), R"({"Seed":9,"A":1,"B":2})");
}

// Measures one undisturbed launch, then starts it again for each frame count from 0 to that length
// and sends a reset after that many frames. The host must then hear nothing more, the object count
// must be back at its starting value, and a new launch must play through.
TEST_F(BridgeTest, AResetAtEveryFrameOfALaunchIsFollowedByACleanLaunch) {
    int64_t objects = player.Objects();
    // How long a launch takes up to its score, in frames.
    player.Launch(StandIn::kGameName, Value::MakeObject(), Start(11));
    int64_t begin = player.Session().Frame();
    // A stride of one frame measures the length exactly; the default of six could overshoot it.
    ASSERT_NE(player.Until("returnToContainer", 10, 1), nullptr);
    int64_t length = player.Session().Frame() - begin;
    EXPECT_GT(length, 40);
    player.Step(30);

    for (int64_t at = 0; at <= length; ++at) {
        player.ClearCalls();
        StandIn::StandInGame::Seen().clear();
        player.Launch(StandIn::kGameName, Value::MakeObject(), Start(11));
        player.Step(int(at));
        player.Send("reset");
        ASSERT_NE(player.Until("resetCompleted", 5, 1), nullptr) << "reset at frame " << at;
        player.Step(60);
        // Nothing of the abandoned launch goes on after the reset.
        std::vector<std::string> after;
        bool seenReset = false;
        for (const auto& call : player.Calls()) {
            if (seenReset) {
                after.push_back(call.method);
            }
            // Updated after the check, so the first resetCompleted isn't listed, while a second
            // one would be.
            seenReset = seenReset || call.method == "resetCompleted";
        }
        // The streamed text is evaluated only when the check fails, and then the list has a first
        // entry to read.
        EXPECT_TRUE(after.empty()) << "reset at frame " << at << " was followed by " << after.front();
        EXPECT_TRUE(player.Called("containerError").empty()) << at;
        EXPECT_EQ(player.Objects(), objects) << "reset at frame " << at;

        player.ClearCalls();
        player.Launch(StandIn::kGameName, Value::MakeObject(), Start(11));
        ASSERT_NE(player.Until("returnToContainer", 10), nullptr) << "after a reset at frame " << at;
        EXPECT_EQ(player.Called("scoreUpdate").size(), 1u) << at;
        EXPECT_EQ(player.Called("gameReady").size(), 1u) << at;
        player.Step(30);
    }
}

// With no listener a query gives empty text and an action leaves the engine showing, while an
// unknown method name throws to the caller.
TEST_F(BridgeTest, AppActionsWithoutListenersChangeNothing) {
    EXPECT_EQ(player.Session().Proxy("getDailyRewardFutureTime", ""), "");
    EXPECT_EQ(player.Session().Proxy("getReplayFilePath", "x"), "");
    // The daily reward screen listens now; a state with no screen of its own still changes nothing.
    player.Session().Proxy("appAction", R"({"Type":"achievements"})");
    player.Step(1);
    EXPECT_TRUE(player.Called("hideEngine").empty());
    EXPECT_THROW(player.Session().Proxy("other", ""), std::invalid_argument);
    EXPECT_THROW(player.Session().Send("other", ""), std::invalid_argument);
}
