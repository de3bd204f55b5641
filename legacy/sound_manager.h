#pragma once
// The runtime's channel sound manager: every clip of a game becomes a named Sound on a numbered channel, and
// each channel has a volume and a mute state that the player sets and that are stored per game. Sounds keep
// their state (playing, volume, mute) with or without an audio device; an output, when one is set, plays them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "legacy/container_interface.h"
#include "legacy/runtime.h"
#include "legacy/scheduler.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeLegacy {

namespace AudioChannel {
constexpr int Master = 1;
constexpr int Sfx = 2;
constexpr int Music = 3;
}  // namespace AudioChannel

struct SoundClip {
    std::string name;
    float lengthSeconds = 0;
    // The bundle that holds its recipe; empty for the game's own.
    std::string bundle;
};

class Sound;

// Where sounds go to be heard; the game connects one when the engine has an audio device.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void Play(const Sound& sound) = 0;
    virtual void Stop(const Sound& sound) = 0;
    virtual void Changed(const Sound& sound) = 0;
};

// The playing state of one clip, advanced by the engine's clock.
struct AudioSource {
    SoundClip clip;
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool loop = false;
    bool playing = false;
    double startedAt = 0;  // engine seconds (scaled) when it started or will start
};

class Sound : public tivra::Component {
public:
    std::string Name;
    int Channel = 0;

    void Play(float delaySeconds);
    void Stop();
    void Dispose(float delaySeconds);
    void FadeOut(float timeSeconds);
    bool IsPlaying() const;
    float GetLength() const { return _audioSource.clip.lengthSeconds; }
    void SetLoop(bool loop);
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void Mute();
    void Unmute();
    void AddDisposeListener(std::function<void()> listener) { _destroyEvent.push_back(std::move(listener)); }

    const AudioSource& Source() const { return _audioSource; }
    AudioSource& Source() { return _audioSource; }
    float LastSetVolume() const { return _volume; }
    void TimerProgress(float progress);

    static void SetOutput(std::shared_ptr<SoundOutput> output) { Output() = std::move(output); }

protected:
    void OnDestroy() override;

private:
    // A fade step on the game's scheduler: the fade follows game time.
    class SoundTask : public HalvexTaskBase {
    public:
        SoundTask(LMScheduler& scheduler, Sound& sound) : HalvexTaskBase(scheduler), sound(sound) {}
        void Start(int durationMs);
        void Run() override;

    private:
        Sound& sound;
        int fadeStart = 0;
        int duration = 0;
        int _targetTime = 0;
    };

    AudioSource _audioSource;
    std::vector<std::function<void()>> _destroyEvent;
    std::unique_ptr<SoundTask> _timer;
    float _volume = 0;

    static std::shared_ptr<SoundOutput>& Output();
    void Changed();
};

class SoundManager : public tivra::Component,
                     public IComponentsInitializeHandler,
                     public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    static constexpr const char* OBJECT_NAME = "SoundManager";
    static SoundManager* GetSoundManager();

    std::vector<SoundClip> SoundFXClips;
    std::vector<SoundClip> MusicClips;

    void OnComponentsInitialized() override;
    void OnAssetsReady() override;
    virtual void Play(const std::string& soundName, int channel, float delay, bool loop, float volume);

    Sound* CreateSound(const std::string& soundName, const SoundClip& clip, int channel, bool loop, float volume);
    void Stop(const std::string& soundName, int channel, float fadeOutTime);
    void StopAllChannelSounds(int channel);
    void DestroySound(const std::string& soundName, int channel);
    bool IsPlaying(const std::string& soundName, int channel);
    const SoundClip* GetClip(const std::string& clipName, int channel) const;
    Sound* GetSound(const std::string& soundName, int channel);

    void AddChannel(int channel);
    void SetChannelVolume(int channel, float volume, bool saveChange);
    // 0 while the channel is muted.
    float GetChannelVolume(int channel);
    float GetChannelStoredVolume(int channel) { return ContainerInterface::GetChannelVolume(channel); }
    bool IsChannelMuted(int channel);
    void MuteChannel(int channel);
    void UnmuteChannel(int channel);
    void UpdateChannelSoundsVolume(int channel, float volume);
    void UpdateChannelSoundsMuteState(int channel, bool mute);
    float CalculateSoundVolume(int channel, float volume);
    bool AreSettingsLoaded() const { return areSettingsLoaded; }

private:
    bool areSettingsLoaded = false;
    bool channelsCreated = false;
    std::map<int, float> _channelsVolume;
    std::map<int, bool> _channelsMuteState;
    std::map<int, std::vector<tivra::Ref<Sound>>> _channelsSounds;

    std::vector<tivra::Ref<Sound>>& ChannelSounds(int channel);
    void EnsureChannels();
};

}  // namespace Tivra3PrimeLegacy
