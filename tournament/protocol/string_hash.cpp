/*
 * Hashes text in two interleaved lanes and derives non-negative keys from the result. UTF-8 input
 * is converted first, so that it shares the one loop over UTF-16 units.
 */
#include "tournament/protocol/string_hash.h"

#include "tournament/protocol/utf16.h"

namespace TivProtoBroker {

std::int32_t StringHash32(std::u16string_view text) {
    std::uint32_t lane1 = 5381;
    std::uint32_t lane2 = 5381;
    for (std::size_t i = 0; i < text.size() && text[i] != 0; ++i) {
        std::uint32_t& lane = (i % 2 == 0) ? lane1 : lane2;
        // Unsigned arithmetic wraps modulo 2^32. For "A" (65), lane1 goes from 5381 to 177573 ^ 65
        // = 177636, and lane2 stays at 5381.
        lane = (lane * 33u) ^ text[i];
    }
    return static_cast<std::int32_t>(lane1 + lane2 * 1566083941u);
}

std::int32_t StringHash32(std::string_view utf8) {
    return StringHash32(Utf8ToUtf16(utf8));
}

std::int32_t HashedKey(std::string_view constantName) {
    // Clearing the sign bit turns a hash of -1 into 2147483647.
    return StringHash32(constantName) & 0x7FFFFFFF;
}

}  // namespace TivProtoBroker
