#pragma once
// Vibrations go through here: the device must support and allow them, and the player's own switch
// ("HapticsSetting", on unless stored as 0) must be on.

#include "sdk/api/services.h"

namespace Tivra3PrimeTilepath {

class Haptics {
public:
    static constexpr const char* kHapticsSetting = "HapticsSetting";
    static bool LocalHapticsEnabled();
    static void SetLocalHapticsEnabled(bool on);
    static bool GlobalHapticsEnabled();
    static bool Supported();
    static void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
};

}  // namespace Tivra3PrimeTilepath
