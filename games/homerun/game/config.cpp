/*
 * Builds the tuning table once and turns a start record into the values play reads. Load writes
 * all defaults, applies the record's overrides, restores what RestoreUnusable rejects and only
 * then derives the values that depend on others. The defaults come first because the type each one
 * is stored as decides how its override is converted. The table also serves as the source for
 * every later restore, and both refusal paths add to the same list of keys. GameDataLocker is
 * separate and ties its few settings to record keys.
 */
#include "games/homerun/game/config.h"

#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeBaseball {

// Bind is called in this body rather than left to the base constructor, where this class's
// ListFields could not yet be reached and its fields would not exist. The old switch is looked at
// afterwards, so that it has the last word on the mode.
GameDataLocker::GameDataLocker(const tivra::Value& joinRecord) {
    Bind(joinRecord);
    // The old switch plays the daily swing whatever "GM" says. The launcher's editor makes the record without an
    // SDK, where only the plain copies exist.
    if (DailySwingGM_Old.UnprotectedValue() && Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        GameMode.Set(int(GameModeType::DailySwing));
    }
}

// The first three fields are named for the join record and the last for the start record. The
// second argument of each attribute equals the member's initialiser in the header, so the two
// should change together.
void GameDataLocker::ListFields(TivProto::DataLockerFields& fields) {
    using TivProto::JoinRecordOverrideAttribute;
    using TivProto::StartRecordOverrideAttribute;
    fields.Add("GameMode", GameMode, JoinRecordOverrideAttribute("GM", 0, "0,1,2"));
    fields.Add("SkinName", SkinName, JoinRecordOverrideAttribute("SK", "ZW", "ZW,PN"));
    fields.Add("DailySwingGM_Old", DailySwingGM_Old, JoinRecordOverrideAttribute("HM", false, "0,1"));
    fields.Add("PauseTimeDuringScoring", PauseTimeDuringScoring,
               StartRecordOverrideAttribute("PAUSETIMESCORING", true, "0,1"));
}

// A stored 3 or -1 becomes Default here, so callers can compare against the three named modes
// without meeting a value outside the enum.
GameModeType GameDataLocker::Mode() const {
    const int mode = GameMode.Get();
    return mode >= 0 && mode <= 2 ? GameModeType(mode) : GameModeType::Default;
}

namespace {
// The powerups as the tuning table lists them.
const std::vector<std::string>& PowerupIdsInListOrder() {
    // This order differs from PowerupIds, where "loaded_pwr" comes second. It serves the table and
    // the range checks only; the digits in the powerup list follow PowerupIds.
    static const std::vector<std::string> kIds = {"homerun_pwr", "score_mult_pwr", "time_bonus_pwr", "loaded_pwr"};
    return kIds;
}
}  // namespace

// Built on the first call and unchanged afterwards, so pointers to its entries stay valid. The
// literal's type matters: 90.0 is stored as a double and 5 as an int, and ApplyOverride converts
// by that stored type. Writing 90 for 90.0 would make a time accept whole numbers only.
const std::vector<TuningValue>& GlobalConfig::Defaults() {
    static const std::vector<TuningValue> kValues = [] {
        std::vector<TuningValue> v = {
            // Clock, pause and end of the game.
            {"cfg_gametime", 90.0},
            {"cfg_to", 0.0},
            {"cfg_pausetime", 90.0},
            {"cfg_gameOverCondition", 5},
            {"cfg_poorScoreThreshold", 100},
            {"cfg_perfectgame_gs_count", 7},
            {"cfg_perfectgame_points", 50},
            // Pitch and ball.
            {"cfg_pitch_delay_time", 0.25},
            {"cfg_ballPitchedSpeed", 23.5},
            {"cfg_ballPitchedSpinSpeed", 680.0},
            {"cfg_ballHitZoneStart", 0.55},
            {"cfg_ballHitZoneEnd", 0.95},
            {"cfg_ballHitSpeed", 120.0},
            {"cfg_ballTargetEdgeOffset", 0.6},
            {"cfg_ballAmplitude", 4.0},
            {"cfg_ball_return_to_pitcher_delay_timer", 0.4},
            {"cfg_balldefault_pitchspeed", 10.0},
            // Billboard results: bases to run, points, hit pause.
            {"cfg_bb1b_bases_to_run", 1},
            {"cfg_bb1b_points", 1},
            {"cfg_bb1b_hit_pause", 0.0375},
            {"cfg_bb2b_bases_to_run", 2},
            {"cfg_bb2b_points", 2},
            {"cfg_bb2b_hit_pause", 0.075},
            {"cfg_bb3b_bases_to_run", 3},
            {"cfg_bb3b_points", 3},
            {"cfg_bb3b_hit_pause", 0.1125},
            {"cfg_bbhr_bases_to_run", 4},
            {"cfg_bbhr_points", 4},
            {"cfg_bbhr_hit_pause", 0.15},
            {"cfg_bb-1s_bases_to_run", 0},
            {"cfg_bb-1s_points", -1},
            {"cfg_bb-1s_hit_pause", 0.0},
            {"cfg_bbout_bases_to_run", 0},
            {"cfg_bbout_points", 0},
            {"cfg_bbout_hit_pause", 0.0},
            // Runs and streaks.
            {"cfg_1runner_points", 1},
            {"cfg_2runner_points", 2},
            {"cfg_3runner_points", 3},
            {"cfg_4runner_points", 4},
            {"cfg_grandslam_points", 16},
            {"cfg_streaks_streakPointsMax", 5},
            {"cfg_streak1_points", 1},
            {"cfg_streak2_points", 2},
            {"cfg_streak3_points", 3},
            {"cfg_streak4_points", 4},
            {"cfg_streak5_points", 5},
            {"cfg_gs_streaks_streakPointsMax", 4},
            {"cfg_gs_streak1_points", 4},
            {"cfg_gs_streak2_points", 5},
            {"cfg_gs_streak3_points", 6},
            {"cfg_gs_streak4_points", 7},
            {"multcorrection", 0},
            // Billboard sets.
            {"cfg_billboard_sets_count", 8},
            {"cfg_billboard_sets_A", "cfg_setA,cfg_setB,cfg_setC,cfg_setD"},
            {"cfg_billboard_sets_B", "cfg_setE,cfg_setF,cfg_setG,cfg_setH"},
            {"cfg_billboard_sets_C", "cfg_setI,cfg_setJ,cfg_setK,cfg_setL"},
            {"cfg_billboard_sets_D", "cfg_setM,cfg_setN,cfg_setO,cfg_setP"},
            {"cfg_billboard_sets_E", "cfg_setQ,cfg_setR,cfg_setS,cfg_setT"},
            {"cfg_billboard_sets_F", "cfg_setU,cfg_setV,cfg_setW,cfg_setX"},
            {"cfg_billboard_sets_G", "cfg_setY,cfg_setZ,cfg_setAA,cfg_setBB"},
            {"cfg_billboard_sets_H", "cfg_setCC,cfg_setDD"},
            {"cfg_setA", "bbhr,bb3b,bb2b,bb1b,bb-1s,bbout"},
            {"cfg_setB", "bbout,bb-1s,bb1b,bb2b,bb3b,bbhr"},
            {"cfg_setC", "bbout,bb1b,bbhr,bb3b,bb2b,bb1b"},
            {"cfg_setD", "bbout,bbhr,bb3b,bb2b,bb1b,bb1b"},
            {"cfg_setE", "bbout,bb1b,bb2b,bb3b,bbhr,bbhr"},
            {"cfg_setF", "bb3b,bb1b,bb-1s,bbout,bbhr,bb2b"},
            {"cfg_setG", "bbout,bbhr,bb1b,bb2b,bb3b,bbhr"},
            {"cfg_setH", "bbhr,bb1b,bb-1s,bb-1s,bb1b,bbhr"},
            {"cfg_setI", "bbout,bbhr,bbout,bb3b,bb1b,bb1b"},
            {"cfg_setJ", "bb1b,bb1b,bb2b,bbout,bbhr,bbout"},
            {"cfg_setK", "bb2b,bbhr,bbout,bbout,bb1b,bb3b"},
            {"cfg_setL", "bb-1s,bb2b,bb1b,bbhr,bb3b,bbout"},
            {"cfg_setM", "bb-1s,bb-1s,bb1b,bbhr,bb-1s,bb-1s"},
            {"cfg_setN", "bb1b,bb2b,bb3b,bbhr,bb1b,bbout"},
            {"cfg_setO", "bb2b,bb2b,bb3b,bbhr,bb-1s,bb1b"},
            {"cfg_setP", "bbhr,bb-1s,bb1b,bb2b,bb3b,bb2b"},
            {"cfg_setQ", "bb1b,bb2b,bb3b,bb3b,bb2b,bbhr"},
            {"cfg_setR", "bbhr,bb3b,bb2b,bb3b,bb2b,bb1b"},
            {"cfg_setS", "bbout,bbhr,bbhr,bb1b,bb1b,bb-1s"},
            {"cfg_setT", "bbhr,bb2b,bb3b,bb1b,bbhr,bbout"},
            {"cfg_setU", "bb1b,bbhr,bb-1s,bb-1s,bbhr,bb1b"},
            {"cfg_setV", "bbout,bb1b,bb1b,bbhr,bbhr,bb-1s"},
            {"cfg_setW", "bbout,bb-1s,bbhr,bb3b,bb1b,bb1b"},
            {"cfg_setX", "bb1b,bb1b,bb2b,bbhr,bb-1s,bbout"},
            {"cfg_setY", "bbout,bb-1s,bb1b,bb2b,bbhr,bbhr"},
            {"cfg_setZ", "bbhr,bbhr,bb3b,bb1b,bb-1s,bbout"},
            {"cfg_setAA", "bbout,bb1b,bbout,bb2b,bbhr,bbhr"},
            {"cfg_setBB", "bbhr,bbhr,bb3b,bbout,bb1b,bbout"},
            {"cfg_setCC", "bb1b,bbout,bbhr,bbhr,bbout,bb1b"},
            {"cfg_setDD", "bbhr,bbout,bb1b,bb1b,bbout,bbhr"},
            {"cfg_hrset", "bbhr,bbhr,bbhr,bbhr,bbhr,bbhr"},
            // Players and bases.
            {"cfg_battersHand", 1},
            {"cfg_pitchersHand", 0},
            {"CFGRB", 0},
            {"cfg_batterSlideDistance", 2.8},
            {"cfg_batterFadeDelay_time", 0.2},
            {"cfg_fadetime", 0.5},
            {"cfg_fadeCharacter_time", 0.2},
            {"cfg_base_run_time", 0.6},
            {"cfg_base_homerun_time", 1.0},
            {"cfg_base_slide_time", 0.52},
            {"cfg_homeRunUI_time", 0.1},
            // Camera.
            {"cfg_homerun_camera_shake_time", 0.04},
            {"cfg_standard_camera_shake_time", 0.02},
        };
        // Powerups: the active time, the list weight, the most held and per game, the points with a full tray.
        static const std::vector<std::string> kNames = [] {
            // A TuningValue keeps only a pointer to its key, so these composed names need a static
            // vector that no longer changes once it is filled. With a local one the keys in the
            // table would dangle.
            std::vector<std::string> n;
            for (const std::string& id : PowerupIdsInListOrder()) {
                for (const char* suffix : {"_timer", "_chance", "_held_max", "_game_max", "_score"}) {
                    n.push_back("cfg_" + id + suffix);
                }
            }
            return n;
        }();
        // Follows PowerupIdsInListOrder, so the 3 belongs to "time_bonus_pwr"; -1 sets no limit.
        const int gameMax[] = {-1, -1, 3, -1};
        // Each kind owns five names in a row, in the order of the suffixes above. For k = 2 these
        // are entries 10 to 14, from "cfg_time_bonus_pwr_timer" to "cfg_time_bonus_pwr_score". A
        // new suffix changes the stride of 5 as well as the offsets.
        for (size_t k = 0; k < 4; ++k) {
            v.push_back({kNames[k * 5].c_str(), 1.0});
            v.push_back({kNames[k * 5 + 1].c_str(), 25});
            v.push_back({kNames[k * 5 + 2].c_str(), -1});
            v.push_back({kNames[k * 5 + 3].c_str(), gameMax[k]});
            v.push_back({kNames[k * 5 + 4].c_str(), 5});
        }
        v.insert(v.end(), {
                              {"cfg_powerup_frequency", 5},
                              {"cfg_powerup_list_length", 43},
                              {"cfg_time_bonus_pwr_time", 5},
                              {"cfg_pigeon_min_num", 0},
                              {"cfg_pigeon_max_num", 2},
                              {"cfg_pigeon_time_bonus", 5},
                              {"cfg_pigeon_distanceZ", 4.0},
                              {"cfg_pigeon_distanceX", 2.75},
                              {"cfg_pigeon_lifetime", 10.0},
                          });
        return v;
    }();
    return kValues;
}

// The position is the kind number that InitializePowerupList writes as one digit, so '1' is
// "loaded_pwr". The sounds in PowerupManager::UsePowerup follow the same order. A reordering has
// to be made in both places, and a single digit leaves room for ten kinds.
const std::vector<std::string>& GlobalConfig::PowerupIds() {
    static const std::vector<std::string> kIds = {"homerun_pwr", "loaded_pwr", "score_mult_pwr", "time_bonus_pwr"};
    return kIds;
}

// Each id is also the middle of its keys in the table: "bbhr" has "cfg_bbhr_points",
// "cfg_bbhr_bases_to_run" and "cfg_bbhr_hit_pause". An id added here needs its three entries
// there.
const std::vector<std::string>& GlobalConfig::BillboardIds() {
    static const std::vector<std::string> kIds = {"bb1b", "bb2b", "bb3b", "bbhr", "bb-1s", "bbout"};
    return kIds;
}

namespace {

// Doubles are written as the single float they are authored as, widened.
double Widened(double value) {
    // 0.1 becomes about 0.100000001490116, while values a float holds exactly, such as 0.25 or 90,
    // do not change.
    return double(float(value));
}

// Compares the exact text, case included, and gives null for a key outside the table. The result
// points into the static table, so it may be kept.
const TuningValue* DefaultOf(const std::string& key) {
    for (const TuningValue& v : GlobalConfig::Defaults()) {
        if (key == v.key) {
            return &v;
        }
    }
    return nullptr;
}

// Never returns an empty vector: an empty text gives one empty part, and "a,,b" gives three parts
// with an empty one in the middle.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

}  // namespace

// Leaves out untouched on failure, so a caller keeps what it had. Booleans, objects and other
// kinds that are neither number nor text are refused.
bool RecordDouble(const tivra::Value& value, double& out) {
    double number = 0;
    if (value.IsNumber()) {
        number = value.AsDouble();
    } else if (value.IsString()) {
        if (!tivra::ParseDouble(tivra::Trim(value.AsString()), number)) {
            return false;
        }
    } else {
        return false;
    }
    // Checked for both sources, so a text that parses to an infinity or a NaN is refused too.
    if (!std::isfinite(number)) {
        return false;
    }
    out = number;
    return true;
}

bool RecordInt(const tivra::Value& value, int32_t& out) {
    double number = 0;
    // Texts are parsed as integers directly and are never rounded; only real numbers take the path
    // below.
    if (value.IsString()) {
        int32_t parsed = 0;
        if (!tivra::ParseInt32(tivra::Trim(value.AsString()), parsed)) {
            return false;
        }
        out = parsed;
        return true;
    }
    if (!RecordDouble(value, number)) {
        return false;
    }
    // Half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range is tested on the
    // rounded double before the cast, because casting a double that does not fit an int32_t is
    // undefined behaviour.
    const double rounded = tivra::RoundHalfEven(number);
    if (rounded < double(std::numeric_limits<int32_t>::min()) ||
        rounded > double(std::numeric_limits<int32_t>::max())) {
        return false;
    }
    out = int32_t(rounded);
    return true;
}

// Rewrites the whole table, which wipes overrides left by an earlier Load and gives every key the
// stored type that ApplyOverride looks for.
void GlobalConfig::LoadDefaults() {
    for (const TuningValue& v : Defaults()) {
        WriteDefault(v);
    }
}

// The type held in the variant picks the setter and with it the stored type. Only doubles are
// changed on the way, by widening.
void GlobalConfig::WriteDefault(const TuningValue& v) {
    if (const int32_t* i = std::get_if<int32_t>(&v.value)) {
        SetDefaultValue(v.key, *i);
    } else if (const double* d = std::get_if<double>(&v.value)) {
        SetDefaultValue(v.key, Widened(*d));
    } else {
        SetDefaultValue(v.key, std::string(std::get<const char*>(v.value)));
    }
}

void GlobalConfig::SetDefaultValue(const std::string& id, int32_t value) {
    store.SetInt(id, value);
}

// Stores the number as given; widening is up to the caller, as WriteDefault does.
void GlobalConfig::SetDefaultValue(const std::string& id, double value) {
    store.SetDouble(id, value);
}

void GlobalConfig::SetDefaultValue(const std::string& id, const std::string& value) {
    store.SetString(id, value);
}

// The stored type of the default decides the conversion. "CFGRB" is stored as an int, so the text
// "1" sets 1, while "yes" does not convert and leaves 0. Text settings accept any value, since one
// that is no string is turned into text.
void GlobalConfig::ApplyOverride(const std::string& key, const tivra::Value& value) {
    if (store.HasStoredInt(key)) {
        int32_t i = 0;
        if (RecordInt(value, i)) {
            store.SetInt(key, i);
            return;
        }
    } else if (store.HasStoredDouble(key)) {
        double d = 0;
        if (RecordDouble(value, d)) {
            store.SetDouble(key, d);
            return;
        }
    } else if (store.HasStoredString(key)) {
        store.SetString(key, value.IsString() ? value.AsString() : value.ToText());
        return;
    } else {
        return;  // no value of that stored name: not a tuning key
    }
    // Reached only when a number failed to convert, because each successful branch has returned.
    // The default is still in the store, so it is enough to note the key.
    refused.push_back(key);
    tivra::Log::Warning("Home-run derby: " + key + " does not convert; its default stays");
}

// Does nothing for a key outside the table. Otherwise the default replaces the override and the
// key joins those that ApplyOverride refused.
void GlobalConfig::Restore(const char* key) {
    if (const TuningValue* v = DefaultOf(key)) {
        WriteDefault(*v);
        refused.push_back(key);
        tivra::Log::Warning(std::string("Home-run derby: ") + key + " is out of range; its default stays");
    }
}

// The order of the steps carries the result: overrides need the stored defaults, the checks need
// the overrides, and the daily swing comes last so that neither the record nor "cfg_to" can undo
// it. A start record that is no object leaves the defaults in place.
void GlobalConfig::Load(const tivra::Value& startRecord, Tivra3PrimeAPI::Tivra3PrimeRandom* random, GameModeType mode) {
    refused.clear();
    LoadDefaults();
    if (startRecord.IsObject()) {
        for (const auto& [key, value] : startRecord.AsObject()) {
            // Searching backwards from position 0 tests the prefix alone. The match is
            // case-sensitive, so a record key that starts with "cfg" is passed over.
            if (key.rfind("CFG", 0) == 0) {
                ApplyOverride(key, value);
            }
        }
    }
    RestoreUnusable();
    // Zero means no time override. A value of 45 replaces "cfg_gametime" with 45, and having
    // passed RestoreUnusable it already lies within the limit for game times.
    if (store.GetDouble("cfg_to", 0) > 0) {
        store.SetDouble("cfg_gametime", store.GetDouble("cfg_to", 0));
    }
    // The draw is taken only when the setting asks for it, so "CFGRB" also shifts every later draw
    // from the same stream.
    if (store.GetInt("CFGRB", 0) == 1 && random) {
        store.SetInt("cfg_battersHand", random->GetNextRange(0, 2));
    }
    if (mode == GameModeType::DailySwing) {
        FixForDailySwing();
    }
}

void GlobalConfig::FixForDailySwing() {
    store.SetInt("cfg_gameOverCondition", 1);
    store.SetDouble("cfg_gametime", Widened(0.5));
}

namespace {

// Zero is refused and the upper bound is included. The speeds below use the same test, with their
// own limit.
bool UsableDuration(double seconds, double most) {
    return std::isfinite(seconds) && seconds > 0 && seconds <= most;
}

}  // namespace

// Values that would leave a pitch, a flight, a run, a slide or a fade without end, index past the billboards'
// lists or the two spawn points, or draw and build without end go back to their defaults.
void GlobalConfig::RestoreUnusable() {
    auto d = [&](const char* key) { return store.GetDouble(key, 0); };
    auto i = [&](const char* key) { return store.GetInt(key, 0); };
    for (const char* key : {"cfg_ballPitchedSpeed", "cfg_ballHitSpeed"}) {
        if (!UsableDuration(d(key), 1e4)) {
            Restore(key);
        }
    }
    // Zero is not accepted for these, so a record that wants a step to seem instant has to send a
    // small positive time.
    for (const char* key : {"cfg_pitch_delay_time", "cfg_ball_return_to_pitcher_delay_timer",
                            "cfg_batterFadeDelay_time", "cfg_fadetime", "cfg_base_run_time", "cfg_base_homerun_time",
                            "cfg_base_slide_time", "cfg_homeRunUI_time", "cfg_pigeon_lifetime"}) {
        if (!UsableDuration(d(key), 60)) {
            Restore(key);
        }
    }
    for (const std::string& id : PowerupIdsInListOrder()) {
        const std::string timer = "cfg_" + id + "_timer";
        if (!UsableDuration(d(timer.c_str()), 600)) {
            // DefaultOf cannot give null here, because the table's powerup names are built from
            // the same id list and suffixes.
            Restore(DefaultOf(timer)->key);
        }
        const std::string chance = "cfg_" + id + "_chance";
        // The cap keeps the sum small: four kinds at 1000000 give 4000000, which
        // PowerupManager::InitializePowerupList can add up and cast to int without overflow.
        if (i(chance.c_str()) < 0 || i(chance.c_str()) > 1000000) {
            Restore(DefaultOf(chance)->key);
        }
    }
    // Tested apart from the durations above because zero is valid here; for "cfg_to" it means that
    // no override is set.
    for (const char* key : {"cfg_gametime", "cfg_to", "cfg_pausetime"}) {
        if (!std::isfinite(d(key)) || d(key) < 0 || d(key) > 3600) {
            Restore(key);
        }
    }
    const double start = d("cfg_ballHitZoneStart");
    const double end = d("cfg_ballHitZoneEnd");
    // The whole condition is negated so that a NaN, which fails every comparison, counts as
    // unusable. Both ends go back together, since each is only meaningful against the other: a
    // start of 0.97 with the default end of 0.95 restores 0.55 and 0.95.
    if (!(start >= 0 && start < end && end <= 1)) {
        Restore("cfg_ballHitZoneStart");
        Restore("cfg_ballHitZoneEnd");
    }
    if (i("cfg_billboard_sets_count") < 1 || i("cfg_billboard_sets_count") > 30) {
        Restore("cfg_billboard_sets_count");
    }
    for (const TuningValue& v : Defaults()) {
        const std::string key = v.key;
        // The prefix matches the single sets such as "cfg_setA" but not the groups, whose keys
        // begin with "cfg_billboard_sets". Only the number of entries is tested: six pass and
        // seven send the set back.
        if (key.rfind("cfg_set", 0) == 0 || key == "cfg_hrset") {
            if (Split(store.GetString(key, "")).size() > 6) {
                Restore(v.key);
            }
        }
    }
    for (const char* key : {"cfg_battersHand", "cfg_pitchersHand"}) {
        if (i(key) != 0 && i(key) != 1) {
            Restore(key);
        }
    }
    // With the minimum not negative, the maximum at most 20 and the two in order, both lie between
    // 0 and 20. They are restored as a pair: a minimum of 3 against the default maximum of 2
    // brings back 0 and 2.
    if (i("cfg_pigeon_min_num") < 0 || i("cfg_pigeon_max_num") > 20 ||
        i("cfg_pigeon_min_num") > i("cfg_pigeon_max_num")) {
        Restore("cfg_pigeon_min_num");
        Restore("cfg_pigeon_max_num");
    }
    if (i("cfg_gameOverCondition") < 1 || i("cfg_gameOverCondition") > 20) {
        Restore("cfg_gameOverCondition");
    }
    // Zero is allowed and gives an empty list, for which GeneratePowerup offers nothing. The upper
    // limit bounds the draws made at the start of a game, one for each entry.
    if (i("cfg_powerup_list_length") < 0 || i("cfg_powerup_list_length") > 1000) {
        Restore("cfg_powerup_list_length");
    }
    if (i("cfg_streaks_streakPointsMax") < 0 || i("cfg_streaks_streakPointsMax") > 1000) {
        Restore("cfg_streaks_streakPointsMax");
    }
    if (i("cfg_gs_streaks_streakPointsMax") < 0 || i("cfg_gs_streaks_streakPointsMax") > 1000) {
        Restore("cfg_gs_streaks_streakPointsMax");
    }
}

}  // namespace Tivra3PrimeBaseball
