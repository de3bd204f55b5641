/*
 * Pins down the fraud log through its public calls: how entries become text lines, when a batch
 * closes, which tournament row switches the logs on and which addresses are accepted. A small
 * helper builds the tournament from JSON, so a test varies just the fee and the rows.
 */
#include <gtest/gtest.h>

#include "sdk/bridge/fraud_log.h"
#include "sdk/bridge/fraud_log_manager.h"
#include "sdk/testing/player.h"

using namespace Tivra3PrimeAPI;

namespace {

// The rows are pasted between the brackets of the list, so they are zero or more JSON objects
// parted by commas. The fee is quoted, which lets a case pass text that is no number.
TournamentInfo Tournament(const std::string& fee, const std::string& rows) {
    return TournamentInfo::FromJson(std::string(R"({"userId":")") + Testing::kUser +
                                    R"(","tournamentInstanceEntryId":")" + Testing::kEntry + R"(","entryFee":")" + fee +
                                    R"(","globalGameOptions":{"beaconpostOptions":{"qualityList":[)" + rows + "]}}}");
}

}  // namespace

TEST(FraudLog, EntryLines) {
    FraudLog log;
    // An extra value without a name is dropped, a name with an empty value is written as null, and
    // the score -3 comes out as 0.
    log.AddEntry("1893456000", "tap", "1", "2", "", "ignored", 5);
    log.AddEntry("1893456001", "drag", "3", "4", "card", "", -3);
    log.AddEntry("1893456002", "drop", "5", "6", "pile", "7", 9);
    tivra::Value batch = log.GetCurrentLog(true);
    EXPECT_EQ(batch["data"].AsString(),
              "|entry=0*time=1893456000*action=tap*X=1*Y=2*SCORE=5"
              "|entry=1*time=1893456001*action=drag*X=3*Y=4*SCORE=0*card=null"
              "|entry=2*time=1893456002*action=drop*X=5*Y=6*SCORE=9*pile=7");
    EXPECT_TRUE(batch["final"].AsBool());
    // Fetching takes the lines out, so a second fetch is empty, while the entry count stays at 3.
    EXPECT_FALSE(log.HasLogToSubmit());
    EXPECT_EQ(log.GetCurrentLog(false)["data"].AsString(), "");
    EXPECT_EQ(log.EntryCount(), 3);
}

TEST(FraudLogManager, BatchesOfThirty) {
    FraudLogManager manager(AppInfo{}, Tournament("1", ""));
    for (int i = 0; i < 30; ++i) {
        manager.AddEntry("tap", "0", "0", "", "");
    }
    EXPECT_EQ(manager.SequenceNumber(), 1);
    EXPECT_EQ(manager.GetInputCounts(), 0);
    manager.score = -3;
    manager.AddEntry("tap", "0", "0", "", "");
    std::string data = manager.GetLogBatch(false)["data"].AsString();
    // Numbering runs on across batches: the 31st entry is entry 30, not 0.
    EXPECT_TRUE(data.starts_with("|entry=30*")) << data;
    EXPECT_TRUE(data.ends_with("*SCORE=0")) << data;
}

TEST(FraudLogManager, TheEntryFeeChoosesTheRow) {
    struct Case {
        std::string fee, rows;
        bool enabled;
    };
    for (
        const Case& c : {
            // A fee equal to the minimum already qualifies. When two rows qualify, the later one
            // with the higher minimum decides here.
            Case{"1", R"({"minEntryFee":"5","enabledBeaconpostLogs":"true"})", false},
            Case{"5", R"({"minEntryFee":"5","enabledBeaconpostLogs":"true"})", true},
            Case{
                "5",
                R"({"minEntryFee":"0","enabledBeaconpostLogs":"true"},{"minEntryFee":"1","enabledBeaconpostLogs":"false"})",
                false},
            Case{
                "5",
                R"({"minEntryFee":"0","enabledBeaconpostLogs":"false"},{"minEntryFee":"1","enabledBeaconpostLogs":"true"})",
                true},
            Case{"x", R"({"minEntryFee":"0","enabledBeaconpostLogs":"true"})", false},
        }) {
        FraudLogManager manager(AppInfo{}, Tournament(c.fee, c.rows));
        EXPECT_EQ(manager.EnabledBeaconpostLogs(), c.enabled) << c.fee << " " << c.rows;
    }
}

TEST(FraudLogManager, PostsOnlyOverHttpsOrToThisMachine) {
    struct Case {
        const char* address;
        bool accepted;
    };
    // Plain http passes for loopback hosts alone, and the whole host must match, so
    // localhost.example.com is refused.
    for (Case c : {Case{"https://telemetry.example", true}, Case{"HTTPS://x", true},
                   Case{"http://127.0.0.1:8443", true}, Case{"http://localhost/x", true}, Case{"http://[::1]:1", true},
                   Case{"http://example.com", false}, Case{"http://localhost.example.com", false},
                   Case{"ftp://x", false}, Case{"file:///etc", false}, Case{"https://", false}, Case{"", false}}) {
        EXPECT_EQ(FraudLogManager::IsAcceptableAddress(c.address), c.accepted) << c.address;
    }
}
