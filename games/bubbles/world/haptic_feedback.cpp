/*
 * Lets a vibration through only when two gates are both open: the host's, asked afresh at each
 * call, and the player's stored switch, so no state is kept here.
 */
#include "games/bubbles/world/haptic_feedback.h"

#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeBubblePopper {

void HapticFeedback::Initialize() {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetHaptics().Initialize();
    }
}

bool HapticFeedback::GlobalHapticsEnabled() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // The host is tested first, so with none the answer is false and its haptics are not asked
    // for.
    return sdk && Tivra3PrimeCommon::HapticsGate::GlobalHapticsEnabled && sdk->GetHaptics().AreHapticsSupported();
}

bool HapticFeedback::LocalHapticsEnabled() {
    // Only a stored 1 counts as on; the default of 1 covers a player who has not chosen yet.
    return Tivra3PrimeCommon::StoredSettings::GetInt(kHapticEnabledKey, 1) == 1;
}

void HapticFeedback::SetLocalHapticsEnabled(bool enabled) {
    Tivra3PrimeCommon::StoredSettings::SetInt(kHapticEnabledKey, enabled ? 1 : 0);
}

void HapticFeedback::HapticsStatusChanged(bool hapticsEnabled) {
    SetLocalHapticsEnabled(hapticsEnabled);
}

void HapticFeedback::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType vibrationType) {
    if (!GlobalHapticsEnabled() || !LocalHapticsEnabled()) {
        return;
    }
    Tivra3PrimeCommon::HapticsGate::Vibrate(vibrationType, true);
}

void HapticFeedback::VibrateLight() {
    Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
}

}  // namespace Tivra3PrimeBubblePopper
