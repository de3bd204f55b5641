#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace tivra {

// A mixer group: master, music, effects, or one a game adds. Its volume is in decibels.
struct MixerGroupId {
    int index = -1;
    bool IsValid() const { return index >= 0; }
    friend bool operator==(MixerGroupId, MixerGroupId) = default;
};

// A playing (or scheduled) sound. Handles carry a generation, so a stale one is simply not playing.
struct Voice {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never used: a default Voice names nothing
    bool IsSet() const { return generation != 0; }
    friend bool operator==(Voice, Voice) = default;
};

struct PlayOptions {
    MixerGroupId group{};  // invalid: the effects group
    float volume = 1.0f;   // factor
    float pitch = 1.0f;    // playback speed factor, also changes the length
    float pan = 0.0f;      // -1 left .. 1 right
    bool loop = false;
    double fadeIn = 0.0;    // seconds from silence to volume
    int64_t startAt = -1;   // mixer sample time to start at; -1 starts at once
    int64_t fromFrame = 0;  // first frame of the clip to play
    // Positional sound: attenuated as minDistance / distance (clamped to [minDistance, maxDistance]) and panned
    // by its side of the listener's right, blended with the plain volume and pan by spatialBlend.
    bool spatial = false;
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float spatialBlend = 1.0f;
    // 0 is the most important, 256 the least. When every voice is taken, a new sound takes the place of the
    // least important one (the oldest of those) if that is no more important than itself, or is not played.
    int priority = 128;
};

// Our software mixer. The engine calls Advance() once a frame with the unscaled frame time; the mixer renders
// exactly that much sound and hands it to the audio device when there is one. Without a device it renders
// nothing but advances every voice just the same, so lengths, sample positions and the end of a sound follow
// the engine's clock whether or not anything is heard. Main thread only.
class Mixer {
public:
    static constexpr int kRate = 44100;
    static constexpr float kSilentDb = -80.0f;
    static constexpr int kMaxVoices = 64;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the SDL audio device. Returns false with a reason in *error when there is none: play goes on silently.
    bool OpenDevice(std::string* error = nullptr);
    void CloseDevice();
    bool HasDevice() const;

    MixerGroupId Master() const { return {0}; }
    MixerGroupId Music() const { return {1}; }
    MixerGroupId Effects() const { return {2}; }
    // Adds a group under parent (master by default); a name that exists already returns that group.
    MixerGroupId AddGroup(std::string_view name, MixerGroupId parent = {0});
    MixerGroupId FindGroup(std::string_view name) const;  // invalid when there is none
    void SetGroupVolumeDb(MixerGroupId group, float db);
    float GroupVolumeDb(MixerGroupId group) const;
    void FadeGroupDb(MixerGroupId group, float db, double seconds);
    // The linear gain of a group and all its parents: what a voice in it is multiplied by.
    float GroupGain(MixerGroupId group) const;

    // An unset Voice when the clip is empty or every voice is taken by more important sounds.
    Voice Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options = {});
    // Stops at once, or fades out over the given seconds and then stops.
    void Stop(Voice voice, double fadeOut = 0.0);
    void StopAll();
    // Between launches: stops every voice, drops the groups games added and sets the rest to 0 dB.
    void Reset();
    bool IsPlaying(Voice voice) const;    // scheduled, sounding or paused; false once it has ended or stopped
    bool IsScheduled(Voice voice) const;  // waiting for its start time
    void SetPaused(Voice voice, bool paused);
    bool IsPaused(Voice voice) const;
    int64_t SamplePosition(Voice voice) const;  // frame of the clip that plays next; -1 for no voice
    void SetSamplePosition(Voice voice, int64_t frame);
    void SetVolume(Voice voice, float volume);
    void FadeVolume(Voice voice, float volume, double seconds);
    float Volume(Voice voice) const;  // the current level, fades included
    void SetPitch(Voice voice, float pitch);
    void SetPan(Voice voice, float pan);
    void SetLoop(Voice voice, bool loop);
    void SetPosition(Voice voice, glm::vec3 position);
    void SetGroup(Voice voice, MixerGroupId group);
    int VoiceCount() const;  // voices that are playing, scheduled or paused

    // Where positional sound is heard from, and the listener's right: a sound on that side plays on the right.
    void SetListener(glm::vec3 position, glm::vec3 right = {1, 0, 0});
    glm::vec3 Listener() const { return listener; }

    // Mixer time: frames rendered since the mixer was made. Schedule starts against it.
    int64_t SampleTime() const { return sampleTime; }
    double Time() const { return static_cast<double>(sampleTime) / kRate; }
    int64_t SecondsToSamples(double seconds) const;

    // Advances by the given seconds of engine time, handing the sound to the device when one is open.
    void Advance(double seconds);
    // Renders frames of interleaved stereo into out (or only advances the voices when out is null).
    void Mix(float* out, int frames);

private:
    struct Group;
    struct VoiceState;
    struct Device;

    VoiceState* Find(Voice voice);
    const VoiceState* Find(Voice voice) const;
    void MixVoice(VoiceState& v, float* out, int offset, int frames);
    void UpdateGains(VoiceState& v);
    void StepGroups(int frames);
    void Limit(float* out, int frames);

    std::vector<Group> groups;
    std::vector<VoiceState> voices;
    std::vector<uint32_t> freeVoices;
    glm::vec3 listener{0.0f};
    glm::vec3 listenerRight{1, 0, 0};
    int64_t sampleTime = 0;
    uint64_t playCount = 0;
    double pendingFrames = 0.0;
    std::unique_ptr<Device> device;
    std::vector<float> scratch;
    float limiterGain = 1.0f;
};

// Decibels to a linear factor; kSilentDb and below are silence.
float DbToGain(float db);
float GainToDb(float gain);

}  // namespace tivra
