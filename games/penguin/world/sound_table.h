#pragma once
// The sound keys the run and the screens play, mapped to the bundle's sounds and tunes.

#include <string_view>

namespace Tivra3PrimeGlaciby {

std::string_view SoundAssetFor(std::string_view key);
std::string_view MusicAssetFor(std::string_view key);

}  // namespace Tivra3PrimeGlaciby
