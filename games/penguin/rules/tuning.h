#pragma once
// The game's tuning: the values a settings record left at -1 takes, the timings of hops and hazards, and the row
// layouts' defaults. One shipped set lives in tuning.cpp.

namespace Tivra3PrimeGlaciby {

struct LandAttributes {
    float minChasmRate = 0.0f;
    float maxChasmRate = 0.75f;
    bool canSpawnObstacles = true;
};

struct RoadAttributes {
    int smallWeight = 20;
    int mediumWeight = 1;
    int largeWeight = 1;
    float minSpeed = 2.0f;
    float maxSpeed = 4.0f;
    int minDistance = 4;
    int maxDistance = 8;
};

struct IceWaterAttributes {
    float walkableTilesRate = 0.66f;
};

struct MovingWaterAttributes {
    float minSpeed = 1.2f;
    float maxSpeed = 3.0f;
    int minDistance = 1;
    int maxDistance = 3;
    float orcaSpawnRate = 0.2f;
};

struct RailsAttributes {
    float minSpawnTime = 6.0f;
    float maxSpawnTime = 15.0f;
};

struct GameTuning {
    float gameStartWaitTime = 30.0f;
    int gameStartCountdownSteps = 3;
    float requiredTimeToExtract = 1.0f;
    float characterMovementDuration = 0.14f;
    float followerMovementDelay = 0.15f;
    LandAttributes land;
    RoadAttributes road;
    MovingWaterAttributes movingWater;
    RailsAttributes rails;
    float trainSpeed = 10.0f;
    float trainWarningTime = 0.66f;
    float trainWarningSignMinMaxOffset = 2.0f;
    float snowPlowKnockbackDuration = 0.4f;
    float iceBlockCrackTime = 1.5f;
    float iceBlockDecayTime = 1.125f;
    float orcaBlowTime = 3.5f;
    float orcaBlowLength = 1.5f;
    float minBlizzardTime = 0.5f;
    float maxBlizzardTime = 12.0f;
    // The blizzard's ramp: its length in rows, and the row where it starts.
    int minBlizzardTimeRow = 300;
    int maxBlizzardTimeRow = 12;
    float minBlizzardGivenTimePerHop = 0.5f;
    float maxBlizzardGivenTimePerHop = 3.5f;
    float minBlizzardDisplayThreshold = 0.33f;
    float maxBlizzardDisplayThreshold = 0.5f;
    float eggSpawnRate = 0.66f;
    int minEggSpawnRow = 25;
    int maxEggSpawnRow = 50;
    int minNestDistanceFromEgg = 75;
    int maxNestDistanceFromEgg = 100;
    float promoTicketSpawnRate = 1.0f;
    int minPromoTicketSpawnRow = 60;
    int maxPromoTicketSpawnRow = 75;
    int minFinishLineRow = 100;
    int maxFinishLineRow = 150;
    float landDecorationRate = 0.2f;
};

// The values the game ships with.
const GameTuning& ShippedTuning();

namespace GameConstants {
constexpr int kPlaygroundWidth = 12;
constexpr int kExtraPlaygroundWidth = 15;
constexpr int kFullWidth = kPlaygroundWidth + 2 * kExtraPlaygroundWidth;
constexpr int kPreviousVisibleRowCount = 16;
constexpr int kVisibleRowCount = 20;
constexpr int kMaxReturnAllowance = 8;
constexpr int kMinWalkableInWaterRows = 2;
constexpr int kMaxWalkableInWaterRows = 3;
constexpr int kMinWalkableInObstacleRows = 6;
constexpr int kDashStartingScore = 1000;
// The finish row of the infinite race.
constexpr int kInfiniteDashFinishRow = 999;
}  // namespace GameConstants

}  // namespace Tivra3PrimeGlaciby
