/*
 * Keeps the game's sounds in lists by channel and passes what happens to them to one shared
 * output. A request by name goes to SoundManager, which finds the sound and scales its volume by
 * channel and Master, and then to Sound, which notes the start time and tells the output. Channels
 * must exist before sounds: EnsureChannels makes the three built-in ones, and OnAssetsReady later
 * replaces their default levels with the stored ones. Whether a sound is still playing is worked
 * out from engine time when asked, while fades advance in steps on the runtime's scheduler.
 */
#include "legacy/sound_manager.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeLegacy {

// One slot shared by all sounds, null until SetOutput fills it. It is returned by reference so
// that SetOutput can assign through it.
std::shared_ptr<SoundOutput>& Sound::Output() {
    static std::shared_ptr<SoundOutput> output;
    return output;
}

void Sound::Changed() {
    if (auto& output = Output()) {
        output->Changed(*this);
    }
}

void Sound::Play(float delaySeconds) {
    _audioSource.playing = true;
    // With a delay the start lies in the future, and a negative delay counts as none. Calling Play
    // on a sound that is already playing moves its start, so its length is counted afresh.
    _audioSource.startedAt = tivra::Time::Now() + std::max(0.0f, delaySeconds);
    if (auto& output = Output()) {
        output->Play(*this);
    }
}

void Sound::Stop() {
    bool was = _audioSource.playing;
    _audioSource.playing = false;
    // The output hears of a stop only if the flag was set, so a second Stop is silent. The flag
    // stays set after a clip has run out, so the first Stop after that still reaches the output.
    if (was) {
        if (auto& output = Output()) {
            output->Stop(*this);
        }
    }
}

bool Sound::IsPlaying() const {
    if (!_audioSource.playing) {
        return false;
    }
    double now = tivra::Time::Now();
    // A looping sound has no end, and one still waiting out its delay already counts as playing.
    if (_audioSource.loop || now < _audioSource.startedAt) {
        return true;
    }
    // Pitch shortens or stretches the clip: 3 seconds at pitch 1.5 count as playing for 2. Zero or
    // negative pitch is taken as 1, which also avoids dividing by zero.
    float pitch = _audioSource.pitch > 0 ? _audioSource.pitch : 1;
    return now - _audioSource.startedAt < _audioSource.clip.lengthSeconds / pitch;
}

void Sound::Dispose(float delaySeconds) {
    // The callback holds a Ref to the scene object instead of this, because the object may be gone
    // by the time the delay ends. The whole object is destroyed, not just this component.
    tivra::Ref<tivra::SceneObject> object(&Owner());
    TweenUtils::ExecuteDeferredCallback(
        [object] {
            if (object) {
                tivra::Destroy(object);
            }
        },
        int(delaySeconds * 1000));
}

void Sound::SetLoop(bool loop) {
    _audioSource.loop = loop;
    Changed();
}

void Sound::SetVolume(float volume) {
    // _volume remembers the level that a fade starts from, while the source's volume is the one in
    // effect and falls during the fade.
    _volume = volume;
    _audioSource.volume = volume;
    Changed();
}

void Sound::SetPitch(float pitch) {
    _audioSource.pitch = pitch;
    Changed();
}

void Sound::Mute() {
    _audioSource.mute = true;
    Changed();
}

void Sound::Unmute() {
    _audioSource.mute = false;
    Changed();
}

void Sound::FadeOut(float timeSeconds) {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    // Without a runtime there is no scheduler to step the fade, so the sound stops at once.
    if (!runtime) {
        Stop();
        return;
    }
    // The task is made on the first fade and reused, so another FadeOut restarts the timing
    // instead of running a second fade beside it.
    if (!_timer) {
        _timer = std::make_unique<SoundTask>(runtime->GetScheduler(), *this);
    }
    _timer->Start(int(timeSeconds * 1000));
}

void Sound::TimerProgress(float progress) {
    // Scales from _volume, not from the last faded value, so the steps do not compound: with
    // _volume 0.8, progress 0.25 gives 0.6 and progress 0.5 gives 0.4.
    _audioSource.volume = (1 - progress) * _volume;
    Changed();
    // The exact comparison works because Run clamps the last step to 1.0f.
    if (progress == 1.0f) {
        Stop();
    }
}

void Sound::OnDestroy() {
    // A sound that goes stops being heard.
    Stop();
    // The task refers to this sound, so it must not outlive it.
    _timer.reset();
    // The list is moved out first, so a listener that adds another one cannot disturb the loop.
    auto listeners = std::move(_destroyEvent);
    for (auto& listener : listeners) {
        listener();
    }
}

void Sound::SoundTask::Start(int durationMs) {
    fadeStart = scheduler.GetCurrentTime();
    duration = durationMs;
    _targetTime = fadeStart + durationMs;
    // The task may still be queued from an earlier fade, so it is taken out before its wake-up
    // time changes.
    if (IsScheduled()) {
        Unschedule();
    }
    SetWakeupTime(fadeStart + ViewConstants::SOUND_TASK_UPDATE_TIME, false);
    scheduler.AddTask(*this);
}

void Sound::SoundTask::Run() {
    int now = scheduler.GetCurrentTime();
    // The last step may come late: 1010 ms into a 1000 ms fade gives 1.01, clamped to 1. A
    // duration of zero or less finishes on the first step without dividing.
    float progress = duration > 0 ? std::clamp(float(now - fadeStart) / float(duration), 0.0f, 1.0f) : 1.0f;
    sound.TimerProgress(progress);
    if (_targetTime > now) {
        SetWakeupTime(now + ViewConstants::SOUND_TASK_UPDATE_TIME, false);
        scheduler.AddTask(*this);
    }
}

SoundManager* SoundManager::GetSoundManager() {
    return SingletonHelper::GetSingleton<SoundManager>(OBJECT_NAME);
}

void SoundManager::EnsureChannels() {
    if (channelsCreated) {
        return;
    }
    channelsCreated = true;
    for (int channel : {AudioChannel::Master, AudioChannel::Sfx, AudioChannel::Music}) {
        // Indexing the map creates the empty list, and that entry is what ChannelSounds later
        // accepts as proof that the channel exists.
        _channelsSounds[channel];
        _channelsVolume[channel] = 1;
        _channelsMuteState[channel] = false;
    }
}

void SoundManager::OnComponentsInitialized() {
    if (channelsCreated) {
        return;
    }
    EnsureChannels();
    for (const SoundClip& clip : SoundFXClips) {
        CreateSound(clip.name, clip, AudioChannel::Sfx, false, 1);
    }
    for (const SoundClip& clip : MusicClips) {
        CreateSound(clip.name, clip, AudioChannel::Music, false, 1);
    }
}

void SoundManager::OnAssetsReady() {
    EnsureChannels();
    areSettingsLoaded = true;
    std::vector<int> channels;
    channels.reserve(_channelsVolume.size());
    // The numbers are copied out first, so the loop below does not walk the map while
    // SetChannelVolume writes to it. Channels made earlier by AddChannel are included.
    for (const auto& [channel, volume] : _channelsVolume) {
        channels.push_back(channel);
    }
    for (int channel : channels) {
        SetChannelVolume(channel, ContainerInterface::GetChannelVolume(channel), true);
        bool muted = ContainerInterface::GetChannelMuteState(channel);
        UpdateChannelSoundsMuteState(channel, muted);
        ContainerInterface::SetChannelMuteState(channel, muted);
    }
}

// Rejects a channel that was never created by throwing. Several methods below call it only for
// this check and drop the result. The reference stays valid when other channels are added, since
// std::map does not move its entries.
std::vector<tivra::Ref<Sound>>& SoundManager::ChannelSounds(int channel) {
    EnsureChannels();
    auto found = _channelsSounds.find(channel);
    if (found == _channelsSounds.end()) {
        throw std::out_of_range("Sound channel " + std::to_string(channel) + " was never created");
    }
    return found->second;
}

void SoundManager::AddChannel(int channel) {
    EnsureChannels();
    // Leaves the list alone if the channel already exists, so its sounds are kept.
    _channelsSounds[channel];
    if (areSettingsLoaded) {
        float volume = ContainerInterface::GetChannelVolume(channel);
        bool muted = ContainerInterface::GetChannelMuteState(channel);
        _channelsVolume[channel] = volume;
        _channelsMuteState[channel] = muted;
        UpdateChannelSoundsMuteState(channel, muted);
        ContainerInterface::SetChannelMuteState(channel, muted);
        SetChannelVolume(channel, volume, true);
    } else {
        // Placeholder levels until the settings load; OnAssetsReady then replaces them, as it
        // covers every channel in _channelsVolume.
        _channelsVolume[channel] = 1;
        _channelsMuteState[channel] = false;
    }
}

Sound* SoundManager::CreateSound(const std::string& soundName, const SoundClip& clip, int channel, bool loop,
                                 float volume) {
    // Fetched first, so an unknown channel throws before any scene object is created.
    auto& list = ChannelSounds(channel);
    tivra::SceneObject* object = Owner().CreateChild("Sound_" + soundName);
    Sound* sound = object->AddComponent<Sound>();
    sound->Name = soundName;
    sound->Channel = channel;
    sound->Source().clip = clip;
    sound->Source().loop = loop;
    sound->Source().volume = CalculateSoundVolume(channel, volume);
    sound->Source().mute = _channelsMuteState[channel];
    list.push_back(tivra::Ref<Sound>(sound));
    tivra::Ref<SoundManager> self(this);
    tivra::Ref<Sound> ref(sound);
    // Takes the sound out of its channel when it is destroyed. Both captures are Refs because the
    // manager may go before the sound does.
    sound->AddDisposeListener([self, ref, channel] {
        if (SoundManager* manager = self.TryGet()) {
            auto found = manager->_channelsSounds.find(channel);
            if (found != manager->_channelsSounds.end()) {
                std::erase(found->second, ref);
            }
        }
    });
    return sound;
}

// Returns the first live match. Names need not be unique in a channel: Stop and DestroySound act
// on every sound with the name.
Sound* SoundManager::GetSound(const std::string& soundName, int channel) {
    for (auto& ref : ChannelSounds(channel)) {
        if (Sound* sound = ref.TryGet(); sound && sound->Name == soundName) {
            return sound;
        }
    }
    return nullptr;
}

void SoundManager::Play(const std::string& soundName, int channel, float delay, bool loop, float volume) {
    Sound* sound = GetSound(soundName, channel);
    // An unknown name is ignored, whereas an unknown channel has already thrown in GetSound.
    if (!sound) {
        return;
    }
    // Volume and loop are set before Play, so the output finds them in place when it is told to
    // start.
    sound->SetVolume(CalculateSoundVolume(channel, volume));
    sound->SetLoop(loop);
    sound->Play(delay);
}

void SoundManager::Stop(const std::string& soundName, int channel, float fadeOutTime) {
    // Walks a copy, so the channel's list may change while sounds are being stopped.
    for (auto& ref : std::vector<tivra::Ref<Sound>>(ChannelSounds(channel))) {
        if (Sound* sound = ref.TryGet(); sound && sound->Name == soundName) {
            if (fadeOutTime > 0) {
                sound->FadeOut(fadeOutTime);
            } else {
                sound->Stop();
            }
        }
    }
}

void SoundManager::StopAllChannelSounds(int channel) {
    for (auto& ref : std::vector<tivra::Ref<Sound>>(ChannelSounds(channel))) {
        if (Sound* sound = ref.TryGet()) {
            sound->Stop();
        }
    }
}

void SoundManager::DestroySound(const std::string& soundName, int channel) {
    // Looks the channel up directly, so an unknown one is a quiet no-op here instead of an
    // exception.
    auto found = _channelsSounds.find(channel);
    if (found == _channelsSounds.end()) {
        return;
    }
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end();) {
        Sound* sound = it->TryGet();
        if (sound && sound->Name == soundName) {
            tivra::Destroy(&sound->Owner());
            // Erased here rather than left to the dispose listener, so GetSound cannot find the
            // sound once this returns.
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

bool SoundManager::IsPlaying(const std::string& soundName, int channel) {
    Sound* sound = GetSound(soundName, channel);
    return sound && sound->IsPlaying();
}

// Only the two built-in clip lists are searched; other channels give null. The pointer leads into
// the vector, so it is good only until that list changes.
const SoundClip* SoundManager::GetClip(const std::string& clipName, int channel) const {
    const std::vector<SoundClip>* clips = channel == AudioChannel::Music ? &MusicClips
                                          : channel == AudioChannel::Sfx ? &SoundFXClips
                                                                         : nullptr;
    if (!clips) {
        return nullptr;
    }
    for (const SoundClip& clip : *clips) {
        if (clip.name == clipName) {
            return &clip;
        }
    }
    return nullptr;
}

void SoundManager::SetChannelVolume(int channel, float volume, bool saveChange) {
    ChannelSounds(channel);
    _channelsVolume[channel] = volume;
    UpdateChannelSoundsVolume(channel, volume);
    // The Master level is kept in memory and not written to storage here.
    if (saveChange && channel != AudioChannel::Master) {
        ContainerInterface::SetChannelVolume(channel, volume);
    }
}

float SoundManager::GetChannelVolume(int channel) {
    // Checked first, because indexing the maps with an unknown channel would quietly add an entry.
    ChannelSounds(channel);
    return _channelsMuteState[channel] ? 0.0f : _channelsVolume[channel];
}

bool SoundManager::IsChannelMuted(int channel) {
    ChannelSounds(channel);
    return _channelsMuteState[channel];
}

void SoundManager::MuteChannel(int channel) {
    UpdateChannelSoundsMuteState(channel, true);
    ContainerInterface::SetChannelMuteState(channel, true);
}

void SoundManager::UnmuteChannel(int channel) {
    UpdateChannelSoundsMuteState(channel, false);
    ContainerInterface::SetChannelMuteState(channel, false);
}

void SoundManager::UpdateChannelSoundsVolume(int channel, float volume) {
    for (auto& ref : ChannelSounds(channel)) {
        if (Sound* sound = ref.TryGet()) {
            sound->SetVolume(volume);
        }
    }
}

void SoundManager::UpdateChannelSoundsMuteState(int channel, bool mute) {
    // Fetched before the state is written, so an unknown channel throws without leaving a mute
    // entry behind.
    auto& list = ChannelSounds(channel);
    _channelsMuteState[channel] = mute;
    for (auto& ref : list) {
        if (Sound* sound = ref.TryGet()) {
            if (mute) {
                sound->Mute();
            } else {
                sound->Unmute();
            }
        }
    }
}

float SoundManager::CalculateSoundVolume(int channel, float volume) {
    // Master's own sounds use 1 here so that its level is not applied twice. With Music at 0.5 and
    // Master at 0.8, a volume of 0.5 gives 0.2; on Master it gives 0.4. A muted channel or a muted
    // Master makes the result 0.
    float channelVolume = channel == AudioChannel::Master ? 1.0f : GetChannelVolume(channel);
    return channelVolume * GetChannelVolume(AudioChannel::Master) * volume;
}

}  // namespace Tivra3PrimeLegacy
