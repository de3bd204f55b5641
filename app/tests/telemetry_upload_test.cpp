#include <gtest/gtest.h>

#include "engine/core/value.h"
#include "sdk/bridge/nimbrel.h"
#include "sdk/testing/player.h"
#include "sdk/testing/stand_in_game.h"
#include "services/local_services.h"

using tivra::Value;
using Tivra3PrimeAPI::Nimbrel;
using Tivra3PrimeAPI::Testing::kEntry;
using Tivra3PrimeAPI::Testing::Player;

namespace {

// The entry fee is fixed at 2, so a lowest fee of "1" lets uploads through and "5" holds them
// back. Both arguments go into the JSON text as they are and must hold no quotes or backslashes.
Value Tournament(const std::string& beaconpostUrl, const std::string& minFee) {
    return tivra::ParseJson(R"({"entryFee":"2","envConfig":{"beaconpostURL":")" + beaconpostUrl +
                            R"("},"globalGameOptions":{"beaconpostOptions":{"qualityList":[{"minEntryFee":")" + minFee +
                            R"(","enabledBeaconpostLogs":"true"}]}}})");
}

Value Join(int inputs, int score) {
    Value join = Value::MakeObject();
    join["INPUTS"] = inputs;
    join["SCORE"] = score;
    return join;
}

Value Start() {
    Value start = Value::MakeObject();
    start["Seed"] = 42;
    return start;
}

}  // namespace

TEST(TelemetryUpload, BatchesReachTheServiceEnciphered) {
    StandIn::Register();
    tivra_services::LocalServices services;
    services.Start();
    Player player;
    player.Boot();
    // With 31 inputs the first batch holds entries 0 to 29 and entry 30 is left for the final one.
    // The score of -5 must show up there as blocked and clamped to 0.
    player.Launch(StandIn::kGameName, Join(31, -5), Start(), Tournament(services.BaseUrl(), "1"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    // Uploads are routines of their own: give them time to land.
    for (int i = 0; i < 120 && services.Received("/api/v1/games/send-log").size() < 2; ++i) {
        player.Step(1);
    }
    auto posts = services.Received("/api/v1/games/send-log");
    ASSERT_EQ(posts.size(), 2u);
    std::string key = Nimbrel::DeriveKey(kEntry, kEntry);
    std::vector<Value> batches;
    for (const auto& post : posts) {
        EXPECT_EQ(post.Header("Content-Type"), "application/json");
        batches.push_back(tivra::ParseJson(post.body));
    }
    // Uploads may overlap; order them by their number.
    std::sort(batches.begin(), batches.end(),
              [](const Value& a, const Value& b) { return a["sequence"].AsString() < b["sequence"].AsString(); });
    std::vector<std::string> members;
    for (const auto& [name, value] : batches[0].AsObject()) {
        members.push_back(name);
    }
    EXPECT_EQ(members,
              (std::vector<std::string>{"cts", "data", "final", "tournament_instance_entry_id", "sequence", "w", "h"}));
    EXPECT_EQ(batches[0]["sequence"].AsString(), "0");
    EXPECT_FALSE(batches[0]["final"].AsBool());
    EXPECT_EQ(batches[0]["tournament_instance_entry_id"].AsString(), kEntry);
    // Whole seconds of the virtual clock, which starts at 2030-01-01 00:00 UTC.
    EXPECT_GE(batches[0]["cts"].AsInt(), 1893456000);
    EXPECT_LT(batches[0]["cts"].AsInt(), 1893456060);
    std::string first = Nimbrel::Decrypt(batches[0]["data"].AsString(), key);
    // The prefix leaves the last three digits of the time open, since the exact second depends on
    // how many frames ran before the first entry.
    EXPECT_TRUE(first.starts_with("|entry=0*time=1893456")) << first;
    EXPECT_EQ(std::count(first.begin(), first.end(), '|'), 30);

    EXPECT_EQ(batches[1]["sequence"].AsString(), "1");
    EXPECT_TRUE(batches[1]["final"].AsBool());
    std::string last = Nimbrel::Decrypt(batches[1]["data"].AsString(), key);
    EXPECT_NE(last.find("|entry=30*"), std::string::npos) << last;
    EXPECT_NE(last.find("action=negative_score_blocked*X=-5*Y=0*SCORE=0*clamped_to=0"), std::string::npos) << last;
    EXPECT_EQ(player.Score()["score"].AsInt(), 0);
}

TEST(TelemetryUpload, NothingGoesOutBelowTheEntryFeeOrToAnUnsafeAddress) {
    StandIn::Register();
    tivra_services::LocalServices services;
    services.Start();
    struct Case {
        std::string url, fee;
        bool refused;
    };
    // The first case has a usable address but a fee of 2 against a minimum of 5, so it stays
    // silent without a refusal. The other two meet the fee and fail on the address alone.
    for (const Case& c : {Case{services.BaseUrl(), "5", false}, Case{"http://telemetry.example", "1", true},
                          Case{"ftp://" + services.HostName(), "1", true}}) {
        // The services outlive the cases, so the requests of the case before would count here.
        services.ClearReceived();
        Player player;
        player.Boot();
        player.Launch(StandIn::kGameName, Join(3, 7), Start(), Tournament(c.url, c.fee));
        ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
        player.Step(30);
        EXPECT_TRUE(services.Received().empty()) << c.url << " " << c.fee;
        EXPECT_EQ(player.Logged("beaconpost url refused"), c.refused) << c.url;
        EXPECT_FALSE(player.Logged("beaconpost url " + c.url + "/api/v1/games/send-log")) << c.url;
    }
}
