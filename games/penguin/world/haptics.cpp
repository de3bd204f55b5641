/*
 * Checks a vibration against the player's stored switch and then against the SDK before playing
 * it.
 */
#include "games/penguin/world/haptics.h"

#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGlaciby {

bool Haptics::GlobalHapticsEnabled() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk || !Tivra3PrimeCommon::HapticsGate::GlobalHapticsEnabled) {
        return false;
    }
    auto& haptics = sdk->GetHaptics();
    haptics.Initialize();
    return haptics.AreHapticsSupported() && haptics.AreHapticsEnabled();
}

bool Haptics::LocalHapticsEnabled() {
    return Tivra3PrimeCommon::StoredSettings::GetInt(kLocalSettingKey, 1) != 0;
}

void Haptics::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType vibrationType) {
    // The stored switch is asked first, so with it off the SDK's haptics are not even initialised.
    if (vibrationType == Tivra3PrimeAPI::Tivra3VibrationType::None || !LocalHapticsEnabled() ||
        !GlobalHapticsEnabled()) {
        return;
    }
    // Needs no null test: GlobalHapticsEnabled has just returned false if there was no instance.
    Tivra3PrimeAPI::Tivra3Prime::Instance()->GetHaptics().Vibrate(vibrationType);
}

}  // namespace Tivra3PrimeGlaciby
