/*
 * Turns the settings panel's slider, switch and vibration events into calls on the root's
 * managers, each followed by a save. The managers are fetched through the root on each call, so a
 * change made without them is simply dropped. Volumes and Haptics wrap one shared object in the
 * callbacks that the panel reads and writes through.
 */
#include "games/homerun/presentation/settings_audio.h"

#include "games/homerun/game/play_loop.h"

namespace Tivra3PrimeBaseball {

using Tivra3PrimeAppKit::AudioManager;

AudioManager* DerbySettingsAudio::Audio() const {
    const Tivra3PrimeAppKit::ManagedAppRoot* r = root.TryGet();
    return r ? r->m_audioManager.TryGet() : nullptr;
}

Tivra3PrimeAppKit::VibrationManager* DerbySettingsAudio::Vibration() const {
    const Tivra3PrimeAppKit::ManagedAppRoot* r = root.TryGet();
    return r ? r->m_vibrationManager.TryGet() : nullptr;
}

float DerbySettingsAudio::SFXSliderValue() const {
    const AudioManager* a = Audio();
    return !a ? 0 : a->SFXMute() ? 0 : a->OriginalSFXVolume();
}

float DerbySettingsAudio::BGMSliderValue() const {
    const AudioManager* a = Audio();
    return !a ? 0 : a->MusicMute() ? 0 : a->OriginalMusicVolume();
}

void DerbySettingsAudio::Save() {
    const Tivra3PrimeAppKit::ManagedAppRoot* r = root.TryGet();
    if (Tivra3PrimeAppKit::PrefsManager* p = r ? r->m_prefsManager.TryGet() : nullptr) {
        p->SaveAudioPrefs();
    }
}

void DerbySettingsAudio::AdjustedSFXSlider(float v) {
    AudioManager* a = Audio();
    if (!a) {
        return;
    }
    // Unmuting comes first because the volumes below are set only on an unmuted mixer. Muted with
    // v = 0.4, the call unmutes both mixers, sets both to 0.4, remembers 0.4 and saves.
    if (a->SFXMute() && v > 0) {
        a->MuteSFXMixer(false);
        a->MuteVOMixer(false);
    } else if (!a->SFXMute() && v <= 0) {
        a->MuteSFXMixer(true);
        a->MuteVOMixer(true);
        // Returns before the volume is remembered: a drag from 0.5 straight to 0 mutes but leaves
        // 0.5 as the remembered value, which SFXSliderValue can show again after an unmute.
        Save();
        return;
    }
    if (!a->SFXMute()) {
        a->SetSFXVolume(v);
        a->SetVOVolume(v);
    }
    a->SetOriginalSFXVolume(v);
    Save();
}

// Takes the same steps as AdjustedSFXSlider, in the same order, but with a single mixer to drive.
void DerbySettingsAudio::AdjustedBGMSlider(float v) {
    AudioManager* a = Audio();
    if (!a) {
        return;
    }
    if (a->MusicMute() && v > 0) {
        a->MuteMusicMixer(false);
    } else if (!a->MusicMute() && v <= 0) {
        a->MuteMusicMixer(true);
        Save();
        return;
    }
    if (!a->MusicMute()) {
        a->SetMusicVolume(v);
    }
    a->SetOriginalMusicVolume(v);
    Save();
}

// Sets no volume, unlike the slider's path; only the mute flags of the two mixers are changed and
// saved.
void DerbySettingsAudio::MuteSFXButtonPressed(bool mute) {
    if (AudioManager* a = Audio()) {
        a->MuteSFXMixer(mute);
        a->MuteVOMixer(mute);
        Save();
    }
}

void DerbySettingsAudio::MuteMusicButtonPressed(bool mute) {
    if (AudioManager* a = Audio()) {
        a->MuteMusicMixer(mute);
        Save();
    }
}

bool DerbySettingsAudio::LocalHapticsEnabled() const {
    const Tivra3PrimeAppKit::VibrationManager* v = Vibration();
    // Without a manager the switch reads as on, whereas the sliders read 0.
    return v ? v->HapticsEnabled() : true;
}

void DerbySettingsAudio::LocalHapticsToggleChanged(bool on) {
    Tivra3PrimeAppKit::VibrationManager* v = Vibration();
    if (!v) {
        return;
    }
    // The new value is in place before the save and before the answering haptic, so both run under
    // it.
    v->SetHapticsEnabled(on);
    const Tivra3PrimeAppKit::ManagedAppRoot* r = root.TryGet();
    if (Tivra3PrimeAppKit::PrefsManager* p = r ? r->m_prefsManager.TryGet() : nullptr) {
        p->SaveSettingPrefs();
    }
    if (on) {
        v->Haptic(Tivra3PrimeAPI::Tivra3VibrationType(int(VibrationType::Selection)));
    }
}

Tivra3PrimeCommon::SettingsVolumes DerbySettingsAudio::Volumes(std::shared_ptr<DerbySettingsAudio> self) {
    Tivra3PrimeCommon::SettingsVolumes v;
    // Each callback captures its own copy of the shared pointer, so the object lives as long as
    // any of them does, even after the code that made it lets go.
    v.sound = [self] { return self->SFXSliderValue(); };
    v.music = [self] { return self->BGMSliderValue(); };
    v.soundChanged = [self](float value) { self->AdjustedSFXSlider(value); };
    v.musicChanged = [self](float value) { self->AdjustedBGMSlider(value); };
    // The screen's switches say whether the sound plays: off is the mute.
    v.soundSwitched = [self](bool on) { self->MuteSFXButtonPressed(!on); };
    v.musicSwitched = [self](bool on) { self->MuteMusicButtonPressed(!on); };
    return v;
}

Tivra3PrimeCommon::SettingsHaptics DerbySettingsAudio::Haptics(std::shared_ptr<DerbySettingsAudio> self) {
    Tivra3PrimeCommon::SettingsHaptics h;
    h.get = [self] { return self->LocalHapticsEnabled(); };
    h.set = [self](bool on) { self->LocalHapticsToggleChanged(on); };
    return h;
}

}  // namespace Tivra3PrimeBaseball
