#pragma once
// The two windows that change the audio and vibration settings: the settings window, opened from the start
// screen, and the pause window, opened during play, which holds the game as paused while it is shown. Both are
// the family's settings screen; these controllers give it this game's values each time it opens. Neither writes
// storage: they set the observable audio and vibration values, and the audio controllers and the haptics service
// store and apply them.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "games/common/systems/observable_value.h"
#include "games/common/ui/settings_screen.h"
#include "games/hiddenobject/world/groups.h"

namespace Tivra3PrimeHiddenObject {

// The observable audio values the windows set: each channel's volume (0 to 1) and its muted flag.
struct SettingsAudioValues {
    Tivra3PrimeCommon::ObservableValue<double>* MusicVolumeValue = nullptr;
    Tivra3PrimeCommon::ObservableValue<double>* SFXVolumeValue = nullptr;
    Tivra3PrimeCommon::ObservableValue<bool>* IsMusicMutedValue = nullptr;
    Tivra3PrimeCommon::ObservableValue<bool>* IsSFXMutedValue = nullptr;
};

// Reads and sets the two channels for a window; every set notifies the listeners, also with an unchanged value.
class SettingsVolumeHandler {
public:
    SettingsAudioValues audioSO;

    float GetMusicVolume() const;
    float GetSFXVolume() const;
    bool GetMusicMute() const;
    bool GetSFXMute() const;
    void OnMusicVolumeChanged(float volume);
    void OnSFXVolumeChanged(float volume);
    void OnMusicMuteChanged(bool mute);
    void OnSFXMuteChanged(bool mute);

    // What a window's slider shows: 0 while the channel is muted, else its volume.
    float ShownMusicVolume() const { return GetMusicMute() ? 0.0f : GetMusicVolume(); }
    float ShownSFXVolume() const { return GetSFXMute() ? 0.0f : GetSFXVolume(); }
};

// Whether the windows offer the vibration row: the phone supports vibration and the host has it enabled.
bool GlobalHapticsEnabled();

struct UIPausePanelDM {
    std::string BuildHash;
    SettingsVolumeHandler* AudioHandler = nullptr;
    Tivra3PrimeHiddenObject::HapticsSO* HapticsSO = nullptr;
};

struct UISettingsPanelDM {
    std::function<void()> OnClose;
    std::string BuildHash;
    SettingsVolumeHandler* AudioHandler = nullptr;
    Tivra3PrimeHiddenObject::HapticsSO* HapticsSO = nullptr;
};

// What a window's widgets do, on the family screen: the build line, and the sliders, switches and vibration row
// read from and written to its model's values. A slider moved to 0 mutes its channel (its switch turns off), one
// raised unmutes it; a switch turned on brings back the channel's volume (full, when it was 0).
class AudioSettingsPanel {
public:
    void MusicVolumeChanged(float volume);
    void SFXVolumeChanged(float volume);
    void MusicMuteToggle(bool mute);
    void SFXMuteToggle(bool mute);
    void HapticsToggle(bool enabled);

protected:
    void Setup(Tivra3PrimeCommon::SettingsScreen& screen, const std::string& buildHash, SettingsVolumeHandler* audio,
               HapticsSO* haptics);
    SettingsVolumeHandler* audio = nullptr;
    HapticsSO* haptics = nullptr;
};

// The pause window's widgets.
class UIPausePanel : public AudioSettingsPanel {
public:
    void Setup(Tivra3PrimeCommon::SettingsScreen& screen, const UIPausePanelDM& data);
};

// The start screen's settings window's widgets, and its close action while it shows.
class UISettingsPanel : public AudioSettingsPanel {
public:
    std::function<void()> onClose;
    void Setup(Tivra3PrimeCommon::SettingsScreen& screen, const UISettingsPanelDM& data);
};

// The pause window during play. Engaging it builds a fresh model and opens the screen, which marks the game as
// paused while it is shown; disengaging closes it, and any way of closing it lets the game run again.
class UIPauseController {
public:
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> view;
    HapticsSO* hapticsSO = nullptr;
    SettingsVolumeHandler volumeHandler;
    UIPausePanelDM model;
    UIPausePanel panel;

    bool OnEngage();
    // `quietly`: at once, without its closing animation and sound.
    void DisengageController(bool quietly = false);
};

// The settings window of the start screen. Its model's `OnClose` is the controller's own `DisengageController`,
// and does nothing once the window is hidden, however it was closed.
class UISettingsController {
public:
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> view;
    HapticsSO* hapticsSO = nullptr;
    SettingsVolumeHandler volumeHandler;
    UISettingsPanelDM model;
    UISettingsPanel panel;

    bool OnEngage();
    void DisengageController();
    bool Engaged() const { return engaged; }

private:
    bool engaged = false;
};

}  // namespace Tivra3PrimeHiddenObject
