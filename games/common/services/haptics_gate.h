#pragma once
// The one way the card games vibrate: only when the device can, the game allows it and the player's own setting
// is on.

#include "sdk/api/services.h"

namespace Tivra3PrimeCommon {

class HapticsGate {
public:
    // Switched off for every game at once, for example by a tournament wrapper.
    static inline bool GlobalHapticsEnabled = true;

    // `localSetting` is the player's setting of this game.
    static void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type, bool localSetting);
};

}  // namespace Tivra3PrimeCommon
