/*
 * Plays whole submissions through the SDK object and checks what reaches the host. A recording
 * HostLink stands in for the host: the SDK is given a join record, a game is finished or aborted,
 * and the recorded scoreUpdate calls are deciphered and compared. The same recorder serves the
 * analytics test, and a second host class that returns answers serves the calls that expect a
 * value back. The installed link and the SDK instance are process-wide, so tests have to remove
 * what they install.
 */
#include <gtest/gtest.h>

#include "engine/core/crypto.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "framework/content/game_registry.h"
#include "sdk/bridge/host_link.h"
#include "sdk/bridge/host_native_api.h"
#include "sdk/bridge/nimbrel.h"
#include "sdk/bridge/tivra3prime_x.h"
#include "sdk/host/host_session.h"
#include "sdk/testing/player.h"
#include "sdk/testing/stand_in_game.h"

using namespace Tivra3PrimeAPI;
using tivra::Value;

namespace {

// Keeps each call as a value with its method name and arguments, in the order made. It does not
// override CallForResult, and the last test relies on that to get a host that refuses calls
// expecting an answer.
class Calls : public HostLink {
public:
    void Call(const std::string& method, const std::vector<HostArg>& args) override {
        calls.push_back(HostSession::CallEvent(method, args));
    }
    // Returns the argument lists alone, so found[0][0] is the first argument of the first matching
    // call.
    std::vector<Value> Named(const std::string& method) const {
        std::vector<Value> found;
        for (const Value& c : calls) {
            if (c["call"].AsString() == method) {
                found.push_back(c["args"]);
            }
        }
        return found;
    }
    std::vector<Value> calls;
};

// GoogleTest creates a new fixture object for each test, so the link starts with no recorded
// calls. TearDown uninstalls it so that it does not stay in place for later tests.
class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn::Register();
        HostLink::Install(link);
    }
    void TearDown() override { HostLink::Install(nullptr); }

    // Builds an SDK that has received its join record, ready to submit. The options are JSON
    // members without a leading comma. User and entry must be the same constants that Records
    // uses, because the key is derived from them.
    std::shared_ptr<Tivra3PrimeX> Sdk(const std::string& options = "") {
        auto sdk = std::make_shared<Tivra3PrimeX>("1", StandIn::kGameName, AppInfo{});
        TournamentInfo info = TournamentInfo::FromJson(
            std::string(R"({"userId":")") + Testing::kUser + R"(","tournamentInstanceEntryId":")" + Testing::kEntry +
            R"(","zorwickId":"z")" + (options.empty() ? "" : "," + options) + "}");
        sdk->ProvideJoinRecord(std::make_shared<Value>(Value::MakeObject()), info);
        return sdk;
    }
    // The deciphered records of every scoreUpdate so far.
    std::vector<Value> Records(const Tivra3PrimeX& sdk) const {
        std::vector<Value> records;
        for (const Value& args : link->Named("scoreUpdate")) {
            // The message has two layers: readable JSON around a "score" field, which is Base64
            // over the enciphered record. Flags travel as the texts "True" and "False", not as
            // JSON booleans.
            Value message = tivra::ParseJson(args[0].AsString());
            EXPECT_EQ(message["final"].AsString(), "True");
            records.push_back(tivra::ParseJson(Nimbrel::Decrypt(tivra::Base64DecodeText(message["score"].AsString()),
                                                                Nimbrel::DeriveKey(Testing::kUser, Testing::kEntry))));
        }
        return records;
    }
    std::shared_ptr<Calls> link = std::make_shared<Calls>();
};

// The fields returned here become one element of achievementStats, with the count written as a
// number.
struct Achievement : Tivra3Prime::AchievementStat {
    Value Fields() const override {
        Value v = Value::MakeObject();
        v["id"] = "streak";
        v["count"] = 3;
        return v;
    }
};

}  // namespace

TEST_F(ScoreTest, ANegativeScoreIsClampedAndReported) {
    tivra::LogCapture log;
    auto sdk = Sdk();
    sdk->CompleteGame(-5);
    EXPECT_TRUE(log.Contains("Tivra3PrimeX => Invalid negative score -5 blocked from submission. Clamping to 0."));
    // Using at() makes a missing submission throw and fail the test, where [] on an empty vector
    // would be undefined.
    Value record = Records(*sdk).at(0);
    EXPECT_EQ(tivra::ToJson(record), R"({"score":0,"aborted":"False","final":"True"})");
}

// Aborting counts as a submission, so the 120 stands and the later 130 and 140 are refused with a
// log line and no second scoreUpdate.
TEST_F(ScoreTest, OnlyTheFirstSubmissionCounts) {
    tivra::LogCapture log;
    auto sdk = Sdk();
    sdk->AbortGame(120);
    sdk->CompleteGame(130);
    sdk->FinishGame(140, std::nullopt, std::nullopt, false, std::nullopt);
    auto records = Records(*sdk);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["score"].AsInt(), 120);
    EXPECT_EQ(records[0]["aborted"].AsString(), "True");
    EXPECT_TRUE(log.Contains("Tivra3PrimeX => Cannot complete game because the score was already submitted."));
    EXPECT_TRUE(log.Contains("Tivra3PrimeStubX => Cannot finish game because the score was already submitted."));
}

// Expanded results depend on the sub-scores. Without key stats they are still sent, with an empty
// keyStats list, and absent achievements drop their member altogether. Key stats without
// sub-scores send no expanded results, even if achievements are given, and the option group can
// switch the whole part off.
TEST_F(ScoreTest, ExpandedResults) {
    using Stats = std::vector<Tivra3Prime::Stat>;
    using Subs = std::vector<Tivra3Prime::SubScore>;
    Stats stats = {{"moves", "12"}};
    Subs subs = {{"base", "Base points", 90}};
    Tivra3Prime::AchievementStats achievements = {std::make_shared<Achievement>()};
    struct Case {
        std::optional<Stats> stats;
        std::optional<Subs> subs;
        std::optional<Tivra3Prime::AchievementStats> achievements;
        std::string options;
        std::string expanded;  // "" for none
    };
    const Case cases[] = {
        {stats, subs, achievements, "",
         R"({"keyStats":[{"name":"moves","value":"12"}],"subScores":[{"name":"base","description":"Base points","value":90}],"achievementStats":[{"id":"streak","count":3}]})"},
        {stats, subs, std::nullopt, "",
         R"({"keyStats":[{"name":"moves","value":"12"}],"subScores":[{"name":"base","description":"Base points","value":90}]})"},
        // Sub-scores without key stats keep their sub-scores.
        {std::nullopt, subs, std::nullopt, "",
         R"({"keyStats":[],"subScores":[{"name":"base","description":"Base points","value":90}]})"},
        {stats, std::nullopt, achievements, "", ""},
        {stats, subs, achievements, R"("globalGameOptions":{"expandedResultsOptions":{"disabled":"true"}})", ""},
    };
    for (const Case& c : cases) {
        // Records reads from the start of the shared link, so without this at(0) would keep
        // returning the first case's record. Each case also needs its own SDK, as one instance
        // accepts a single submission.
        link->calls.clear();
        tivra::LogCapture log;
        auto sdk = Sdk(c.options);
        sdk->FinishGame(50, c.stats, c.subs, false, c.achievements);
        Value record = Records(*sdk).at(0);
        if (c.expanded.empty()) {
            EXPECT_FALSE(record.Has("expandedResults")) << tivra::ToJson(record);
        } else {
            EXPECT_EQ(tivra::ToJson(record["expandedResults"]), c.expanded);
        }
        // The warning is expected just for the case with key stats, no sub-scores and no options.
        // Checking equality also proves that the other cases stay silent.
        EXPECT_EQ(log.Contains("receieved stats without subscores - subscores are always expected"),
                  c.stats && !c.subs && c.options.empty());
    }
}

// Both objects have the same user, entry and score, hence the same key and record, yet the
// messages differ. Tests therefore can't compare the enciphered text with a fixed string and must
// go through Records.
TEST_F(ScoreTest, IdenticalRecordsEncipherDifferently) {
    auto a = Sdk();
    auto b = Sdk();
    a->CompleteGame(10);
    b->CompleteGame(10);
    auto updates = link->Named("scoreUpdate");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_NE(updates[0][0].AsString(), updates[1][0].AsString());
}

TEST_F(ScoreTest, AnalyticsCarryTheLaunch) {
    auto sdk = Sdk(R"("tournamentId":"t1","entryFee":"2.5","brand":"B")");
    // The instance is removed again before the assertions, because a failing ASSERT_EQ returns at
    // once and would otherwise leave it set for later tests.
    Tivra3Prime::SetInstance(sdk);
    sdk->GetAnalytics().QueueEvent("hint", Value());
    sdk->GetAnalytics().QueueGenericEvent("GameFunnel", Value());
    Tivra3Prime::SetInstance(nullptr);
    auto events = link->Named("analyticsQueueEvent");
    ASSERT_EQ(events.size(), 2u);
    // QueueEvent puts the game name and an underscore before the event name; the generic form
    // passes the name unchanged.
    EXPECT_EQ(events[0][0].AsString(), std::string(StandIn::kGameName) + "_hint");
    EXPECT_EQ(events[1][0].AsString(), "GameFunnel");
    Value body = tivra::ParseJson(events[0][1].AsString());
    // The launch fields are added even though the events carry a null value. An absent tournament
    // instance id is left out rather than sent empty, and the fee goes out as a number.
    EXPECT_EQ(body["tournament_id"].AsString(), "t1");
    EXPECT_FALSE(body.Has("tournament_instance_id"));
    EXPECT_EQ(body["tournament_instance_entry_id"].AsString(), Testing::kEntry);
    EXPECT_EQ(body["entryFee"].AsDouble(), 2.5);
    EXPECT_EQ(body["game_name"].AsString(), StandIn::kGameName);
    EXPECT_EQ(body["build_hash"].AsString(), "build data entry is missing");
}

TEST_F(ScoreTest, TheSecondGeneratorFollowsTheTournamentInstance) {
    auto sdk = Sdk(R"("tournamentInstanceId":"AB")");
    Tivra3PrimeRandom& random = sdk->GetUnsafeRandom();
    // 131 is 65 + 66, the character codes of "A" and "B" added together.
    EXPECT_EQ(random.GetSeed(), 131u);
    // A second call has to return the same object; a new one would restart the sequence.
    EXPECT_EQ(&sdk->GetUnsafeRandom(), &random);
    EXPECT_THROW(sdk->GetRandom(), std::logic_error);
    EXPECT_THROW(sdk->PlaySameTournamentAgain(), std::logic_error);
    EXPECT_EQ(sdk->GetFrictionlessReentryPrice("C"), "0.00");
}

// A host whose methods answer: "version" with a text, "haptics" with a flag, "volume" with a number.
class AnsweringHost : public HostLink {
public:
    void Call(const std::string&, const std::vector<HostArg>&) override {}
    // Records the method and ignores the kind asked for, so a caller can ask for a bool and be
    // handed a float. The test uses this to provoke a mismatch.
    HostResult CallForResult(const std::string& method, const std::vector<HostArg>& args, ResultKind) override {
        asked.push_back(method);
        if (method == "version") {
            // Needs a string as first argument: at() throws if there is none and std::get throws
            // on another type.
            return std::get<std::string>(args.at(0)) + "-7";
        }
        if (method == "haptics") {
            return true;
        }
        if (method == "volume") {
            return 0.5f;
        }
        throw std::runtime_error("no method " + method);
    }
    std::vector<std::string> asked;
};

// Failures on the host's side never reach the caller as exceptions: each is logged as one error
// and the type's default comes back, "", false or 0. The error count is checked in steps, first 0
// after three good answers, then 3, then 4.
TEST(HostCalls, TheAnsweringFormGivesTheHostsValueOrItsDefault) {
    tivra::LogCapture log;
    auto host = std::make_shared<AnsweringHost>();
    HostLink::Install(host);
    EXPECT_EQ(HostNativeAPI::callAndroid<std::string>("version", {std::string("app")}), "app-7");
    EXPECT_TRUE(HostNativeAPI::callAndroid<bool>("haptics", {}));
    EXPECT_EQ(HostNativeAPI::callAndroid<float>("volume", {}), 0.5f);
    EXPECT_EQ(log.Count(tivra::LogLevel::Error), 0);
    // A method the host lacks, an answer of another kind, and no host at all: logged, and the default.
    EXPECT_EQ(HostNativeAPI::callAndroid<std::string>("missing", {}), "");
    EXPECT_FALSE(HostNativeAPI::callAndroid<bool>("volume", {}));
    HostLink::Install(nullptr);
    // Having no host installed is treated like a failed call, not as a crash.
    EXPECT_EQ(HostNativeAPI::callAndroid<float>("volume", {}), 0.0f);
    EXPECT_EQ(log.Count(tivra::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Exception calling Android method missing. no method missing"));
    // A host whose methods never answer refuses every such call.
    HostLink::Install(std::make_shared<Calls>());
    EXPECT_EQ(HostNativeAPI::callAndroid<std::string>("version", {}), "");
    EXPECT_EQ(log.Count(tivra::LogLevel::Error), 4);
    // There is no fixture here to clean up, so the test uninstalls its own host.
    HostLink::Install(nullptr);
}
