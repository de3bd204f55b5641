#pragma once
// The bundle's sound and music for each key the rules and screens play.

#include <string_view>

namespace Tivra3PrimeStonerise {

std::string_view SoundAssetFor(std::string_view key);
std::string_view MusicAssetFor(std::string_view key);
// The pitch a key plays at: the combo notes share one chime and climb a scale.
float SoundPitchFor(std::string_view key);

}  // namespace Tivra3PrimeStonerise
