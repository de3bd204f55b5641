#pragma once
// The arena's two mixes: the normal one, and the power-ball rack's, where the crowd's murmur sinks under the rack's
// hum once a power ball is let go. A snapshot sets the level of each of its mixer groups; moving to one fades every
// group to its level over the time asked.

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/mixer.h"

namespace Tivra3PrimeBasketball {

struct BBAudioSnapshot {
    std::string name;
    std::vector<std::pair<std::string, float>> groupsDb;
};

inline constexpr const char* kCrowdMixerGroup = "BasketballCrowd";

const std::vector<BBAudioSnapshot>& ArenaAudioSnapshots();
// The game's own mixer group of that name (made on first use, gone with the launch's mixer reset).
tivra::MixerGroupId ArenaMixerGroup(const std::string& name);
// Fades to the named snapshot; an unknown name changes nothing.
void TransitionToSnapshot(const std::string& name, float seconds);

}  // namespace Tivra3PrimeBasketball
