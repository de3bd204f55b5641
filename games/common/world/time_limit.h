#pragma once
// The time limit a start record gives a card game. The clock, its warnings and the score's whole seconds hold a
// day with room to spare; a longer limit, or one that is not a number, is a bad record value that ends the launch
// with the configuration's error rather than overflowing the clock's whole seconds.

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/format.h"

namespace Tivra3PrimeCommon {

inline constexpr double kLongestTimeLimitSeconds = 24.0 * 60 * 60;

// An empty text for a usable limit, else what is wrong with it, naming the record key.
inline std::string TimeLimitError(std::string_view key, double seconds) {
    if (std::isnan(seconds) || std::fabs(seconds) > kLongestTimeLimitSeconds) {
        return tivra::Format("{0} {1} is not a time limit of a day or less", std::string(key),
                             tivra::ShortestDouble(seconds));
    }
    return "";
}

}  // namespace Tivra3PrimeCommon
