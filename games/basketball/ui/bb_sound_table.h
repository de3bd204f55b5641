#pragma once
// The game's sound and music keys and the bundle's sounds that play them.

#include <string>

namespace Tivra3PrimeBasketball {

// The bundle's sound for a key (the shared interface sounds too); empty for none.
std::string SoundFor(const std::string& key);
std::string MusicFor(const std::string& key);
// The tune a once-through tune leads into as it ends ("MusicStartScreenIntro" into its loop); empty for a loop.
std::string MusicAfter(const std::string& key);

}  // namespace Tivra3PrimeBasketball
