#pragma once

#include <cstdint>
#include <string_view>

namespace TivProtoBroker {

// The two-lane 32-bit string hash behind the hashed keys, the players' wash colours and the prize reveal's seed.
// It runs over UTF-16 code units and stops before the first unit of value 0.
std::int32_t StringHash32(std::u16string_view text);
std::int32_t StringHash32(std::string_view utf8);

// A hashed key: the hash of the key's constant name with the top bit cleared.
std::int32_t HashedKey(std::string_view constantName);

}  // namespace TivProtoBroker
