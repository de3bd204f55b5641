#include "framework/sound/sound_manager.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/core/proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {

using Tivra3PrimeAPI::Tivra3PrimeLocalStorage;

namespace {
tivra::Mixer& TheMixer() {
    return tivra::Audio::GetMixer();
}
double RealNow() {
    return tivra::Time::RealtimeSinceStartup();
}
}  // namespace

// ---- Settings ----

Tivra3PrimeLocalStorage& SoundManager::LocalStorage() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        throw std::logic_error("sound settings need an SDK instance");
    }
    return sdk->GetLocalStorage();
}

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

float SoundManager::ConvertToAttentuationScale(float value, float defaultOffset) {
    float v = value < 0.0001f ? 0.0001f : (value > 1 ? 1.0f : value);
    if (v <= 0.0001f) {
        return -80.0f;
    }
    return defaultOffset + (defaultOffset + 80.0f) * std::log10(v) / 4.0f;
}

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

float SoundManager::GetCustomSoundMixerVolume(const std::string& groupName) const {
    const CustomSoundGroup* group = FindGroup(groupName, true);
    return group && group->mixerGroup.IsValid() ? TheMixer().GroupVolumeDb(group->mixerGroup) : 0.0f;
}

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
            defaultCustomMixerOffset[group.Name] = GetCustomSoundMixerVolume(group.Name);
            SetCustomSoundMixerVolume(group, GetGroupSoundVolume(group.Name), false);
        }
    }
}

// ---- Life ----

void SoundManager::OnCreate() {
    ProtoComp::OnCreate();
    if (!globalSoundConfig) {
        globalSoundConfig = GlobalSoundConfig::MakeDefault();
    }
    // One silent sample through the music group wakes the audio path before the first real sound.
    auto* warm = Owner().AddComponent<tivra::AudioSource>();
    warm->SetGroup(globalSoundConfig->musicGroup);
    warm->SetClip(std::make_shared<tivra::AudioClip>("SilentClip", 44100, 1, std::vector<float>{0.0f}));
    warm->Play();
    Start(FirstFrame());
}

void SoundManager::OnDestroy() {
    if (!offsetsRead || !globalSoundConfig) {
        return;
    }
    // The mixer is left as it was found.
    tivra::Mixer& mixer = TheMixer();
    if (globalSoundConfig->musicGroup.IsValid()) {
        mixer.SetGroupVolumeDb(globalSoundConfig->musicGroup, defaultMusicMixerOffset);
    }
    if (globalSoundConfig->soundGroup.IsValid()) {
        mixer.SetGroupVolumeDb(globalSoundConfig->soundGroup, defaultSoundMixerOffset);
    }
    for (const auto& group : globalSoundConfig->CustomSoundGroups) {
        auto level = defaultCustomMixerOffset.find(group.Name);
        if (level != defaultCustomMixerOffset.end() && group.mixerGroup.IsValid()) {
            mixer.SetGroupVolumeDb(group.mixerGroup, level->second);
        }
    }
}

tivra::Routine SoundManager::FirstFrame() {
    co_await tivra::NextFrame();
    isInitialized = true;
    if (preInitializedMusic.HasValue()) {
        PlayMusic(preInitializedMusic, true);
    }
    auto queued = std::move(preInitializedSFX);
    preInitializedSFX.clear();
    for (auto& ref : queued) {
        SoundPoolObject* object = ref.poolObject();
        if (!object) {
            continue;
        }
        object->pendingInitialization = false;
        if (object->fadeInAudioSource) {
            object->SkipFadeInDelay();
        } else if (object->audioSource) {
            object->audioSource->Play();
        }
    }
}

// ---- Choosing a variation ----

SoundVariation SoundManager::InitializeSoundInternal(const Sound2d& sound2d) {
    if (DebugSoundDisabled) {
        return {};
    }
    if (sound2d.retriggerDelay > 0) {
        double now = RealNow();
        auto last = SoundTriggerTimes.find(sound2d.id);
        if (last != SoundTriggerTimes.end() && now < last->second + sound2d.retriggerDelay) {
            return {};
        }
        SoundTriggerTimes[sound2d.id] = now;
    }
    const auto& variations = sound2d.soundVariations;
    if (variations.empty()) {
        tivra::Log::Error("sound " + sound2d.id + " has no variations");
        return {};
    }
    float total = 0;
    for (const auto& variation : variations) {
        total += variation.weight;
    }
    int n = int(variations.size());
    if (sound2d.randomShuffle) {
        std::vector<int>& bag = shuffleValues[sound2d.id];
        if (bag.empty()) {
            for (int i = 0; i < n; ++i) {
                bag.push_back(i);
            }
            for (int idx = 0; idx < n; ++idx) {
                int j = tivra::UnseededRandom::Range(0, n);
                std::swap(bag[size_t(idx)], bag[size_t(j)]);
            }
        }
        int pick = bag.back();
        bag.pop_back();
        return variations[size_t(pick)];
    }
    float r = tivra::UnseededRandom::Range(0.0f, total);
    float running = 0;
    for (const auto& variation : variations) {
        running += variation.weight;
        if (running > r) {
            if (variation.clip) {
                return variation;
            }
            break;
        }
    }
    tivra::Log::Error("failed to find a random clip with " + tivra::ShortestFloat(r) + " totalWeight " +
                      tivra::ShortestFloat(total) + " from id " + sound2d.id);
    return variations.front();
}

// ---- Playing ----

template <typename T>
std::shared_ptr<T> SoundManager::Resolve(const std::string& id) {
    ProtoWorld* world = GetProtoWorld();
    ProtoDataManager* data = world ? world->protoDataManager.TryGet() : nullptr;
    if (!data || !data->masterProtoDataLibrary) {
        return nullptr;
    }
    return data->Data<T>(id);
}

PoolsManager* SoundManager::Pools() {
    ProtoWorld* world = GetProtoWorld();
    return world ? world->poolsManager.TryGet() : nullptr;
}

template <typename T>
PoolRef<T> SoundManager::PlaySound2dInternal(const Sound2d& sound2d, const PrefabPtr& prefab, float fadeInTime,
                                             float fadeOutTime, std::optional<float> volumeOverride,
                                             std::optional<float> pitchOverride) {
    SoundVariation variation = InitializeSoundInternal(sound2d);
    PoolsManager* pools = Pools();
    if (!variation.clip || !pools) {
        return {};
    }
    tivra::MixerGroupId group =
        sound2d.customAudioMixerGroup.IsValid() ? sound2d.customAudioMixerGroup : globalSoundConfig->soundGroup;
    bool initialized = isInitialized;
    PoolRef<T> ref = pools->Spawn<T>(prefab, [&](T* object) {
        tivra::AudioSource* source = object->audioSource.TryGet();
        if (!source) {
            return;
        }
        source->SetVolume(volumeOverride ? *volumeOverride
                                         : tivra::UnseededRandom::Range(variation.minVolume, variation.maxVolume));
        source->SetPitch(pitchOverride ? *pitchOverride
                                       : tivra::UnseededRandom::Range(variation.minPitch, variation.maxPitch));
        source->SetGroup(group);
        source->SetClip(variation.clip);
        if (initialized) {
            object->SetFadeInFadeOut(fadeInTime, fadeOutTime, 0, 0);
            source->Play();
        } else {
            // Cut short by the manager's first frame.
            object->SetFadeInFadeOut(fadeInTime, fadeOutTime, 99, 0);
            object->pendingInitialization = true;
        }
    });
    if (!initialized && ref.isValid()) {
        PoolRef<SoundPoolObject> queued;
        queued.poolsManager = ref.poolsManager;
        queued._poolObject = ref._poolObject;
        queued.prefab = ref.prefab;
        queued.handle = ref.handle;
        preInitializedSFX.push_back(queued);
    }
    Handle2DSoundPlay(sound2d);
    return ref;
}

template <typename T>
PoolRef<T> SoundManager::PlaySound3dInternal(const Sound3d& sound3d, tivra::Vec3 position, const PrefabPtr& prefab) {
    SoundVariation variation = InitializeSoundInternal(sound3d);
    PoolsManager* pools = Pools();
    if (!variation.clip || !pools) {
        return {};
    }
    tivra::MixerGroupId group =
        sound3d.customAudioMixerGroup.IsValid() ? sound3d.customAudioMixerGroup : globalSoundConfig->soundGroup;
    bool initialized = isInitialized;
    PoolRef<T> ref = pools->Spawn<T>(prefab, [&](T* object) {
        object->Owner().SetPosition(position);
        tivra::AudioSource* source = object->audioSource.TryGet();
        if (!source) {
            return;
        }
        source->SetVolume(tivra::UnseededRandom::Range(variation.minVolume, variation.maxVolume));
        source->SetPitch(tivra::UnseededRandom::Range(variation.minPitch, variation.maxPitch));
        source->SetGroup(group);
        source->SetSpatial(true, sound3d.minDistance, sound3d.maxDistance,
                           tivra::UnseededRandom::Range(sound3d.minSpatialBlend, sound3d.maxSpatialBlend));
        source->SetClip(variation.clip);
        if (initialized) {
            source->Play();
        } else {
            object->pendingInitialization = true;
        }
    });
    if (!initialized && ref.isValid()) {
        PoolRef<SoundPoolObject> queued;
        queued.poolsManager = ref.poolsManager;
        queued._poolObject = ref._poolObject;
        queued.prefab = ref.prefab;
        queued.handle = ref.handle;
        preInitializedSFX.push_back(queued);
    }
    return ref;
}

PoolRef<Sound2dOneShot> SoundManager::PlaySound2d(const Sound2dKey& sound2dKey, float delay,
                                                  std::optional<float> volumeOverride,
                                                  std::optional<float> pitchOverride) {
    std::shared_ptr<Sound2d> sound = Resolve<Sound2d>(sound2dKey.Id());
    if (!sound) {
        tivra::Log::Error("failed to get audio source");
        return {};
    }
    float total = sound->delay + delay;
    if (total != 0) {
        Start(Delayed2d(sound, total, volumeOverride, pitchOverride));
        return {};
    }
    return PlaySound2dInternal<Sound2dOneShot>(*sound, globalSoundConfig->sound2dOneShotPrefab, 0, 0, volumeOverride,
                                               pitchOverride);
}

tivra::Routine SoundManager::Delayed2d(std::shared_ptr<Sound2d> sound, float seconds,
                                       std::optional<float> volumeOverride, std::optional<float> pitchOverride) {
    co_await tivra::WaitRealSeconds(seconds);
    PlaySound2dInternal<Sound2dOneShot>(*sound, globalSoundConfig->sound2dOneShotPrefab, 0, 0, volumeOverride,
                                        pitchOverride);
}

std::optional<PoolRef<Sound2dOneShot>> SoundManager::PlaySound2dSafe(const Sound2dKey& sound2dKey, float delay,
                                                                     std::optional<float> volumeOverride,
                                                                     std::optional<float> pitchOverride) {
    if (!sound2dKey.HasValue()) {
        return std::nullopt;
    }
    return PlaySound2d(sound2dKey, delay, volumeOverride, pitchOverride);
}

PoolRef<SoundPoolObject> SoundManager::PlaySound2dLooping(const Sound2dLoopingKey& key) {
    std::shared_ptr<Sound2dLooping> sound = Resolve<Sound2dLooping>(key.Id());
    if (!sound) {
        tivra::Log::Error("failed to get audio source");
        return {};
    }
    return PlaySound2dInternal<SoundPoolObject>(*sound, globalSoundConfig->sound2dLoopingPrefab, sound->FadeIn,
                                                sound->FadeOut, std::nullopt, std::nullopt);
}

PoolRef<Sound3dOneShot> SoundManager::PlaySound3d(const Sound3dKey& key, tivra::Vec3 position, float delay) {
    std::shared_ptr<Sound3d> sound = Resolve<Sound3d>(key.Id());
    if (!sound) {
        tivra::Log::Error("failed to get audio source");
        return {};
    }
    float total = sound->delay + delay;
    if (total != 0) {
        Start(Delayed3d(sound, position, total));
        return {};
    }
    return PlaySound3dInternal<Sound3dOneShot>(*sound, position, globalSoundConfig->sound3dOneShotPrefab);
}

tivra::Routine SoundManager::Delayed3d(std::shared_ptr<Sound3d> sound, tivra::Vec3 position, float seconds) {
    co_await tivra::WaitRealSeconds(seconds);
    PlaySound3dInternal<Sound3dOneShot>(*sound, position, globalSoundConfig->sound3dOneShotPrefab);
}

PoolRef<SoundPoolObject> SoundManager::PlaySound3dLooping(const Sound3dLoopingKey& key, tivra::Vec3 position) {
    std::shared_ptr<Sound3dLooping> sound = Resolve<Sound3dLooping>(key.Id());
    if (!sound) {
        tivra::Log::Error("failed to get audio source");
        return {};
    }
    return PlaySound3dInternal<SoundPoolObject>(*sound, position, globalSoundConfig->sound3dLoopingPrefab);
}

void SoundManager::PlayMusic(const MusicKey& musicKey, bool loop) {
    if (!isInitialized) {
        preInitializedMusic = musicKey;
        return;
    }
    if (DebugSoundDisabled) {
        return;
    }
    std::shared_ptr<Music> music = Resolve<Music>(musicKey.Id());
    if (!music) {
        tivra::Log::Error("failed to get music");
        return;
    }
    PoolsManager* pools = Pools();
    if (!pools) {
        return;
    }
    bool musicWasPlaying = musicPoolRef.isValid();
    musicPoolRef.Despawn();
    tivra::MixerGroupId group = globalSoundConfig->musicGroup;
    float crossFade = globalSoundConfig->musicCrossFadeTime;
    musicPoolRef = pools->Spawn<MusicPoolObject>(
        globalSoundConfig->musicPoolObjectPrefab,
        [&](MusicPoolObject* object) { object->Init(*music, group, musicWasPlaying, crossFade, loop); });
}

void SoundManager::PlayMusicAsPlaylist(std::vector<MusicKey> playlist, float timeToWaitBetweenTracks) {
    musicPlaylist = std::move(playlist);
    timeToWaitBetweenTracksFromPlaylist = timeToWaitBetweenTracks;
    PlayRandomTrackFromPlaylist();
}

void SoundManager::PlayRandomTrackFromPlaylist() {
    if (!musicPlaylist) {
        return;
    }
    int n = int(musicPlaylist->size());
    if (n == 0) {
        tivra::Log::Error("PlayMusicAsPlaylist: the playlist is empty");
        return;
    }
    int i = tivra::UnseededRandom::Range(0, n);
    if (i == lastMusicIndexFromPlaylist) {
        i = tivra::UnseededRandom::Range(0, 2) == 0 ? i - 1 : i + 1;
        if (i < 0) {
            i = n - 1;
        } else if (i > n - 1) {
            i = 0;
        }
    }
    lastMusicIndexFromPlaylist = i;
    PlayMusic((*musicPlaylist)[size_t(i)], false);
    musicPlaylistCoroutine = Start(CheckPlaylist());
    musicPlaylistStarted = true;
}

tivra::Routine SoundManager::CheckPlaylist() {
    while (true) {
        co_await tivra::NextFrame();
        if (!IsMusicPlaying() && tivra::Engine::Get().Focused()) {
            co_await tivra::WaitRealSeconds(timeToWaitBetweenTracksFromPlaylist);
            PlayRandomTrackFromPlaylist();
            co_return;
        }
    }
}

bool SoundManager::IsMusicPlaying() const {
    MusicPoolObject* object = musicPoolRef.poolObject();
    return object && object->audioSource && object->audioSource->IsPlaying();
}

void SoundManager::StopMusic() {
    musicPoolRef.Despawn();
    musicPlaylist.reset();
    lastMusicIndexFromPlaylist = -1;
    if (musicPlaylistStarted) {
        musicPlaylistCoroutine.Stop();
    }
}

void SoundManager::PauseMusic() {
    if (MusicPoolObject* object = musicPoolRef.poolObject()) {
        if (object->audioSource) {
            object->audioSource->Pause();
        }
    }
}

void SoundManager::UnPauseMusic() {
    if (MusicPoolObject* object = musicPoolRef.poolObject()) {
        if (object->audioSource) {
            object->audioSource->UnPause();
        }
    }
}

}  // namespace TivProto
