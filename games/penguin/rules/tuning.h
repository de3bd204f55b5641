#pragma once
// The game's tuning: the values a settings record left at -1 takes, the timings of hops and hazards, and the row
// layouts' defaults. One shipped set lives in tuning.cpp.

namespace Tivra3PrimeGlaciby {

struct LandTileRowInitializationAttributes {
    float MinChasmRate = 0.0f;
    float MaxChasmRate = 0.75f;
    bool CanSpawnObstacles = true;
};

struct RoadTileRowInitializationAttributes {
    int SmallMovingObstacleWeight = 20;
    int MediumMovingObstacleWeight = 1;
    int LargeMovingObstacleWeight = 1;
    float MinMovingObstacleSpeed = 2.0f;
    float MaxMovingObstacleSpeed = 4.0f;
    int MinMovingObstacleDistance = 4;
    int MaxMovingObstacleDistance = 8;
};

struct WaterTileRowInitializationAttributes {
    float WalkableTilesRate = 0.66f;
};

struct MovingWaterTileRowInitializationAttributes {
    float MinWaterSpeed = 1.2f;
    float MaxWaterSpeed = 3.0f;
    int MinMovingWaterObstacleDistance = 1;
    int MaxMovingWaterObstacleDistance = 3;
    float OrcaSpawnRate = 0.2f;
};

struct RailsTileRowInitializationAttributes {
    float MinTrainSpawnTime = 6.0f;
    float MaxTrainSpawnTime = 15.0f;
};

struct GameTuningSO {
    float GameStartWaitTime = 30.0f;
    int GameStartCountdownSteps = 3;
    float RequiredTimeToExtract = 1.0f;
    float CharacterMovementDuration = 0.14f;
    float FollowerMovementDelay = 0.15f;
    LandTileRowInitializationAttributes LandAttributes;
    RoadTileRowInitializationAttributes RoadAttributes;
    MovingWaterTileRowInitializationAttributes MovingWaterAttributes;
    RailsTileRowInitializationAttributes RailsAttributes;
    float TrainSpeed = 10.0f;
    float TrainWarningTime = 0.66f;
    float TrainWarningSignMinMaxOffset = 2.0f;
    float SnowPlowCharacterKnockbackDuration = 0.4f;
    float IceBlockCrackTime = 1.5f;
    float IceBlockDecayTime = 1.125f;
    float OrcaBlowTime = 3.5f;
    float OrcaBlowLength = 1.5f;
    float MinBlizzardTime = 0.5f;
    float MaxBlizzardTime = 12.0f;
    // The blizzard's ramp: its length in rows, and the row where it starts.
    int MinBlizzardTimeRow = 300;
    int MaxBlizzardTimeRow = 12;
    float MinBlizzardGivenTimePerHop = 0.5f;
    float MaxBlizzardGivenTimePerHop = 3.5f;
    float MinBlizzardDisplayThreshold = 0.33f;
    float MaxBlizzardDisplayThreshold = 0.5f;
    float EggSpawnRate = 0.66f;
    int MinEggSpawnRow = 25;
    int MaxEggSpawnRow = 50;
    int MinNestDistanceFromEgg = 75;
    int MaxNestDistanceFromEgg = 100;
    float PromoTicketSpawnRate = 1.0f;
    int MinPromoTicketSpawnRow = 60;
    int MaxPromoTicketSpawnRow = 75;
    int MinFinishLineRow = 100;
    int MaxFinishLineRow = 150;
    float LandDecorationRate = 0.2f;
};

// The values the game ships with.
const GameTuningSO& ShippedTuning();

namespace GameConstants {
constexpr int PlaygroundWidth = 12;
constexpr int ExtraPlaygroundWidth = 15;
constexpr int FullWidth = PlaygroundWidth + 2 * ExtraPlaygroundWidth;
constexpr int PreviousVisibleRowCount = 16;
constexpr int VisibleRowCount = 20;
constexpr int MaxReturnAllowance = 8;
constexpr int MinConsecutiveWalkableTilesInWaterRows = 2;
constexpr int MaxConsecutiveWalkableTilesInWaterRows = 3;
constexpr int MinConsecutiveWalkableTilesInObstacleRows = 6;
constexpr int DashGMStartingScore = 1000;
// The finish row of the infinite race.
constexpr int kInfiniteDashFinishRow = 999;
// The input log's words: a gesture's three reports, its keys, the directions and kinds of a gesture's end, and the
// game's states.
namespace IRS {
constexpr const char* DragStart = "Drag_Start";
constexpr const char* DragOngoing = "Drag_Ongoing";
constexpr const char* DragEnd = "Drag_End";
constexpr const char* Direction = "dir";
constexpr const char* GameState = "state";
constexpr const char* Up = "up";
constexpr const char* Down = "down";
constexpr const char* Left = "left";
constexpr const char* Right = "right";
constexpr const char* None = "none";
constexpr const char* Swipe = "swipe";
constexpr const char* Slide = "slide";
constexpr const char* Tap = "tap";
constexpr const char* PreGame = "pre";
constexpr const char* Playing = "play";
constexpr const char* Ended = "ended";
}  // namespace IRS
}  // namespace GameConstants

}  // namespace Tivra3PrimeGlaciby
