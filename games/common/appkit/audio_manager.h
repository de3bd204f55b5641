#pragma once
// The app-framework games' sound system: a fixed set of channels, a catalogue of named sounds made of the
// objects below the manager (each with one or more audio sources, drawn at random per play), a stack of at most
// two music tracks with priorities and cross-fades, the mixer's volume parameters, mute on focus loss and
// time-scale pitch. Plays return handles that go quiet once their channel is reused.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/particle_system.h"
#include "games/common/appkit/system_base.h"

namespace Tivra3PrimeAppKit {

class AudioManager;

struct AdditionalAudio {
    std::string m_soundName;
    bool m_useSettingOverrides = false;
    float m_delay = 0;
    float m_pitchVariance = 0;
    float m_volumeVariance = 0;
    int m_maxInstances = -1;
    bool m_force2D = false;
};

// Per-sound settings on a catalogue object.
class AudioSourceExtension : public tivra::Component {
public:
    float m_delay = 0;
    float m_pitchVariance = 0;
    float m_volumeVariance = 0;
    int m_maxInstances = -1;
    std::vector<AdditionalAudio> m_additionalAudio;
    std::string m_rumble;
};

struct AudioItem {
    tivra::Ref<tivra::SceneObject> m_group;
    tivra::Ref<tivra::SceneObject> object;
    std::string name;
    std::vector<tivra::Ref<tivra::AudioSource>> m_sources;
    tivra::Ref<AudioSourceExtension> m_audioExtension;
};

struct AudioChannel {
    bool isActive = false;
    bool isPaused = false;
    bool isMuted = false;
    int uniqueID = 0;
    float delay = 0;
    float fadeOutSpeed = 0;
    float fadeInSpeed = 0;
    bool fadeOutStop = false;
    float currentFade = 1;
    float baseVolume = 1;
    float basePitch = 1;
    int64_t startFrame = 0;
    tivra::Ref<tivra::SceneObject> object;
    tivra::Ref<tivra::AudioSource> audioSource;
    tivra::Ref<tivra::SceneObject> followTransform;
    // An entry of the manager's map of sounds, which stays put; a channel whose entry is removed is stopped.
    const AudioItem* activeItem = nullptr;
    std::string activeName;
    tivra::Ref<tivra::AudioSource> activeSource;

    void Clear();
    void ApplyVolume();
};

class AudioHandle {
public:
    AudioHandle() = default;
    AudioHandle(std::weak_ptr<AudioChannel> channel, int id) : m_channel(std::move(channel)), m_uniqueID(id) {}

    bool IsValid() const;
    bool IsPlaying() const;
    bool IsPlayingOrDelayed() const;
    void Stop();
    void StopIfPlayingOrDelayed();
    void Pause(bool pause);
    void Mute(bool enable);
    void FadeOut(float rate, bool useCurrentVolume = false);
    void FadeOutAndStop(float rate, bool useCurrentVolume = false);
    void FadeIn(float rate, bool useCurrentVolume = false);
    void SetVolume(float volume, float clamp = 1);
    float GetVolume() const;
    float GetCurrentVolume() const;
    void SetPitch(float pitch);
    void SetCurrentPitch(float pitch);
    void SetCurrentFade(float fade);
    void SetPosition(tivra::Vec3 position);
    void SetFollow(tivra::SceneObject* transform);
    tivra::Vec3 GetPosition() const;
    std::string Name() const;
    float Length() const;
    float GetClipLength() const;
    void SetTime(float t);
    float FadeOutRate() const;
    float FadeInRate() const;
    AudioChannel* GetChannel() const;
    int UniqueID() const { return m_uniqueID; }
    bool operator==(const AudioHandle& o) const { return m_uniqueID == o.m_uniqueID && GetChannel() == o.GetChannel(); }

private:
    AudioChannel* Live() const;

    std::weak_ptr<AudioChannel> m_channel;
    int m_uniqueID = 0;
};

struct MusicPriority {
    AudioHandle m_audioHandle;
    int m_priority = 0;
};

class AudioManager : public ComponentSingleton<AudioManager> {
public:
    // Editor settings.
    bool m_muteAudioOnFocusLoss = true;
    int m_maxChannels = 24;
    std::string mixerMasterVolumeName = "MasterVolume";
    std::string musicMixerVolumeName = "MusicVolume";
    std::string sfxMixerVolumeName = "SFXVolume";
    std::string voMixerVolumeName = "VOVolume";
    bool m_applyTimeScaleToPitch = false;
    tivra::Ref<tivra::SceneObject> m_audioListener;
    // The menus' sounds: each plays the catalogue sound named after its source's object.
    tivra::Ref<tivra::AudioSource> m_MenuClick, m_MenuForward, m_MenuBack;
    // The mixer whose exposed volumes the manager drives: the engine's when unset.
    tivra::Mixer* masterMixer = nullptr;

    // The floor of a squared linear volume: the quietest setting is -80 dB.
    static constexpr float m_minimumAudioDB = 1e-8f;
    static constexpr const char* kDuckParameter = "MixerSFXDuckVolume";

    void Initialize();
    tivra::Mixer& MasterMixer() const { return masterMixer ? *masterMixer : tivra::Audio::GetMixer(); }
    void AddSounds(tivra::SceneObject* root, bool additive);
    void RemoveSounds(tivra::SceneObject* root);

    AudioHandle PlaySound(const std::string& name, float startTime = 0, float delay = 0, float pitchVariance = 0,
                          float volumeVariance = 0, int maxInstances = -1, bool force2D = false);
    AudioHandle PlaySound2d(const std::string& name, float startTime = 0, float delay = 0, float pitchVariance = 0,
                            float volumeVariance = 0, int maxInstances = -1);
    AudioHandle PlaySound3d(const std::string& name, tivra::Vec3 position, float startTime = 0, float delay = 0,
                            float pitchVariance = 0, float volumeVariance = 0, int maxInstances = -1);
    AudioHandle PlaySound3d(const std::string& name, tivra::SceneObject* follow, float startTime = 0, float delay = 0,
                            float pitchVariance = 0, float volumeVariance = 0, int maxInstances = -1);
    void Sound_MenuClick() { PlayMenu(m_MenuClick); }
    void Sound_MenuForward() { PlayMenu(m_MenuForward); }
    void Sound_MenuBack() { PlayMenu(m_MenuBack); }

    bool IsSoundPlaying(const std::string& name) const { return SoundPlayingCount(name) > 0; }
    int SoundPlayingCount(const std::string& name) const;
    tivra::AudioSource* GetAudioSource(const std::string& name) const;
    bool HasSound(const std::string& name) const { return Lookup(name) != nullptr; }
    bool IsInRange(const AudioHandle& handle) const;
    bool IsInRange(tivra::Vec3 position, const tivra::AudioSource* source) const;

    void StopSound(const std::string& name);
    void PauseSound(const std::string& name, bool pause);
    void PauseAll();
    void UnPauseAll();
    void StopAll();
    void FadeOutAll(float rate, bool useCurrentVolume);
    void FadeInAll(float rate, bool useCurrentVolume);
    void PauseAllInSubBus(const std::string& bus);
    void UnPauseAllInSubBus(const std::string& bus);
    void FadeOutAllInSubBus(float rate, const std::string& bus, bool useCurrentVolume, bool stopOnFade);
    void StopAllInSubBus(const std::string& bus, bool loopOnly);
    // The first group of the mixer with that name; an invalid id when there is none.
    tivra::MixerGroupId FindMixerGroup(const std::string& name) const;
    void SetTempDisable(bool enable) { m_tempDisable = enable; }
    // Switches the listener on a camera's object on or off; nothing when the camera or its listener is missing.
    // A camera by name is the first camera of the manager's scene on an object of that name.
    void SetCamAudioListener(tivra::SceneObject* camera, bool enable);
    void SetCamAudioListener(tivra::Camera* camera, bool enable);
    void SetCamAudioListener(std::string_view cameraName, bool enable);

    bool PlayMusic(const std::string& name, bool restart = false, float delay = 0, float crossFadeRate = 0,
                   bool stopOldMusicOnFade = true, bool clearAllBeforePlay = false, int priority = 0);
    bool StopMusic(const std::string& name, float crossFadeRate = 0);
    bool StopCurrentMusic(float crossFadeRate = 0);
    bool StopAllMusic();
    void PauseMusic();
    void ResumeMusic();
    void MuteMusic(bool mute);
    void FadeOutMusic(float rate, bool stop);
    void FadeInMusic(float rate);
    std::string GetCurrentMusicName() const;
    AudioHandle GetCurrentMusicHandle() const;
    int GetCurrentMusicCount() const { return int(m_currentMusicHandle.size()); }
    // Where music of `newPriority` would go on the stack: 0 when it is empty, else the last entry of no higher
    // priority, or -1 when every entry's is higher (the music is then not played).
    int CheckMusicPriority(int newPriority) const;

    void SetMasterVolume(float v) { SetParameter(mixerMasterVolumeName, LinearToDb(v)); }
    void SetMusicVolume(float v) { SetParameter(musicMixerVolumeName, LinearToDb(v)); }
    void SetVOVolume(float v) { SetParameter(voMixerVolumeName, LinearToDb(v)); }
    void SetSFXVolume(float v);
    float GetMasterVolume() const { return ReadLinear(mixerMasterVolumeName); }
    float GetMusicVolume() const { return ReadLinear(musicMixerVolumeName); }
    float GetSFXVolume() const { return ReadLinear(sfxMixerVolumeName); }
    float GetVOVolume() const { return ReadLinear(voMixerVolumeName); }
    float GetSFXDuckVolume() const { return ReadLinear(kDuckParameter); }
    void MuteMasterMixer(bool mute, bool setFocusMute, bool ignoreFocusMute);
    void ToggleMasterMixerMute();
    static float GetMinimumMasterVolume();
    void MuteSFXMixer(bool mute);
    void MuteMusicMixer(bool mute);
    void MuteVOMixer(bool mute);
    // 10 log10 of the squared level, floored at -80 dB.
    static float LinearToDb(float v);

    float OriginalSFXVolume() const { return m_originalSFXVolume; }
    void SetOriginalSFXVolume(float v) { m_originalSFXVolume = v; }
    float OriginalMusicVolume() const { return m_originalMusicVolume; }
    void SetOriginalMusicVolume(float v) { m_originalMusicVolume = v; }
    float OriginalVOVolume() const { return m_originalVOVolume; }
    void SetOriginalVOVolume(float v) { m_originalVOVolume = v; }
    bool SFXMute() const { return m_SFXMute; }
    void SetSFXMute(bool v) { m_SFXMute = v; }
    bool MusicMute() const { return m_musicMute; }
    void SetMusicMute(bool v) { m_musicMute = v; }
    bool FocusMute() const { return m_focusMute; }

    // The mixer group a parameter name drives.
    tivra::MixerGroupId ParameterGroup(const std::string& parameter) const;
    const std::vector<std::shared_ptr<AudioChannel>>& Channels() const { return m_channels; }
    // One frame of channel work (the manager's update runs it).
    void Tick(float deltaTime);

protected:
    void OnUpdate() override { Tick(tivra::Time::DeltaTime()); }
    void OnApplicationFocus(bool focused) override { appFocused = focused; }

private:
    void AddSoundsRecursive(tivra::SceneObject* group, tivra::SceneObject* root, bool additive);
    const AudioItem* Lookup(const std::string& name) const;
    std::shared_ptr<AudioChannel> AllocateChannel(int priority);
    AudioHandle PlaySoundInternal(const std::string& name, float delay, float startTime, float pitchVariance,
                                  float volumeVariance, int maxInstances, bool force2D);
    AudioHandle HandleOf(const std::shared_ptr<AudioChannel>& channel) const;
    void StopChannel(AudioChannel& channel);
    void PlayMenu(const tivra::Ref<tivra::AudioSource>& source) {
        if (tivra::AudioSource* s = source.TryGet()) {
            PlaySound(s->Owner().Name());
        }
    }
    void SetParameter(const std::string& name, float db);
    float ReadLinear(const std::string& name) const;
    void DropFinishedMusic(const std::string& name);
    std::vector<std::shared_ptr<AudioChannel>> InSubBus(const std::string& bus);

    std::map<uint32_t, AudioItem> m_sounds;
    std::vector<std::shared_ptr<AudioChannel>> m_channels;
    std::vector<MusicPriority> m_currentMusicHandle;
    std::map<std::string, tivra::MixerGroupId, std::less<>> mixerParameters;
    float m_originalMasterVolume = 1, m_originalMusicVolume = 1, m_originalSFXVolume = 1, m_configuredSFXVolume = 1,
          m_originalSFXDuckVolume = 1, m_originalVOVolume = 1;
    bool m_SFXMute = false, m_musicMute = false, m_focusMute = false, m_ignoreFocusMute = false;
    bool m_tempDisable = false;
    bool appFocused = true;
    int m_uniqueID = 0;
    float m_lastTimeScale = 1;
    int m_maxMusicTracks = 2;
};

// The 32-bit hash the catalogue keys names by (FNV-1a).
uint32_t SoundNameHash(std::string_view name);

// Plays a sound when it is switched on, and for interface and animation events.
class AudioEvent : public SystemBase {
public:
    enum class AudioEventType { SFX2D = 0, SFX3D = 1, Music = 2, MusicWithRestart = 3 };
    std::string m_audioName;
    AudioEventType m_audioType = AudioEventType::SFX2D;
    AudioHandle m_audioHandle;
    bool m_disableOnComplete = false;

    void PlaySound2D(const std::string& soundName);
    void PlaySound3D(const std::string& soundName);
    void PlaySound2DVarPitch(const std::string& soundName);
    void PlaySound2DHandle(const std::string& soundName);
    void PlaySound3DHandle(const std::string& soundName);
    void PlayMusic(const std::string& musicName);
    void PlayMusicRestart(const std::string& musicName);
    void PlayMusicCrossFade(const std::string& musicName, float crossFadeRate);
    void StopCurrentMusic(float crossFadeRate);
    void StopAllMusic();

protected:
    void OnEnable() override;

private:
    AudioManager* Manager();
};

// Sounds on the births and deaths of a particle system's particles.
class AudioParticle : public SystemBase {
public:
    tivra::Ref<tivra::ParticleSystem> m_particleSystem;
    std::string m_particleBirthSFX;
    std::string m_particleDeathSFX;
    // The birth sound only when the count rises from none (a burst's first particles), not with every new one.
    bool m_DeathSFXAtZero = false;
    int m_particleCount = 0;

protected:
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeAppKit
