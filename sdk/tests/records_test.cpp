/*
 * Checks how the launch records are read from JSON: the app's options, the tournament's fields and
 * option groups, its experiment variants and its payout table. Most tests build a small record
 * with Join, parse it with TournamentInfo::FromJson and look at the resulting fields. Numbers and
 * flags often arrive as text, so much of what is checked is the value a field takes when its text
 * is absent or unreadable. The payout tests then query the parsed table, whose lookups depend on
 * the order set up during loading.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/bridge/app_info.h"
#include "sdk/bridge/tournament_info.h"

using namespace Tivra3PrimeAPI;

namespace {

// Supplies the two ids FromJson insists on, so a test names just the fields it cares about. The
// extra text is spliced in after a comma and must be complete JSON members without a leading
// comma.
std::string Join(const std::string& extra) {
    return R"({"userId":"u","tournamentInstanceEntryId":"e")" + (extra.empty() ? "" : "," + extra) + "}";
}

// Returns the exception's text, or an empty string when parsing succeeds.
std::string ErrorOf(const std::string& json) {
    try {
        TournamentInfo::FromJson(json);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(AppInfo, ReadsByFieldName) {
    AppInfo info = AppInfo::FromJson(
        R"({"gameName":"x","applicationVersionId":"7","deviceNativeId":"d","authToken":"t","apiHostname":"h"})");
    EXPECT_EQ(info.ApplicationVersionId(), "7");
    EXPECT_TRUE(info.HasValidData());
    // A record lacking the other fields still parses; HasValidData is what tells it apart.
    EXPECT_FALSE(AppInfo::FromJson(R"({"authToken":"t"})").HasValidData());

    // The capture has to exist before the failing calls, as it is what the log check reads. A JSON
    // null is refused just like malformed text.
    tivra::LogCapture log;
    EXPECT_THROW(AppInfo::FromJson("null"), std::runtime_error);
    EXPECT_THROW(AppInfo::FromJson("{oops"), std::runtime_error);
    EXPECT_TRUE(log.Contains("Couldn't parse app options"));
}

TEST(TournamentInfo, ConvertsTheTextsItIsSent) {
    TournamentInfo info = TournamentInfo::FromJson(Join(R"("entryFee":"2.5","maxSlots":"x","brand":"FIFTY_FIFTY")"));
    // Readable text becomes a number, unreadable slots fall back to 1, and an absent fee reads as
    // -1, which keeps it distinct from a free entry.
    EXPECT_FLOAT_EQ(info.EntryFee, 2.5f);
    EXPECT_EQ(info.MaxSlots, 1);
    EXPECT_TRUE(info.isSuperTournamentBrand);
    EXPECT_FLOAT_EQ(TournamentInfo::FromJson(Join("")).EntryFee, -1);
    EXPECT_EQ(TournamentInfo::FromJson(Join(R"("maxSlots":"12")")).MaxSlots, 12);

    // Without option groups every group is there and empty.
    const GlobalGameOptions& options = TournamentInfo::FromJson(Join("")).globalGameOptions;
    // The reference above points into the object FromJson returns. Its life is extended to the end
    // of the scope as long as FromJson returns by value; returning a reference to something
    // shorter-lived would leave it dangling.
    EXPECT_TRUE(options.replayOptions.qualityList.empty());
    EXPECT_TRUE(options.beaconpostOptions.qualityList.empty());
    EXPECT_FALSE(options.expandedResultsOptions.Disabled);
    EXPECT_FALSE(options.crashReportOptions.ReportErrors);

    TournamentInfo groups = TournamentInfo::FromJson(Join(R"("globalGameOptions":{
        "replayOptions":{"qualityList":[{"minEntryFee":"1","fps":"30","quality":"q","userViewable":"True"},
                                        {"userViewable":"true"}]},
        "beaconpostOptions":{"qualityList":[{"minEntryFee":"0.5","enabledBeaconpostLogs":"true"}]},
        "expandedResultsOptions":{"disabled":"True"},
        "crashReportOptions":{"reportErrors":"maybe"}})"));
    const auto& replay = groups.globalGameOptions.replayOptions.qualityList;
    ASSERT_EQ(replay.size(), 2u);
    EXPECT_FLOAT_EQ(replay[0].MinEntryFee, 1);
    EXPECT_EQ(replay[0].FPS, 30);
    // The text "q" is not a number, so the quality takes its default of 0.5.
    EXPECT_FLOAT_EQ(replay[0].Quality, 0.5f);
    // This flag is case-sensitive: "True" reads as false and "true" as true. The expanded results
    // flag below does accept "True", so the two can't share one parser without changing a result.
    EXPECT_FALSE(replay[0].UserViewable);
    EXPECT_TRUE(replay[1].UserViewable);
    // An absent minimum fee becomes the largest float, so a comparison against an ordinary fee
    // doesn't reach it.
    EXPECT_EQ(replay[1].MinEntryFee, FLT_MAX);
    EXPECT_TRUE(groups.globalGameOptions.beaconpostOptions.qualityList[0].EnabledBeaconpostLogs);
    EXPECT_TRUE(groups.globalGameOptions.expandedResultsOptions.Disabled);
    EXPECT_FALSE(groups.globalGameOptions.crashReportOptions.ReportErrors);
}

// An empty id counts as a missing one, and an array at the top level is refused before any id is
// looked at. A missing zorwickId is just logged, so the plain Join record still parses.
TEST(TournamentInfo, RequiresTheTwoIds) {
    tivra::LogCapture log;
    EXPECT_EQ(ErrorOf(R"({"tournamentInstanceEntryId":"e"})"), "UserId is null or empty!");
    EXPECT_EQ(ErrorOf(R"({"userId":"u","tournamentInstanceEntryId":""})"),
              "tournamentInstanceEntryId is null or empty!");
    EXPECT_EQ(ErrorOf("[]"), "Invalid JSON format");
    EXPECT_EQ(ErrorOf(Join("")), "");
    EXPECT_TRUE(log.Contains("ZorwickID is null or empty!"));
}

// A single text must equal the whole variant name, so "x_a" does not match "x_a_b". A list asks
// for its parts within a name, and each of them has to be found: {"a", "b"} matches "x_a_b" but
// not "x_a". An empty list matches if there is an experiment to test, and fails without one.
TEST(TournamentInfo, ExperimentVariants) {
    TournamentInfo info = TournamentInfo::FromJson(Join(R"("tagExperiments":[{"variant_name":"x_a_b"}])"));
    EXPECT_TRUE(info.ContainsExperimentVariant("x_a_b"));
    EXPECT_FALSE(info.ContainsExperimentVariant("x_a"));
    EXPECT_TRUE(info.ContainsExperimentVariant(std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(info.ContainsExperimentVariant(std::vector<std::string>{}));
    TournamentInfo other = TournamentInfo::FromJson(Join(R"("tagExperiments":[{"variant_name":"x_a"}])"));
    EXPECT_FALSE(other.ContainsExperimentVariant(std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(TournamentInfo::FromJson(Join("")).ContainsExperimentVariant(std::vector<std::string>{}));
}

// The payouts arrive as places 3, 1, 2 and are sorted by place on loading, which puts the highest
// score first.
TEST(PayoutTable, LookupsAlongTheTable) {
    TournamentInfo info = TournamentInfo::FromJson(Join(R"("payoutTable":{"payouts":[
        {"place":3,"prize_amount":5,"score":100},{"place":1,"prize_amount":50,"score":1000},
        {"place":2,"prize_amount":20,"score":500}]})"));
    const PayoutTable& table = info.payoutTable;
    ASSERT_TRUE(info.IsPayoutModeEnabled());
    EXPECT_EQ(table.payouts[0].place, 1);
    EXPECT_EQ(table.payouts[2].place, 3);

    struct Case {
        int score, nextPlace;
        float progress, prize;
        bool max;
    };
    // The lookup gives the next payout to reach, while the prize is the one already earned. At 700
    // the next is place 1, progress is (700 - 500) / (1000 - 500) = 0.4 and the prize is 20.
    // Reaching a threshold exactly earns it, so 100 gives prize 5 and progress 0 towards 500. From
    // 1000 on there is no next payout: the top one is returned, progress stays at 1 and the max
    // flag is set.
    for (Case c : {Case{50, 3, 0.5f, 0, false}, Case{100, 2, 0, 5, false}, Case{700, 1, 0.4f, 20, false},
                   Case{1000, 1, 1, 50, true}, Case{5000, 1, 1, 50, true}}) {
        int index = -1;
        EXPECT_EQ(table.GetPayoutByScore(c.score, index)->place, c.nextPlace) << c.score;
        EXPECT_FLOAT_EQ(table.CalculateProgressToNextPayout(c.score), c.progress) << c.score;
        bool max = false;
        EXPECT_FLOAT_EQ(table.GetCurrentPrizeAmount(c.score, max), c.prize) << c.score;
        EXPECT_EQ(max, c.max) << c.score;
    }
    // This lookup returns the payout already earned, so below the lowest threshold there is none
    // and callers must expect null.
    EXPECT_EQ(table.CalcPayoutForScore(99), nullptr);
    EXPECT_EQ(table.CalcPayoutForScore(600)->place, 2);
}

TEST(PayoutTable, AnEmptyTableGivesNothing) {
    PayoutTable table;
    // Both outputs start with the wrong values, so the checks prove that the calls overwrite them
    // even when there is nothing to find.
    int index = 0;
    bool max = true;
    EXPECT_EQ(table.GetPayoutByScore(10, index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(table.CalculateProgressToNextPayout(10), 0);
    EXPECT_EQ(table.GetCurrentPrizeAmount(10, max), 0);
    EXPECT_FALSE(max);
    EXPECT_FALSE(TournamentInfo::FromJson(Join("")).IsPayoutModeEnabled());
}

TEST(PayoutTable, FromAJoinRecordText) {
    PayoutTable table;
    tivra::Value join = tivra::Value::MakeObject();
    // Here the table is JSON text inside a string field, not a nested object, so it is parsed a
    // second time.
    join["payoutTable"] = R"({"payouts":[{"place":2,"score":5},{"place":1,"score":9},{"place":2,"score":4}]})";
    EXPECT_TRUE(table.TryInitFromJoinRecord(join));
    ASSERT_EQ(table.payouts.size(), 3u);
    // Stable: the two second places keep their order.
    EXPECT_EQ(table.payouts[0].score, 9);
    EXPECT_EQ(table.payouts[1].score, 5);
    EXPECT_EQ(table.payouts[2].score, 4);
    // A failed parse returns false and leaves the three loaded payouts in place.
    join["payoutTable"] = "{broken";
    EXPECT_FALSE(table.TryInitFromJoinRecord(join));
    EXPECT_EQ(table.payouts.size(), 3u);
}
