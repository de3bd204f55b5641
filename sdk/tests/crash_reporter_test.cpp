/*
 * Checks which log events become crash reports and what those reports carry. Launch installs an
 * SDK instance, with or without a join record, and FilterEvent then answers with a report or with
 * nothing, depending on the level, the instance and its tournament options. With no instance, the
 * report describes the build from GameBundleData instead. The instance, the bundle data and the
 * settings are static state shared between tests, so what a test sets has to be undone. The last
 * test takes the whole path, from a log call in a booted player to files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "framework/content/game_bundle_data.h"
#include "sdk/api/sdk_settings.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/third_party_manager.h"
#include "sdk/bridge/tivra3prime_x.h"
#include "sdk/testing/player.h"
#include "sdk/testing/stand_in_game.h"

using namespace Tivra3PrimeAPI;
using tivra::Value;

namespace {

// options is spliced into the tournament JSON as a bare member, such as "a":1, without braces or a
// leading comma; without a join record it is ignored. The ids go in unescaped, so they must hold
// no quotes or backslashes.
std::shared_ptr<Tivra3PrimeX> Launch(bool withJoin, const std::string& options = "") {
    auto sdk = std::make_shared<Tivra3PrimeX>("1", StandIn::kGameName, AppInfo{});
    if (withJoin) {
        Value join = Value::MakeObject();
        join["K"] = "v";
        sdk->ProvideJoinRecord(std::make_shared<Value>(join),
                               TournamentInfo::FromJson(std::string(R"({"userId":")") + Testing::kUser +
                                                        R"(","tournamentInstanceEntryId":")" + Testing::kEntry +
                                                        R"(","zorwickId":"z","tournamentInstanceId":"ti")" +
                                                        (options.empty() ? "" : "," + options) + "}"));
    }
    Tivra3Prime::SetInstance(sdk);
    return sdk;
}

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override { StandIn::Register(); }
    void TearDown() override {
        Tivra3Prime::SetInstance(nullptr);
        TivProto::GameBundleData::Set(nullptr);
    }
};

}  // namespace

TEST_F(CrashReporterTest, DuringALaunchErrorsGoOnlyWhenTheTournamentAsks) {
    Launch(true);
    EXPECT_FALSE(ThirdPartyManager::FilterEvent("Error", "e"));
    std::optional<Value> report = ThirdPartyManager::FilterEvent("Exception", "boom");
    ASSERT_TRUE(report);
    const Value& game = (*report)["metadata"]["game"];
    EXPECT_EQ(game["name"].AsString(), StandIn::kGameName);
    EXPECT_EQ(game["joinRecord"]["K"].AsString(), "v");
    EXPECT_EQ(game["tournamentInstanceId"].AsString(), "ti");
    EXPECT_EQ((*report)["groupingKey"].AsString(), StandIn::kGameName);
    // Nothing from which the entry's score key could be rebuilt, and not the service's key: those go only as it is
    // sent.
    const std::string text = tivra::ToJson(*report);
    // The zorwickId is searched for with its quotes, since a lone z could turn up inside an
    // ordinary word of the report.
    for (const char* secret : {Testing::kUser, Testing::kEntry, "\"z\"", "apiKey"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ((*report)["user"]["id"].AsString(), "");
    SdkSettings::Current().crashKey = "0123456789abcdef0123456789abcdef";
    Value outgoing = ThirdPartyManager::Outgoing(*report);
    EXPECT_EQ(outgoing["apiKey"].AsString(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(outgoing["metadata"], (*report)["metadata"]);
    // The setting outlives the test, so the default comes back from a fresh SdkSettings. The
    // checks since the key was set are EXPECTs, which let the run reach this line even when one
    // fails.
    SdkSettings::Current().crashKey = SdkSettings().crashKey;

    Launch(true, R"("globalGameOptions":{"crashReportOptions":{"reportErrors":"true"}})");
    EXPECT_TRUE(ThirdPartyManager::FilterEvent("Error", "e"));
}

TEST_F(CrashReporterTest, BeforeTheJoinRecordOnlyExceptionsGo) {
    Launch(false);
    EXPECT_FALSE(ThirdPartyManager::FilterEvent("Error", "e"));
    std::optional<Value> report = ThirdPartyManager::FilterEvent("Exception", "boom");
    ASSERT_TRUE(report);
    EXPECT_EQ((*report)["user"]["id"].AsString(), "");
    EXPECT_FALSE((*report)["metadata"]["game"].Has("joinRecord"));
}

TEST_F(CrashReporterTest, OutsideALaunchReportsCarryTheBuild) {
    auto data = std::make_shared<TivProto::GameBundleData>();
    // The string alternates names and hashes. Those after b and c, 2222 and 3333, reach the
    // report; the exact comparison below also shows that 1111, 4444 and the game's name stay out.
    data->GameEntries.push_back(TivProto::GameBuildDataEntry("g", "a|1111|b|2222|c|3333|d|4444", "1"));
    TivProto::GameBundleData::Set(data);
    std::optional<Value> report = ThirdPartyManager::FilterEvent("Error", "e");
    ASSERT_TRUE(report);
    EXPECT_EQ(tivra::ToJson((*report)["metadata"]["game"]), R"({"proto-common hash":"2222","root hash":"3333"})");
}

TEST_F(CrashReporterTest, ReportsAreWrittenToTheDataFolder) {
    Testing::Player player;
    player.AllowExceptions();
    player.Boot();
    auto folder = player.DataFolder() / ThirdPartyManager::ReportFolder;
    // The error_code overload turns a folder that does not exist yet into a count of 0, where the
    // throwing one would end the test.
    auto count = [&] {
        std::error_code error;
        size_t n = 0;
        for (auto it = std::filesystem::directory_iterator(folder, error);
             !error && it != std::filesystem::directory_iterator(); ++it) {
            ++n;
        }
        return n;
    };
    size_t before = count();
    tivra::Log::Exception("an exception outside any launch");
    tivra::Log::Warning("a warning is no report");
    EXPECT_EQ(count(), before + 1);
    // What is kept holds no key, whatever the setting.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string text;
        ASSERT_TRUE(tivra::ReadWholeFile(entry.path(), text));
        EXPECT_EQ(text.find("apiKey"), std::string::npos) << text;
        EXPECT_EQ(text.find(SdkSettings::Current().crashKey), std::string::npos) << text;
    }
}
