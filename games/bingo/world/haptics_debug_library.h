#pragma once
// The game's haptics library: the vibration patterns its keys name, and, for the authors' trials, optional links
// from a one-shot sound to a vibration of its own. The shipped library is ShippedHapticsLibrary() (tuning.cpp at
// the game's top).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/proto_data.h"
#include "framework/sound/sound_data.h"

namespace Tivra3PrimeLoteria {

// One sound linked to the vibration that stands in for its own; the name is a label for the authors.
struct HapticLinker {
    std::string Name;
    TivProto::Sound2dKey Sound2dTrigger;
    TivProto::HapticsKey HapticsOverride;
};

class HapticsDebugLibrary : public TivProto::HapticsLibrary {
public:
    bool UseDebugLinkers = false;
    std::vector<HapticLinker> HapticDebugLinkers;

    // The first linker whose sound has the key's id (compared as text), by the linkers' order: its vibration,
    // and true. With none, an empty key and false. The switch above is the caller's to consult.
    bool TryGetOverrideHaptics(const TivProto::Sound2dKey& key, TivProto::HapticsKey& hapticsKey) const;
};

std::shared_ptr<HapticsDebugLibrary> ShippedHapticsLibrary();

// The vibration a sound key carries, by a vibration type's name ("Light", "Failure", ...); the sound manager's
// record of the key holds it.
struct SoundHaptics {
    std::string_view key;
    std::string_view haptics;
};

// The shipped keys that vibrate (tuning.cpp at the game's top); every other key's sound vibrates with nothing.
std::span<const SoundHaptics> ShippedSoundHaptics();

}  // namespace Tivra3PrimeLoteria
