#pragma once
// The game's sound and music keys, as the rules and screens name them, and the bundle assets that play them.

#include <string_view>

namespace Tivra3PrimeSpider {

// The sound asset for a key, or empty for a key without a sound.
std::string_view SoundAssetFor(std::string_view key);
std::string_view MusicAssetFor(std::string_view key);

}  // namespace Tivra3PrimeSpider
