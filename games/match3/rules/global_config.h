#pragma once
// The game's global configuration: values the scene sets once for every run. The model reads the edge-block
// chance; the board view reads the rest. Every value is authored in tuning.cpp: none has a usable default.

#include <array>
#include <string_view>

namespace Tivra3PrimeMatch3 {

struct GlobalConfig {
    // Chance that a placed block goes to an edge space of the board.
    float EdgeBlockSpawnChance = 0;
    // Board intro: ms per row, and the random column stagger as a factor of it.
    float BoardIntroGemStagger = 0;
    float MinGemStaggerFactorPerColumn = 0;
    float MaxGemStaggerFactorPerColumn = 0;
    // Input: pixels a drag must travel to be a swap, and the double-tap windows in seconds.
    float MinSwapMovement = 0;
    float DoubleTapTime = 0;
    float DoubleTapTimeToCancelFirstTapAction = 0;
    // The powerup button's icon of each powerup (GemUpgrade, PartyTime): pictures of the interface.
    std::array<std::string_view, 2> PowerUpSprites{};
};

namespace Tuning {
// The authored configuration of the scene.
const GlobalConfig& Global();
}  // namespace Tuning

}  // namespace Tivra3PrimeMatch3
