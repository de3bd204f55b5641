/*
 * Binds the game's settings to their record keys and settles the values a run plays with. A
 * setting goes through three stages in a fixed order: the start record is applied, fields still at
 * -1 take the tuning's value, and Sanitize replaces or reorders what the draws could not use. The
 * -1 marker links the stages, since it is both the default listed for a tunable key and the value
 * FromTuning tests for. Mode and IsZwSkin then read the two join-record fields, which the tuning
 * does not touch.
 */
#include "games/penguin/rules/config.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeGlaciby {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;

namespace {

// Fills a field that the record left at the marker -1 and leaves any other value alone. The exact
// comparison works because -1 has an exact double form. The tuned float is widened as it is, so a
// tuning of 1.2f is stored as about 1.2000000477, not as the double 1.2.
void FromTuning(DataLockerDouble& field, float tuned) {
    if (double(field) == -1.0) {
        field.Set(double(tuned));
    }
}

// The whole-number twin of the function above: a record value of 0 counts as given and is kept,
// which is how a weight can be switched off.
void FromTuning(DataLockerInt& field, int tuned) {
    if (int(field) == -1) {
        field.Set(tuned);
    }
}

template <typename F>
void Order(F& low, F& high, const char* lowKey, const char* highKey) {
    if (low.Get() > high.Get()) {
        tivra::Log::Warning(tivra::Format("{0} is above {1}: the two are swapped", lowKey, highKey));
        // The low value is kept aside first, because the next line overwrites it.
        auto a = low.Get();
        low.Set(high.Get());
        high.Set(a);
    }
}

}  // namespace

// Binds an empty object, so the join record names no skin and no mode.
GameDataLocker::GameDataLocker() {
    Bind(tivra::Value::MakeObject());
}

GameDataLocker::GameDataLocker(const tivra::Value& joinRecord) {
    Bind(joinRecord);
}

// Ties each field to its record key, with the default and a list of values for that key. The
// default repeats the field's initialiser in the class, so change the two together. Tunable keys
// must keep -1 here, or FromTuning would take the default for a recorded value. Only the skin and
// the mode are join-record keys; the others belong to the start record. Sanitize spells several of
// these keys again in its warnings, so a renamed key has to be renamed there too.
void GameDataLocker::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("SkinName", SkinName, JoinRecordOverrideAttribute("SK", "PN", "PN,ZW"));
    fields.Add("GameMode", GameMode, JoinRecordOverrideAttribute("GM", 0, "0,1,2,3"));
    fields.Add("PlaygroundIndex", PlaygroundIndex, StartRecordOverrideAttribute("PGI", 0, "0"));
    fields.Add("IngameSettingsAllowed", IngameSettingsAllowed, StartRecordOverrideAttribute("IGSA", 0, "0,1"));
    fields.Add("PromoTicketEnabled", PromoTicketEnabled, StartRecordOverrideAttribute("TKT", 0, "0,1"));
    fields.Add("MinChasmRate", MinChasmRate, StartRecordOverrideAttribute("MINCR", -1, "-1,0,0.5"));
    fields.Add("MaxChasmRate", MaxChasmRate, StartRecordOverrideAttribute("MAXCR", -1, "-1,0.75,1"));
    fields.Add("SmallMovingObstacleWeight", SmallMovingObstacleWeight,
               StartRecordOverrideAttribute("SMOW", -1, "-1,0,20"));
    fields.Add("MediumMovingObstacleWeight", MediumMovingObstacleWeight,
               StartRecordOverrideAttribute("MMOW", -1, "-1,0,1"));
    fields.Add("LargeMovingObstacleWeight", LargeMovingObstacleWeight,
               StartRecordOverrideAttribute("LMOW", -1, "-1,0,1"));
    fields.Add("MinMovingObstacleSpeed", MinMovingObstacleSpeed, StartRecordOverrideAttribute("MINMOS", -1, "-1,1,2"));
    fields.Add("MaxMovingObstacleSpeed", MaxMovingObstacleSpeed, StartRecordOverrideAttribute("MAXMOS", -1, "-1,4,6"));
    fields.Add("MinMovingObstacleDistance", MinMovingObstacleDistance,
               StartRecordOverrideAttribute("MINMOD", -1, "-1,2,4"));
    fields.Add("MaxMovingObstacleDistance", MaxMovingObstacleDistance,
               StartRecordOverrideAttribute("MAXMOD", -1, "-1,8,10"));
    fields.Add("MinWaterSpeed", MinWaterSpeed, StartRecordOverrideAttribute("MINWS", -1, "-1,1.2"));
    fields.Add("MaxWaterSpeed", MaxWaterSpeed, StartRecordOverrideAttribute("MAXWS", -1, "-1,3"));
    fields.Add("MinMovingWaterObstacleDistance", MinMovingWaterObstacleDistance,
               StartRecordOverrideAttribute("MINMWOD", -1, "-1,1"));
    fields.Add("MaxMovingWaterObstacleDistance", MaxMovingWaterObstacleDistance,
               StartRecordOverrideAttribute("MAXMWOD", -1, "-1,3"));
    fields.Add("MinTrainSpawnTime", MinTrainSpawnTime, StartRecordOverrideAttribute("MINTST", -1, "-1,6"));
    fields.Add("MaxTrainSpawnTime", MaxTrainSpawnTime, StartRecordOverrideAttribute("MAXTST", -1, "-1,15"));
    fields.Add("IceBlockCrackTime", IceBlockCrackTime, StartRecordOverrideAttribute("ICECT", -1, "-1,1.5,2.5"));
    fields.Add("IceBlockDecayTime", IceBlockDecayTime, StartRecordOverrideAttribute("ICEDT", -1, "-1,1.125"));
    fields.Add("OrcaSpawnRate", OrcaSpawnRate, StartRecordOverrideAttribute("OSR", -1, "-1,0,0.2"));
    fields.Add("OrcaBlowTime", OrcaBlowTime, StartRecordOverrideAttribute("OBT", -1, "-1,3.5"));
    fields.Add("OrcaBlowLength", OrcaBlowLength, StartRecordOverrideAttribute("OBL", -1, "-1,1.5"));
    fields.Add("MinBlizzardTime", MinBlizzardTime, StartRecordOverrideAttribute("MINBT", -1, "-1,0.5"));
    fields.Add("MaxBlizzardTime", MaxBlizzardTime, StartRecordOverrideAttribute("MAXBT", -1, "-1,12"));
    fields.Add("MinBlizzardTimeRow", MinBlizzardTimeRow, StartRecordOverrideAttribute("MINBTR", -1, "-1,300"));
    fields.Add("MaxBlizzardTimeRow", MaxBlizzardTimeRow, StartRecordOverrideAttribute("MAXBTR", -1, "-1,12"));
    fields.Add("MinBlizzardGivenTimePerHop", MinBlizzardGivenTimePerHop,
               StartRecordOverrideAttribute("MINBGTPH", -1, "-1,0.5"));
    fields.Add("MaxBlizzardGivenTimePerHop", MaxBlizzardGivenTimePerHop,
               StartRecordOverrideAttribute("MAXBGTPH", -1, "-1,3.5"));
    // These two scores have real defaults instead of -1, and SetDefaults has no tuning line for
    // them.
    fields.Add("ScorePerRescuedFollower", ScorePerRescuedFollower, StartRecordOverrideAttribute("SRF", 25, "25"));
    fields.Add("ScorePerExtractedFollower", ScorePerExtractedFollower, StartRecordOverrideAttribute("SEF", 5, "5"));
    fields.Add("EggSpawnRate", EggSpawnRate, StartRecordOverrideAttribute("ESR", -1, "-1,0,1"));
    fields.Add("MinFinishLineRow", MinFinishLineRow, StartRecordOverrideAttribute("MINFLR", -1, "-1,100"));
    fields.Add("MaxFinishLineRow", MaxFinishLineRow, StartRecordOverrideAttribute("MAXFLR", -1, "-1,101,150"));
    fields.Add("ScoreLostPerSecond", ScoreLostPerSecond, StartRecordOverrideAttribute("TS", 1, "0,1,2"));
    fields.Add("MinPromoTicketSpawnRow", MinPromoTicketSpawnRow, StartRecordOverrideAttribute("MINTKTROW", -1, "-1,5"));
    fields.Add("MaxPromoTicketSpawnRow", MaxPromoTicketSpawnRow,
               StartRecordOverrideAttribute("MAXTKTROW", -1, "-1,10"));
    fields.Add("PromoTicketSpawnRate", PromoTicketSpawnRate, StartRecordOverrideAttribute("TKTSR", -1, "-1,0,1"));
}

// The order matters. The start record comes first, so that its values are in place before the test
// for -1; a key recorded as -1 is treated like one left out. A new tunable field needs a line here
// as well as in ListFields, or it would stay at -1.
void GameDataLocker::SetDefaults(const tivra::Value& startRecord, const GameTuningSO& t) {
    OverrideStartRecordDefaults(startRecord);
    FromTuning(MinChasmRate, t.LandAttributes.MinChasmRate);
    FromTuning(MaxChasmRate, t.LandAttributes.MaxChasmRate);
    FromTuning(SmallMovingObstacleWeight, t.RoadAttributes.SmallMovingObstacleWeight);
    FromTuning(MediumMovingObstacleWeight, t.RoadAttributes.MediumMovingObstacleWeight);
    FromTuning(LargeMovingObstacleWeight, t.RoadAttributes.LargeMovingObstacleWeight);
    FromTuning(MinMovingObstacleSpeed, t.RoadAttributes.MinMovingObstacleSpeed);
    FromTuning(MaxMovingObstacleSpeed, t.RoadAttributes.MaxMovingObstacleSpeed);
    FromTuning(MinMovingObstacleDistance, t.RoadAttributes.MinMovingObstacleDistance);
    FromTuning(MaxMovingObstacleDistance, t.RoadAttributes.MaxMovingObstacleDistance);
    FromTuning(MinWaterSpeed, t.MovingWaterAttributes.MinWaterSpeed);
    FromTuning(MaxWaterSpeed, t.MovingWaterAttributes.MaxWaterSpeed);
    FromTuning(MinMovingWaterObstacleDistance, t.MovingWaterAttributes.MinMovingWaterObstacleDistance);
    FromTuning(MaxMovingWaterObstacleDistance, t.MovingWaterAttributes.MaxMovingWaterObstacleDistance);
    FromTuning(MinTrainSpawnTime, t.RailsAttributes.MinTrainSpawnTime);
    FromTuning(MaxTrainSpawnTime, t.RailsAttributes.MaxTrainSpawnTime);
    FromTuning(IceBlockCrackTime, t.IceBlockCrackTime);
    FromTuning(IceBlockDecayTime, t.IceBlockDecayTime);
    FromTuning(OrcaSpawnRate, t.MovingWaterAttributes.OrcaSpawnRate);
    FromTuning(OrcaBlowTime, t.OrcaBlowTime);
    FromTuning(OrcaBlowLength, t.OrcaBlowLength);
    FromTuning(MinBlizzardTime, t.MinBlizzardTime);
    FromTuning(MaxBlizzardTime, t.MaxBlizzardTime);
    FromTuning(MinBlizzardTimeRow, t.MinBlizzardTimeRow);
    FromTuning(MaxBlizzardTimeRow, t.MaxBlizzardTimeRow);
    FromTuning(MinBlizzardGivenTimePerHop, t.MinBlizzardGivenTimePerHop);
    FromTuning(MaxBlizzardGivenTimePerHop, t.MaxBlizzardGivenTimePerHop);
    FromTuning(EggSpawnRate, t.EggSpawnRate);
    FromTuning(MinFinishLineRow, t.MinFinishLineRow);
    FromTuning(MaxFinishLineRow, t.MaxFinishLineRow);
    FromTuning(MinPromoTicketSpawnRow, t.MinPromoTicketSpawnRow);
    FromTuning(MaxPromoTicketSpawnRow, t.MaxPromoTicketSpawnRow);
    FromTuning(PromoTicketSpawnRate, t.PromoTicketSpawnRate);
    // Runs last because a pair can mix sources: a recorded maximum of 5 with a tuned minimum of 6
    // is inverted only once both are filled in. Run earlier, it would take an unfilled maximum of
    // -1 for an inverted pair and swap it.
    Sanitize();
}

void GameDataLocker::Sanitize() {
    // A blizzard that never comes would leave a run without an end: such a time takes the tuning's.
    const GameTuningSO& t = ShippedTuning();
    // The tuple holds pointers to the fields, so Set below changes the fields themselves and not
    // copies of them.
    for (auto [field, key, tuned] : {std::tuple{&MinBlizzardTime, "MINBT", t.MinBlizzardTime},
                                     std::tuple{&MaxBlizzardTime, "MAXBT", t.MaxBlizzardTime}}) {
        const double v = field->Get();
        // The finite test is needed for NaN, for which both comparisons are false. The limits
        // themselves pass: 0 and 600 are kept, while -0.5 and 601 are replaced.
        if (!std::isfinite(v) || v < 0 || v > kMaxBlizzardTime) {
            tivra::Log::Warning(tivra::Format("{0} {1} is no blizzard time: playing {2}", key, v, double(tuned)));
            field->Set(double(tuned));
        }
    }
    // A dash's time score falls as the clock runs; a negative "TS" would make it grow the longer a penguin
    // dawdles (the slowest finisher scoring best), so it plays its default.
    if (ScoreLostPerSecond.Get() < 0) {
        tivra::Log::Warning(tivra::Format("TS {0} is below 0: playing 1", ScoreLostPerSecond.Get()));
        ScoreLostPerSecond.Set(1);
    }
    // Each call handles one pair on its own. The blizzard pairs are not among them, so a blizzard
    // minimum above its maximum stays as it was given.
    Order(MinChasmRate, MaxChasmRate, "MINCR", "MAXCR");
    Order(MinMovingObstacleSpeed, MaxMovingObstacleSpeed, "MINMOS", "MAXMOS");
    Order(MinMovingObstacleDistance, MaxMovingObstacleDistance, "MINMOD", "MAXMOD");
    Order(MinWaterSpeed, MaxWaterSpeed, "MINWS", "MAXWS");
    Order(MinMovingWaterObstacleDistance, MaxMovingWaterObstacleDistance, "MINMWOD", "MAXMWOD");
    Order(MinTrainSpawnTime, MaxTrainSpawnTime, "MINTST", "MAXTST");
    Order(MinFinishLineRow, MaxFinishLineRow, "MINFLR", "MAXFLR");
    Order(MinPromoTicketSpawnRow, MaxPromoTicketSpawnRow, "MINTKTROW", "MAXTKTROW");
}

// The range is tested before the cast, so a recorded 7 or -2 plays as Infinite and does not become
// an enum value without a name. The cast relies on the enum's numbers being those of the record; a
// new mode needs both a new number there and a wider range here.
GameModeKind GameDataLocker::Mode() const {
    const int gm = GameMode.Get();
    return gm >= 1 && gm <= 3 ? GameModeKind(gm) : GameModeKind::Infinite;
}

// The match is exact and case-sensitive: "zw" or any other name counts as the other skin.
bool GameDataLocker::IsZwSkin() const {
    return SkinName.Get() == "ZW";
}

}  // namespace Tivra3PrimeGlaciby
