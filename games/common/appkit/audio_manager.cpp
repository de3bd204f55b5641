/*
 * Plays named sounds through a fixed pool of channels and keeps a stack of music, ordered by
 * priority, on top of it. Initialize indexes the sound objects by name and makes the channels; a
 * play copies a template source's settings onto a channel and returns a handle. The handle holds
 * the channel weakly along with the id of that one play, so it goes dead when the channel is
 * cleared or reused. Tick carries delays, fades, following and clean-up forward, and must run each
 * frame for stored volumes and pitches to reach the sources.
 */
#include "games/common/appkit/audio_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeAppKit {

// The 32-bit FNV-1a hash, with unsigned arithmetic that wraps. The cast to uint8_t stops bytes
// above 127 from being sign-extended, so a name hashes alike whether char is signed or not.
uint32_t SoundNameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ uint8_t(c)) * 16777619u;
    }
    return hash;
}

// Gives the channel back to the pool: AllocateChannel may take it again, and the zeroed id kills
// the handles to the old play. It doesn't stop the source, so StopChannel and Tick do that first
// where it may still sound. The fade level, base volume, base pitch and start frame keep their old
// values until PlaySoundInternal sets them.
void AudioChannel::Clear() {
    isActive = false;
    isPaused = false;
    isMuted = false;
    uniqueID = 0;
    delay = 0;
    fadeInSpeed = fadeOutSpeed = 0;
    fadeOutStop = false;
    activeItem = nullptr;
    activeName.clear();
    activeSource = {};
    followTransform = {};
}

void AudioChannel::ApplyVolume() {
    if (tivra::AudioSource* source = audioSource.TryGet()) {
        // Muting leaves the fade and base volume as they are, so unmuting comes back at the right
        // level.
        source->SetVolume(isMuted ? 0.0f : currentFade * baseVolume);
    }
}

// Handles.

AudioChannel* AudioHandle::Live() const {
    auto channel = m_channel.lock();
    // A reused channel carries a newer id and a cleared one carries 0. The separate test for 0
    // keeps a handle without a play from matching a cleared channel.
    if (!channel || channel->uniqueID != m_uniqueID || m_uniqueID == 0) {
        return nullptr;
    }
    // The pointer doesn't own the channel; it stays good because the manager's `m_channels` holds
    // it.
    return channel.get();
}

// Skips the id check that Live makes, so the channel may by now be playing something else.
// PlayMusic asks IsValid before it uses the result.
AudioChannel* AudioHandle::GetChannel() const {
    return m_channel.lock().get();
}

bool AudioHandle::IsValid() const {
    return Live() != nullptr;
}

bool AudioHandle::IsPlaying() const {
    AudioChannel* c = Live();
    // A sound waiting out its delay doesn't count as playing here; IsPlayingOrDelayed adds that
    // case.
    if (!c || !c->isActive || c->delay > 0) {
        return false;
    }
    tivra::AudioSource* source = c->audioSource.TryGet();
    // A paused sound, or one whose source stands partway through its clip, still counts as
    // playing. That is what lets Pause(false), Stop and Mute reach a paused sound.
    return source && (source->IsPlaying() || source->SamplePosition() != 0 || c->isPaused);
}

bool AudioHandle::IsPlayingOrDelayed() const {
    AudioChannel* c = Live();
    return IsPlaying() || (c && c->isActive && c->delay > 0);
}

void AudioHandle::Stop() {
    if (!IsPlaying()) {
        return;
    }
    AudioChannel* c = Live();
    tivra::AudioSource* source = c->audioSource.TryGet();
    // The pause flag has to go, because Tick doesn't clear a paused channel and a stopped one
    // would keep its place in the pool.
    if (c->isPaused) {
        source->UnPause();
        c->isPaused = false;
    }
    // Only the source stops here; the channel stays taken until Tick finds it silent and clears
    // it.
    source->Stop();
}

void AudioHandle::StopIfPlayingOrDelayed() {
    if (!IsPlayingOrDelayed()) {
        return;
    }
    AudioChannel* c = Live();
    tivra::AudioSource* source = c->audioSource.TryGet();
    if (c->isPaused && source) {
        source->UnPause();
        c->isPaused = false;
    }
    // With no delay left, Tick sees a silent source and frees the channel instead of starting the
    // sound.
    c->delay = 0;
    if (source) {
        source->Stop();
    }
}

void AudioHandle::Pause(bool pause) {
    // A sound still in its delay isn't paused, and its countdown goes on.
    if (!IsPlaying()) {
        return;
    }
    AudioChannel* c = Live();
    tivra::AudioSource* source = c->audioSource.TryGet();
    if (pause) {
        source->Pause();
    } else {
        source->UnPause();
    }
    // Tells Tick that the silence is a pause and not the end of the clip.
    c->isPaused = pause;
}

void AudioHandle::Mute(bool enable) {
    // Applied to the source at once, but a sound still in its delay is passed over.
    if (IsPlaying()) {
        AudioChannel* c = Live();
        c->isMuted = enable;
        c->ApplyVolume();
    }
}

void AudioHandle::FadeOut(float rate, bool useCurrentVolume) {
    auto channel = m_channel.lock();
    if (!channel) {
        tivra::Log::Error("AudioHandle::FadeOut null m_channel");
        return;
    }
    AudioChannel* c = Live();
    // A sound that hasn't started is dropped, not faded: its delay ends and its source was never
    // played, so Tick clears the channel.
    if (c && c->delay > 0) {
        c->fadeOutStop = false;
        c->fadeOutSpeed = 0;
        c->delay = 0;
        if (tivra::AudioSource* source = c->audioSource.TryGet()) {
            source->SetVolume(0);
        } else {
            tivra::Log::Error("AudioHandle::FadeOut null m_channel.audioSource");
        }
    }
    if (IsPlaying()) {
        // Without `useCurrentVolume` the fade starts from full even if the sound was partly faded;
        // with it, the fade goes on from the present level.
        if (!useCurrentVolume) {
            c->currentFade = 1;
        }
        // The rate is the share of full level lost per second: 0.5 takes two seconds from full to
        // silence.
        c->fadeOutSpeed = rate;
        // Tick looks at the fade-in first, so one left running would hold the fade-out back.
        c->fadeInSpeed = 0;
        // At silence the sound keeps running unheard, and a later FadeIn can bring it back.
        c->fadeOutStop = false;
    }
}

void AudioHandle::FadeOutAndStop(float rate, bool useCurrentVolume) {
    AudioChannel* c = Live();
    // There is nothing audible to fade before the sound starts, so it is cancelled outright.
    if (c && c->delay > 0) {
        StopIfPlayingOrDelayed();
    }
    if (IsPlaying()) {
        if (!useCurrentVolume) {
            c->currentFade = 1;
        }
        c->fadeOutSpeed = rate;
        c->fadeInSpeed = 0;
        // Makes Tick stop the source, clear the channel and tidy the music stack once the fade
        // reaches 0.
        c->fadeOutStop = true;
    }
}

void AudioHandle::FadeIn(float rate, bool useCurrentVolume) {
    // A sound still in its delay is left alone and starts at full level.
    if (!IsPlaying()) {
        return;
    }
    AudioChannel* c = Live();
    // A level of 0.4 rises from 0.4 when `useCurrentVolume` is set, but a sound already at full
    // starts again from silence.
    float from = useCurrentVolume && c->currentFade < 1 ? c->currentFade : 0.0f;
    c->currentFade = from;
    c->fadeInSpeed = rate;
    c->fadeOutSpeed = 0;
    c->fadeOutStop = false;
    // Sets the starting level now, so that a sound just begun isn't heard at full until the next
    // Tick.
    c->ApplyVolume();
}

void AudioHandle::SetVolume(float volume, float clamp) {
    if (AudioChannel* c = Live()) {
        // `clamp` is an upper limit only. The new level is stored here and reaches the source
        // through ApplyVolume.
        c->baseVolume = std::min(volume, clamp);
    }
}

// The level before fading and muting, while GetCurrentVolume reads what the source is set to: a
// base of 0.8 at half fade gives 0.8 here and 0.4 there. Both answer 1 for a dead handle.
float AudioHandle::GetVolume() const {
    AudioChannel* c = Live();
    return c ? c->baseVolume : 1.0f;
}

float AudioHandle::GetCurrentVolume() const {
    AudioChannel* c = Live();
    tivra::AudioSource* source = c ? c->audioSource.TryGet() : nullptr;
    return source ? source->Volume() : 1.0f;
}

void AudioHandle::SetPitch(float pitch) {
    if (AudioChannel* c = Live()) {
        c->basePitch = pitch;
    }
}

// Writes to the source and leaves `basePitch` alone, so Tick puts the base pitch back on the next
// frame in which the sound runs without a fade.
void AudioHandle::SetCurrentPitch(float pitch) {
    if (AudioChannel* c = Live()) {
        if (tivra::AudioSource* source = c->audioSource.TryGet()) {
            source->SetPitch(pitch);
        }
    }
}

void AudioHandle::SetCurrentFade(float fade) {
    if (AudioChannel* c = Live()) {
        c->currentFade = std::clamp(fade, 0.0f, 1.0f);
    }
}

void AudioHandle::SetPosition(tivra::Vec3 position) {
    if (AudioChannel* c = Live()) {
        // Following has to end first, or Tick would move the sound back to the followed object.
        c->followTransform = {};
        if (tivra::SceneObject* o = c->object.TryGet()) {
            o->SetPosition(position);
        }
    }
}

void AudioHandle::SetFollow(tivra::SceneObject* transform) {
    AudioChannel* c = Live();
    // A dead handle is passed over quietly, so a sound that was refused for its limit doesn't log
    // the error below.
    if (!c) {
        return;
    }
    if (!transform) {
        tivra::AudioSource* source = c->audioSource.TryGet();
        std::string clip = source && source->Clip() ? source->Clip()->Name() : "";
        tivra::Log::Error("AudioHandle: transform is null for a sound to play at a 3D position for sound " + clip);
        return;
    }
    c->followTransform = tivra::Ref<tivra::SceneObject>(transform);
    if (tivra::SceneObject* o = c->object.TryGet()) {
        // Moves the sound right away; until the next Tick it would otherwise stay where the
        // channel's last sound left it.
        o->SetPosition(transform->Position());
    }
}

tivra::Vec3 AudioHandle::GetPosition() const {
    AudioChannel* c = Live();
    tivra::SceneObject* o = c ? c->object.TryGet() : nullptr;
    return o ? o->Position() : tivra::Vec3(0.0f);
}

std::string AudioHandle::Name() const {
    // Empty as soon as the sound is over, so PlayMusic and StopMusic, which compare names, don't
    // take an ended track for a running one.
    return IsPlayingOrDelayed() ? Live()->activeName : std::string();
}

float AudioHandle::GetClipLength() const {
    AudioChannel* c = Live();
    tivra::AudioSource* source = c ? c->audioSource.TryGet() : nullptr;
    return source && source->Clip() ? float(source->Clip()->Length()) : 0.0f;
}

float AudioHandle::Length() const {
    return IsPlaying() ? GetClipLength() : 0.0f;
}

void AudioHandle::SetTime(float t) {
    // The length is 0 without a clip, so for a time of zero or more this test also makes sure
    // there is a clip to read the rate from.
    if (IsPlaying() && t < GetClipLength()) {
        tivra::AudioSource* source = Live()->audioSource.TryGet();
        // Seconds become sample frames: 1.5 s of a clip at 44100 Hz is frame 66150.
        source->SetSamplePosition(int64_t(double(t) * source->Clip()->Rate()));
    }
}

float AudioHandle::FadeOutRate() const {
    AudioChannel* c = Live();
    return c ? c->fadeOutSpeed : 0.0f;
}

float AudioHandle::FadeInRate() const {
    AudioChannel* c = Live();
    return c ? c->fadeInSpeed : 0.0f;
}

// The manager.

float AudioManager::LinearToDb(float v) {
    // Ten times the log of the square equals 20 * log10(v), so 0.5 gives about -6 dB. The clamp
    // keeps 0 away from the logarithm and holds anything above 1 at 0 dB. `m_minimumAudioDB`
    // serves as a floor for the squared level, not as a number of decibels.
    return 10.0f * std::log10(std::clamp(v * v, m_minimumAudioDB, 1.0f));
}

float AudioManager::GetMinimumMasterVolume() {
    // The linear level that a volume of 0 reads back as, which is the square root of the floor: a
    // floor of 0.0001 means -40 dB and gives 0.01.
    return std::pow(10.0f, 0.5f * std::log10(m_minimumAudioDB));
}

tivra::MixerGroupId AudioManager::ParameterGroup(const std::string& parameter) const {
    auto it = mixerParameters.find(parameter);
    return it == mixerParameters.end() ? tivra::MixerGroupId{} : it->second;
}

void AudioManager::SetParameter(const std::string& name, float db) {
    tivra::MixerGroupId group = ParameterGroup(name);
    // A parameter missing from `mixerParameters` is ignored.
    if (group.IsValid()) {
        MasterMixer().SetGroupVolumeDb(group, db);
    }
}

float AudioManager::ReadLinear(const std::string& name) const {
    tivra::MixerGroupId group = ParameterGroup(name);
    // An unknown parameter counts as 0 dB and so reads as full level, 1.
    float db = group.IsValid() ? MasterMixer().GroupVolumeDb(group) : 0.0f;
    // The reverse of LinearToDb within its limits: -20 dB gives 0.1.
    return std::pow(10.0f, db * 0.05f);
}

void AudioManager::Initialize() {
    tivra::Mixer& mixer = MasterMixer();
    mixerParameters.clear();
    mixerParameters[mixerMasterVolumeName] = mixer.Master();
    mixerParameters[musicMixerVolumeName] = mixer.Music();
    mixerParameters[sfxMixerVolumeName] = mixer.Effects();
    mixerParameters[voMixerVolumeName] = mixer.AddGroup("Voice");
    mixerParameters[kDuckParameter] = mixer.AddGroup("EffectsDuck", mixer.Effects());

    m_sounds.clear();
    // Runs before `m_channels` is emptied, so on a repeated call the earlier channel objects are
    // still recognised and not taken for sounds.
    AddSoundsRecursive(&Owner(), &Owner(), false);

    // The levels found at the start are the ones that unmuting goes back to.
    m_originalMasterVolume = GetMasterVolume();
    m_originalMusicVolume = GetMusicVolume();
    m_originalSFXVolume = GetSFXVolume();
    m_configuredSFXVolume = m_originalSFXVolume;
    m_originalVOVolume = GetVOVolume();
    m_originalSFXDuckVolume = GetSFXDuckVolume();

    m_channels.clear();
    // The pool doesn't grow after this: when the channels are all taken, AllocateChannel must take
    // one over or refuse the play.
    for (int i = 0; i < m_maxChannels; ++i) {
        tivra::SceneObject* object = Owner().CreateChild("channel" + std::to_string(i));
        auto channel = std::make_shared<AudioChannel>();
        channel->object = tivra::Ref<tivra::SceneObject>(object);
        channel->audioSource = tivra::Ref<tivra::AudioSource>(object->AddComponent<tivra::AudioSource>());
        m_channels.push_back(channel);
    }
    m_lastTimeScale = 1;
}

void AudioManager::AddSounds(tivra::SceneObject* root, bool additive) {
    if (root) {
        AddSoundsRecursive(root, root, additive);
    }
}

// `group` stays the object the walk began at and is stored in each item, so RemoveSounds can take
// out everything added under it; `root` moves down the tree.
void AudioManager::AddSoundsRecursive(tivra::SceneObject* group, tivra::SceneObject* root, bool additive) {
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        tivra::SceneObject* child = root->Child(i);
        if (!child) {
            continue;
        }
        // The channels are the manager's own objects, not sounds.
        bool isChannel = false;
        for (const auto& channel : m_channels) {
            isChannel = isChannel || channel->object.TryGet() == child;
        }
        if (isChannel) {
            continue;
        }
        uint32_t hash = SoundNameHash(child->Name());
        // The first object of a name keeps it. A later one isn't registered, though its children
        // are still walked.
        if (m_sounds.contains(hash)) {
            tivra::Log::Warning("ERROR!!! --------------------- Duplicate Sound Name (or Hash) : " + child->Name());
        } else {
            AudioItem item;
            item.m_group = tivra::Ref<tivra::SceneObject>(group);
            item.object = tivra::Ref<tivra::SceneObject>(child);
            item.name = child->Name();
            // An object without sources is registered too, with an empty list, and playing it
            // gives an empty handle.
            for (tivra::AudioSource* source : child->GetComponents<tivra::AudioSource>()) {
                // One mixer serves every root, so an additive root's groups are already this manager's.
                item.m_sources.emplace_back(source);
            }
            item.m_audioExtension = tivra::Ref<AudioSourceExtension>(child->GetComponent<AudioSourceExtension>());
            m_sounds.emplace(hash, std::move(item));
        }
        AddSoundsRecursive(group, child, additive);
    }
}

void AudioManager::RemoveSounds(tivra::SceneObject* root) {
    // Items go first, which may leave a channel's `activeItem` pointing at one that no longer
    // exists. The loop below therefore compares addresses and doesn't read through the pointer.
    std::erase_if(m_sounds, [&](const auto& entry) { return entry.second.m_group.TryGet() == root; });
    for (auto& channel : m_channels) {
        if (!channel->isActive) {
            continue;
        }
        bool itemGone = true;
        for (const auto& [hash, item] : m_sounds) {
            itemGone = itemGone && &item != channel->activeItem;
        }
        if (itemGone || !channel->activeSource) {
            StopChannel(*channel);
        }
    }
}

const AudioItem* AudioManager::Lookup(const std::string& name) const {
    // Found by hash alone. The pointer leads into `m_sounds`, so it is good only while the item
    // stays registered.
    auto it = m_sounds.find(SoundNameHash(name));
    return it == m_sounds.end() ? nullptr : &it->second;
}

int AudioManager::SoundPlayingCount(const std::string& name) const {
    int count = 0;
    for (const auto& channel : m_channels) {
        tivra::AudioSource* source = channel->audioSource.TryGet();
        // Only running sources count towards a limit; a sound still in its delay doesn't.
        if (channel->isActive && channel->activeName == name && source && source->IsPlaying()) {
            ++count;
        }
    }
    return count;
}

tivra::AudioSource* AudioManager::GetAudioSource(const std::string& name) const {
    const AudioItem* item = Lookup(name);
    if (!item || item->m_sources.empty()) {
        return nullptr;
    }
    return item->m_sources[size_t(tivra::UnseededRandom::Range(0, int(item->m_sources.size())))].TryGet();
}

bool AudioManager::IsInRange(tivra::Vec3 position, const tivra::AudioSource* source) const {
    // Sounds without a place in space are heard everywhere and count as in range.
    if (!source || !source->IsSpatial() || source->SpatialBlend() == 0) {
        return true;
    }
    tivra::SceneObject* listener = m_audioListener.TryGet();
    // Without a listener object, the mixer's own listener position stands in.
    tivra::Vec3 from = listener ? listener->Position() : MasterMixer().Listener();
    return glm::length(position - from) < source->MaxDistance();
}

bool AudioManager::IsInRange(const AudioHandle& handle) const {
    AudioChannel* c = handle.GetChannel();
    // Judged by the template's source, not the channel's copy, so a sound forced to 2D is still
    // measured by its authored distance.
    return c && IsInRange(handle.GetPosition(), c->activeSource.TryGet());
}

AudioHandle AudioManager::HandleOf(const std::shared_ptr<AudioChannel>& channel) const {
    return channel ? AudioHandle(channel, channel->uniqueID) : AudioHandle();
}

// Frees the channel on the spot, where AudioHandle::Stop leaves that to the next Tick.
// AllocateChannel needs this to hand the channel over immediately.
void AudioManager::StopChannel(AudioChannel& channel) {
    if (tivra::AudioSource* source = channel.audioSource.TryGet()) {
        source->Stop();
    }
    channel.Clear();
}

std::shared_ptr<AudioChannel> AudioManager::AllocateChannel(int priority) {
    std::shared_ptr<AudioChannel> chosen;
    for (auto& channel : m_channels) {
        if (!channel->isActive) {
            chosen = channel;
            break;
        }
    }
    if (!chosen) {
        for (auto& channel : m_channels) {
            tivra::AudioSource* source = channel->audioSource.TryGet();
            // A larger number gives way to a smaller one. The first such channel is taken, not the
            // largest: for a new sound of 100, channels at 100, 128 and 200 lose the one at 128,
            // and an equal priority isn't displaced.
            if (source && source->Priority() > priority) {
                StopChannel(*channel);
                chosen = channel;
                break;
            }
        }
    }
    if (!chosen) {
        return nullptr;
    }
    chosen->isActive = true;
    // A fresh id for each play separates it from handles to whatever the channel played before.
    chosen->uniqueID = ++m_uniqueID;
    return chosen;
}

AudioHandle AudioManager::PlaySound(const std::string& name, float startTime, float delay, float pitchVariance,
                                    float volumeVariance, int maxInstances, bool force2D) {
    // Stops at the caller's own limit, where -1 means none: with a limit of 2 and two playing, the
    // third gets an empty handle. PlaySoundInternal tests again, since the sound's extension may
    // supply a limit of its own.
    if (maxInstances != -1 && SoundPlayingCount(name) >= maxInstances) {
        return {};
    }
    return PlaySoundInternal(name, delay, startTime, pitchVariance, volumeVariance, maxInstances, force2D);
}

AudioHandle AudioManager::PlaySound2d(const std::string& name, float startTime, float delay, float pitchVariance,
                                      float volumeVariance, int maxInstances) {
    return PlaySound(name, startTime, delay, pitchVariance, volumeVariance, maxInstances, true);
}

AudioHandle AudioManager::PlaySound3d(const std::string& name, tivra::Vec3 position, float startTime, float delay,
                                      float pitchVariance, float volumeVariance, int maxInstances) {
    AudioHandle handle = PlaySound(name, startTime, delay, pitchVariance, volumeVariance, maxInstances, false);
    // If nothing was played the handle is empty and this does nothing.
    handle.SetPosition(position);
    return handle;
}

AudioHandle AudioManager::PlaySound3d(const std::string& name, tivra::SceneObject* follow, float startTime, float delay,
                                      float pitchVariance, float volumeVariance, int maxInstances) {
    AudioHandle handle = PlaySound(name, startTime, delay, pitchVariance, volumeVariance, maxInstances, false);
    handle.SetFollow(follow);
    return handle;
}

// `delay` comes before `startTime` here, the other way round from PlaySound. Both are floats, so
// swapped arguments would compile.
AudioHandle AudioManager::PlaySoundInternal(const std::string& name, float delay, float startTime, float pitchVariance,
                                            float volumeVariance, int maxInstances, bool force2D) {
    if (m_tempDisable || name.empty()) {
        return {};
    }
    const AudioItem* item = Lookup(name);
    if (!item || item->m_sources.empty()) {
        return {};
    }
    const AudioSourceExtension* extension = item->m_audioExtension.TryGet();
    // The authored settings fill in what the caller left at 0, or at -1 for the limit. An explicit
    // 0 therefore counts as unset and can't switch off an authored delay or variance.
    if (extension) {
        if (delay == 0 && extension->m_delay != 0) {
            delay = extension->m_delay;
        }
        if (pitchVariance == 0 && extension->m_pitchVariance != 0) {
            pitchVariance = extension->m_pitchVariance;
        }
        if (volumeVariance == 0 && extension->m_volumeVariance != 0) {
            volumeVariance = extension->m_volumeVariance;
        }
        if (maxInstances == -1) {
            maxInstances = extension->m_maxInstances;
        }
    }
    if (maxInstances != -1 && SoundPlayingCount(name) >= maxInstances) {
        return {};
    }
    // Several sources on one object are variants of the sound, and each play draws one of them.
    tivra::AudioSource* from =
        item->m_sources[size_t(tivra::UnseededRandom::Range(0, int(item->m_sources.size())))].TryGet();
    std::shared_ptr<AudioChannel> channel = from ? AllocateChannel(from->Priority()) : nullptr;
    if (channel) {
        // The variance reaches to either side: a volume of 0.8 with 0.1 draws from 0.7 to 0.9, and
        // the clamp below trims what leaves the range of 0 to 1.
        float volume = tivra::UnseededRandom::Range(from->Volume() - volumeVariance, from->Volume() + volumeVariance);
        float pitch = tivra::UnseededRandom::Range(from->Pitch() - pitchVariance, from->Pitch() + pitchVariance);
        volume = std::clamp(volume, 0.0f, 1.0f);
        pitch = std::clamp(pitch, -3.0f, 3.0f);
        tivra::AudioSource* source = channel->audioSource.TryGet();
        source->Stop();
        source->SetClip(from->Clip());
        source->SetGroup(from->Group());
        source->SetLoop(from->Loop());
        source->SetPriority(from->Priority());
        source->SetVolume(volume);
        // The source gets the pitch scaled by time while `basePitch` keeps it unscaled, so Tick
        // can scale it afresh without the factors piling up.
        source->SetPitch(pitch * m_lastTimeScale);
        source->SetPan(from->Pan());
        source->SetSpatial(force2D ? false : from->IsSpatial(), from->MinDistance(), from->MaxDistance(),
                           force2D ? 0.0f : from->SpatialBlend());
        channel->activeItem = item;
        channel->activeName = item->name;
        channel->activeSource = tivra::Ref<tivra::AudioSource>(from);
        channel->delay = delay;
        channel->fadeOutSpeed = 0;
        channel->fadeInSpeed = 0;
        // Clear leaves the fade level as it was, and a reused channel may have ended its last
        // sound at 0.
        channel->currentFade = 1;
        channel->baseVolume = volume;
        channel->basePitch = pitch;
        channel->startFrame = from->Clip() ? int64_t(double(startTime) * from->Clip()->Rate()) : 0;
        // A delayed sound only has its channel reserved and set up; Tick makes the same Play and
        // position calls when the delay runs out.
        if (delay <= 0) {
            channel->delay = 0;
            source->Play();
            if (channel->startFrame > 0) {
                source->SetSamplePosition(channel->startFrame);
            }
        }
    }
    // The extra sounds play even if no channel was free for the main one, but not if its limit
    // turned it away. They go through PlaySound and so may bring extras of their own; the authored
    // chain has to end somewhere.
    if (extension) {
        for (const AdditionalAudio& extra : extension->m_additionalAudio) {
            if (extra.m_useSettingOverrides) {
                PlaySound(extra.m_soundName, 0, extra.m_delay, extra.m_pitchVariance, extra.m_volumeVariance,
                          extra.m_maxInstances, extra.m_force2D);
            } else {
                PlaySound(extra.m_soundName);
            }
        }
        if (!extension->m_rumble.empty()) {
            tivra::Log::Warning("Implement rumble here!");
        }
    }
    // Refers to the main sound alone, and is empty if that got no channel.
    return HandleOf(channel);
}

void AudioManager::StopSound(const std::string& name) {
    for (auto& channel : m_channels) {
        // Takes in each channel playing this name, those still in their delay too.
        if (channel->isActive && channel->activeName == name) {
            StopChannel(*channel);
        }
    }
}

void AudioManager::PauseSound(const std::string& name, bool pause) {
    for (auto& channel : m_channels) {
        if (channel->isActive && channel->activeName == name) {
            HandleOf(channel).Pause(pause);
        }
    }
}

void AudioManager::PauseAll() {
    for (auto& channel : m_channels) {
        if (channel->isActive) {
            // Goes through the handle, so sounds still in their delay aren't held and start when
            // it runs out.
            HandleOf(channel).Pause(true);
        }
    }
}

void AudioManager::UnPauseAll() {
    for (auto& channel : m_channels) {
        if (channel->isActive) {
            HandleOf(channel).Pause(false);
        }
    }
}

void AudioManager::StopAll() {
    for (auto& channel : m_channels) {
        if (channel->isActive) {
            StopChannel(*channel);
        }
    }
    // The channels behind these handles have just been cleared, so the entries lead nowhere.
    m_currentMusicHandle.clear();
}

void AudioManager::FadeOutAll(float rate, bool useCurrentVolume) {
    for (auto& channel : m_channels) {
        if (channel->isActive) {
            HandleOf(channel).FadeOutAndStop(rate, useCurrentVolume);
        }
    }
}

void AudioManager::FadeInAll(float rate, bool useCurrentVolume) {
    for (auto& channel : m_channels) {
        if (channel->isActive) {
            HandleOf(channel).FadeIn(rate, useCurrentVolume);
        }
    }
}

tivra::MixerGroupId AudioManager::FindMixerGroup(const std::string& name) const {
    return MasterMixer().FindGroup(name);
}

// Collects the active channels routed to exactly this group; one routed to a group beneath it
// isn't included. The result is a separate list, and an unknown bus gives an empty one.
std::vector<std::shared_ptr<AudioChannel>> AudioManager::InSubBus(const std::string& bus) {
    std::vector<std::shared_ptr<AudioChannel>> found;
    tivra::MixerGroupId group = FindMixerGroup(bus);
    if (!group.IsValid()) {
        return found;
    }
    for (auto& channel : m_channels) {
        tivra::AudioSource* source = channel->audioSource.TryGet();
        if (channel->isActive && source && source->Group() == group) {
            found.push_back(channel);
        }
    }
    return found;
}

void AudioManager::PauseAllInSubBus(const std::string& bus) {
    for (auto& c : InSubBus(bus)) {
        HandleOf(c).Pause(true);
    }
}

void AudioManager::UnPauseAllInSubBus(const std::string& bus) {
    for (auto& c : InSubBus(bus)) {
        HandleOf(c).Pause(false);
    }
}

void AudioManager::FadeOutAllInSubBus(float rate, const std::string& bus, bool useCurrentVolume, bool stopOnFade) {
    for (auto& c : InSubBus(bus)) {
        AudioHandle handle = HandleOf(c);
        if (stopOnFade) {
            handle.FadeOutAndStop(rate, useCurrentVolume);
        } else {
            handle.FadeOut(rate, useCurrentVolume);
        }
    }
}

void AudioManager::StopAllInSubBus(const std::string& bus, bool loopOnly) {
    for (auto& c : InSubBus(bus)) {
        tivra::AudioSource* source = c->audioSource.TryGet();
        // With `loopOnly`, one-shot sounds are left to play out.
        if (!loopOnly || (source && source->Loop())) {
            StopChannel(*c);
        }
    }
}

void AudioManager::SetCamAudioListener(tivra::SceneObject* camera, bool enable) {
    if (!camera) {
        return;
    }
    if (auto* listener = camera->GetComponent<tivra::AudioListener>()) {
        listener->SetEnabled(enable);
    }
}

void AudioManager::SetCamAudioListener(tivra::Camera* camera, bool enable) {
    if (camera) {
        SetCamAudioListener(&camera->Owner(), enable);
    }
}

void AudioManager::SetCamAudioListener(std::string_view cameraName, bool enable) {
    tivra::Scene* scene = Owner().GetScene();
    if (!scene) {
        return;
    }
    for (tivra::Camera* camera : scene->FindComponents<tivra::Camera>()) {
        if (camera->Owner().Name() == cameraName) {
            // Only the first camera of that name is switched.
            SetCamAudioListener(camera, enable);
            return;
        }
    }
}

// Music.

int AudioManager::CheckMusicPriority(int newPriority) const {
    // Gives the position of the topmost entry that the new music may sit above, equal priority
    // included. For priorities 0, 5, 10, a new 5 gives 1 and a new 20 gives 2, while -1 ranks
    // below them all and gives -1, a refusal. An empty stack gives 0.
    if (m_currentMusicHandle.empty()) {
        return 0;
    }
    for (int i = int(m_currentMusicHandle.size()) - 1; i >= 0; --i) {
        if (m_currentMusicHandle[size_t(i)].m_priority <= newPriority) {
            return i;
        }
    }
    return -1;
}

bool AudioManager::PlayMusic(const std::string& name, bool restart, float delay, float crossFadeRate,
                             bool stopOldMusicOnFade, bool clearAllBeforePlay, int priority) {
    if (clearAllBeforePlay) {
        StopAllMusic();
    }
    // Only the top is compared, so a track of this name waiting further down doesn't prevent a new
    // start.
    if (!m_currentMusicHandle.empty() && m_currentMusicHandle.back().m_audioHandle.Name() == name) {
        if (!restart) {
            return false;
        }
        MusicPriority& top = m_currentMusicHandle.back();
        top.m_audioHandle.StopIfPlayingOrDelayed();
        // The entry is replaced in place: the track keeps its position in the stack but takes on
        // the new priority.
        top.m_audioHandle = PlaySoundInternal(name, delay, 0, 0, 0, -1, true);
        top.m_priority = priority;
        if (crossFadeRate != 0) {
            top.m_audioHandle.FadeIn(crossFadeRate);
        }
        return true;
    }
    const int slot = CheckMusicPriority(priority);
    if (slot < 0) {
        return false;
    }
    // Some entry above the slot has a higher priority: with 0 and 10 in the stack, a new 5 gets
    // slot 0 and goes in between them.
    if (!m_currentMusicHandle.empty() && slot < int(m_currentMusicHandle.size()) - 1) {
        // It waits, silent, under the higher-priority music.
        MusicPriority entry{PlaySoundInternal(name, delay, 0, 0, 0, -1, true), priority};
        m_currentMusicHandle.insert(m_currentMusicHandle.begin() + slot + 1, entry);
        // Silences everything but the top. The tracks run on at a fade of 0, which StopMusic or
        // StopCurrentMusic raises again when one of them becomes the top.
        for (size_t i = 0; i + 1 < m_currentMusicHandle.size(); ++i) {
            if (AudioChannel* c = m_currentMusicHandle[i].m_audioHandle.IsValid()
                                      ? m_currentMusicHandle[i].m_audioHandle.GetChannel()
                                      : nullptr) {
                c->currentFade = 0;
            }
        }
    } else {
        AudioHandle handle = PlaySoundInternal(name, delay, 0, 0, 0, -1, true);
        // A track that couldn't start isn't pushed, and the music below carries on untouched. The
        // method still returns true, which means the request was accepted, not that a sound began.
        if (handle.IsValid()) {
            m_currentMusicHandle.push_back({handle, priority});
        }
        size_t count = m_currentMusicHandle.size();
        if (count >= 2 && handle.IsValid()) {
            AudioHandle& below = m_currentMusicHandle[count - 2].m_audioHandle;
            // Both tracks move at the same rate, one up and one down. The old one either ends and
            // leaves the stack at silence, or runs on unheard so that it can return.
            if (crossFadeRate != 0) {
                handle.FadeIn(crossFadeRate);
                if (stopOldMusicOnFade) {
                    below.FadeOutAndStop(crossFadeRate, true);
                } else {
                    below.FadeOut(crossFadeRate, true);
                }
            } else if (stopOldMusicOnFade) {
                // The sound ends now, but its entry stays in the stack until DropFinishedMusic or
                // the track limit removes it.
                below.StopIfPlayingOrDelayed();
            } else if (below.IsValid()) {
                below.GetChannel()->currentFade = 0;
            }
        } else if (crossFadeRate != 0) {
            handle.FadeIn(crossFadeRate);
        }
    }
    // A call adds at most one entry, so dropping one is enough. The bottom one goes, which is of
    // the lowest priority or the oldest among equals.
    if (int(m_currentMusicHandle.size()) > m_maxMusicTracks) {
        m_currentMusicHandle.front().m_audioHandle.StopIfPlayingOrDelayed();
        m_currentMusicHandle.erase(m_currentMusicHandle.begin());
    }
    return true;
}

bool AudioManager::StopMusic(const std::string& name, float crossFadeRate) {
    // Searches from the top and stops only the first match.
    for (int i = int(m_currentMusicHandle.size()) - 1; i >= 0; --i) {
        if (m_currentMusicHandle[size_t(i)].m_audioHandle.Name() != name) {
            continue;
        }
        // Only when the top track leaves, and another lies under it, is there music to bring back.
        bool isTop = i == int(m_currentMusicHandle.size()) - 1 && m_currentMusicHandle.size() >= 2;
        AudioHandle handle = m_currentMusicHandle[size_t(i)].m_audioHandle;
        if (crossFadeRate != 0) {
            // The entry stays while the track fades; Tick removes it through DropFinishedMusic at
            // the end.
            handle.FadeOutAndStop(crossFadeRate, true);
            if (isTop) {
                // Rises from whatever level the track has now, so one caught partway through a
                // fade doesn't jump.
                m_currentMusicHandle[size_t(i) - 1].m_audioHandle.FadeIn(crossFadeRate, true);
            }
        } else {
            if (isTop) {
                // Stored here and heard from the next Tick, which applies the level.
                m_currentMusicHandle[size_t(i) - 1].m_audioHandle.SetCurrentFade(1);
            }
            handle.StopIfPlayingOrDelayed();
            m_currentMusicHandle.erase(m_currentMusicHandle.begin() + i);
        }
        return true;
    }
    return false;
}

bool AudioManager::StopCurrentMusic(float crossFadeRate) {
    if (m_currentMusicHandle.empty()) {
        return false;
    }
    size_t top = m_currentMusicHandle.size() - 1;
    // A copy, so it doesn't depend on the entry that is popped below.
    AudioHandle handle = m_currentMusicHandle[top].m_audioHandle;
    if (crossFadeRate != 0) {
        handle.FadeOutAndStop(crossFadeRate, true);
        if (top >= 1) {
            m_currentMusicHandle[top - 1].m_audioHandle.FadeIn(crossFadeRate, true);
        }
    } else {
        if (top >= 1) {
            m_currentMusicHandle[top - 1].m_audioHandle.SetCurrentFade(1);
        }
        handle.StopIfPlayingOrDelayed();
        m_currentMusicHandle.pop_back();
    }
    return true;
}

bool AudioManager::StopAllMusic() {
    while (!m_currentMusicHandle.empty()) {
        // Ends the tracks without a fade, including those waiting silently; Tick frees their
        // channels.
        m_currentMusicHandle.back().m_audioHandle.StopIfPlayingOrDelayed();
        m_currentMusicHandle.pop_back();
    }
    return true;
}

void AudioManager::PauseMusic() {
    // The silent tracks lower down pause as well, so they too resume where they stopped.
    for (auto& entry : m_currentMusicHandle) {
        entry.m_audioHandle.Pause(true);
    }
}

void AudioManager::ResumeMusic() {
    for (auto& entry : m_currentMusicHandle) {
        entry.m_audioHandle.Pause(false);
    }
}

void AudioManager::MuteMusic(bool mute) {
    for (auto& entry : m_currentMusicHandle) {
        entry.m_audioHandle.Mute(mute);
    }
}

void AudioManager::FadeOutMusic(float rate, bool stop) {
    for (auto& entry : m_currentMusicHandle) {
        // Stopped tracks leave the stack when their fade ends; the others stay in it, unheard, for
        // FadeInMusic to raise.
        if (stop) {
            entry.m_audioHandle.FadeOutAndStop(rate);
        } else {
            entry.m_audioHandle.FadeOut(rate);
        }
    }
}

void AudioManager::FadeInMusic(float rate) {
    for (auto& entry : m_currentMusicHandle) {
        entry.m_audioHandle.FadeIn(rate);
    }
}

std::string AudioManager::GetCurrentMusicName() const {
    return m_currentMusicHandle.empty() ? std::string() : m_currentMusicHandle.back().m_audioHandle.Name();
}

AudioHandle AudioManager::GetCurrentMusicHandle() const {
    return m_currentMusicHandle.empty() ? AudioHandle() : m_currentMusicHandle.back().m_audioHandle;
}

void AudioManager::DropFinishedMusic(const std::string& name) {
    // Goes from the back so that erasing doesn't shift the entries still to be visited. Tick calls
    // this after any fade that ends in a stop, music or not, so it also sweeps out entries whose
    // sound ended by itself.
    for (int i = int(m_currentMusicHandle.size()) - 1; i >= 0; --i) {
        const AudioHandle& h = m_currentMusicHandle[size_t(i)].m_audioHandle;
        if (h.Name() == name || !h.IsPlayingOrDelayed()) {
            m_currentMusicHandle.erase(m_currentMusicHandle.begin() + i);
        }
    }
}

// Mixer levels.

void AudioManager::SetSFXVolume(float v) {
    SetParameter(sfxMixerVolumeName, LinearToDb(v));
    // The duck level follows the effects volume in proportion: with a configured 0.8, setting 0.4
    // halves it. A configured volume of 0 gives a ratio of 0 and avoids the division.
    float ratio = m_configuredSFXVolume > 0 ? std::clamp(v / m_configuredSFXVolume, 0.0f, 1.0f) : 0.0f;
    SetParameter(kDuckParameter, LinearToDb(m_originalSFXDuckVolume * ratio));
}

void AudioManager::MuteMasterMixer(bool mute, bool setFocusMute, bool ignoreFocusMute) {
    SetMasterVolume(mute ? 0.0f : m_originalMasterVolume);
    // While this is set, Tick's focus handling leaves the master level alone. Otherwise, a mute
    // recorded in `m_focusMute` is lifted by the next Tick that finds the app in focus, if muting
    // on focus loss is on.
    m_ignoreFocusMute = ignoreFocusMute;
    if (setFocusMute) {
        m_focusMute = mute;
    }
}

void AudioManager::ToggleMasterMixerMute() {
    // A muted master reads back as the floor, not as 0, because LinearToDb clamps it. The small
    // tolerance absorbs the rounding of the logarithm and power.
    if (std::abs(GetMasterVolume() - GetMinimumMasterVolume()) < 1e-7f) {
        SetMasterVolume(m_originalMasterVolume);
    } else {
        SetMasterVolume(0);
    }
    m_ignoreFocusMute = false;
}

void AudioManager::MuteSFXMixer(bool mute) {
    SetSFXVolume(mute ? 0.0f : m_originalSFXVolume);
    m_SFXMute = mute;
}

void AudioManager::MuteMusicMixer(bool mute) {
    SetMusicVolume(mute ? 0.0f : m_originalMusicVolume);
    m_musicMute = mute;
}

void AudioManager::MuteVOMixer(bool mute) {
    SetVOVolume(mute ? 0.0f : m_originalVOVolume);
}

// The frame.

void AudioManager::Tick(float deltaTime) {
    if (m_muteAudioOnFocusLoss && !m_ignoreFocusMute) {
        if (!appFocused) {
            // `m_focusMute` makes each change of focus act once, so volumes set while the app
            // stays in focus aren't overwritten every frame.
            if (!m_focusMute) {
                SetMasterVolume(0);
            }
            m_focusMute = true;
            m_ignoreFocusMute = false;
        } else if (m_focusMute) {
            SetMasterVolume(m_originalMasterVolume);
            m_focusMute = false;
            m_ignoreFocusMute = false;
        }
    }
    float timeScale = tivra::Time::TimeScale();
    // Sounds in a fade don't reach the pitch update at the end of the loop, so a change of time
    // scale is put on every active channel here. A base pitch of 1 at half speed gives 0.5.
    if (timeScale != m_lastTimeScale && m_applyTimeScaleToPitch) {
        m_lastTimeScale = timeScale;
        for (auto& channel : m_channels) {
            if (channel->isActive) {
                if (tivra::AudioSource* source = channel->audioSource.TryGet()) {
                    source->SetPitch(channel->basePitch * timeScale);
                }
            }
        }
    }
    for (auto& channel : m_channels) {
        if (!channel->isActive) {
            continue;
        }
        AudioChannel& c = *channel;
        tivra::AudioSource* source = c.audioSource.TryGet();
        if (!source) {
            c.Clear();
            continue;
        }
        // Also runs during a delay, so the sound starts where the followed object is by then.
        if (tivra::SceneObject* follow = c.followTransform.TryGet()) {
            if (tivra::SceneObject* o = c.object.TryGet()) {
                o->SetPosition(follow->Position());
                o->SetRotation(follow->Rotation());
            }
        }
        // Has to come before the test for a finished sound: a waiting source isn't playing either
        // and would be cleared before it started.
        if (c.delay > 0) {
            c.delay -= deltaTime;
            if (c.delay <= 0) {
                c.delay = 0;
                source->Play();
                if (c.startFrame > 0) {
                    source->SetSamplePosition(c.startFrame);
                }
            }
        } else if (!source->IsPlaying() && !c.isPaused) {
            // Ended sounds give their channel back here, and handles to them go dead.
            c.Clear();
        } else if (c.fadeInSpeed != 0) {
            // The rate is per second: a speed of 2 over a 0.1 s frame adds 0.2. The cap returns
            // exactly 1, so the equality test below is reliable.
            c.currentFade = std::min(1.0f, c.currentFade + deltaTime * c.fadeInSpeed);
            c.ApplyVolume();
            if (c.currentFade == 1.0f) {
                c.fadeInSpeed = 0;
            }
        } else if (c.fadeOutSpeed != 0) {
            c.currentFade = std::max(0.0f, c.currentFade - deltaTime * c.fadeOutSpeed);
            c.ApplyVolume();
            if (c.currentFade == 0.0f) {
                c.fadeOutSpeed = 0;
                if (c.fadeOutStop) {
                    // Copied because Clear empties `activeName`, and the stack is tidied after
                    // that.
                    std::string name = c.activeName;
                    source->Stop();
                    c.Clear();
                    DropFinishedMusic(name);
                }
            }
        } else {
            // Run each frame without a fade, this is how values stored by SetVolume,
            // SetCurrentFade and SetPitch get to the source.
            c.ApplyVolume();
            source->SetPitch(c.basePitch * (m_applyTimeScaleToPitch ? m_lastTimeScale : 1.0f));
        }
    }
}

// Sound triggers.

AudioManager* AudioEvent::Manager() {
    // Null when there is no manager, so each trigger tests the result and stays silent then.
    return AudioManager::TryInstance();
}

void AudioEvent::OnEnable() {
    if (m_audioName.empty()) {
        return;
    }
    switch (m_audioType) {
        case AudioEventType::SFX2D:
            PlaySound2D(m_audioName);
            break;
        case AudioEventType::SFX3D:
            PlaySound3D(m_audioName);
            break;
        case AudioEventType::Music:
            PlayMusic(m_audioName);
            break;
        case AudioEventType::MusicWithRestart:
            PlayMusicRestart(m_audioName);
            break;
    }
    if (m_disableOnComplete) {
        // Switches itself off right after starting the sound, not when the sound ends, so that
        // enabling it again plays once more.
        SetEnabled(false);
    }
}

void AudioEvent::PlaySound2D(const std::string& soundName) {
    if (AudioManager* m = soundName.empty() ? nullptr : Manager()) {
        m->PlaySound2d(soundName);
    }
}

void AudioEvent::PlaySound3D(const std::string& soundName) {
    if (AudioManager* m = soundName.empty() ? nullptr : Manager()) {
        m->PlaySound3d(soundName, &Owner());
    }
}

void AudioEvent::PlaySound2DVarPitch(const std::string& soundName) {
    if (AudioManager* m = soundName.empty() ? nullptr : Manager()) {
        // A sound of pitch 1 comes out anywhere from 0.85 to 1.15.
        m->PlaySound(soundName, 0, 0, 0.15f, 0, -1, true);
    }
}

void AudioEvent::PlaySound2DHandle(const std::string& soundName) {
    AudioManager* m = soundName.empty() ? nullptr : Manager();
    // Ignored while the last sound started through the handle still plays or waits. The 3D variant
    // shares the handle, so either one holds back the other.
    if (m && !m_audioHandle.IsPlayingOrDelayed()) {
        m_audioHandle = m->PlaySound2d(soundName);
    }
}

void AudioEvent::PlaySound3DHandle(const std::string& soundName) {
    AudioManager* m = soundName.empty() ? nullptr : Manager();
    if (m && !m_audioHandle.IsPlayingOrDelayed()) {
        m_audioHandle = m->PlaySound3d(soundName, &Owner());
    }
}

void AudioEvent::PlayMusic(const std::string& musicName) {
    if (AudioManager* m = musicName.empty() ? nullptr : Manager()) {
        // Changes over without a fade and at priority 0: if the stack holds only higher
        // priorities, the request is refused.
        m->PlayMusic(musicName, false, 0, 0, true, false, 0);
    }
}

void AudioEvent::PlayMusicRestart(const std::string& musicName) {
    if (AudioManager* m = musicName.empty() ? nullptr : Manager()) {
        m->PlayMusic(musicName, true, 0, 0, true, false, 0);
    }
}

void AudioEvent::PlayMusicCrossFade(const std::string& musicName, float crossFadeRate) {
    if (AudioManager* m = musicName.empty() ? nullptr : Manager()) {
        m->PlayMusic(musicName, false, 0, crossFadeRate, true, false, 0);
    }
}

void AudioEvent::StopCurrentMusic(float crossFadeRate) {
    if (AudioManager* m = Manager()) {
        m->StopCurrentMusic(crossFadeRate);
    }
}

void AudioEvent::StopAllMusic() {
    if (AudioManager* m = Manager()) {
        m->StopAllMusic();
    }
}

void AudioParticle::OnUpdate() {
    if (!m_particleSystem) {
        // Looked up again on each update until the object has a particle system.
        m_particleSystem = tivra::Ref<tivra::ParticleSystem>(Owner().GetComponent<tivra::ParticleSystem>());
    }
    tivra::ParticleSystem* system = m_particleSystem.TryGet();
    if (!system) {
        return;
    }
    int count = system->ParticleCount();
    AudioManager* m = AudioManager::TryInstance();
    // Compares totals between updates, so one particle dying as another appears makes no sound,
    // and several at once make a single one.
    if (m && count < m_particleCount) {
        m->PlaySound(m_particleDeathSFX);
    } else if (m && count > m_particleCount && (!m_DeathSFXAtZero || m_particleCount == 0)) {
        // With `m_DeathSFXAtZero` set, the birth sound plays only when the count was 0 before.
        m->PlaySound(m_particleBirthSFX);
    }
    // Kept up to date even without a manager, so changes made meanwhile aren't sounded later.
    m_particleCount = count;
}

}  // namespace Tivra3PrimeAppKit
