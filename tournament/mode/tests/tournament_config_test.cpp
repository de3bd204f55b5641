// The tournament's configuration from the join record's "ST" keys.

#include "tournament/mode/tournament_config.h"

#include <gtest/gtest.h>

#include "tournament/mode/tests/host_sdk.h"

namespace TivSuperTournament {
namespace {

using TivProtoBroker::ESuperTournamentTimeSyncMode;
using TivProtoBroker::ESuperTournamentType;

// The configuration keeps its values in the SDK's value store.
class TournamentConfig : public ::testing::Test {
protected:
    // The instance has to be in place before a test body builds its DataLockerConfig. A fresh
    // HostSdk for each test keeps values bound in one test from reaching the next.
    void SetUp() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<Testing::HostSdk>()); }
    // Clears the shared instance so that no later test runs against this fixture's SDK.
    void TearDown() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

// Turns key and value pairs into an object, the shape the DataLockerConfig constructor takes. An
// empty list gives an object without keys, and a key listed twice keeps its last value.
tivra::Value Join(std::initializer_list<std::pair<const char*, tivra::Value>> entries) {
    tivra::Value v = tivra::Value::MakeObject();
    for (const auto& [key, value] : entries) {
        v[key] = value;
    }
    return v;
}

TEST_F(TournamentConfig, AJoinRecordWithoutSTKeysGivesTheDefaults) {
    DataLockerConfig config(Join({}));
    EXPECT_EQ(config.SuperTournamentType(), ESuperTournamentType::None);
    EXPECT_EQ(config.SuperTournamentTimeSyncMode(), ESuperTournamentTimeSyncMode::Loose);
    // The base settings are empty and the slot count is 0, so the values checked below can only
    // come from the config's own fields.
    ClientSettings s = config.ToClientSettings({}, 0);
    EXPECT_EQ(s.playerMax, 8);
    EXPECT_EQ(s.playerMin, 2);
    EXPECT_FLOAT_EQ(s.openDuration, 120);
    EXPECT_EQ(s.cutoffPercent, 50);
    EXPECT_FLOAT_EQ(s.roundDuration, 90);
    EXPECT_FALSE(s.oneRoundMode);
    EXPECT_TRUE(config.AreEmojisAllowed());
    EXPECT_TRUE(bool(config.InTheMoneyCalloutEnabled));
    EXPECT_EQ(config.BotModeValue(), TivProtoBroker::EBotMode::Absolute);
}

TEST_F(TournamentConfig, ReadsEachKeyAsItsRuleSays) {
    struct Case {
        const char* key;
        tivra::Value value;
        std::function<bool(const DataLockerConfig&)> holds;
    };
    // Strings match by exact case, so "hard" reads as Loose. A value outside a key's listed
    // choices is not swapped for the default: "on" turns emojis off although the default is "ON".
    // Text in a number key does fall back, which leaves playerMax at 8.
    for (const Case& c : std::vector<Case>{
             {"STTYPE", "VARIABLE_PRIZE",
              [](auto& d) { return d.SuperTournamentType() == ESuperTournamentType::VariablePrize; }},
             {"STTYPE", "variable_prize",
              [](auto& d) { return d.SuperTournamentType() == ESuperTournamentType::None; }},
             {"STTIMESYNCMODE", "HARD",
              [](auto& d) { return d.SuperTournamentTimeSyncMode() == ESuperTournamentTimeSyncMode::Hard; }},
             {"STTIMESYNCMODE", "hard",
              [](auto& d) { return d.SuperTournamentTimeSyncMode() == ESuperTournamentTimeSyncMode::Loose; }},
             {"STEMOJIS", "OFF", [](auto& d) { return !d.AreEmojisAllowed(); }},
             {"STEMOJIS", "on", [](auto& d) { return !d.AreEmojisAllowed(); }},
             {"STEMOJIS", "", [](auto& d) { return !d.AreEmojisAllowed(); }},
             {"STEMOJIS", "FORCEON", [](auto& d) { return d.AreEmojisAllowed(); }},
             {"STINTHEMONEY", 2, [](auto& d) { return !bool(d.InTheMoneyCalloutEnabled); }},
             {"STONEROUNDMODE", 1, [](auto& d) { return d.ToClientSettings({}, 0).oneRoundMode; }},
             {"STPLAYERMAX", "not a number", [](auto& d) { return d.ToClientSettings({}, 0).playerMax == 8; }},
             {"STBOTMODE", "RELATIVE", [](auto& d) { return d.BotModeValue() == TivProtoBroker::EBotMode::Relative; }},
         }) {
        // All cases share the HostSdk from SetUp, but each binds a config of its own from a record
        // with a single key.
        DataLockerConfig config(Join({{c.key, c.value}}));
        // The predicate only yields true or false, so the key and value are printed to tell which
        // row failed.
        EXPECT_TRUE(c.holds(config)) << c.key << " " << tivra::ToJson(c.value);
    }
    // The tournament's slots stand above the key, in the join message.
    ClientSettings s =
        DataLockerConfig(Join({{"STPLAYERMAX", 6}, {"STGAMENAME", "klondiketivra3prime"}})).ToClientSettings({}, 12);
    // The 12 is the argument passed in, while the 6 comes from the record; neither limits the
    // other here.
    EXPECT_EQ(s.maxSlots, 12);
    EXPECT_EQ(s.playerMax, 6);
    EXPECT_EQ(s.gameName, "klondiketivra3prime");
}

}  // namespace
}  // namespace TivSuperTournament
