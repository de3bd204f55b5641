/*
 * Passes a vibration on to the SDK once both switches, the type, the SDK instance and the device's
 * support have been checked; a request that fails a check is dropped silently.
 */
#include "games/common/services/haptics_gate.h"

#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

void HapticsGate::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type, bool localSetting) {
    if (!GlobalHapticsEnabled || !localSetting || type == Tivra3PrimeAPI::Tivra3VibrationType::None) {
        return;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        return;
    }
    auto& haptics = sdk->GetHaptics();
    if (haptics.AreHapticsSupported()) {
        haptics.Vibrate(type);
    }
}

}  // namespace Tivra3PrimeCommon
