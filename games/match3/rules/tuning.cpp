#include "games/match3/rules/global_config.h"

namespace Tivra3PrimeMatch3::Tuning {

namespace {

constexpr int kRowsAtMost = 10;

constexpr GlobalConfig kGlobal{
    .EdgeBlockSpawnChance = 0.2f,
    .BoardIntroGemStagger = 60.0f,
    .MinGemStaggerFactorPerColumn = 0.5f,
    .MaxGemStaggerFactorPerColumn = 4.0f,
    .MinSwapMovement = 24.0f,
    .DoubleTapTime = 0.3f,
    .DoubleTapTimeToCancelFirstTapAction = 0.2f,
    .PowerUpSprites = {"icon_upgrade", "icon_party"},
};

// The intro's gems must all have landed inside its 1000 ms, whatever the board's height.
static_assert(kGlobal.BoardIntroGemStagger * (kGlobal.MaxGemStaggerFactorPerColumn + kRowsAtMost) < 1000.0f);
static_assert(kGlobal.MinSwapMovement > 0 && kGlobal.DoubleTapTime > 0);

}  // namespace

const GlobalConfig& Global() {
    return kGlobal;
}

}  // namespace Tivra3PrimeMatch3::Tuning
