/*
 * Binds the tournament's settings to their record keys and turns the raw values into ones the
 * rules can use. The constructor gives each deferred field a placeholder before binding, and
 * ListFields() pairs the fields with keys and defaults. ConfigError() not only checks but also
 * corrects some settings in place, so the starting rows and the time should be read after it has
 * run. The skin and the mode are parsed from text on first use and kept from then on.
 */
#include "games/bubbles/rules/config.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/common/world/time_limit.h"

namespace Tivra3PrimeBubblePopper {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;

namespace {
// The order is that of EGameMode, because both lookups below cast between index and enum: "BLITZ"
// stands at 4, the value of EGameMode::Blitz. A new mode needs its name at the same place here and
// a higher bound in both functions.
constexpr const char* kModeNames[] = {"STANDARD", "BEGINNER", "SUDDEN", "PUZZLE",
                                      "BLITZ",    "TIME",     "DAILY",  "TURBODAILY"};
}

// The range check covers an enum value cast from an arbitrary number, which would otherwise read
// past the table.
const char* ModeName(EGameMode mode) {
    int i = int(mode);
    return i >= 0 && i < 8 ? kModeNames[i] : kModeNames[0];
}

// The match is exact and case-sensitive, so "blitz" falls through to the standard mode just as an
// empty text does.
EGameMode ModeFromName(const std::string& name) {
    for (int i = 0; i < 8; ++i) {
        if (name == kModeNames[i]) {
            return EGameMode(i);
        }
    }
    return EGameMode::Standard;
}

BubblePopperDataLocker::BubblePopperDataLocker(const tivra::Value& joinRecord) {
    // The two colour-clear lists are absent here because they are built with their values in the
    // header. A field declared as deferred needs its Create() in this constructor, ahead of
    // Bind().
    for (DataLockerInt* f : {&Colors, &PoppedBubblePoints, &PoppedBubblePointsCap, &PowerupPoints, &TimeBonus, &Time,
                             &PauseTime, &BufferTime, &Overtime, &PauseLimit, &StartingRowsMin, &StartingRowsMax,
                             &RowDropBase, &Rounds, &ClockPowerupTimeBonus, &DailyHopperWinPoints}) {
        f->Create(0);
    }
    for (DataLockerDouble* f :
         {&ClusteringModifier, &PowerupSpawnChanceMin, &PowerupSpawnChanceMax, &SuperBlitzShiftTime,
          &SuperBlitzShiftChangeTime, &SuperBlitzShiftChangeAmount, &SuperBlitzShiftTimeCap, &BubbleSpawnChanceInitial,
          &BubbleSpawnChanceOngoing, &InventoryPowerupSpawnChance}) {
        f->Create(0);
    }
    RowDropIncreasePerColorCleared.Create(false);
    SkinStr.Create("");
    ModeString.Create("");
    Bind(joinRecord);
}

// Both ends are accepted, so 0 and 1 pass through, while 1.2 gives 0.75. A NaN fails both
// comparisons and gives the default too.
double BubblePopperDataLocker::Clustering() const {
    const double sent = ClusteringModifier.Get();
    return sent >= 0.0 && sent <= 1.0 ? sent : kDefaultClustering;
}

void BubblePopperDataLocker::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("Colors", Colors, JoinRecordOverrideAttribute("C", 6, "3,4,5,6,7,8"));
    fields.Add("PoppedBubblePoints", PoppedBubblePoints, JoinRecordOverrideAttribute("PB", 10, "5,10,20"));
    fields.Add("PoppedBubblePointsCap", PoppedBubblePointsCap, JoinRecordOverrideAttribute("PBC", 50000, "25,50000"));
    // A bar parts whole lists in the last text, since commas already part the numbers within one
    // list.
    fields.Add("ColorClearBonusPerShot", ColorClearBonusPerShot,
               JoinRecordOverrideAttribute("CCB", "0,10000,25000,50000,50000", "0,10000,25000,50000,50000|0,5000"));
    fields.Add("ColorClearBonusTotal", ColorClearBonusTotal,
               JoinRecordOverrideAttribute("CCBT", "0.1,0.2,0.3,0.5,0.75,1.0", "0.1,0.2,0.3,0.5,0.75,1.0|0.5"));
    fields.Add("PowerupPoints", PowerupPoints, JoinRecordOverrideAttribute("PP", 100, "50,100"));
    fields.Add("TimeBonus", TimeBonus, JoinRecordOverrideAttribute("TB", 100, "50,100"));
    fields.Add("Time", Time, StartRecordOverrideAttribute("T", 300, "60,180,300,600"));
    fields.Add("PauseTime", PauseTime, StartRecordOverrideAttribute("PT", 600, "0,60,600"));
    fields.Add("BufferTime", BufferTime, StartRecordOverrideAttribute("BT", 300, "0,10,300"));
    fields.Add("Overtime", Overtime, StartRecordOverrideAttribute("OT", 1, "1,3"));
    fields.Add("PauseLimit", PauseLimit, StartRecordOverrideAttribute("PL", 99999, "0,3,99999"));
    fields.Add("StartingRowsMin", StartingRowsMin, StartRecordOverrideAttribute("SRMIN", 8, "3,5,8"));
    fields.Add("StartingRowsMax", StartingRowsMax, StartRecordOverrideAttribute("SRMAX", 10, "5,8,10"));
    fields.Add("ClusteringModifier", ClusteringModifier,
               StartRecordOverrideAttribute("CM", kDefaultClustering, "0,0.5,0.75,1"));
    fields.Add("PowerupSpawnChanceMin", PowerupSpawnChanceMin, StartRecordOverrideAttribute("PSCMIN", 0.05, "0,0.05"));
    fields.Add("PowerupSpawnChanceMax", PowerupSpawnChanceMax, StartRecordOverrideAttribute("PSCMAX", 0.13, "0,0.13"));
    fields.Add("SuperBlitzShiftTime", SuperBlitzShiftTime, StartRecordOverrideAttribute("SBST", 5, "3,5"));
    fields.Add("SuperBlitzShiftChangeTime", SuperBlitzShiftChangeTime,
               StartRecordOverrideAttribute("SBSCT", 15, "10,15"));
    // Negative because blitz adds it to the time between drops: 5 s becomes 4.5 s.
    fields.Add("SuperBlitzShiftChangeAmount", SuperBlitzShiftChangeAmount,
               StartRecordOverrideAttribute("SBSCA", -0.5, "-0.5,-1"));
    fields.Add("SuperBlitzShiftTimeCap", SuperBlitzShiftTimeCap, StartRecordOverrideAttribute("SBSTC", 1, "1,2"));
    fields.Add("RowDropBase", RowDropBase, StartRecordOverrideAttribute("RDB", 1, "1,2"));
    fields.Add("RowDropIncreasePerColorCleared", RowDropIncreasePerColorCleared,
               StartRecordOverrideAttribute("RDI", 1, "0,1"));
    fields.Add("Rounds", Rounds, StartRecordOverrideAttribute("R", 1, "1,3"));
    fields.Add("BubbleSpawnChanceInitial", BubbleSpawnChanceInitial, StartRecordOverrideAttribute("BSCI", 1, "0.5,1"));
    fields.Add("BubbleSpawnChanceOngoing", BubbleSpawnChanceOngoing, StartRecordOverrideAttribute("BSCO", 1, "0.8,1"));
    fields.Add("InventoryPowerupSpawnChance", InventoryPowerupSpawnChance,
               StartRecordOverrideAttribute("IPSC", 0.0, "0,0.5,1"));
    fields.Add("ClockPowerupTimeBonus", ClockPowerupTimeBonus, StartRecordOverrideAttribute("CPTB", 10, "5,10"));
    fields.Add("DailyHopperWinPoints", DailyHopperWinPoints, StartRecordOverrideAttribute("DHWP", 150000, "150000"));
    fields.Add("SkinStr", SkinStr, JoinRecordOverrideAttribute("SKIN", "ZW", "ZW,PN"));
    fields.Add(
        "ModeString", ModeString,
        JoinRecordOverrideAttribute("GM", "STANDARD", "STANDARD,BEGINNER,SUDDEN,PUZZLE,BLITZ,TIME,DAILY,TURBODAILY"));
}

// A skinInt of -1 means not parsed yet. After the first call a change to SkinStr has no effect, so
// the text must be in place before then.
ESkin BubblePopperDataLocker::Skin() {
    if (skinInt < 0) {
        const std::string text = SkinStr;
        skinInt = (text == "_PN" || text == "PN") ? int(ESkin::PN) : int(ESkin::ZW);
        tivra::Log::Info(tivra::Format("Skin set to : {0} -> {1}", text, skinInt));
    }
    return ESkin(skinInt);
}

// Cached like the skin: a call made while the text is still empty would fix the standard mode for
// the life of this object.
EGameMode BubblePopperDataLocker::GameMode() {
    if (modeInt < 0) {
        const std::string text = ModeString;
        modeInt = int(ModeFromName(text));
        tivra::Log::Info(tivra::Format("GameMode set to : {0} -> {1}", text, modeInt));
    }
    return EGameMode(modeInt);
}

// Returns the first problem found, so later checks, and the replacement of a missing time, are
// reached only when the earlier ones pass.
std::string BubblePopperDataLocker::ConfigError() {
    if (int(StartingRowsMin) > int(StartingRowsMax)) {
        // Both values are copied before either is set, or the second Set() would read the one just
        // overwritten. A pair of 10 and 8 becomes 8 and 10.
        const int low = StartingRowsMax, high = StartingRowsMin;
        StartingRowsMin.Set(low);
        StartingRowsMax.Set(high);
    }
    if (Colors < 1 || Colors > kMaxColors) {
        return tivra::Format("C {0} is outside 1 to {1}", int(Colors), kMaxColors);
    }
    // With the pair in order, testing the low end of one and the high end of the other bounds
    // both.
    if (StartingRowsMin < 1 || StartingRowsMax > kMaxStartingRows) {
        return tivra::Format("SRMIN {0} and SRMAX {1} are outside 1 to {2}", int(StartingRowsMin), int(StartingRowsMax),
                             kMaxStartingRows);
    }
    // Only the upper end is tested, as RoundCount() raises anything below 1.
    if (Rounds > kMaxRounds) {
        return tivra::Format("R {0} is above {1}", int(Rounds), kMaxRounds);
    }
    if (RowDropBase < 0 || RowDropBase > kMaxStartingRows) {
        return tivra::Format("RDB {0} is outside 0 to {1}", int(RowDropBase), kMaxStartingRows);
    }
    if (Time < 1) {
        // No time at all would end the game as it began: the default clock, as every game gives.
        tivra::Log::Warning(tivra::Format("T {0} is no time limit: playing 300 s", int(Time)));
        Time.Set(300);
    }
    return Tivra3PrimeCommon::TimeLimitError("T", double(int(Time)));
}

// Counts past the end keep the last entry. With the default list, 2 colours read index 1 for
// 10000, and 7 are clamped to index 4 for 50000.
int BubblePopperDataLocker::ColorClearBonusFor(int count) const {
    const int n = ColorClearBonusPerShot.Length();
    // An empty list must leave here: std::clamp needs its low bound no higher than its high one,
    // and n - 1 would be -1.
    if (n < 1) {
        return 0;
    }
    return ColorClearBonusPerShot.Get(std::clamp(count - 1, 0, n - 1));
}

// With the default list, 3 cleared colours read entry 2 for 0.3, and 8 are clamped to 6 for the
// full 1.0.
float BubblePopperDataLocker::ColorClearShareFor(int cleared) const {
    const int n = ColorClearBonusTotal.Length();
    if (n < 1) {
        return 0;
    }
    // The list with a 0 in front: no colour cleared gives nothing.
    const int index = std::clamp(cleared, 0, n);
    return index == 0 ? 0.0f : ColorClearBonusTotal.Get(index - 1);
}

}  // namespace Tivra3PrimeBubblePopper
