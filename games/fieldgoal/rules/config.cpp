/*
 * Binds the game's settings to record keys, lays defaults under a start record and mends values
 * the game cannot play. ApplyStartRecord runs the steps in order: defaults, the record's own keys,
 * then Mend, which must come last because it judges the final values. Most bad values are logged
 * and replaced, while a finite clock of more than a day comes back as an error text. Mode and
 * progression are not mended in place; their accessors map unknown numbers to the standard choice
 * on each read.
 */
#include "games/fieldgoal/rules/config.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeFieldGoalKicker {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;

namespace {

constexpr double kDefaultGameTime = 120;
constexpr int kDefaultKickCount = 16;
constexpr int kDefaultStrikeLimit = 5;
constexpr double kDefaultPauseTime = 60;
constexpr double kDefaultFirstShotYards = 20;
constexpr double kDefaultFreeSeconds = 6;
constexpr double kDefaultDailyFreeSeconds = 20;

// A seconds value outside [0, a day] (or not a number) takes its default.
void MendSeconds(DataLockerDouble& field, double fallback, const char* key) {
    const double v = field.Get();
    // Written as !(v >= 0) so that NaN, which fails every ordered comparison, is caught together
    // with the negatives. Both ends are allowed: 0 and exactly 86400 seconds stay as they are.
    if (!(v >= 0) || v > DataLockerConfig::kLongestSeconds) {
        tivra::Log::Warning(tivra::Format("the start record's {0} of {1} is not a time of a day or less; it plays {2}",
                                          key, tivra::ShortestDouble(v), tivra::ShortestDouble(fallback)));
        field.Set(fallback);
    }
}

// Both bounds are inclusive, and a value outside them takes the fallback, not the nearer bound.
// With 0 to 100 and a fallback of 5, 101 becomes 5. A low of INT32_MIN switches the lower check
// off.
void MendInt(DataLockerInt& field, int low, int high, int fallback, const char* key) {
    const int v = field.Get();
    if (v < low || v > high) {
        tivra::Log::Warning(
            tivra::Format("the start record's {0} of {1} is out of play; it plays {2}", key, v, fallback));
        field.Set(fallback);
    }
}

}  // namespace

const char* GameModeName(EGameMode mode) {
    switch (mode) {
        case EGameMode::Standard:
            return "Standard";
        case EGameMode::Survival:
            return "Survival";
        case EGameMode::SuddenDeath:
            return "SuddenDeath";
        case EGameMode::Turbo:
            return "Turbo";
        case EGameMode::Zovuvaza:
            return "Zovuvaza";
    }
    // Reached only by a number cast to EGameMode that matches no enumerator. With no default case
    // in the switch, a compiler can still warn when a new mode is left out.
    return "Standard";
}

DataLockerConfig::DataLockerConfig() {
    // Binding happens in this class's constructor body, when the fields already exist and virtual
    // calls reach this ListFields. From the base's constructor they would not.
    Bind(tivra::Value::MakeObject());
}

DataLockerConfig::DataLockerConfig(const tivra::Value& joinRecord) {
    Bind(joinRecord);
}

// Ties each field to its record key, its default and a list of choices. Join keys and start keys
// carry different attributes, which decides the record a field belongs to. A default given here
// also appears in OverrideStartRecordDefaults for the clock, counts and times, so the two need to
// change together; the shared constants keep them equal.
void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("DailyKick", DailyKick, JoinRecordOverrideAttribute("DAILYKICK", 0, "0,1"));
    fields.Add("SkinName", SkinName, JoinRecordOverrideAttribute("SK", "ZW", "ZW,PN"));
    fields.Add("gameMode", gameMode, StartRecordOverrideAttribute("GM", 0, "0,1,2,3,4"));
    fields.Add("progressionMode", progressionMode, StartRecordOverrideAttribute("PM", 0, "0,1"));
    fields.Add("GameTime", GameTime, StartRecordOverrideAttribute("T", kDefaultGameTime, "60,120,180"));
    fields.Add("KickCount", KickCount, StartRecordOverrideAttribute("KC", kDefaultKickCount, "0,1,3,10,16"));
    fields.Add("StrikeLimit", StrikeLimit, StartRecordOverrideAttribute("SL", kDefaultStrikeLimit, "0,1,3,5"));
    fields.Add("PauseTimeLimit", PauseTimeLimit, StartRecordOverrideAttribute("PT", kDefaultPauseTime, "0,60"));
    fields.Add("FirstShotYards", FirstShotYards,
               StartRecordOverrideAttribute("FSY", kDefaultFirstShotYards, "10,20,40"));
    fields.Add("FreeSecondsBeforeFirstKick", FreeSecondsBeforeFirstKick,
               StartRecordOverrideAttribute("FSBFK", kDefaultFreeSeconds, "0,6"));
    fields.Add("PigeonKillRewardKicks", PigeonKillRewardKicks, StartRecordOverrideAttribute("PKRK", 3, "0,3"));
    fields.Add("PigeonKillRewardTime", PigeonKillRewardTime, StartRecordOverrideAttribute("PKRT", 30, "0,30"));
    fields.Add("PigeonKillRewardPoints", PigeonKillRewardPoints, StartRecordOverrideAttribute("PKRP", 0, "0,500"));
    fields.Add("DailyKickFreeSecondsBeforeFirstKick", DailyKickFreeSecondsBeforeFirstKick,
               StartRecordOverrideAttribute("DKFSBFK", kDefaultDailyFreeSeconds, "10,20"));
    fields.Add("DailyKickShotYardageOverride", DailyKickShotYardageOverride, StartRecordOverrideAttribute("DKSYO"));
    fields.Add("DailyKickShotLateralOverride", DailyKickShotLateralOverride, StartRecordOverrideAttribute("DKSLO"));
    fields.Add("DailyKickWindOverride", DailyKickWindOverride, StartRecordOverrideAttribute("DKWO"));
    fields.Add("DisablePigeon", DisablePigeon, StartRecordOverrideAttribute("DISABLEPIGEON", 0, "0,1"));
    fields.Add("ShotMadeYardsIncrement", ShotMadeYardsIncrement, StartRecordOverrideAttribute("STEPBACK", 5, "5,10"));
    fields.Add("ShotMissedYardsIncrement", ShotMissedYardsIncrement,
               StartRecordOverrideAttribute("STEPFORWARD", 5, "5,10"));
    fields.Add("YardageOverride", YardageOverride, StartRecordOverrideAttribute("YO"));
    fields.Add("LateralOverride", LateralOverride, StartRecordOverrideAttribute("LO"));
    fields.Add("WindOverride", WindOverride, StartRecordOverrideAttribute("WO"));
    // Listed without an attribute, so it has no record key here; its value of 10 is set in
    // OverrideStartRecordDefaults.
    fields.Add("ScorePerSecondRemaining", ScorePerSecondRemaining);
}

// The clock, kick and strike limits, pause, first spot and free seconds are built as 0, so their
// playing defaults are set here. The base call comes last so that the record's keys win: a record
// holding only a KC of 3 plays 3 kicks on a 120 second clock. Set after it, the defaults would
// wipe out the record's values.
void DataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    ScorePerSecondRemaining.Set(10);
    gameMode.Set(int(EGameMode::Standard));
    GameTime.Set(kDefaultGameTime);
    KickCount.Set(kDefaultKickCount);
    StrikeLimit.Set(kDefaultStrikeLimit);
    PauseTimeLimit.Set(kDefaultPauseTime);
    FirstShotYards.Set(kDefaultFirstShotYards);
    FreeSecondsBeforeFirstKick.Set(kDefaultFreeSeconds);
    DailyKickFreeSecondsBeforeFirstKick.Set(kDefaultDailyFreeSeconds);
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
}

std::string DataLockerConfig::ApplyStartRecord(const tivra::Value& startRecord) {
    OverrideStartRecordDefaults(startRecord);
    return Mend();
}

std::string DataLockerConfig::Mend() {
    const double time = GameTime.Get();
    // Checked before any mending, so a launch that ends here has changed no field. A T of 90000 is
    // over 86400 and returns the error.
    if (std::isfinite(time) && time > kLongestSeconds) {
        return tivra::Format("T {0} is not a time limit of a day or less", tivra::ShortestDouble(time));
    }
    // Zero, negatives and NaN all land here and play 120 seconds. Unlike the pause and the free
    // times, the clock may not be 0.
    if (!(time > 0)) {
        tivra::Log::Warning("the start record's T is not a positive number of seconds; the game plays its default");
        GameTime.Set(kDefaultGameTime);
    }
    MendSeconds(PauseTimeLimit, kDefaultPauseTime, "PT");
    MendSeconds(FreeSecondsBeforeFirstKick, kDefaultFreeSeconds, "FSBFK");
    MendSeconds(DailyKickFreeSecondsBeforeFirstKick, kDefaultDailyFreeSeconds, "DKFSBFK");
    // The standard progression keeps its spots between 10 and 110 yards; a first spot outside starts there.
    const double first = FirstShotYards.Get();
    // The negated form also catches NaN. A spot of 5 or of 150 becomes 20, not 10 or 110.
    if (!(first >= kShotYardsMinimum && first <= kShotYardsMaximum)) {
        tivra::Log::Warning(tivra::Format("the start record's FSY of {0} is outside 10 to 110 yards; it plays 20",
                                          tivra::ShortestDouble(first)));
        FirstShotYards.Set(kDefaultFirstShotYards);
    }
    // Below 1 the kick and strike limits are off; only numbers past any game are mended.
    MendInt(KickCount, INT32_MIN, kMostKicks, kDefaultKickCount, "KC");
    MendInt(StrikeLimit, INT32_MIN, kMostKicks, kDefaultStrikeLimit, "SL");
    MendInt(PigeonKillRewardKicks, INT32_MIN, kMostRewardKicks, 3, "PKRK");
    MendInt(PigeonKillRewardTime, INT32_MIN, int(kLongestSeconds), 30, "PKRT");
    MendInt(PigeonKillRewardPoints, INT32_MIN, kMostRewardPoints, 0, "PKRP");
    // The steps do have a lower bound: -5 becomes 5, while 0 is kept and leaves the spot's step at
    // nothing.
    MendInt(ShotMadeYardsIncrement, 0, 100, 5, "STEPBACK");
    MendInt(ShotMissedYardsIncrement, 0, 100, 5, "STEPFORWARD");
    return "";
}

EGameMode DataLockerConfig::GameMode() const {
    const int v = gameMode.Get();
    // The range check comes before the cast, so the result is always a named enumerator: 3 gives
    // Turbo, while 7 or -1 gives Standard.
    return v >= 1 && v <= 4 ? EGameMode(v) : EGameMode::Standard;
}

EProgressionMode DataLockerConfig::ProgressionMode() const {
    return progressionMode.Get() == 1 ? EProgressionMode::AroundTheWorld : EProgressionMode::Standard;
}

}  // namespace Tivra3PrimeFieldGoalKicker
