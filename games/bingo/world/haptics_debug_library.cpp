/*
 * Finds the vibration linked to a one-shot sound by walking the links in order.
 */
#include "games/bingo/world/haptics_debug_library.h"

namespace Tivra3PrimeLoteria {

bool HapticsDebugLibrary::TryGetOverrideHaptics(const TivProto::Sound2dKey& key,
                                                TivProto::HapticsKey& hapticsKey) const {
    const std::string id = key.Id();
    for (const HapticLinker& linker : HapticDebugLinkers) {
        if (linker.Sound2dTrigger.Id() == id) {
            hapticsKey = linker.HapticsOverride;
            return true;
        }
    }
    // The output is written on a miss too, so no key from an earlier call survives in it.
    hapticsKey = TivProto::HapticsKey();
    return false;
}

}  // namespace Tivra3PrimeLoteria
