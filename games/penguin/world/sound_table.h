#pragma once
// The sound keys the run and the screens play, mapped to the bundle's sounds and tunes.

#include <string_view>

#include "engine/audio/mixer.h"

namespace Tivra3PrimeGlaciby {

std::string_view SoundAssetFor(std::string_view key);
std::string_view MusicAssetFor(std::string_view key);

// The mixer group a world sound plays in, which the end screen silences: "Obstacles" for the hazards and the rows'
// loops, "Misc" for the penguin's, its babies' and the blizzard's; null for the interface's own.
const char* SoundGroupFor(std::string_view key);
// The mixer's group for a sound key (the effects group for the interface's), made when first asked for.
tivra::MixerGroupId MixerGroupFor(std::string_view key);
// Both world groups at a level, in decibels (the mixer's silence mutes them); the level is not stored.
void SetWorldSoundsDb(float db);

}  // namespace Tivra3PrimeGlaciby
