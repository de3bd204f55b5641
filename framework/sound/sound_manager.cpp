// The sound manager's life (the mixer left as it was found, sounds queued before the first frame) and the choice of
// a sound's variation. Its settings are in sound_settings.cpp, its playing in sound_playback.cpp.

#include "framework/sound/sound_manager.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace TivProto {

namespace {
tivra::Mixer& TheMixer() {
    return tivra::Audio::GetMixer();
}
double RealNow() {
    return tivra::Time::RealtimeSinceStartup();
}
}  // namespace

// ---- Life ----

void SoundManager::OnCreate() {
    ProtoComp::OnCreate();
    // This has to come before the warm-up below, which reads the music group from the
    // configuration.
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
    // Until the mixer's levels have been read, the saved offsets are just their initial 0, and
    // writing them back would force the groups to 0 dB.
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
        // A lookup with find adds nothing, so a group without a recorded level is left alone
        // instead of being set to 0 dB.
        auto level = defaultCustomMixerOffset.find(group.Name);
        if (level != defaultCustomMixerOffset.end() && group.mixerGroup.IsValid()) {
            mixer.SetGroupVolumeDb(group.mixerGroup, level->second);
        }
    }
}

tivra::Routine SoundManager::FirstFrame() {
    co_await tivra::NextFrame();
    // Raised before the queued music and sounds start, so that they run with IsInitialized already
    // true.
    isInitialized = true;
    if (preInitializedMusic.HasValue()) {
        PlayMusic(preInitializedMusic, true);
    }
    // The queue is moved out and cleared before any object starts, so the loop walks a list that
    // nothing else can change.
    auto queued = std::move(preInitializedSFX);
    preInitializedSFX.clear();
    for (auto& ref : queued) {
        // A queued object may be gone by now, in which case its reference yields null.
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
    // With a delay of 0.1, a play at 10.00 s drops one at 10.05 s. The dropped play is not
    // recorded, so one at 10.12 s is heard.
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
        // Each sound id has its own bag of variation indices, dealt from the back and refilled
        // when empty. With 3 variations, each is heard once in every 3 plays; weights play no
        // part.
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
    // Walks the running sum of weights until it passes r. With weights 1 and 3, r = 0.5 picks the
    // first and r = 2 the second, as 1 is not above 2 but 4 is.
    float r = tivra::UnseededRandom::Range(0.0f, total);
    float running = 0;
    for (const auto& variation : variations) {
        running += variation.weight;
        // The comparison is strict, so a variation of weight 0 is not picked, even when r is 0.
        if (running > r) {
            if (variation.clip) {
                return variation;
            }
            break;
        }
    }
    // Reached when the picked variation has no clip or no sum passed r, as when all weights are 0.
    // The first variation exists, since an empty list returned earlier.
    tivra::Log::Error("failed to find a random clip with " + tivra::ShortestFloat(r) + " totalWeight " +
                      tivra::ShortestFloat(total) + " from id " + sound2d.id);
    return variations.front();
}

}  // namespace TivProto
