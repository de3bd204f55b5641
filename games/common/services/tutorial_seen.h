#pragma once
// Whether the player has opened a game's rules before: one flag for each rules variant a game has (its modes, its
// rule sets), in the game's own storage under the names the game has always stored them by, so that players keep
// what they saw. A variant the game does not list reads and writes the first flag.
//
//     constexpr Tivra3PrimeCommon::TutorialSeen kTutorialSeen({"openedInstructions_Default", ...});
//     if (!kTutorialSeen.Get(mode)) { ... }   kTutorialSeen.Set(mode);

#include <array>
#include <cstddef>

#include "games/common/services/stored_settings.h"

namespace Tivra3PrimeCommon {

template <std::size_t Variants>
class TutorialSeen {
public:
    constexpr explicit TutorialSeen(const char* const (&names)[Variants]) {
        for (std::size_t i = 0; i < Variants; ++i) {
            keys[i] = names[i];
        }
    }

    bool Get(int variant) const { return StoredSettings::GetFlag(Key(variant), 0); }
    void Set(int variant, bool seen = true) const { StoredSettings::SetFlag(Key(variant), seen); }
    constexpr const char* Key(int variant) const {
        return variant >= 0 && std::size_t(variant) < Variants ? keys[std::size_t(variant)] : keys[0];
    }

private:
    std::array<const char*, Variants> keys{};
};

}  // namespace Tivra3PrimeCommon
