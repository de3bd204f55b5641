#pragma once
// The game's seeded streams: one seeds the other three, which serve piece colours, piece types and the tiles.

#include <cstdint>

#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeTilepath {

class RandomUtils {
public:
    explicit RandomUtils(uint32_t seed);

    uint32_t GetCommonRandomRage(uint32_t min, uint32_t max) { return _commonRandom.GetNextRange(min, max); }
    // [min, max)
    int GetPiecesColorRandomRange(int min, int max) { return _piecesColorRandom.GetNextRange(min, max); }
    int GetPiecesIndexRandomRange(int min, int max) { return _piecesIndexRandom.GetNextRange(min, max); }
    int GetBonusTileRandomRange(int min, int max) { return _bonusTileRandom.GetNextRange(min, max); }
    Tivra3PrimeAPI::Tivra3PrimeRandom& BonusTileRandom() { return _bonusTileRandom; }

private:
    Tivra3PrimeAPI::Tivra3PrimeRandom _commonRandom;
    Tivra3PrimeAPI::Tivra3PrimeRandom _piecesColorRandom;
    Tivra3PrimeAPI::Tivra3PrimeRandom _piecesIndexRandom;
    Tivra3PrimeAPI::Tivra3PrimeRandom _bonusTileRandom;
};

}  // namespace Tivra3PrimeTilepath
