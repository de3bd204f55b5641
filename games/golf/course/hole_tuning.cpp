/*
 * Matches hole names without regard to case and builds the conventional bundle name from a hole's
 * biome and asset name.
 */
#include "games/golf/course/hole_tuning.h"

namespace Tivra3PrimeGolf {
namespace {

// Changes only a to z, so the result does not depend on the locale and other bytes must match
// exactly.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

}  // namespace

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string ToUpperAscii(std::string text) {
    for (char& c : text) {
        c = UpperAscii(c);
    }
    return text;
}

// A Tropical hole with the asset name "Dune7" gives "golftivra3prime_b_dune7".
std::string HoleTuningFull::GetTargetBundleName() const {
    std::string lower = assetName;
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return std::string("golftivra3prime_") + (biome == EBiome::Tropical ? "b" : "a") + "_" + lower;
}

// The pointer leads into allHoles, so changing that list can leave it dangling.
const HoleTuningFull* CourseTuningLibrary::GetTuningByName(const std::string& holeName) const {
    for (const HoleTuningFull& hole : allHoles) {
        if (EqualsIgnoreCase(hole.assetName, holeName)) {
            return &hole;
        }
    }
    return nullptr;
}

}  // namespace Tivra3PrimeGolf
