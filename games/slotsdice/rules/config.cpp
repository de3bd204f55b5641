/*
 * Holds the settings of a dice game and fills them from the join and start records. The
 * constructor binds the fields to the join record; later OverrideStartRecordDefaults lays down
 * this game's own values, lets the base class apply the start record over them, and ends with
 * MendLimits, which replaces values the rules could not work with. Find gives access to a field by
 * its name as text. ListFields, Find and the defaults name the same members separately, so a new
 * setting has to be added to each place that needs it.
 */
#include "games/slotsdice/rules/config.h"

#include <map>

#include "engine/core/log.h"

namespace Tivra3PrimeSlotsDice {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;

// The body runs after the field members have been constructed, so the binding finds them in place.
DataLockerConfig::DataLockerConfig(const tivra::Value& joinRecord) {
    Bind(joinRecord);
}

// Pairs each member with its full name and, for those a record may set, an attribute that starts
// with the short key used in the record. The warnings in MendLimits speak of the same short keys:
// EHT is ExtraHandThreshold and RH is RollsPerHand. The text name should equal the one in Find,
// since nothing here ties the two lists together at compile time.
void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("FlatScoreValue", FlatScoreValue, StartRecordOverrideAttribute("FS", 0, "0,50"));
    fields.Add("ScoringStyle", ScoringStyle);
    fields.Add("ScoreMultiplier", ScoreMultiplier);
    fields.Add("ScoreSmallRun", ScoreSmallRun);
    fields.Add("ScoreLargeRun", ScoreLargeRun);
    fields.Add("ScoreFullHouse", ScoreFullHouse);
    fields.Add("NumberOf5OAK", NumberOf5OAK);
    fields.Add("ScoreFiveOAK", ScoreFiveOAK);
    fields.Add("ScoreFiveOAKBonus", ScoreFiveOAKBonus, StartRecordOverrideAttribute("YB", 50, "0,50"));
    fields.Add("ScoreFullSheetBonus", ScoreFullSheetBonus, StartRecordOverrideAttribute("FSB", 100, "100"));
    fields.Add("ScoreFirstFiveOAKBonus", ScoreFirstFiveOAKBonus);
    fields.Add("ScoreLowerSectionBonus", ScoreLowerSectionBonus);
    fields.Add("ScoreTimeBonus", ScoreTimeBonus);
    fields.Add("ScoreUpperSectionBonus", ScoreUpperSectionBonus, StartRecordOverrideAttribute("US", 50, "50"));
    fields.Add("ScorePowerupBonus", ScorePowerupBonus, StartRecordOverrideAttribute("SPUB", 10, "10"));
    fields.Add("ScoreUpperSectionThreshold", ScoreUpperSectionThreshold);
    fields.Add("UsePairs", UsePairs);
    fields.Add("FullSheetBonusApplied", FullSheetBonusApplied);
    fields.Add("UpperSheetBonusApplied", UpperSheetBonusApplied);
    // The number in an attribute need not be the one OverrideStartRecordDefaults sets: GameTime
    // has 0 here and 300.0 there.
    fields.Add("GameTime", GameTime, StartRecordOverrideAttribute("T", 0, "60,180,300"));
    fields.Add("PauseTime", PauseTime, StartRecordOverrideAttribute("PT", 0, "30,90"));
    fields.Add("EndGameTime", EndGameTime);
    fields.Add("SlotCount", SlotCount);
    fields.Add("DiceChance0", DiceChance0);
    fields.Add("DiceChance1", DiceChance1);
    fields.Add("DiceChance2", DiceChance2);
    fields.Add("DiceChance3", DiceChance3);
    fields.Add("DiceChance4", DiceChance4);
    fields.Add("DiceChance5", DiceChance5);
    fields.Add("DiceChance6", DiceChance6);
    fields.Add("DiceChance7", DiceChance7, StartRecordOverrideAttribute("PC", 0, "0,50"));
    // The only attribute given {} in place of a number. HandCount is also left out of the values
    // set in OverrideStartRecordDefaults, so that method does not put a hand limit in place by
    // itself.
    fields.Add("HandCount", HandCount, StartRecordOverrideAttribute("HC", {}, "0,10,13"));
    // Bound to HandCount by a rule in MendLimits: once there is a hand limit, a threshold below 1
    // is replaced.
    fields.Add("ExtraHandThreshold", ExtraHandThreshold, StartRecordOverrideAttribute("EHT", 500, "500"));
    fields.Add("ExtraHandBonusTime", ExtraHandBonusTime, StartRecordOverrideAttribute("EHBT", 10, "10"));
    fields.Add("RollsPerHand", RollsPerHand, StartRecordOverrideAttribute("RH", 0, "3,4"));
    fields.Add("RollCount", RollCount);
    fields.Add("MaxPowerups", MaxPowerups);
    fields.Add("HandOverTime", HandOverTime);
    fields.Add("PoorScoreThreshold", PoorScoreThreshold);
    fields.Add("MultiplierStartFrequency", MultiplierStartFrequency, StartRecordOverrideAttribute("MF", 0, "50,100"));
    fields.Add("MultiplierFrequencyIncrease", MultiplierFrequencyIncrease,
               StartRecordOverrideAttribute("MFI", 0, "10"));
    fields.Add("MultiplierSkipLocked", MultiplierSkipLocked);
    fields.Add("MultiplierLeftToRight", MultiplierLeftToRight);
    fields.Add("MultiplierTopToBottom", MultiplierTopToBottom);
    fields.Add("MultiplierUpperScores", MultiplierUpperScores);
    fields.Add("MultiplierLowerScores", MultiplierLowerScores);
    fields.Add("MultiplierMinFields", MultiplierMinFields);
    // MendLimits holds this to 12 at the most.
    fields.Add("MultiplierSelectedFields", MultiplierSelectedFields, StartRecordOverrideAttribute("MSF", 0, "3"));
    fields.Add("MultiplierTime", MultiplierTime);
    fields.Add("MultiplierUseRows", MultiplierUseRows);
    fields.Add("MultiplierListCount", MultiplierListCount);
    fields.Add("MultiplierCount", MultiplierCount);
    fields.Add("MultiplierValue0", MultiplierValue0);
    fields.Add("MultiplierValue1", MultiplierValue1);
    fields.Add("MultiplierValue2", MultiplierValue2);
    fields.Add("MultiplierWeight0", MultiplierWeight0);
    fields.Add("MultiplierWeight1", MultiplierWeight1);
    fields.Add("MultiplierWeight2", MultiplierWeight2);
    fields.Add("ExtraHandsLimit", ExtraHandsLimit, StartRecordOverrideAttribute("EHL", 3, "3"));
    fields.Add("ExtraHandsSelectedFieldsMin", ExtraHandsSelectedFieldsMin,
               StartRecordOverrideAttribute("ESFMIN", 0, "0,1"));
    // Also held to 12 by MendLimits, but there the fallback is 0, not 3.
    fields.Add("ExtraHandsSelectedFieldsMax", ExtraHandsSelectedFieldsMax,
               StartRecordOverrideAttribute("ESFMAX", 0, "0,2"));
    fields.Add("ExtraHandsUpperScores", ExtraHandsUpperScores, StartRecordOverrideAttribute("EHU", 0, "0,1"));
    fields.Add("TimeBonusEnabled", TimeBonusEnabled, StartRecordOverrideAttribute("TBE", 1, "0,1"));
    fields.Add("PowerupPeekNumber", PowerupPeekNumber);
    fields.Add("PowerupExtraChance", PowerupExtraChance, StartRecordOverrideAttribute("PCX", 0, "20"));
    fields.Add("PowerupExtraHeldMax", PowerupExtraHeldMax);
    fields.Add("PowerupExtraHeldCount", PowerupExtraHeldCount);
    fields.Add("PowerupExtraGameMax", PowerupExtraGameMax);
    fields.Add("PowerupExtraGameCount", PowerupExtraGameCount);
    fields.Add("PowerupTipChance", PowerupTipChance, StartRecordOverrideAttribute("PCT", 0, "40"));
    fields.Add("PowerupTipHeldMax", PowerupTipHeldMax);
    fields.Add("PowerupTipHeldCount", PowerupTipHeldCount);
    fields.Add("PowerupTipGameMax", PowerupTipGameMax);
    fields.Add("PowerupTipGameCount", PowerupTipGameCount);
    fields.Add("PowerupEraserChance", PowerupEraserChance, StartRecordOverrideAttribute("PCE", 0, "20"));
    fields.Add("PowerupEraserHeldMax", PowerupEraserHeldMax);
    fields.Add("PowerupEraserHeldCount", PowerupEraserHeldCount);
    fields.Add("PowerupEraserGameMax", PowerupEraserGameMax);
    fields.Add("PowerupEraserGameCount", PowerupEraserGameCount);
    fields.Add("PowerupWildChance", PowerupWildChance, StartRecordOverrideAttribute("PCW", 0, "40"));
    fields.Add("PowerupWildHeldMax", PowerupWildHeldMax);
    fields.Add("PowerupWildHeldCount", PowerupWildHeldCount);
    fields.Add("PowerupWildGameMax", PowerupWildGameMax);
    fields.Add("PowerupWildGameCount", PowerupWildGameCount);
    // The Peek and Loop groups carry no record key, and OverrideStartRecordDefaults does not set
    // their chances or counts either, so they keep the values they already had.
    fields.Add("PowerupPeekChance", PowerupPeekChance);
    fields.Add("PowerupPeekHeldMax", PowerupPeekHeldMax);
    fields.Add("PowerupPeekHeldCount", PowerupPeekHeldCount);
    fields.Add("PowerupPeekGameMax", PowerupPeekGameMax);
    fields.Add("PowerupPeekGameCount", PowerupPeekGameCount);
    fields.Add("PowerupLoopChance", PowerupLoopChance);
    fields.Add("PowerupLoopHeldMax", PowerupLoopHeldMax);
    fields.Add("PowerupLoopHeldCount", PowerupLoopHeldCount);
    fields.Add("PowerupLoopGameMax", PowerupLoopGameMax);
    fields.Add("PowerupLoopGameCount", PowerupLoopGameCount);
    // NP and XP are judged as a pair in MendLimits, so a record that sets one of them should be
    // read together with the value the other ends up with.
    fields.Add("MinPowerupsPerHand", MinPowerupsPerHand, StartRecordOverrideAttribute("NP", 0, "0,1"));
    fields.Add("MaxPowerupsPerHand", MaxPowerupsPerHand, StartRecordOverrideAttribute("XP", 0, "1,2"));
    fields.Add("MaxPowerupsPerRoll", MaxPowerupsPerRoll, StartRecordOverrideAttribute("MR", 0, "1"));
    fields.Add("MinPowerupIndex", MinPowerupIndex);
    fields.Add("MaxPowerupIndex", MaxPowerupIndex);
    fields.Add("PowerupsRequireTap", PowerupsRequireTap);
    fields.Add("PowerupCount", PowerupCount);
    fields.Add("MinWildsPerHand", MinWildsPerHand);
    fields.Add("MaxWildsPerHand", MaxWildsPerHand);
    fields.Add("MinWildIndex", MinWildIndex);
    fields.Add("MaxWildIndex", MaxWildIndex);
    fields.Add("TUT", TUT, StartRecordOverrideAttribute("TUT", 0, "0,1,2"));
    // The one field here whose attribute belongs to the join record; the others with an attribute
    // use the start record. It is therefore not among the values set for the start record below.
    fields.Add("DisplayRules", DisplayRules, JoinRecordOverrideAttribute("RULES", 0, "0,1,2"));
}

// The order is the point of this method: the game's values first, the start record second, the
// limits last. Set after the base call, the constants would wipe out what the record asked for.
// Fields not named here, such as HandCount, ExtraHandThreshold, ExtraHandsLimit and
// ScoreFullSheetBonus, come into the base call with whatever they held before.
void DataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    ScoringStyle.Set(2);
    ScoreMultiplier.Set(10);
    ScoreSmallRun.Set(30);
    ScoreLargeRun.Set(40);
    ScoreFullHouse.Set(25);
    NumberOf5OAK.Set(0);
    ScoreFiveOAK.Set(100);
    ScoreFirstFiveOAKBonus.Set(0);
    ScoreLowerSectionBonus.Set(100);
    ScoreTimeBonus.Set(2);
    ScoreUpperSectionBonus.Set(50);
    ScorePowerupBonus.Set(10);
    ScoreUpperSectionThreshold.Set(630);
    UsePairs.Set(false);
    FullSheetBonusApplied.Set(false);
    UpperSheetBonusApplied.Set(false);
    GameTime.Set(300.0);
    PauseTime.Set(90.0);
    EndGameTime.Set(2.0);
    // Five reels here and the 43 faces of RollCount below are what the limit of 8 rolls in
    // MendLimits is worked out from. That limit is a plain number, so a change to either value
    // calls for a new one there.
    SlotCount.Set(5);
    DiceChance0.Set(100);
    DiceChance1.Set(100);
    DiceChance2.Set(100);
    DiceChance3.Set(100);
    DiceChance4.Set(100);
    DiceChance5.Set(100);
    DiceChance6.Set(0);
    DiceChance7.Set(50);
    RollsPerHand.Set(3);
    RollCount.Set(43);
    MaxPowerups.Set(3);
    HandOverTime.Set(1.0);
    PoorScoreThreshold.Set(100);
    MultiplierStartFrequency.Set(50);
    MultiplierFrequencyIncrease.Set(10);
    MultiplierSkipLocked.Set(false);
    MultiplierLeftToRight.Set(true);
    MultiplierTopToBottom.Set(true);
    MultiplierUpperScores.Set(true);
    MultiplierLowerScores.Set(true);
    MultiplierMinFields.Set(0);
    MultiplierSelectedFields.Set(3);
    MultiplierTime.Set(1.8);
    MultiplierUseRows.Set(false);
    MultiplierListCount.Set(43);
    MultiplierCount.Set(1);
    // Of the three pairs of value and weight only the first is filled, 2 with a weight of 100; the
    // other two hold 0 for both.
    MultiplierValue0.Set(2);
    MultiplierValue1.Set(0);
    MultiplierValue2.Set(0);
    MultiplierWeight0.Set(100);
    MultiplierWeight1.Set(0);
    MultiplierWeight2.Set(0);
    PowerupPeekNumber.Set(3);
    PowerupExtraChance.Set(20);
    PowerupExtraHeldMax.Set(-1);
    PowerupExtraHeldCount.Set(0);
    PowerupExtraGameMax.Set(-1);
    PowerupExtraGameCount.Set(0);
    PowerupTipChance.Set(40);
    PowerupTipHeldMax.Set(-1);
    PowerupTipHeldCount.Set(0);
    PowerupTipGameMax.Set(-1);
    PowerupTipGameCount.Set(0);
    PowerupEraserChance.Set(20);
    // The eraser differs from the other kinds set here: its held and game maximums are 1, where
    // theirs are -1.
    PowerupEraserHeldMax.Set(1);
    PowerupEraserHeldCount.Set(0);
    PowerupEraserGameMax.Set(1);
    PowerupEraserGameCount.Set(0);
    PowerupWildChance.Set(40);
    PowerupWildHeldMax.Set(-1);
    PowerupWildHeldCount.Set(0);
    PowerupWildGameMax.Set(-1);
    PowerupWildGameCount.Set(0);
    MinPowerupsPerHand.Set(0);
    // With the minimum of 0 above, this is the same pair that MendLimits falls back to.
    MaxPowerupsPerHand.Set(1);
    MaxPowerupsPerRoll.Set(1);
    MinPowerupIndex.Set(0);
    MaxPowerupIndex.Set(15);
    PowerupsRequireTap.Set(true);
    PowerupCount.Set(20);
    MinWildsPerHand.Set(0);
    MaxWildsPerHand.Set(0);
    MinWildIndex.Set(0);
    MaxWildIndex.Set(15);
    TUT.Set(0);
    // Applies the start record over the values above. It has to come before MendLimits, or numbers
    // from the record would escape the checks.
    TivProto::DataLockerBase::OverrideStartRecordDefaults(startRecord);
    MendLimits();
}

// Has the last word on the settings. A value out of bounds is not cut back to the nearest bound
// but replaced by a fixed fallback, with a warning in the log, and the game goes on. The checks
// read the final values, so they do not care whether a number came from the record or from the
// defaults.
void DataLockerConfig::MendLimits() {
    // A step of under one point with a hand limit would earn hands for ever.
    if (HandCount.Get() >= 1 && ExtraHandThreshold.Get() < 1) {
        tivra::Log::Warning("EHT below 1 with a hand limit: 500 is used");
        ExtraHandThreshold.Set(500);
    }
    // A roulette can mark at most the twelve cells it accepts (never five of a kind, never a pair).
    if (MultiplierSelectedFields.Get() > 12) {
        tivra::Log::Warning("MSF above 12: 3 is used");
        MultiplierSelectedFields.Set(3);
    }
    // Only the maximum is rewritten; ExtraHandsSelectedFieldsMin keeps its value.
    if (ExtraHandsSelectedFieldsMax.Get() > 12) {
        tivra::Log::Warning("ESFMAX above 12: 0 is used");
        ExtraHandsSelectedFieldsMax.Set(0);
    }
    // A hand's power-up faces are placed on the fifteen first positions, each at most once.
    if (MinPowerupsPerHand.Get() > MaxPowerupsPerHand.Get() || MaxPowerupsPerHand.Get() > 15) {
        tivra::Log::Warning("NP above XP, or XP above 15: 0 and 1 are used");
        MinPowerupsPerHand.Set(0);
        MaxPowerupsPerHand.Set(1);
    }
    // Eight spins of five reels are what a hand's 43 faces can feed.
    if (RollsPerHand.Get() > 8) {
        tivra::Log::Warning("RH above 8: 3 is used");
        RollsPerHand.Set(3);
    }
}

// Looks a field up by its full name and hands back a pointer to the member itself, so what the
// caller reads or sets through it is this object's live value, and the pointer must not outlive
// the object. The map holds addresses inside this object, so it cannot simply be made static: a
// second config would then get the first one's fields. It is rebuilt on every call, which makes
// this a poor fit for code that runs each frame.
bool DataLockerConfig::Find(const std::string& name, AnyField& out) {
    const std::map<std::string, AnyField> fields = {
        {"FlatScoreValue", &FlatScoreValue},
        {"ScoringStyle", &ScoringStyle},
        {"ScoreMultiplier", &ScoreMultiplier},
        {"ScoreSmallRun", &ScoreSmallRun},
        {"ScoreLargeRun", &ScoreLargeRun},
        {"ScoreFullHouse", &ScoreFullHouse},
        {"NumberOf5OAK", &NumberOf5OAK},
        {"ScoreFiveOAK", &ScoreFiveOAK},
        {"ScoreFiveOAKBonus", &ScoreFiveOAKBonus},
        {"ScoreFullSheetBonus", &ScoreFullSheetBonus},
        {"ScoreFirstFiveOAKBonus", &ScoreFirstFiveOAKBonus},
        {"ScoreLowerSectionBonus", &ScoreLowerSectionBonus},
        {"ScoreTimeBonus", &ScoreTimeBonus},
        {"ScoreUpperSectionBonus", &ScoreUpperSectionBonus},
        {"ScorePowerupBonus", &ScorePowerupBonus},
        {"ScoreUpperSectionThreshold", &ScoreUpperSectionThreshold},
        {"UsePairs", &UsePairs},
        {"FullSheetBonusApplied", &FullSheetBonusApplied},
        {"UpperSheetBonusApplied", &UpperSheetBonusApplied},
        {"GameTime", &GameTime},
        {"PauseTime", &PauseTime},
        {"EndGameTime", &EndGameTime},
        {"SlotCount", &SlotCount},
        {"DiceChance0", &DiceChance0},
        {"DiceChance1", &DiceChance1},
        {"DiceChance2", &DiceChance2},
        {"DiceChance3", &DiceChance3},
        {"DiceChance4", &DiceChance4},
        {"DiceChance5", &DiceChance5},
        {"DiceChance6", &DiceChance6},
        {"DiceChance7", &DiceChance7},
        {"HandCount", &HandCount},
        {"ExtraHandThreshold", &ExtraHandThreshold},
        {"ExtraHandBonusTime", &ExtraHandBonusTime},
        {"RollsPerHand", &RollsPerHand},
        {"RollCount", &RollCount},
        {"MaxPowerups", &MaxPowerups},
        {"HandOverTime", &HandOverTime},
        {"PoorScoreThreshold", &PoorScoreThreshold},
        {"MultiplierStartFrequency", &MultiplierStartFrequency},
        {"MultiplierFrequencyIncrease", &MultiplierFrequencyIncrease},
        {"MultiplierSkipLocked", &MultiplierSkipLocked},
        {"MultiplierLeftToRight", &MultiplierLeftToRight},
        {"MultiplierTopToBottom", &MultiplierTopToBottom},
        {"MultiplierUpperScores", &MultiplierUpperScores},
        {"MultiplierLowerScores", &MultiplierLowerScores},
        {"MultiplierMinFields", &MultiplierMinFields},
        {"MultiplierSelectedFields", &MultiplierSelectedFields},
        {"MultiplierTime", &MultiplierTime},
        {"MultiplierUseRows", &MultiplierUseRows},
        {"MultiplierListCount", &MultiplierListCount},
        {"MultiplierCount", &MultiplierCount},
        {"MultiplierValue0", &MultiplierValue0},
        {"MultiplierValue1", &MultiplierValue1},
        {"MultiplierValue2", &MultiplierValue2},
        {"MultiplierWeight0", &MultiplierWeight0},
        {"MultiplierWeight1", &MultiplierWeight1},
        {"MultiplierWeight2", &MultiplierWeight2},
        {"ExtraHandsLimit", &ExtraHandsLimit},
        {"ExtraHandsSelectedFieldsMin", &ExtraHandsSelectedFieldsMin},
        {"ExtraHandsSelectedFieldsMax", &ExtraHandsSelectedFieldsMax},
        {"ExtraHandsUpperScores", &ExtraHandsUpperScores},
        {"TimeBonusEnabled", &TimeBonusEnabled},
        {"PowerupPeekNumber", &PowerupPeekNumber},
        {"PowerupExtraChance", &PowerupExtraChance},
        {"PowerupExtraHeldMax", &PowerupExtraHeldMax},
        {"PowerupExtraHeldCount", &PowerupExtraHeldCount},
        {"PowerupExtraGameMax", &PowerupExtraGameMax},
        {"PowerupExtraGameCount", &PowerupExtraGameCount},
        {"PowerupTipChance", &PowerupTipChance},
        {"PowerupTipHeldMax", &PowerupTipHeldMax},
        {"PowerupTipHeldCount", &PowerupTipHeldCount},
        {"PowerupTipGameMax", &PowerupTipGameMax},
        {"PowerupTipGameCount", &PowerupTipGameCount},
        {"PowerupEraserChance", &PowerupEraserChance},
        {"PowerupEraserHeldMax", &PowerupEraserHeldMax},
        {"PowerupEraserHeldCount", &PowerupEraserHeldCount},
        {"PowerupEraserGameMax", &PowerupEraserGameMax},
        {"PowerupEraserGameCount", &PowerupEraserGameCount},
        {"PowerupWildChance", &PowerupWildChance},
        {"PowerupWildHeldMax", &PowerupWildHeldMax},
        {"PowerupWildHeldCount", &PowerupWildHeldCount},
        {"PowerupWildGameMax", &PowerupWildGameMax},
        {"PowerupWildGameCount", &PowerupWildGameCount},
        {"PowerupPeekChance", &PowerupPeekChance},
        {"PowerupPeekHeldMax", &PowerupPeekHeldMax},
        {"PowerupPeekHeldCount", &PowerupPeekHeldCount},
        {"PowerupPeekGameMax", &PowerupPeekGameMax},
        {"PowerupPeekGameCount", &PowerupPeekGameCount},
        {"PowerupLoopChance", &PowerupLoopChance},
        {"PowerupLoopHeldMax", &PowerupLoopHeldMax},
        {"PowerupLoopHeldCount", &PowerupLoopHeldCount},
        {"PowerupLoopGameMax", &PowerupLoopGameMax},
        {"PowerupLoopGameCount", &PowerupLoopGameCount},
        {"MinPowerupsPerHand", &MinPowerupsPerHand},
        {"MaxPowerupsPerHand", &MaxPowerupsPerHand},
        {"MaxPowerupsPerRoll", &MaxPowerupsPerRoll},
        {"MinPowerupIndex", &MinPowerupIndex},
        {"MaxPowerupIndex", &MaxPowerupIndex},
        {"PowerupsRequireTap", &PowerupsRequireTap},
        {"PowerupCount", &PowerupCount},
        {"MinWildsPerHand", &MinWildsPerHand},
        {"MaxWildsPerHand", &MaxWildsPerHand},
        {"MinWildIndex", &MinWildIndex},
        {"MaxWildIndex", &MaxWildIndex},
        {"TUT", &TUT},
        {"DisplayRules", &DisplayRules},
    };
    // The match is exact, including case, and short record keys are not known here: FlatScoreValue
    // is found and FS is not. TUT works because its name and its key are the same.
    auto it = fields.find(name);
    // On a miss, out is left as it was, so the caller must look at the result before using it.
    if (it == fields.end()) {
        tivra::Log::Error("Unknown field '" + name + "'");
        return false;
    }
    out = it->second;
    return true;
}

// For a caller that found a field by name but needs it as another type. The variant's index picks
// the text, so kinds must follow the order of the alternatives in AnyField: a bool field has index
// 1 and is reported as DataLockerBool. A type added to AnyField needs an entry here too, or the
// index would run past the end of the array.
void DataLockerConfig::LogWrongType(const std::string& name, const AnyField& found, const char* wanted) {
    const char* kinds[] = {"DataLockerInt", "DataLockerBool", "DataLockerDouble"};
    tivra::Log::Error(name + "is type: " + kinds[found.index()] + " not " + wanted);
}

}  // namespace Tivra3PrimeSlotsDice
