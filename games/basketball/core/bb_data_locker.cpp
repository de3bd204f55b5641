/*
 * Lists the shoot-out's configuration fields under their record keys, fills in the values that
 * depend on the chosen mode and swaps unplayable values for defaults. The constructors bind a join
 * record. A start record goes through OverrideStartRecordDefaults, which sets fixed values, lets
 * the base class apply the record, derives the rest, checks the result and then raises
 * DataLockerPopulated. That check does not rewrite Rules or OverrideBallsPerRack; their accessors
 * pick a usable value on each call.
 */
#include "games/basketball/core/bb_data_locker.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace Tivra3PrimeBasketball {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;

namespace {

// A double outside (low, high] (or not finite) takes its default.
void KeepWithin(DataLockerDouble& field, const char* key, double low, double high, double fallback, bool lowIncluded) {
    const double v = field.Get();
    const bool aboveLow = lowIncluded ? v >= low : v > low;
    // The upper bound is always allowed, the lower one only with `lowIncluded`. For "T", 3600
    // stays while 0 and 3601 both become 90: a bad value goes to the default, not to the nearest
    // bound.
    if (!std::isfinite(v) || !aboveLow || v > high) {
        tivra::Log::Warning(tivra::Format("{0} {1} cannot be played: playing {2}", key, v, fallback));
        field.Set(fallback);
    }
}

}  // namespace

BBDataLocker::BBDataLocker() {
    Bind(tivra::Value::MakeObject());
    // Comes from the runtime settings, not from a record, so none of the keys listed below
    // switches it on.
    debugTools = tivra::Settings::GetBool("basketball.debugTools", false);
}

BBDataLocker::BBDataLocker(const tivra::Value& joinRecord) {
    Bind(joinRecord);
    debugTools = tivra::Settings::GetBool("basketball.debugTools", false);
}

// Each default here repeats the field's initial value in the header and, for the keys MakeSafe
// checks, its fallback there; change them together.
void BBDataLocker::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("Rules", Rules, JoinRecordOverrideAttribute("RULES", 0, "0,1,-1"));
    fields.Add("SkinName", SkinName, JoinRecordOverrideAttribute("SK", "ZW", "ZW,PN"));
    fields.Add("GameTime", GameTime, StartRecordOverrideAttribute("T", 90, "90,60,30"));
    fields.Add("PauseTime", PauseTime, StartRecordOverrideAttribute("PT", 1800, "1800,10,0"));
    fields.Add("PowerMeterNeedleSpeedMultiplier", PowerMeterNeedleSpeedMultiplier,
               StartRecordOverrideAttribute("NS", 1, "1,0.75,1.5"));
    fields.Add("OverrideBallsPerRack", OverrideBallsPerRack, StartRecordOverrideAttribute("B", -1, "-1,1,3,5"));
    fields.Add("UseAllRacks", UseAllRacks, StartRecordOverrideAttribute("ALL", 0, "0,1"));
    fields.Add("ThreePointerMode", ThreePointerMode, StartRecordOverrideAttribute("THREE", 0, "0,1"));
    fields.Add("HideMenus", HideMenus, JoinRecordOverrideAttribute("HM", 0, "0,1"));
    fields.Add("DailyRackMode", DailyRackMode, StartRecordOverrideAttribute("DAILY", 0, "0,1"));
    fields.Add("DailyPowerballMode", DailyPowerballMode, StartRecordOverrideAttribute("DAILYPOWERBALL", 0, "0,1"));
    fields.Add("BlindMode", BlindMode, StartRecordOverrideAttribute("BLIND", 0, "0,1"));
    fields.Add("UseOnlyHarderShots", UseOnlyHarderShots, StartRecordOverrideAttribute("HARD", 0, "0,1"));
    fields.Add("SwishOnlyMode", SwishOnlyMode, StartRecordOverrideAttribute("SWISH", 0, "0,1"));
    fields.Add("SwishOnlyMode_PowerMultiplier", SwishOnlyMode_PowerMultiplier,
               StartRecordOverrideAttribute("SWISHM", 0.65, "0.65,0.5,1"));
    fields.Add("SuddenDeathMode", SuddenDeathMode, StartRecordOverrideAttribute("SUDDENDEATH", 0, "0,1"));
    fields.Add("MaxSwishesToReachMaxHype", MaxSwishesToReachMaxHype, StartRecordOverrideAttribute("SC", 3, "3,1,5"));
    fields.Add("EnableQuickPickup", EnableQuickPickup, StartRecordOverrideAttribute("QP", 1, "1,0"));
    fields.Add("AutoReloadSpeed", AutoReloadSpeed, StartRecordOverrideAttribute("QPRS", 1.5, "1.5,1,2.5"));
    // From here on the fields carry no record key of their own; OverrideStartRecordDefaults gives
    // them their values.
    fields.Add("RandomRackCountPerBucket", RandomRackCountPerBucket);
    fields.Add("MaxRandomRackCount", MaxRandomRackCount);
    fields.Add("TimeBonusPointsPerSecond", TimeBonusPointsPerSecond);
    fields.Add("MoneyBallBonusCoef", MoneyBallBonusCoef);
    fields.Add("PowerBallBonusCoef", PowerBallBonusCoef);
    fields.Add("PerfectRackBonus", PerfectRackBonus);
    fields.Add("SuddenDeathEasyShots", SuddenDeathEasyShots);
    fields.Add("SuddenDeathMidShots", SuddenDeathMidShots);
    fields.Add("SuddenDeathHardShots", SuddenDeathHardShots);
    fields.Add("SuddenDeathFinalShotPoints", SuddenDeathFinalShotPoints);
    fields.Add("SuddenDeathPerfectGamePoints", SuddenDeathPerfectGamePoints);
    fields.Add("MaxPowerupSwishes", MaxPowerupSwishes);
    fields.Add("PowerUpBonusPointsGivenScore", PowerUpBonusPointsGivenScore);
}

void BBDataLocker::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    MaxRandomRackCount.Set(5);
    MaxPowerupSwishes.Set(7);
    MoneyBallBonusCoef.Set(2);
    PowerBallBonusCoef.Set(4);
    PerfectRackBonus.Set(100);
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
    // Read after the base call, because the start record may just have switched the mode. Outside
    // sudden death only the time bonus is written, so the sudden-death counts keep what they held,
    // 0 from the header at first.
    if (SuddenDeathMode.Get()) {
        TimeBonusPointsPerSecond.Set(5);
        SuddenDeathEasyShots.Set(3);
        SuddenDeathMidShots.Set(2);
        SuddenDeathHardShots.Set(2);
        PowerUpBonusPointsGivenScore.Set(250);
        SuddenDeathFinalShotPoints.Set(100);
        SuddenDeathPerfectGamePoints.Set(1000);
    } else {
        TimeBonusPointsPerSecond.Set(20);
    }
    // With harder shots only, the first bucket gives no racks and the counts add up to 0 + 3 + 2 =
    // 5, the same as MaxRandomRackCount; the usual 2 + 3 + 1 = 6 is one above it.
    RandomRackCountPerBucket.SetAll(UseOnlyHarderShots.Get() ? std::vector<int32_t>{0, 3, 2}
                                                             : std::vector<int32_t>{2, 3, 1});
    // Must follow the base call, which can bring in bad values, and precede the event, so that
    // listeners read checked ones.
    MakeSafe();
    DataLockerPopulated.Raise();
}

void BBDataLocker::MakeSafe() {
    // A clock of no time, or of days, is no game; a needle that does not climb never shoots.
    KeepWithin(GameTime, "T", 0, kMaxGameTime, 90, false);
    // Zero is allowed here, unlike for the other doubles: it is one of the values listed for "PT".
    KeepWithin(PauseTime, "PT", 0, 1e7, 1800, true);
    KeepWithin(PowerMeterNeedleSpeedMultiplier, "NS", 0, kMaxNeedleSpeed, 1, false);
    KeepWithin(SwishOnlyMode_PowerMultiplier, "SWISHM", 0, 1, 0.65, false);
    KeepWithin(AutoReloadSpeed, "QPRS", 0, 10, 1.5, false);
    // The hype meter divides by "SC" and shows one tick a swish.
    const int sc = MaxSwishesToReachMaxHype.Get();
    if (sc < 1 || sc > kMaxSwishesForHype) {
        tivra::Log::Warning(tivra::Format("SC {0} cannot fill the hype meter: playing 3", sc));
        MaxSwishesToReachMaxHype.Set(3);
    }
}

int BBDataLocker::RulesTemplate() const {
    const int rules = Rules.Get();
    // The listed value -1 and anything from 2 up show set 0; the field itself keeps the record's
    // number.
    return rules >= 0 && rules < kRulesTemplates ? rules : 0;
}

int BBDataLocker::BallsPerRack(int spotCount) const {
    // No balls would end the game at once with the whole clock as its bonus; thousands would build thousands.
    const int b = OverrideBallsPerRack.Get();
    // A count above the cap is dropped, not clamped: with "B" at 12 a spot of 5 gives 5 balls, not
    // 10. The default -1 takes the same path.
    return b >= 1 && b <= kMaxBallsPerRack ? b : spotCount;
}

}  // namespace Tivra3PrimeBasketball
