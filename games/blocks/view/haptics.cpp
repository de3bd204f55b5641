/*
 * Keeps the player's vibration switch in the SDK's local storage and asks the SDK what the device
 * can do, fetching the instance anew on each call.
 */
#include "games/blocks/view/haptics.h"

#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeTilepath {

// With no SDK this answers true, yet nothing vibrates, because GlobalHapticsEnabled answers false
// then.
bool Haptics::LocalHapticsEnabled() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return !sdk || sdk->GetLocalStorage().GetInt(kHapticsSetting, 1) == 1;
}

void Haptics::SetLocalHapticsEnabled(bool on) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(kHapticsSetting, on ? 1 : 0);
    }
}

bool Haptics::Supported() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk && sdk->GetHaptics().AreHapticsSupported();
}

bool Haptics::GlobalHapticsEnabled() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk && sdk->GetHaptics().AreHapticsSupported() && sdk->GetHaptics().AreHapticsEnabled();
}

void Haptics::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    if (GlobalHapticsEnabled() && LocalHapticsEnabled()) {
        // The instance is used without a null test because GlobalHapticsEnabled has just answered
        // true, which needs one.
        Tivra3PrimeAPI::Tivra3Prime::Instance()->GetHaptics().Vibrate(type);
    }
}

}  // namespace Tivra3PrimeTilepath
