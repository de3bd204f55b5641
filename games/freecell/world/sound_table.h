#pragma once
// The sound and music keys of the game's settings, mapped to the bundle's recipes and tunes.

#include <string_view>

namespace Tivra3PrimeSolitaireFreecell {

// Empty for a key that has no sound.
std::string_view SoundAssetFor(std::string_view key);
std::string_view MusicAssetFor(std::string_view key);

}  // namespace Tivra3PrimeSolitaireFreecell
