#pragma once
// The penguin's vibrations: through the SDK only while the device supports them and the player's own switch (the
// settings screen's, stored as "HapticsSetting_2", on by default) is on.

#include "sdk/api/services.h"

namespace Tivra3PrimeGlaciby {

class Haptics {
public:
    static constexpr const char* kLocalSettingKey = "HapticsSetting_2";

    // The device can vibrate and vibrations are allowed (initialising the SDK's haptics first).
    static bool GlobalHapticsEnabled();
    // The player's own switch.
    static bool LocalHapticsEnabled();
    static void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType vibrationType);
    static void VibrateSuccess() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Success); }
    static void VibrateLight() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light); }
    static void VibrateHeavy() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Heavy); }
};

}  // namespace Tivra3PrimeGlaciby
