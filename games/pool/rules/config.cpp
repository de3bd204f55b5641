/*
 * Ties the game's settings to the short keys of the join and start records and hands the scoring
 * values on to ScoreConfig. Each ListFields pairs a member with its key, its default and, for most
 * keys, the choices offered. The join settings are bound on construction; the rules get their
 * defaults and then the start record in OverrideStartRecordDefaults. PoolRecordKeys joins both
 * lists into one for the catalogue.
 */
#include "games/pool/rules/config.h"

namespace Tivra3PrimePool {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;

PoolGameJoinDataLockerConfig::PoolGameJoinDataLockerConfig(const tivra::Value& joinRecord) {
    Bind(joinRecord);
}

void PoolGameJoinDataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("GameMode", GameMode,
               JoinRecordOverrideAttribute("GM", kEightBallMode,
                                           std::string(kEightBallMode) + "," + kNineBallMode + "," + kChaosMode));
    fields.Add("TableClothColor", TableClothColor, JoinRecordOverrideAttribute("TCC", 0, "0,1,2,3,4"));
}

PoolGameDataLockerConfig::PoolGameDataLockerConfig(const tivra::Value& joinRecord) {
    Bind(joinRecord);
}

void PoolGameDataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("Lives", Lives, StartRecordOverrideAttribute("L", 5, "1,3,5,10"));
    fields.Add("Time", Time, StartRecordOverrideAttribute("T", 300, "60,180,300,600"));
    fields.Add("PauseTime", PauseTime, StartRecordOverrideAttribute("PT", 1800, "0,60,1800"));
    // Listed without a record key, so it has no default here for the loop in
    // OverrideStartRecordDefaults to apply; that method sets it by hand.
    fields.Add("MoveTime", MoveTime);
    fields.Add("ExplosionBreakMinPower", ExplosionBreakMinPower, StartRecordOverrideAttribute("EBMIP", 150));
    fields.Add("ExplosionBreakMaxPower", ExplosionBreakMaxPower, StartRecordOverrideAttribute("EBMAP", 230));
    fields.Add("BallInPocketPoints", BallInPocketPoints, StartRecordOverrideAttribute("BIP", 200, "100,200"));
    fields.Add("CompletionBonus", CompletionBonus, StartRecordOverrideAttribute("CB", 1000, "500,1000"));
    fields.Add("Penalty", Penalty, StartRecordOverrideAttribute("P", -200, "-100,-200,-300"));
    fields.Add("QuickShotTime", QuickShotTime, StartRecordOverrideAttribute("QST", 40, "20,40"));
    fields.Add("QuickShotPoints", QuickShotPoints, StartRecordOverrideAttribute("QSP", 50, "0,50"));
    fields.Add("StreakBonusPoints", StreakBonusPoints, StartRecordOverrideAttribute("SBP", 50, "0,50"));
    fields.Add("SinkCueBallOnEightBallPenalty", SinkCueBallOnEightBallPenalty,
               StartRecordOverrideAttribute("SBEP", -500, "-500"));
    fields.Add("LiveRemainBonus", LiveRemainBonus, StartRecordOverrideAttribute("LRB", 100, "0,100"));
    fields.Add("BonusPocketPoints", BonusPocketPoints, StartRecordOverrideAttribute("BPP", 200, "100,200"));
    fields.Add("PenaltyPocketPoints", PenaltyPocketPoints, StartRecordOverrideAttribute("PPP", -200));
    fields.Add("EachBallBonus", EachBallBonus);
}

void PoolGameDataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    // The defaults are written first and the record is handed to the base last. In the other order
    // this loop would put Time back to 300 and Lives back to 5 over whatever the record had asked
    // for. Fields with no start attribute are skipped and keep their value.
    TivProto::DataLockerFields own;
    ListFields(own);
    for (const TivProto::DataLockerField& f : own.Entries()) {
        if (f.start) {
            ApplyValue(f.field, f.start->DefaultValue());
        }
    }
    MoveTime.Set(30);
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
}

void ScoreConfig::InitializeValues(const PoolGameDataLockerConfig& c) {
    BallInPocketPoints.Create(c.BallInPocketPoints);
    CompletionBonus.Create(c.CompletionBonus);
    // One setting feeds both this and SinkCueBallPenalty, so changing P moves the two together.
    // Penalties carry their own minus sign (-200 by default).
    FoulPenalty.Create(c.Penalty);
    SinkCueBallPenalty.Create(c.Penalty);
    MaxQuickShotTime.Create(c.QuickShotTime);
    MaxQuickShotPoints.Create(c.QuickShotPoints);
    StreakBonusPoints.Create(c.StreakBonusPoints);
    SinkCueBallOnEightBallPenalty.Create(c.SinkCueBallOnEightBallPenalty);
    LiveRemainBonus.Create(c.LiveRemainBonus);
    BonusPocketPoints.Create(c.BonusPocketPoints);
    PenaltyPocketPoint.Create(c.PenaltyPocketPoints);
}

void PoolRecordKeys::ListFields(TivProto::DataLockerFields& fields) {
    join.ListFields(fields);
    // The class name is needed: a plain ListFields call would reach this same method again and
    // never return.
    PoolGameDataLockerConfig::ListFields(fields);
}

}  // namespace Tivra3PrimePool
