#pragma once
// The shipped level descriptions, chosen by "PGI": 0 the glacier, 1 the open snowfield (land rows only, the gentle
// level the how-to-play pages and the tests play on).

#include <vector>

#include "games/penguin/rules/level.h"

namespace Tivra3PrimeGlaciby {

const std::vector<PlaygroundSO>& possiblePlaygrounds();
// The description "PGI" names; one naming none plays the first.
const PlaygroundSO& PlaygroundFor(int index);

// Counts of the row templates' lists, which the views build as many variants of.
namespace Templates {
constexpr int kObstacles = 3;
constexpr int kDecorations = 2;
constexpr int kOutOfBoundsDecorations = 2;
constexpr int kVehiclesSmall = 2;
constexpr int kVehiclesMedium = 1;
constexpr int kVehiclesLarge = 1;
constexpr int kLogsDouble = 1;
constexpr int kLogsTriple = 1;
constexpr int kIceBlocks = 2;
}  // namespace Templates

}  // namespace Tivra3PrimeGlaciby
