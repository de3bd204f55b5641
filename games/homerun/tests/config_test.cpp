// The derby's configuration: the record keys, the tuning defaults and their "CFG" overrides, and the values play
// cannot take put back to their defaults.

#include <cmath>

#include "games/homerun/game/skin_manager.h"
#include "games/homerun/tests/rules_fixture.h"

namespace Tivra3PrimeBaseball::testing {
namespace {

TEST_F(DerbyTest, DefaultsAreWrittenUnderTheirCorrectedNames) {
    Configure();
    EXPECT_EQ(GlobalConfig::Defaults().size(), 134u);
    EXPECT_EQ(SdkStore().GetDouble("CFGGAMETIME", 0), 90);
    EXPECT_EQ(Store().GetDouble("cfg_gametime", 0), 90);
    // Asked whether a double is stored, the adapter takes the name as given.
    EXPECT_FALSE(Store().HasStoredDouble("cfg_gametime"));
    EXPECT_TRUE(Store().HasStoredDouble("CFGGAMETIME"));
    EXPECT_EQ(SdkStore().GetString("CFGBILLBOARDSETSH", ""), "cfg_setCC,cfg_setDD");
    // Fractional doubles are single floats widened.
    EXPECT_EQ(Store().GetDouble("cfg_ballTargetEdgeOffset", 0), double(0.6f));
    EXPECT_EQ(Store().GetInt("cfg_bb-1s_points", 0), -1);
    EXPECT_EQ(Store().GetInt("cfg_time_bonus_pwr_game_max", 0), 3);
    // One value by its type, through the adapter.
    GlobalConfig config(Store());
    config.SetDefaultValue("cfg_pitch_delay_time", 0.5);
    config.SetDefaultValue("cfg_outs_shown", 4);
    config.SetDefaultValue("cfg_setA", std::string("bbhr,bbhr,bbhr,bbhr,bbhr,bbhr"));
    EXPECT_EQ(SdkStore().GetDouble("CFGPITCHDELAYTIME", 0), 0.5);
    EXPECT_EQ(SdkStore().GetInt("CFGOUTSSHOWN", 0), 4);
    EXPECT_EQ(SdkStore().GetString("CFGSETA", ""), "bbhr,bbhr,bbhr,bbhr,bbhr,bbhr");
}

TEST_F(DerbyTest, OnlyCorrectedCfgKeysOverride) {
    struct Case {
        const char* key;
        tivra::Value value;
        double gametime;
    } cases[] = {
        {"CFGTO", 120, 120},       {"CFGGAMETIME", 120, 120},     {"cfg_gametime", 120, 90},
        {"CFG_GAMETIME", 120, 90}, {"CFGGAMETIME", "75.5", 75.5}, {"CFGGAMETIME", "fast", 90},
        {"CFGGAMETIME", -5, 90},   {"CFGGAMETIME", 1e30, 90},     {"CFGTO", "x", 90},
    };
    for (const Case& c : cases) {
        Configure(Record({{c.key, c.value}}));
        EXPECT_EQ(Store().GetDouble("cfg_gametime", 0), c.gametime) << c.key << " " << c.value.ToText();
    }
}

TEST_F(DerbyTest, IntOverridesRoundHalfToEven) {
    for (auto [value, stored] : {std::pair{2.5, 2}, {3.5, 4}, {-1.5, -2}, {7.0, 7}}) {
        Configure(Record({{"CFGBB1BPOINTS", value}}));
        EXPECT_EQ(Store().GetInt("cfg_bb1b_points", 0), stored) << value;
    }
    // "multcorrection" is stored under a name that does not begin with CFG: nothing overrides it.
    Configure(Record({{"MULTCORRECTION", 1}, {"CFGMULTCORRECTION", 1}}));
    EXPECT_EQ(Store().GetInt("multcorrection", 5), 0);
}

TEST_F(DerbyTest, ValuesPlayCannotTakeKeepTheirDefaults) {
    struct Case {
        const char* key;
        tivra::Value value;
        const char* name;
        double expected;
    } cases[] = {
        {"CFGBALLPITCHEDSPEED", 0, "cfg_ballPitchedSpeed", double(23.5f)},
        {"CFGBALLHITSPEED", "inf", "cfg_ballHitSpeed", 120},
        {"CFGBASERUNTIME", -1, "cfg_base_run_time", double(0.6f)},
        {"CFGBASESLIDETIME", 0, "cfg_base_slide_time", double(0.52f)},
        {"CFGFADETIME", 0, "cfg_fadetime", double(0.5f)},
        {"CFGPIGEONLIFETIME", 1e9, "cfg_pigeon_lifetime", 10},
        {"CFGBALLHITZONESTART", 0.97, "cfg_ballHitZoneStart", double(0.55f)},
        {"CFGBALLHITZONEEND", 1.5, "cfg_ballHitZoneEnd", double(0.95f)},
        {"CFGHOMERUNPWRTIMER", 0, "cfg_homerun_pwr_timer", 1},
    };
    for (const Case& c : cases) {
        Configure(Record({{c.key, c.value}}));
        EXPECT_EQ(Store().GetDouble(c.name, 0), c.expected) << c.key;
        EXPECT_FALSE(global->Refused().empty()) << c.key;
    }
    struct IntCase {
        const char* key;
        tivra::Value value;
        const char* name;
        int expected;
    } ints[] = {
        {"CFGBILLBOARDSETSCOUNT", 31, "cfg_billboard_sets_count", 8},
        {"CFGBILLBOARDSETSCOUNT", 0, "cfg_billboard_sets_count", 8},
        {"CFGBATTERSHAND", 2, "cfg_battersHand", 1},
        {"CFGPITCHERSHAND", -1, "cfg_pitchersHand", 0},
        {"CFGPIGEONMAXNUM", 1000000, "cfg_pigeon_max_num", 2},
        {"CFGPIGEONMINNUM", 3, "cfg_pigeon_min_num", 0},
        {"CFGGAMEOVERCONDITION", 0, "cfg_gameOverCondition", 5},
        {"CFGPOWERUPLISTLENGTH", 99999999, "cfg_powerup_list_length", 43},
        {"CFGLOADEDPWRCHANCE", -3, "cfg_loaded_pwr_chance", 25},
        {"CFGBB1BPOINTS", 1e12, "cfg_bb1b_points", 1},
    };
    for (const IntCase& c : ints) {
        Configure(Record({{c.key, c.value}}));
        EXPECT_EQ(Store().GetInt(c.name, -99), c.expected) << c.key;
    }
    // A set of more than six ids would index past the slots; fewer stay (the slots past them show nothing).
    Configure(Record({{"CFGSETA", "bb1b,bb1b,bb1b,bb1b,bb1b,bb1b,bb1b"}, {"CFGSETB", "bb1b,bbhr"}}));
    EXPECT_EQ(Store().GetString("cfg_setA", ""), "bbhr,bb3b,bb2b,bb1b,bb-1s,bbout");
    EXPECT_EQ(Store().GetString("cfg_setB", ""), "bb1b,bbhr");
}

TEST_F(DerbyTest, ModesAndTheBattersHand) {
    // "HM" forces the daily swing whatever "GM" says; its fix comes after the overrides.
    Configure(Record({{"CFGGAMETIME", 120}, {"CFGTO", 60}}), Record({{"GM", 2}, {"HM", 1}}));
    EXPECT_EQ(config->Mode(), GameModeType::DailySwing);
    EXPECT_TRUE(config->ShouldSkipStartScreen());
    EXPECT_EQ(Store().GetDouble("cfg_gametime", 0), 0.5);
    EXPECT_EQ(Store().GetInt("cfg_gameOverCondition", 0), 1);
    // A mode outside 0 to 2 plays the default game.
    Configure(Record({}), Record({{"GM", 7}}));
    EXPECT_EQ(config->Mode(), GameModeType::Default);
    // "CFGRB" 1: the batter's hand is the stream's first draw.
    Configure(Record({{"CFGRB", 1}}), Record({}), 1234);
    Tivra3PrimeAPI::Tivra3PrimeRandom same(1234);
    EXPECT_EQ(Store().GetInt("cfg_battersHand", -1), same.GetNextRange(0, 2));
    EXPECT_EQ(random->GetNext(), same.GetNext());
    // "PAUSETIMESCORING" is the one start-record key of the record class.
    Configure(Record({{"PAUSETIMESCORING", 0}}));
    EXPECT_FALSE(config->PauseTimeDuringScoring.Get());
}

}  // namespace
}  // namespace Tivra3PrimeBaseball::testing

namespace Tivra3PrimeBaseball::testing {
namespace {

TEST(DerbySkin, OnlyPNIsTheProductsOwnLookAndAThrowingListenerDoesNotStopIt) {
    for (auto [skin, pn] : {std::pair{"PN", true}, {"ZW", false}, {"", false}, {"pn", false}, {"PNX", false}}) {
        SkinManager skins;
        skins.SetSkin(skin);
        EXPECT_TRUE(skins.IsSkinSet());
        EXPECT_EQ(skins.IsPN(), pn) << skin;
    }
    tivra::LogCapture log;
    SkinManager skins;
    bool heard = false;
    skins.OnSkinChanged.push_back([](bool) { throw std::runtime_error("broken listener"); });
    skins.OnSkinChanged.push_back([&](bool pn) { heard = pn; });
    skins.SetSkin("PN");
    EXPECT_TRUE(heard);
    EXPECT_TRUE(skins.IsPN());
    EXPECT_EQ(log.Count(tivra::LogLevel::Error), 1);
    // A listener that comes later hears the look at once.
    bool late = false;
    skins.WhenSet([&](bool pn) { late = pn; });
    EXPECT_TRUE(late);
}

}  // namespace
}  // namespace Tivra3PrimeBaseball::testing
