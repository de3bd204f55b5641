#pragma once
// The power-ups: their types, and per game mode how often the schedule offers one (`PowerupRandTuning`) and what
// each type is (`PowerupTuning`, one per type in type order).

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/fieldgoal/rules/config.h"

namespace Tivra3PrimeFieldGoalKicker {

enum class EPowerupType {
    SlowAim = 0,
    DoubleScore = 1,
    Boot = 2,
    DoubleBall = 3,
    GoldenBall = 4,
    EarPlugs = 5,
    WidePosts = 6,
    NoWind = 7,
    ClockStop = 8,
    Flag15 = 9,
    Flag10 = 10,
    Flag5 = 11,
    FreePoints = 12,
    ExtraKicks = 13,
    ExtraTime = 14,
    ExtraStrikes = 15,
    SurvivalExtension = 16,
    _NUM = 17,
    _INVALID = 18
};
inline constexpr int kPowerupTypeCount = int(EPowerupType::_NUM);
const char* PowerupTypeName(EPowerupType type);

struct PowerupTuning {
    EPowerupType Type = EPowerupType::SlowAim;
    float SpawnWeight = 100;
    tivra::Color fxColor = tivra::Color::White();
    std::string ButtonTxt;
    float SecondsToPickup = 6;
    float SecondsActive = 6;
    bool ActivateOnPickup = false;
    int MaxSpawn = 0;
    int MinUses = 0;
    int SubPoints = 0;
};

struct PowerupRandTuning {
    int NumBetween = 1;
    float Weight = 100;
};

struct PowerupLibrary {
    EPowerupType DebugSpawnPowerupType = EPowerupType::_INVALID;
    std::array<std::vector<PowerupRandTuning>, 5> RandTunings;
    std::array<std::vector<PowerupTuning>, 5> Tunings;

    const std::vector<PowerupRandTuning>& GetRandTunings(EGameMode mode) const;
    const std::vector<PowerupTuning>& GetPowerupTunings(EGameMode mode) const;
    // The mode's tuning of the type; a type outside the list reads as a tuning that offers nothing.
    const PowerupTuning& GetTuning(EGameMode mode, EPowerupType type) const;
};

// Every mode with the four default gaps; each type's weights, times, colours and labels as the game ships them.
const PowerupLibrary& ShippedPowerupLibrary();

}  // namespace Tivra3PrimeFieldGoalKicker
