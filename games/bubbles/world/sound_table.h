#pragma once
// The sound keys the rules and screens play, mapped to the bundle's sounds and tunes.

#include <string_view>

namespace Tivra3PrimeBubblePopper {

std::string_view SoundAssetFor(std::string_view key);
std::string_view MusicAssetFor(std::string_view key);

}  // namespace Tivra3PrimeBubblePopper
