#pragma once
// The kinds of ground a hole is painted with. The order is stored (course sequences, reports) and indexes the
// surface tuning list, so new kinds go before _NUM only with every table that is indexed by it.

#include <cstdint>

namespace Tivra3PrimeGolf {

enum class ESurfaceType : int32_t {
    Dirt = 0,
    Sand = 1,
    Green = 2,
    Fringe = 3,
    Fairway = 4,
    LightRough = 5,
    Rough = 6,
    OutOfBounds = 7,
    DeepRough = 8,
    Path = 9,
    Rock = 10,
    _NUM = 11,
    _INVALID = 12,
};

constexpr int kSurfaceCount = int(ESurfaceType::_NUM);

const char* SurfaceName(ESurfaceType type);

}  // namespace Tivra3PrimeGolf
