#pragma once
// The bundle's sounds and tunes behind the keys that the rules and screens play.

#include <string_view>

namespace Tivra3PrimeSpider {

std::string_view SoundAssetFor(std::string_view key);
std::string_view MusicAssetFor(std::string_view key);

}  // namespace Tivra3PrimeSpider
