/*
 * Formats clock times, replaces single characters and scales random draws to a range.
 */
#include "games/common/appkit/utils.h"

#include "engine/core/format.h"

namespace Tivra3PrimeAppKit {

std::string Utils::ColonSeparateTime(int seconds) {
    // The second remainder brings negative input into the hour: -30 becomes 3570, shown as
    // "59:30", while 3600 wraps to "0:00".
    int inHour = ((seconds % 3600) + 3600) % 3600;
    int minutes = inHour / 60;
    int secs = inHour % 60;
    // Handled apart because stripping zeros from "00:45" would leave ":45".
    if (minutes == 0) {
        return tivra::Format("{0:0}:{1:00}", minutes, secs);
    }
    std::string text = tivra::Format("{0:00}:{1:00}", minutes, secs);
    size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? text : text.substr(first);
}

std::string Utils::ReplaceChar(const std::string& text, int index, char character) {
    std::string copy = text;
    if (index >= 0 && size_t(index) < copy.size()) {
        copy[size_t(index)] = character;
    }
    return copy;
}

float RandomExtensions::RandomRange(Tivra3PrimeAPI::Tivra3PrimeRandom& random, float min, float max) {
    float next = float(random.GetNext());
    // With min 2 and max 6 the divisor is 2^30, so a draw of 2^31 gives 2 + 2 = 4.
    return next / (4294967296.0f / (max - min)) + min;
}

}  // namespace Tivra3PrimeAppKit
