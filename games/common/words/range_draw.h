#pragma once
// Range draws of the letter games over the SDK's seeded generator. The inclusive draw takes its bounds in either
// order, which the generator's own inclusive draw does not: it would wrap round past 0 for a lower bound above the
// upper one.

#include <cstdint>

#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeCommon {

// A number from the smaller to the larger of a and b, both included; no draw when they are equal, and the raw draw
// when they span every 32-bit value.
uint32_t DrawBetween(Tivra3PrimeAPI::Tivra3PrimeRandom& random, uint32_t a, uint32_t b);

// A number from min to max - 1 through DrawBetween, so one number is drawn unless max - min is 1. Throws
// std::out_of_range when min or max - 1 is negative.
int32_t DrawBelow(Tivra3PrimeAPI::Tivra3PrimeRandom& random, int32_t min, int32_t max);

}  // namespace Tivra3PrimeCommon
