#pragma once
// Components that put sound on scene objects: an AudioSource plays one clip at a time through the engine's
// mixer, an AudioListener is where positional sound is heard from.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace tivra {

class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<const AudioClip> value) { clip = std::move(value); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }

    // Settings for the next Play; those marked live also change a sound that is playing.
    void SetGroup(MixerGroupId value);  // live
    void SetVolume(float value);        // live
    void SetPitch(float value);         // live
    void SetPan(float value);           // live
    void SetLoop(bool value);           // live
    // Positional: the sound follows this object's world position and is heard from the listener's.
    void SetSpatial(bool value, float minDistance = 1.0f, float maxDistance = 500.0f, float blend = 1.0f);
    void SetPlayOnEnable(bool value) { playOnEnable = value; }
    // How much the sound matters when every voice is taken: 0 the most, 256 the least.
    void SetPriority(int value) { priority = value; }
    float Volume() const { return volume; }
    float Pitch() const { return pitch; }
    bool Loop() const { return loop; }
    MixerGroupId Group() const { return group; }
    float Pan() const { return pan; }
    int Priority() const { return priority; }
    bool IsSpatial() const { return spatial; }
    float MinDistance() const { return minDistance; }
    float MaxDistance() const { return maxDistance; }
    float SpatialBlend() const { return spatialBlend; }

    // Plays the clip from the start, replacing what this source was playing.
    void Play(double fadeIn = 0.0);
    // Plays after that many seconds of mixer time.
    void PlayDelayed(double seconds);
    void Stop(double fadeOut = 0.0);
    void Pause();
    void UnPause();
    // Playing, scheduled or paused; false once the clip has ended (a one-shot ends with the frame that
    // plays its last sample, with or without an audio device).
    bool IsPlaying() const;
    int64_t SamplePosition() const;  // the clip's frame that plays next; 0 when nothing plays
    void SetSamplePosition(int64_t frame);
    double PlaybackTime() const;  // SamplePosition in seconds of the clip
    Voice CurrentVoice() const { return voice; }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Start(int64_t startAt, double fadeIn);

    std::shared_ptr<const AudioClip> clip;
    MixerGroupId group{};
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool loop = false;
    bool spatial = false;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float spatialBlend = 1.0f;
    bool playOnEnable = false;
    int priority = 128;
    Voice voice;
};

class AudioListener : public Component {
protected:
    void OnEnable() override;
    void OnLateUpdate() override;
};

}  // namespace tivra
