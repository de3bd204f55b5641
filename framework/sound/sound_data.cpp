/*
 * Builds the objects that sounds play on and gathers them in a default configuration. MakeDefault
 * wraps one builder for each kind of sound in a prefab; the builders share BuildSoundObject and
 * differ in the pool object's type, the name and the looping and spatial flags. SoundManager takes
 * this configuration at its creation if none was set. Apart from that, a library can log the clip
 * names of its sounds.
 */
#include "framework/sound/sound_data.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "framework/sound/sound_pool_objects.h"

namespace TivProto {

void Sound2dLibrary::PrintSounds() const {
    std::string text = "Sounds being used";
    for (const auto& sound : records) {
        // Records may be null and are passed over, as the loop below reads through the pointer.
        if (!sound) {
            continue;
        }
        for (const auto& variation : sound->soundVariations) {
            text += "\n" + (variation.clip ? variation.clip->Name() : std::string("null"));
        }
    }
    tivra::Log::Info(text);
}

namespace {

// A sound object: an audio source, the pool object and both fades, wired as transitions.
template <typename Object>
tivra::SceneObject* BuildSoundObject(tivra::SceneObject* parent, const char* name, bool loop, bool spatial) {
    tivra::SceneObject* root = parent->CreateChild(name);
    auto* source = root->AddComponent<tivra::AudioSource>();
    source->SetLoop(loop);
    source->SetSpatial(spatial);
    auto* object = root->AddComponent<Object>();
    auto* in = root->AddComponent<FadeInAudioSource>();
    auto* out = root->AddComponent<FadeOutAudioSource>();
    // Both fades and the pool object share one source, so a fade acts on the very sound the object
    // plays.
    in->audioSource = tivra::Ref<tivra::AudioSource>(source);
    out->audioSource = tivra::Ref<tivra::AudioSource>(source);
    object->audioSource = tivra::Ref<tivra::AudioSource>(source);
    object->fadeInAudioSource = tivra::Ref<FadeInAudioSource>(in);
    object->fadeOutAudioSource = tivra::Ref<FadeOutAudioSource>(out);
    // Each fade is now held twice: by its own type, for callers that need the fade itself, and in
    // the general list of transitions.
    object->transitionsInComponents.emplace_back(in);
    object->transitionsOutComponents.emplace_back(out);
    return root;
}

}  // namespace

std::shared_ptr<GlobalSoundConfig> GlobalSoundConfig::MakeDefault() {
    auto config = std::make_shared<GlobalSoundConfig>();
    config->sound2dOneShotPrefab = MakePrefab("Sound2dOneShot", [](tivra::SceneObject* parent) {
        return BuildSoundObject<Sound2dOneShot>(parent, "Sound2dOneShot", false, false);
    });
    config->sound2dLoopingPrefab = MakePrefab("Sound2dLooping", [](tivra::SceneObject* parent) {
        // The looping kinds use the plain SoundPoolObject, since their caller ends them by
        // despawning; the one-shots have types of their own.
        return BuildSoundObject<SoundPoolObject>(parent, "Sound2dLooping", true, false);
    });
    config->sound3dOneShotPrefab = MakePrefab("Sound3dOneShot", [](tivra::SceneObject* parent) {
        return BuildSoundObject<Sound3dOneShot>(parent, "Sound3dOneShot", false, true);
    });
    config->sound3dLoopingPrefab = MakePrefab("Sound3dLooping", [](tivra::SceneObject* parent) {
        return BuildSoundObject<SoundPoolObject>(parent, "Sound3dLooping", true, true);
    });
    config->musicPoolObjectPrefab = MakePrefab("Music", [](tivra::SceneObject* parent) {
        return BuildSoundObject<MusicPoolObject>(parent, "Music", true, false);
    });
    // Only the two built-in groups are set. CustomSoundGroups stays empty and the cross-fade time
    // keeps its default of 1.
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    config->soundGroup = mixer.Effects();
    config->musicGroup = mixer.Music();
    return config;
}

}  // namespace TivProto
