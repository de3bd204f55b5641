/*
 * Builds a name's stored form one character at a time.
 */
#include "games/homerun/game/corrected_store.h"

#include <cctype>

namespace Tivra3PrimeBaseball {

std::string HVSCorrectedSafeDataLocker::CorrectName(const std::string& name) {
    std::string corrected;
    corrected.reserve(name.size());
    for (char c : name) {
        if (c != '_') {
            // toupper is undefined for negative values, so char is made unsigned first.
            corrected.push_back(char(std::toupper(static_cast<unsigned char>(c))));
        }
    }
    return corrected;
}

}  // namespace Tivra3PrimeBaseball
