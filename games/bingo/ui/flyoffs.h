#pragma once
// Bingo's kinds of score fly-off and their shipped tuning, for the shared fly-off manager.

#include "games/common/ui/flyoff_manager.h"

namespace Tivra3PrimeLoteria {

enum class EFlyoffType {
    Generic = 0,
    ScoreNegative = 1,
    RemainCardBonus = 2,
    MiniGameUnlock = 3,
    ScorePinata = 4,
    ScoreBuena = 5,
    ScoreBuenaLowIntensity = 6,
    ScoreCombo = 7,
    ScoreGeneric = 8,
    Freeze_PowerUpUnlock = 9,
    Quick3_PowerUpUnlock = 10,
    Free_PowerUpUnlock = 11,
    _NUM = 12,
    _INVALID = 13
};

using Tivra3PrimeCommon::EFlyoffMovementPattern;
using Tivra3PrimeCommon::EFlyoffPointPattern;
using Tivra3PrimeCommon::Flyoff;
using Tivra3PrimeCommon::FlyoffManager;
using Tivra3PrimeCommon::FlyoffParameters;
using Tivra3PrimeCommon::FlyoffSpec;
using Tivra3PrimeCommon::FlyoffTuning;
using Tivra3PrimeCommon::FlyoffTuningLibrary;

// The shipped kinds (tuning.cpp); `_INVALID` is dropped.
const FlyoffTuningLibrary& ShippedFlyoffTuning();

// A fly-off manager with Bingo's kinds and label ink.
void UseBingoFlyoffs(FlyoffManager& manager);

}  // namespace Tivra3PrimeLoteria
