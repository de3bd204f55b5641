// The round's copies of the host's records: the round's seed, and a late player's game cut to the round's rest.

#include "tournament/mode/round_records.h"

#include <gtest/gtest.h>

namespace TivSuperTournament {
namespace {

// Checks plain functions on records, with no scene or engine. One builds a round's own join and
// start records and writes the round's seed into the copy; another cuts a late player's game time
// in the very records it is handed; a third reads the configured time. The join record is asked
// for the time before the start record.
tivra::Value Record(std::initializer_list<std::pair<const char*, tivra::Value>> entries) {
    tivra::Value v = tivra::Value::MakeObject();
    for (const auto& [key, value] : entries) {
        v[key] = value;
    }
    return v;
}

TEST(RoundRecords, CarryTheRoundsSeedInTheCopyOnly) {
    const tivra::Value hostJoin = Record({{"RULES", 1}});
    const tivra::Value hostStart = Record({{"Seed", 99}, {"T", "600"}});
    // The seed is beyond the signed 32-bit limit of 2147483647, and the copy carries it as text.
    RoundRecords round = MakeRoundRecords(hostJoin, hostStart, 4000000000u, std::nullopt);
    EXPECT_EQ(round.startRecord["Seed"], tivra::Value("4000000000"));
    EXPECT_EQ(round.startRecord["T"], tivra::Value("600"));
    EXPECT_EQ(hostStart["Seed"], tivra::Value(99)) << "the host's record keeps its seed";
    EXPECT_EQ(round.joinRecord["RULES"], tivra::Value(1));
}

TEST(RoundRecords, CutALatePlayersGameToTheWholeSecondsLeftButNeverBelowTen) {
    struct Case {
        const char* name;
        tivra::Value join, start;
        float remaining;
        bool found;
        std::string joinTime, startTime;  // "" where the record has none
    };
    for (const Case& c : {
             Case{"plenty left", Record({}), Record({{"T", 90}}), 120.5f, true, "", "90"},
             Case{"cut to the rest", Record({}), Record({{"T", 90}}), 42.7f, true, "", "42"},
             Case{"never below ten", Record({}), Record({{"T", "90"}}), 3.0f, true, "", "10"},
             Case{"the join record's time first", Record({{"T", 300}}), Record({{"T", 90}}), 60, true, "60", "90"},
             Case{"no time at all", Record({}), Record({}), 60, false, "", ""},
         }) {
        // The function writes into its arguments, so each case works on copies.
        tivra::Value join = c.join, start = c.start;
        // With 42.7 seconds left, 90 becomes 42; with 3.0 it becomes 10. Only the record that
        // supplied the time is changed: 60 seconds cut the join record's 300, while the start
        // record keeps its 90.
        EXPECT_EQ(TryOverrideGameTime(c.remaining, "T", join, start), c.found) << c.name;
        EXPECT_EQ(join.Has("T") ? join["T"].ToText() : "", c.joinTime) << c.name;
        EXPECT_EQ(start.Has("T") ? start["T"].ToText() : "", c.startTime) << c.name;
    }
    EXPECT_EQ(ConfiguredTime("T", Record({}), Record({{"T", "75"}})), 75.0);
    // An unreadable join time ends the search; the start record's 75 is not used instead.
    EXPECT_EQ(ConfiguredTime("T", Record({{"T", "soon"}}), Record({{"T", 75}})), std::nullopt);
    // Only a whole text is a number: "90s" is none, whatever its start reads as.
    EXPECT_EQ(ConfiguredTime("T", Record({}), Record({{"T", "90s"}})), std::nullopt);
    EXPECT_EQ(ConfiguredTime("T", Record({}), Record({{"T", " 62.5 "}})), 62.5);
}

}  // namespace
}  // namespace TivSuperTournament
