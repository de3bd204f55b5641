#pragma once
// The game's one way to the device's vibrator: a vibration plays only when the device can and the player has not
// switched them off. The player's choice is stored under "HapticEnabled", on unless stored otherwise.

#include "games/bubbles/rules/constants.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeBubblePopper {

class HapticFeedback {
public:
    static constexpr const char* kHapticEnabledKey = Constants::HAPTIC_ENABLED_KEY;

    // Readies the host's vibrator, once as the game starts.
    static void Initialize();
    // The host can vibrate: there is a host, and its haptics are supported and allowed for every game.
    static bool GlobalHapticsEnabled();
    // The player's own switch, read from storage at each call; storing it takes effect at once.
    static bool LocalHapticsEnabled();
    static void SetLocalHapticsEnabled(bool enabled);
    // The settings' switch was flipped.
    static void HapticsStatusChanged(bool hapticsEnabled);
    static void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType vibrationType);
    static void VibrateLight();
};

}  // namespace Tivra3PrimeBubblePopper
