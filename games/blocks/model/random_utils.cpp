#include "games/blocks/model/random_utils.h"

namespace Tivra3PrimeTilepath {

namespace {

// A raw 32-bit draw; a zero, which no stream can take as its seed, becomes 1.
uint32_t SubSeed(Tivra3PrimeAPI::Tivra3PrimeRandom& common) {
    uint32_t raw = common.GetNextRange(0u, 4294967295u);
    return raw == 0 ? 1 : raw;
}

}  // namespace

RandomUtils::RandomUtils(uint32_t seed)
    : _commonRandom(seed == 0 ? 3 : seed),
      _piecesColorRandom(SubSeed(_commonRandom)),
      _piecesIndexRandom(SubSeed(_commonRandom)),
      _bonusTileRandom(SubSeed(_commonRandom)) {}

}  // namespace Tivra3PrimeTilepath
