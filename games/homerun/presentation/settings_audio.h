#pragma once
// The settings panel's sound and vibration lines, kept by the derby's own audio manager rather than the family's
// shared volumes: a slider at nothing mutes its mixer and one moved up from nothing unmutes it, the switches mute
// and unmute, the remembered volumes follow the sliders, and every change is saved to the per-game settings
// ("VolSFX", "VolVO", "VolMusic", "MuteSFX", "MuteMusic", "haptics"). The voice mixer follows the effects.

#include "engine/core/object.h"
#include "games/common/appkit/managed_root.h"
#include "games/common/ui/settings_screen.h"

namespace Tivra3PrimeBaseball {

class DerbySettingsAudio {
public:
    // The root whose audio, preferences and vibration managers the lines drive (read at each change).
    tivra::Ref<Tivra3PrimeAppKit::ManagedAppRoot> root;

    // What the sliders show: nothing while muted, else the remembered volume.
    float SFXSliderValue() const;
    float BGMSliderValue() const;
    void AdjustedSFXSlider(float value);
    void AdjustedBGMSlider(float value);
    void MuteSFXButtonPressed(bool mute);
    void MuteMusicButtonPressed(bool mute);
    bool LocalHapticsEnabled() const;
    // Switched on, it answers with the derby's selection kind.
    void LocalHapticsToggleChanged(bool on);

    // The screen's lines bound to `self`, which the screen's owner keeps alive as long as the screen.
    static Tivra3PrimeCommon::SettingsVolumes Volumes(std::shared_ptr<DerbySettingsAudio> self);
    static Tivra3PrimeCommon::SettingsHaptics Haptics(std::shared_ptr<DerbySettingsAudio> self);

private:
    Tivra3PrimeAppKit::AudioManager* Audio() const;
    Tivra3PrimeAppKit::VibrationManager* Vibration() const;
    void Save();
};

}  // namespace Tivra3PrimeBaseball
