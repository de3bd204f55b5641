#pragma once
// The numbers a tournament may vary, bound to keys of the join and start records. ListFields() lists each
// field once with its key and default.

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimePool {

using TivProto::DataLockerDeferred;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

// The mode names "GM" selects; any other name plays the default, solo 8-ball.
inline constexpr const char* kEightBallMode = "Pool";
inline constexpr const char* kNineBallMode = "_NINEBALL";
inline constexpr const char* kChaosMode = "_BONUSPOCKET";

class PoolGameJoinDataLockerConfig : public TivProto::DataLockerBase {
public:
    explicit PoolGameJoinDataLockerConfig(const tivra::Value& joinRecord);
    DataLockerString GameMode{DataLockerDeferred{}};
    DataLockerInt TableClothColor{DataLockerDeferred{}};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

class PoolGameDataLockerConfig : public TivProto::DataLockerBase {
public:
    explicit PoolGameDataLockerConfig(const tivra::Value& joinRecord);
    // The code defaults first, then every start-record key that is present and reads as a number.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

    DataLockerInt Lives{DataLockerDeferred{}};
    DataLockerInt Time{DataLockerDeferred{}};
    DataLockerInt PauseTime{DataLockerDeferred{}};
    DataLockerInt MoveTime{DataLockerDeferred{}};
    DataLockerInt ExplosionBreakMinPower{DataLockerDeferred{}};
    DataLockerInt ExplosionBreakMaxPower{DataLockerDeferred{}};
    DataLockerInt BallInPocketPoints{DataLockerDeferred{}};
    DataLockerInt CompletionBonus{DataLockerDeferred{}};
    DataLockerInt Penalty{DataLockerDeferred{}};
    DataLockerInt QuickShotTime{DataLockerDeferred{}};
    DataLockerInt QuickShotPoints{DataLockerDeferred{}};
    DataLockerInt StreakBonusPoints{DataLockerDeferred{}};
    DataLockerInt SinkCueBallOnEightBallPenalty{DataLockerDeferred{}};
    DataLockerInt LiveRemainBonus{DataLockerDeferred{}};
    DataLockerInt BonusPocketPoints{DataLockerDeferred{}};
    DataLockerInt PenaltyPocketPoints{DataLockerDeferred{}};
    DataLockerInt EachBallBonus{DataLockerDeferred{}};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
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
