/*
 * Draws seeded numbers from a range: DrawBelow turns its exclusive upper bound into an inclusive
 * one and passes it to DrawBetween, which sorts the bounds for the generator.
 */
#include "games/common/words/range_draw.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.h"

namespace Tivra3PrimeCommon {

uint32_t DrawBetween(Tivra3PrimeAPI::Tivra3PrimeRandom& random, uint32_t a, uint32_t b) {
    return random.GetNextRange(std::min(a, b), std::max(a, b));
}

int32_t DrawBelow(Tivra3PrimeAPI::Tivra3PrimeRandom& random, int32_t min, int32_t max) {
    // Widened before subtracting, since the smallest int32_t less 1 would overflow.
    const int64_t last = int64_t(max) - 1;
    if (min < 0 || last < 0) {
        throw std::out_of_range(tivra::Format("range {0} to {1} is below 0", min, last));
    }
    return int32_t(DrawBetween(random, uint32_t(min), uint32_t(last)));
}

}  // namespace Tivra3PrimeCommon
