#include "tournament/mode/prizes/prize_format.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/format.h"

namespace TivSuperTournament {

std::string GildburstPrizeFormat::FormatAmount(double amount) {
    // Cents, rounded half to even, decide whether the amount is whole.
    const double cents = std::nearbyint(amount * 100.0);
    if (std::fmod(cents, 100.0) == 0) {
        return tivra::Format("{0:0}", cents / 100.0);
    }
    return tivra::Format("{0:0.00}", cents / 100.0);
}

std::string GildburstPrizeFormat::FormatAmount(float amount) {
    // The float as it prints in its shortest form, so 2.1f is 2.10 and not 2.0999999.
    const double shown = std::strtod(tivra::Format("{0}", amount).c_str(), nullptr);
    return FormatAmount(shown);
}

std::string GildburstPrizeFormat::FormatAmount(const std::string& amount) {
    const char* text = amount.c_str();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (amount.empty() || end == text || *end != '\0' || !std::isfinite(value)) {
        return amount;
    }
    return FormatAmount(value);
}

}  // namespace TivSuperTournament
