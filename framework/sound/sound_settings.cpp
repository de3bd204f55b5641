// The sound manager's settings: the player's choices kept in the game's settings storage, and the mixer group
// levels they set around the authored ones.

#include "framework/sound/sound_manager.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/core/format.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {

using Tivra3PrimeAPI::Tivra3PrimeLocalStorage;

namespace {
tivra::Mixer& TheMixer() {
    return tivra::Audio::GetMixer();
}
}  // namespace

// Throws without an SDK instance, and so do the setting getters and setters, which all go through
// here.
Tivra3PrimeLocalStorage& SoundManager::LocalStorage() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        throw std::logic_error("sound settings need an SDK instance");
    }
    return sdk->GetLocalStorage();
}

// A player without a stored choice gets sound, as the default is 1. A stored value other than 1
// reads as off.
bool SoundManager::SoundEnabled() {
    return LocalStorage().GetInt(kSoundEnabled, 1, kAudioScope) == 1;
}
void SoundManager::SetSoundEnabledSetting(bool value) {
    LocalStorage().SetInt(kSoundEnabled, value ? 1 : 0, kAudioScope);
}
bool SoundManager::MusicEnabled() {
    return LocalStorage().GetInt(kMusicEnabled, 1, kAudioScope) == 1;
}
void SoundManager::SetMusicEnabledSetting(bool value) {
    LocalStorage().SetInt(kMusicEnabled, value ? 1 : 0, kAudioScope);
}
// Being switched off hides the stored volume behind a zero but does not erase it, so 0.4 is back
// once sound is enabled again. Callers therefore cannot tell a muted player from one who chose
// zero.
float SoundManager::SoundVolume() {
    return SoundEnabled() ? LocalStorage().GetFloat(kSoundVolume, 1, kAudioScope) : 0.0f;
}
void SoundManager::SetSoundVolumeSetting(float value) {
    LocalStorage().SetFloat(kSoundVolume, value, kAudioScope);
}
float SoundManager::MusicVolume() {
    return MusicEnabled() ? LocalStorage().GetFloat(kMusicVolume, 1, kAudioScope) : 0.0f;
}
void SoundManager::SetMusicVolumeSetting(float value) {
    LocalStorage().SetFloat(kMusicVolume, value, kAudioScope);
}
// The group's name becomes part of the storage key, so renaming a group in the configuration loses
// the player's choices for it.
bool SoundManager::GetGroupSoundEnabled(const std::string& groupName) {
    return LocalStorage().GetInt(tivra::Format(kCustomSoundEnabled, groupName), 1, kAudioScope) == 1;
}
void SoundManager::SetGroupSoundEnabled(const std::string& groupName, bool value) {
    LocalStorage().SetInt(tivra::Format(kCustomSoundEnabled, groupName), value ? 1 : 0, kAudioScope);
}
float SoundManager::GetGroupSoundVolume(const std::string& groupName) {
    if (!GetGroupSoundEnabled(groupName)) {
        return 0;
    }
    return LocalStorage().GetFloat(tivra::Format(kCustomSoundVolume, groupName), 1, kAudioScope);
}
void SoundManager::SetGroupSoundVolume(const std::string& groupName, float value) {
    LocalStorage().SetFloat(tivra::Format(kCustomSoundVolume, groupName), value, kAudioScope);
}

// Maps a linear volume to decibels so that 1 gives the authored level and the bottom of the range
// gives -80.
float SoundManager::ConvertToAttentuationScale(float value, float defaultOffset) {
    // Clamped to 0.0001 through 1, so the logarithm is not taken of zero or a negative number and
    // a volume above 1 does not exceed the authored level.
    float v = value < 0.0001f ? 0.0001f : (value > 1 ? 1.0f : value);
    if (v <= 0.0001f) {
        return -80.0f;
    }
    // Over the clamped range log10(v) / 4 runs from -1 to 0, which spreads the result between -80
    // and the offset. With an offset of -10, a volume of 0.1 gives -10 + 70 * -0.25 = -27.5.
    return defaultOffset + (defaultOffset + 80.0f) * std::log10(v) / 4.0f;
}

// Zero also switches sound off, and it overwrites the stored volume. Muting through
// SetSoundEnabled leaves that volume in place.
void SoundManager::SetSoundVolume(float soundVolume) {
    SetSoundVolumeSetting(soundVolume);
    SetSoundEnabledSetting(soundVolume > 0);
    SetSoundMixerVolume(SoundVolume());
}

void SoundManager::SetMusicVolume(float musicVolume) {
    SetMusicVolumeSetting(musicVolume);
    SetMusicEnabledSetting(musicVolume > 0);
    SetMusicMixerVolume(MusicVolume());
}

void SoundManager::SetSoundEnabled(bool soundEnabled) {
    SetSoundEnabledSetting(soundEnabled);
    // The flag has to be stored first, because SoundVolume returns zero while sound is off: asked
    // earlier, it would make a stored 0.4 look like zero and be replaced by 1. Only a volume
    // really stored as zero is raised, so that switching on is audible.
    if (soundEnabled && SoundVolume() == 0) {
        SetSoundVolumeSetting(1);
    }
    SetSoundMixerVolume(SoundVolume());
}

void SoundManager::SetMusicEnabled(bool musicEnabled) {
    SetMusicEnabledSetting(musicEnabled);
    if (musicEnabled && MusicVolume() == 0) {
        SetMusicVolumeSetting(1);
    }
    SetMusicMixerVolume(MusicVolume());
}

// Without a configuration nothing reaches the mixer, but the stored setting remains and
// OnAssetsReady applies it.
void SoundManager::SetSoundMixerVolume(float volume) {
    if (globalSoundConfig) {
        TheMixer().SetGroupVolumeDb(globalSoundConfig->soundGroup,
                                    ConvertToAttentuationScale(volume, defaultSoundMixerOffset));
    }
}

void SoundManager::SetMusicMixerVolume(float volume) {
    if (globalSoundConfig) {
        TheMixer().SetGroupVolumeDb(globalSoundConfig->musicGroup,
                                    ConvertToAttentuationScale(volume, defaultMusicMixerOffset));
    }
}

// Zero decibels, meaning an unchanged level, stands in when there is no valid group.
float SoundManager::GetSoundMixerVolume() const {
    return globalSoundConfig && globalSoundConfig->soundGroup.IsValid()
               ? TheMixer().GroupVolumeDb(globalSoundConfig->soundGroup)
               : 0.0f;
}

float SoundManager::GetMusicMixerVolume() const {
    return globalSoundConfig && globalSoundConfig->musicGroup.IsValid()
               ? TheMixer().GroupVolumeDb(globalSoundConfig->musicGroup)
               : 0.0f;
}

// Names may repeat in the configuration: the flag chooses between the first and the last match.
// The result points into the configuration's own list and must not be kept beyond a change to it.
const CustomSoundGroup* SoundManager::FindGroup(const std::string& name, bool last) const {
    const CustomSoundGroup* found = nullptr;
    if (!globalSoundConfig) {
        return nullptr;
    }
    for (const auto& group : globalSoundConfig->CustomSoundGroups) {
        if (group.Name == name) {
            found = &group;
            if (!last) {
                break;
            }
        }
    }
    return found;
}

void SoundManager::SetCustomSoundMixerVolume(const CustomSoundGroup& soundGroup, float soundVolume,
                                             bool savePlayerPrefs) {
    if (savePlayerPrefs) {
        SetGroupSoundVolume(soundGroup.Name, soundVolume);
        SetGroupSoundEnabled(soundGroup.Name, soundVolume > 0);
    }
    // A group whose authored level has not been recorded is treated as authored at 0 decibels.
    auto level = defaultCustomMixerOffset.find(soundGroup.Name);
    float offset = level == defaultCustomMixerOffset.end() ? 0.0f : level->second;
    if (soundGroup.mixerGroup.IsValid()) {
        TheMixer().SetGroupVolumeDb(soundGroup.mixerGroup, ConvertToAttentuationScale(soundVolume, offset));
    }
}

void SoundManager::SetCustomSoundMixerVolume(const std::string& groupName, float soundVolume, bool savePlayerPrefs) {
    if (const CustomSoundGroup* group = FindGroup(groupName, false)) {
        SetCustomSoundMixerVolume(*group, soundVolume, savePlayerPrefs);
    }
}

// An unknown name stores nothing. For a known one the flag is written before the volume is read,
// for the same reason as in SetSoundEnabled.
void SoundManager::SetCustomSoundMixerEnabled(const std::string& groupName, bool soundEnabled) {
    const CustomSoundGroup* group = FindGroup(groupName, false);
    if (!group) {
        return;
    }
    SetGroupSoundEnabled(groupName, soundEnabled);
    if (soundEnabled && GetGroupSoundVolume(groupName) == 0) {
        SetGroupSoundVolume(groupName, 1);
    }
    // Applied without storing, so that muting keeps the volume the player chose.
    SetCustomSoundMixerVolume(*group, GetGroupSoundVolume(groupName), false);
}

// Takes the last group of that name, whereas the setters that look up by name take the first.
float SoundManager::GetCustomSoundMixerVolume(const std::string& groupName) const {
    const CustomSoundGroup* group = FindGroup(groupName, true);
    return group && group->mixerGroup.IsValid() ? TheMixer().GroupVolumeDb(group->mixerGroup) : 0.0f;
}

// Authored levels have to be read before the first write to the mixer, because afterwards it
// returns the player's level. With -10 authored and a volume of 0.1 the mixer is set to -27.5;
// taken as the authored level, that would lower the next result to about -40.6.
void SoundManager::OnAssetsReady(Tivra3PrimeLocalStorage& settings) {
    defaultSoundMixerOffset = GetSoundMixerVolume();
    defaultMusicMixerOffset = GetMusicMixerVolume();
    offsetsRead = true;
    // The stored settings go to the mixer without being written back: a launch that starts muted keeps the
    // volume the player chose for when sound is switched on again.
    SetMusicMixerVolume(MusicVolume());
    SetSoundMixerVolume(SoundVolume());
    if (globalSoundConfig) {
        for (const auto& group : globalSoundConfig->CustomSoundGroups) {
            // The same order holds for each group: record the authored level, then apply the
            // stored volume on top of it.
            defaultCustomMixerOffset[group.Name] = GetCustomSoundMixerVolume(group.Name);
            SetCustomSoundMixerVolume(group, GetGroupSoundVolume(group.Name), false);
        }
    }
}

}  // namespace TivProto
