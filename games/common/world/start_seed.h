#pragma once
// The seed a start record gives a game: every draw of the entry comes from it, so a missing, zero, negative or
// too large one is a bad record value and ends the launch (the host hears "iSeed cannot be zero").

#include <cstdint>
#include <stdexcept>

#include "engine/core/value.h"

namespace Tivra3PrimeCommon {

// Throws std::invalid_argument for a seed that is not a whole number from 1 to 2^32 - 1.
inline uint32_t StartSeed(const tivra::Value& startRecord) {
    const tivra::Value* seedValue = startRecord.Find("Seed");
    const int64_t seed = seedValue ? seedValue->IntOr(0) : 0;
    if (seed <= 0 || seed > int64_t(UINT32_MAX)) {
        throw std::invalid_argument("iSeed cannot be zero");
    }
    return uint32_t(seed);
}

}  // namespace Tivra3PrimeCommon
