#pragma once
// The player's sound and vibration settings, kept in the SDK's per-game storage and applied to the audio manager
// and the vibration manager; haptic pulses through the SDK.

#include <string>

#include "games/common/appkit/system_base.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeAppKit {

class AudioManager;

class VibrationManager : public SystemBase {
public:
    bool m_hapticsEnabled = true;
    // The SDK's service (taken from the root's game when unset); may be null. The SDK instance that holds it is
    // dropped only once the game's scene has unloaded.
    Tivra3PrimeAPI::Tivra3PrimeHaptics* haptics = nullptr;

    bool HapticsEnabled() const { return m_hapticsEnabled; }
    void SetHapticsEnabled(bool on) { m_hapticsEnabled = on; }
    bool IsActive() const;
    void Haptic(Tivra3PrimeAPI::Tivra3VibrationType type);
};

// Pulses once, the set delay after it is armed (again: the delay restarts).
class VibrationTrigger : public SystemBase {
public:
    float vibrationDelay = 0.5f;
    Tivra3PrimeAPI::Tivra3VibrationType m_vibrationType = Tivra3PrimeAPI::Tivra3VibrationType::Light;
    bool runVibration = false;
    float delayTimer = 0;
    tivra::Ref<VibrationManager> manager;

    void DoVibration() {
        runVibration = true;
        delayTimer = vibrationDelay;
    }

protected:
    void OnUpdate() override;
};

// Answers the menu animation's event that starts its looping part.
class AnimationEventHandler : public SystemBase {
public:
    void MainMenuStartCamera();
};

class PrefsManager : public ComponentSingleton<PrefsManager> {
public:
    // The haptics switch's key: "Vibrations" in the slots game, "haptics" in the derby; empty keeps none.
    std::string hapticsKey = "Vibrations";
    tivra::Ref<AudioManager> audio;
    tivra::Ref<VibrationManager> vibration;

    void Initialize(Tivra3PrimeAPI::Tivra3PrimeLocalStorage* storage);
    void SetDefaultPrefs();
    // The sound settings alone (the voice volume follows the effects'); false without a storage or audio manager.
    bool SaveAudioPrefs();
    // The sound settings and the vibration switch.
    void SaveSettingPrefs();
    bool GetHowToPlay() const;
    void SetHowToPlay();
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage* LocalPrefs() const { return m_localPrefs; }

private:
    // The SDK's service: its instance is dropped only once the game's scene has unloaded.
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage* m_localPrefs = nullptr;
};

}  // namespace Tivra3PrimeAppKit
