#pragma once
// The records that describe sounds and music, the typed keys that name them, their libraries and the global
// sound configuration. Records are found by id through the scene root's data manager.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "framework/core/proto_data.h"
#include "framework/pools/prefab.h"

namespace TivProto {

using AudioClipPtr = std::shared_ptr<const tivra::AudioClip>;

// One playable clip of a sound; volume and pitch are drawn between their bounds at each play.
struct SoundVariation {
    AudioClipPtr clip;
    float minVolume = 1, maxVolume = 1;
    float minPitch = 1, maxPitch = 1;
    float weight = 1;
};

struct Sound2d : ProtoData {
    std::vector<SoundVariation> soundVariations;
    float delay = 0;  // added to the delay of every one-shot play
    int32_t priority = 128;
    // Replaces the configuration's effects group when set.
    tivra::MixerGroupId customAudioMixerGroup{};
    // A second play of the same id within this many real seconds is dropped.
    float retriggerDelay = 0;
    bool randomShuffle = false;
    HapticsKey haptics;
};

struct Sound2dLooping : Sound2d {
    float FadeIn = 0;
    float FadeOut = 0;
};

struct Sound3d : Sound2d {
    float minSpatialBlend = 1, maxSpatialBlend = 1;
    float minDistance = 1, maxDistance = 500;
};

struct Sound3dLooping : Sound3d {};

enum class TransitionUpdateMode : int32_t { Normal = 1, UnscaledTime = 2 };

struct Music : ProtoData {
    AudioClipPtr clip;
    float volume = 1;  // the level it fades to
    tivra::MixerGroupId customAudioMixerGroup{};
    float fadeInDelay = 0;
    float fadeOutDelay = 0;
    float crossFadeOverride = 0;
    bool useCrossfadeOverride = false;
    float defaultFadeIn = 0;  // fade-in when no music was playing
    TransitionUpdateMode transitionUpdateMode = TransitionUpdateMode::Normal;
};

template <typename T>
struct SoundKeyBase : ProtoDataRef<T> {
    std::string id;
    SoundKeyBase() = default;
    SoundKeyBase(std::string keyId) : id(std::move(keyId)) {}
    SoundKeyBase(const char* keyId) : id(keyId) {}
    std::string Id() const override { return id; }
    bool HasValue() const override { return !id.empty(); }
};

struct Sound2dKey : SoundKeyBase<Sound2d> {
    using SoundKeyBase::SoundKeyBase;
    std::string ToString() const { return "Sound2d[" + id + "]"; }
};
struct Sound2dLoopingKey : SoundKeyBase<Sound2dLooping> {
    using SoundKeyBase::SoundKeyBase;
    std::string ToString() const { return "Sound2dLooping[" + id + "]"; }
};
struct Sound3dKey : SoundKeyBase<Sound3d> {
    using SoundKeyBase::SoundKeyBase;
    std::string ToString() const { return "Sound3d[" + id + "]"; }
};
struct Sound3dLoopingKey : SoundKeyBase<Sound3dLooping> {
    using SoundKeyBase::SoundKeyBase;
    std::string ToString() const { return "Sound3dLooping[" + id + "]"; }
};
struct MusicKey : SoundKeyBase<Music> {
    using SoundKeyBase::SoundKeyBase;
    std::string ToString() const { return "Music[" + id + "]"; }
};

template <typename T>
class ListLibraryOf : public ProtoDataLibrary {
public:
    std::vector<std::shared_ptr<T>> records;
    std::vector<ProtoDataPtr> GetProtoDatas() override {
        return std::vector<ProtoDataPtr>(records.begin(), records.end());
    }
};

class Sound2dLibrary : public ListLibraryOf<Sound2d> {
public:
    bool printSounds = false;
    std::vector<std::shared_ptr<Sound2d>>& Sound2ds() { return records; }
    // One message: "Sounds being used", then each variation's clip name (or "null").
    void PrintSounds() const;
};
class Sound2dLoopingLibrary : public ListLibraryOf<Sound2dLooping> {};
class Sound3dLibrary : public ListLibraryOf<Sound3d> {
public:
    std::vector<std::shared_ptr<Sound3d>>& Sound3ds() { return records; }
};
class Sound3dLoopingLibrary : public ListLibraryOf<Sound3dLooping> {};
class MusicLibrary : public ListLibraryOf<Music> {};

struct CustomSoundGroup {
    std::string Name;  // also the stem of its settings keys
    tivra::MixerGroupId mixerGroup{};
};

struct GlobalSoundConfig {
    PrefabPtr sound2dOneShotPrefab;
    PrefabPtr sound2dLoopingPrefab;
    PrefabPtr sound3dOneShotPrefab;
    PrefabPtr sound3dLoopingPrefab;
    PrefabPtr musicPoolObjectPrefab;
    tivra::MixerGroupId soundGroup{};
    tivra::MixerGroupId musicGroup{};
    float musicCrossFadeTime = 1;
    std::vector<CustomSoundGroup> CustomSoundGroups;

    // The framework's own templates on the engine's effects and music groups.
    static std::shared_ptr<GlobalSoundConfig> MakeDefault();
};

}  // namespace TivProto
