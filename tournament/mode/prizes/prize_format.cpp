/*
 * Turns prize amounts into dollar text and reads such text back into numbers. The float and text
 * overloads both end in the double one, which alone chooses between the whole and the two-decimal
 * form. Parsing first copies the amount without its dollar sign and commas, then converts that
 * copy with from_chars, which ignores the locale.
 */
#include "tournament/mode/prizes/prize_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/format.h"

namespace TivSuperTournament {

std::string GildburstPrizeFormat::FormatAmount(double amount) {
    // Cents, rounded half to even, decide whether the amount is whole.
    const double cents = std::nearbyint(amount * 100.0);
    // The test runs on the rounded cents, so 24.999 becomes 2500 and prints as 25, while 2.5
    // becomes 250 and prints as 2.50.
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
    const std::optional<double> value = ParseAmount(amount);
    // Readable text is rewritten, not just checked: "$1,000" comes back as "1000".
    return value ? FormatAmount(*value) : amount;
}

std::optional<double> GildburstPrizeFormat::ParseAmount(const std::string& amount) {
    const size_t n = amount.size();
    size_t i = 0;
    auto isDigit = [&amount, n](size_t at) { return at < n && amount[at] >= '0' && amount[at] <= '9'; };
    while (i < n && amount[i] == ' ') {
        ++i;
    }
    std::string plain;
    if (i < n && (amount[i] == '-' || amount[i] == '+')) {
        // from_chars accepts a minus but no leading plus, so a plus is dropped. The sign has to
        // come before the dollar sign: "-$5" reads, "$-5" does not.
        plain += amount[i] == '-' ? "-" : "";
        ++i;
    }
    if (i < n && amount[i] == '$') {
        ++i;
    }
    bool digits = false, point = false;
    while (i < n) {
        const char c = amount[i];
        if (isDigit(i)) {
            plain += c;
            digits = true;
            ++i;
        } else if (c == ',' && digits && !point && isDigit(i + 1) && isDigit(i + 2) && isDigit(i + 3) &&
                   !isDigit(i + 4)) {
            ++i;  // a thousands comma: three digits follow it
        } else if (c == '.' && !point) {
            plain += c;
            point = true;
            ++i;
        } else {
            break;
        }
    }
    while (i < n && amount[i] == ' ') {
        ++i;
    }
    // Leftover text rejects the whole amount: "1,0000" stops at its comma, as four digits follow
    // it.
    if (!digits || i != n) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A number too large for a double ends here as an error.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace TivSuperTournament
