#pragma once
// The numbers a tournament may vary, bound to keys of the join and start records. ListFields() lists each
// field once with its key and default; every field starts at 0 or empty and takes its binding's default.

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimePool {

using TivProto::DataLockerInt;
using TivProto::DataLockerString;

// The mode names "GM" selects; any other name plays the default, solo 8-ball.
inline constexpr const char* kEightBallMode = "Pool";
inline constexpr const char* kNineBallMode = "_NINEBALL";
inline constexpr const char* kChaosMode = "_BONUSPOCKET";

class PoolRecordKeys;

class PoolGameJoinDataLockerConfig : public TivProto::DataLockerBase {
public:
    explicit PoolGameJoinDataLockerConfig(const tivra::Value& joinRecord);
    DataLockerString GameMode{""};
    DataLockerInt TableClothColor{0};

protected:
    friend class PoolRecordKeys;
    void ListFields(TivProto::DataLockerFields& fields) override;
};

class PoolGameDataLockerConfig : public TivProto::DataLockerBase {
public:
    explicit PoolGameDataLockerConfig(const tivra::Value& joinRecord);
    // The start bindings' defaults first (and the move clock's 30 seconds), then every start-record key that is
    // present and reads as a number.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

    DataLockerInt Lives{0};
    DataLockerInt Time{0};
    DataLockerInt PauseTime{0};
    DataLockerInt MoveTime{0};
    DataLockerInt ExplosionBreakMinPower{0};
    DataLockerInt ExplosionBreakMaxPower{0};
    DataLockerInt BallInPocketPoints{0};
    DataLockerInt CompletionBonus{0};
    DataLockerInt Penalty{0};
    DataLockerInt QuickShotTime{0};
    DataLockerInt QuickShotPoints{0};
    DataLockerInt StreakBonusPoints{0};
    DataLockerInt SinkCueBallOnEightBallPenalty{0};
    DataLockerInt LiveRemainBonus{0};
    DataLockerInt BonusPocketPoints{0};
    DataLockerInt PenaltyPocketPoints{0};
    DataLockerInt EachBallBonus{0};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

// Every key the launcher's editor lists: the join record's mode and cloth, then the start record's keys.
class PoolRecordKeys : public PoolGameDataLockerConfig {
public:
    PoolRecordKeys() : PoolGameDataLockerConfig(tivra::Value::MakeObject()) {}

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;

private:
    PoolGameJoinDataLockerConfig join{tivra::Value::MakeObject()};
};

// The point values the rules read, copied from the start-record configuration.
struct ScoreConfig {
    DataLockerInt BallInPocketPoints;
    DataLockerInt CompletionBonus;
    DataLockerInt FoulPenalty;
    DataLockerInt SinkCueBallPenalty;
    DataLockerInt MaxQuickShotTime;
    DataLockerInt MaxQuickShotPoints;
    DataLockerInt StreakBonusPoints;
    DataLockerInt SinkCueBallOnEightBallPenalty;
    DataLockerInt LiveRemainBonus;
    DataLockerInt BonusPocketPoints;
    DataLockerInt PenaltyPocketPoint;

    void InitializeValues(const PoolGameDataLockerConfig& config);
};

}  // namespace Tivra3PrimePool
