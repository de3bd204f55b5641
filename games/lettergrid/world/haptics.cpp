/*
 * Keeps the player's vibration switch as a stored number and passes it to the shared gate with
 * each request, so a change counts from the next vibration.
 */
#include "games/lettergrid/world/haptics.h"

#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"

namespace Tivra3PrimeLexitileJumblex {

bool Haptics::LocalHapticsEnabled() {
    // Nothing stored reads as 1, so vibration starts switched on; a stored number other than 1
    // means off.
    return Tivra3PrimeCommon::StoredSettings::GetInt(kLocalHapticsSettingKey, 1) == 1;
}

void Haptics::SetLocalHapticsEnabled(bool on) {
    Tivra3PrimeCommon::StoredSettings::SetInt(kLocalHapticsSettingKey, on ? 1 : 0);
}

void Haptics::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) const {
    Tivra3PrimeCommon::HapticsGate::Vibrate(type, LocalHapticsEnabled());
}

}  // namespace Tivra3PrimeLexitileJumblex
