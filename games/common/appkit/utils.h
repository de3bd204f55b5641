#pragma once
// Small conversions of the app-framework games.

#include <string>

#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeAppKit {

struct Utils {
    // Minutes and seconds of a whole number of seconds within the hour: 330 is "5:30", 45 is "0:45".
    static std::string ColonSeparateTime(int seconds);
    // A copy with the character at that index replaced (the text unchanged when the index is outside it).
    static std::string ReplaceChar(const std::string& text, int index, char character);
};

struct RandomExtensions {
    // A float in [min, max) from one draw of the seeded stream, in single precision.
    static float RandomRange(Tivra3PrimeAPI::Tivra3PrimeRandom& random, float min, float max);
};

}  // namespace Tivra3PrimeAppKit
