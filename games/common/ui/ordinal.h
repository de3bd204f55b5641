#pragma once
// A place as the games show it: "1st", "2nd", "3rd", "4th", and "11th" to "13th" in every hundred.

#include <string>

namespace Tivra3PrimeCommon {

// The suffix alone, for a place that shows it apart from its number (raised, smaller).
inline const char* OrdinalSuffix(int place) {
    const long long n = place < 0 ? -static_cast<long long>(place) : place;
    const char* suffix = "th";
    if (n % 100 < 11 || n % 100 > 13) {
        switch (n % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return suffix;
}

inline std::string Ordinal(int place) {
    return std::to_string(place) + OrdinalSuffix(place);
}

}  // namespace Tivra3PrimeCommon
