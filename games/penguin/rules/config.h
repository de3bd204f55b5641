#pragma once
// The game's settings record: join-record keys for the skin and the mode, start-record keys for everything the
// level, the hazards, the blizzard and the scores read. A start value of -1 (or one left out) takes the tuning's.

#include <string>

#include "framework/core/data_locker_base.h"
#include "games/penguin/rules/tuning.h"

namespace Tivra3PrimeGlaciby {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

enum class GameModeKind { Infinite = 0, Dash = 1, LastManStanding = 2, InfiniteDash = 3 };

class GameDataLocker : public TivProto::DataLockerBase {
public:
    GameDataLocker();
    explicit GameDataLocker(const tivra::Value& joinRecord);

    // Applies the start record, then the tuning to every field still at -1, then puts the record in a state every
    // draw can use (see Sanitize).
    void SetDefaults(const tivra::Value& startRecord, const GameTuningSO& tuning);
    // The longest blizzard time a record may set, seconds.
    static constexpr double kMaxBlizzardTime = 600;

    // Orders inverted min/max pairs, so a draw between them stays between them.
    void Sanitize();

    // "GM" as the mode it plays: any value but 1, 2 and 3 is the infinite mode.
    GameModeKind Mode() const;
    bool IsZwSkin() const;

    DataLockerString SkinName{"PN"};
    DataLockerInt GameMode{0};
    DataLockerInt PlaygroundIndex{0};
    DataLockerBool IngameSettingsAllowed{false};
    DataLockerBool PromoTicketEnabled{false};
    DataLockerDouble MinChasmRate{-1.0};
    DataLockerDouble MaxChasmRate{-1.0};
    DataLockerInt SmallMovingObstacleWeight{-1};
    DataLockerInt MediumMovingObstacleWeight{-1};
    DataLockerInt LargeMovingObstacleWeight{-1};
    DataLockerDouble MinMovingObstacleSpeed{-1.0};
    DataLockerDouble MaxMovingObstacleSpeed{-1.0};
    DataLockerInt MinMovingObstacleDistance{-1};
    DataLockerInt MaxMovingObstacleDistance{-1};
    DataLockerDouble MinWaterSpeed{-1.0};
    DataLockerDouble MaxWaterSpeed{-1.0};
    DataLockerInt MinMovingWaterObstacleDistance{-1};
    DataLockerInt MaxMovingWaterObstacleDistance{-1};
    DataLockerDouble MinTrainSpawnTime{-1.0};
    DataLockerDouble MaxTrainSpawnTime{-1.0};
    DataLockerDouble IceBlockCrackTime{-1.0};
    DataLockerDouble IceBlockDecayTime{-1.0};
    DataLockerDouble OrcaSpawnRate{-1.0};
    DataLockerDouble OrcaBlowTime{-1.0};
    DataLockerDouble OrcaBlowLength{-1.0};
    DataLockerDouble MinBlizzardTime{-1.0};
    DataLockerDouble MaxBlizzardTime{-1.0};
    DataLockerInt MinBlizzardTimeRow{-1};
    DataLockerInt MaxBlizzardTimeRow{-1};
    DataLockerDouble MinBlizzardGivenTimePerHop{-1.0};
    DataLockerDouble MaxBlizzardGivenTimePerHop{-1.0};
    DataLockerInt ScorePerRescuedFollower{25};
    DataLockerInt ScorePerExtractedFollower{5};
    DataLockerDouble EggSpawnRate{-1.0};
    DataLockerInt MinFinishLineRow{-1};
    DataLockerInt MaxFinishLineRow{-1};
    DataLockerInt ScoreLostPerSecond{1};
    DataLockerInt MinPromoTicketSpawnRow{-1};
    DataLockerInt MaxPromoTicketSpawnRow{-1};
    DataLockerDouble PromoTicketSpawnRate{-1.0};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace Tivra3PrimeGlaciby
