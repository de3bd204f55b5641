/*
 * Checks how DataLockerConfig reads its two sets of values: the join values go to its constructor,
 * the start values are laid over it afterwards. Made does both in that order, and the tests then
 * read the settings back. Bad values meet one of two fates: most fall back to the default in
 * silence, while a clock that is too long keeps its value and is reported through StartError.
 */
#include "games/lettercubes/tests/rules_fixture.h"

namespace Tivra3PrimeLexitileCubes {
namespace {

// The SDK object is static, so it is built once, before the first config, and outlives the configs
// handed out here.
std::unique_ptr<DataLockerConfig> Made(const tivra::Value& join, const tivra::Value& start) {
    static TestSdk sdk;
    auto config = std::make_unique<DataLockerConfig>(join);
    config->OverrideStartRecordDefaults(start);
    return config;
}

TEST(Config, DefaultsOfEveryKey) {
    const auto made = Made(tivra::Value::MakeObject(), tivra::Value::MakeObject());
    const DataLockerConfig& c = *made;
    EXPECT_EQ(c.DisplayRules.Get(), 0);
    EXPECT_EQ(double(c.MaxTimeSeconds), 240);
    EXPECT_EQ(double(c.PreGameTimeSeconds), 3);
    EXPECT_EQ(int(c.ScorePerSecondRemaining), 0);
    EXPECT_EQ(int(c.CubeHP), 3);
    EXPECT_TRUE(bool(c.NewMode));
    EXPECT_FALSE(bool(c.DestroyCubeOn));
    EXPECT_EQ(c.WordLength(), 8);
    EXPECT_FALSE(bool(c.DoubleTapToSubmitDefault));
    EXPECT_EQ(double(c.TimeAddedPerScore), 0);
    EXPECT_EQ(c.Dictionary(), 0);
    EXPECT_TRUE(c.StartError().empty());
}

// The accepted values at the edges stand beside the refused ones: D keeps 1 but reads 2 and -1 as
// 0, RULES keeps 2 but not 3, and ML keeps 5 while 9, 1 and -1 give 8.
TEST(Config, ValuesThatWouldIndexPastTheTablesReadAsTheirDefault) {
    struct Case {
        const char* key;
        tivra::Value value;
        bool join;
        int dictionary, rules, length;
    } cases[] = {
        {"D", 2, true, 0, 0, 8},     {"D", -1, true, 0, 0, 8},    {"D", 1, true, 1, 0, 8},
        {"RULES", 3, true, 0, 0, 8}, {"RULES", 2, true, 0, 2, 8}, {"ML", 9, false, 0, 0, 8},
        {"ML", -1, false, 0, 0, 8},  {"ML", 1, false, 0, 0, 8},   {"ML", 5, false, 0, 0, 5},
    };
    for (const Case& c : cases) {
        tivra::Value join = tivra::Value::MakeObject(), start = tivra::Value::MakeObject();
        (c.join ? join : start)[c.key] = c.value;
        const auto config = Made(join, start);
        EXPECT_EQ(config->Dictionary(), c.dictionary) << c.key;
        EXPECT_EQ(config->Rules(), c.rules) << c.key;
        EXPECT_EQ(config->WordLength(), c.length) << c.key;
    }
}

// Zero differs between the clocks: T = 0 plays the default 240, while PGT = 0 is kept and means no
// countdown time. A day has 86400 seconds, so 86401 is the first whole number refused. Numeric
// text counts as a number: "120" gives 120.
TEST(Config, ClocksOverADayAreRefusedAndOnesThatAreNoNumberPlayTheDefault) {
    struct Case {
        const char* key;
        tivra::Value value;
        bool refused;
        double time, pregame;
    } cases[] = {
        {"T", "abc", false, 240, 3},  {"T", 86401, true, 86401, 3}, {"T", 0, false, 240, 3},
        {"T", "120", false, 120, 3},  {"T", 90.5, false, 90.5, 3},  {"PGT", "x", false, 240, 3},
        {"PGT", 1e9, true, 240, 1e9}, {"PGT", 0, false, 240, 0},    {"PGT", -2, false, 240, 3},
    };
    for (const Case& c : cases) {
        tivra::Value start = tivra::Value::MakeObject();
        start[c.key] = c.value;
        const auto config = Made(tivra::Value::MakeObject(), start);
        EXPECT_EQ(!config->StartError().empty(), c.refused) << c.key << " " << c.value.ToText();
        EXPECT_EQ(double(config->MaxTimeSeconds), c.time) << c.key << " " << c.value.ToText();
        EXPECT_EQ(double(config->PreGameTimeSeconds), c.pregame) << c.key << " " << c.value.ToText();
        if (c.refused) {
            // The message has to name the offending key, so that whoever set it can find it.
            EXPECT_NE(config->StartError().find(c.key), std::string::npos) << config->StartError();
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes
