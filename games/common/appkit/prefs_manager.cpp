/*
 * Loads the sound and haptics settings from storage into their managers and writes them back, and
 * fires haptic pulses at once or after a delay. Initialize sets the storage and applies the saved
 * values through SetDefaultPrefs; until then loading and saving do nothing. Pulses from
 * VibrationTrigger go through VibrationManager::Haptic, so the switch restored here also silences
 * them.
 */
#include "games/common/appkit/prefs_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "games/common/appkit/audio_manager.h"

namespace Tivra3PrimeAppKit {

using Tivra3PrimeAPI::StorageScope;

void AnimationEventHandler::MainMenuStartCamera() {
    if (auto* animator = Owner().GetComponent<tivra::Animator>()) {
        animator->SetFloat("StartMenuLoop", 1);  // the animator's bools are 0 or 1
    }
}

bool VibrationManager::IsActive() const {
    return haptics && haptics->AreHapticsSupported() && haptics->AreHapticsEnabled() && m_hapticsEnabled;
}

void VibrationManager::Haptic(Tivra3PrimeAPI::Tivra3VibrationType type) {
    if (IsActive()) {
        haptics->Vibrate(type);
    }
}

// The update that takes the timer to zero or below still returns, so the pulse comes one update
// later: with a delay of 0.5 and steps of 0.2 the timer goes 0.3, 0.1, -0.1 and the fourth update
// pulses.
void VibrationTrigger::OnUpdate() {
    if (!runVibration) {
        return;
    }
    if (delayTimer > 0) {
        delayTimer -= tivra::Time::DeltaTime();
        return;
    }
    // Disarmed before the manager is looked up, so without a manager the pulse is dropped rather
    // than kept waiting.
    runVibration = false;
    if (VibrationManager* m = manager.TryGet()) {
        m->Haptic(m_vibrationType);
    }
}

void PrefsManager::Initialize(Tivra3PrimeAPI::Tivra3PrimeLocalStorage* storage) {
    m_localPrefs = storage;
    SetDefaultPrefs();
}

void PrefsManager::SetDefaultPrefs() {
    AudioManager* a = audio.TryGet();
    if (!m_localPrefs || !a) {
        return;
    }
    // A key not saved yet falls back to the volume the audio manager has now, so a first launch
    // keeps its levels.
    float sfx = m_localPrefs->GetFloat("VolSFX", a->GetSFXVolume(), StorageScope::None);
    float vo = m_localPrefs->GetFloat("VolVO", a->GetVOVolume(), StorageScope::None);
    float music = m_localPrefs->GetFloat("VolMusic", a->GetMusicVolume(), StorageScope::None);
    a->SetSFXVolume(sfx);
    a->SetVOVolume(vo);
    a->SetMusicVolume(music);
    a->SetOriginalMusicVolume(music);
    // SaveAudioPrefs reads the original volumes, not the current ones, so they must match what was
    // loaded.
    a->SetOriginalSFXVolume(sfx);
    a->SetOriginalVOVolume(vo);
    bool muteSfx = m_localPrefs->GetInt("MuteSFX", 0, StorageScope::None) == 1;
    bool muteMusic = m_localPrefs->GetInt("MuteMusic", 0, StorageScope::None) == 1;
    a->MuteSFXMixer(muteSfx);
    // Voice has no mute key of its own and follows the effects' mute.
    a->MuteVOMixer(muteSfx);
    a->MuteMusicMixer(muteMusic);
    if (!hapticsKey.empty()) {
        bool on = m_localPrefs->GetInt(hapticsKey, 1, StorageScope::None) == 1;
        if (VibrationManager* v = vibration.TryGet()) {
            v->SetHapticsEnabled(on);
        }
    }
}

bool PrefsManager::SaveAudioPrefs() {
    AudioManager* a = audio.TryGet();
    if (!m_localPrefs || !a) {
        return false;
    }
    m_localPrefs->SetFloat("VolSFX", a->OriginalSFXVolume(), StorageScope::None);
    m_localPrefs->SetFloat("VolVO", a->OriginalSFXVolume(), StorageScope::None);
    m_localPrefs->SetFloat("VolMusic", a->OriginalMusicVolume(), StorageScope::None);
    m_localPrefs->SetInt("MuteSFX", a->SFXMute() ? 1 : 0, StorageScope::None);
    m_localPrefs->SetInt("MuteMusic", a->MusicMute() ? 1 : 0, StorageScope::None);
    return true;
}

void PrefsManager::SaveSettingPrefs() {
    // Success here also proves that m_localPrefs is set, which the write below relies on.
    if (!SaveAudioPrefs()) {
        return;
    }
    VibrationManager* v = vibration.TryGet();
    if (!hapticsKey.empty() && v) {
        m_localPrefs->SetInt(hapticsKey, v->HapticsEnabled() ? 1 : 0, StorageScope::None);
    }
}

bool PrefsManager::GetHowToPlay() const {
    return m_localPrefs && m_localPrefs->GetInt("HowToPlayTute", 0, StorageScope::None) == 1;
}

void PrefsManager::SetHowToPlay() {
    if (m_localPrefs) {
        m_localPrefs->SetInt("HowToPlayTute", 1, StorageScope::None);
    }
}

}  // namespace Tivra3PrimeAppKit
