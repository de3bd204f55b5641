/*
 * Turns the legacy runtime's sounds into mixer voices. Play resolves a sound to a bundle and clip
 * name, loads the clip and records the voice under the sound's id; Stop and Changed find the voice
 * again by that id. A sound has at most one recorded voice.
 */
#include "legacy/bundle_sound_output.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"

namespace Tivra3PrimeLegacy {

uint64_t BundleSoundOutput::Key(const Sound& sound) {
    // Slot in the high half, generation in the low half: slot 3, generation 2 gives 0x300000002.
    // Sounds that share a slot but differ in generation stay apart.
    return (uint64_t(sound.Id().slot) << 32) | sound.Id().generation;
}

BundleSoundOutput::Lookup BundleSoundOutput::Find(const Sound& sound) const {
    const SoundClip& clip = sound.Source().clip;
    // Without the lower-case option the sound's own name is looked up, even when the clip has a
    // name.
    Lookup found{options.bundleOnly || clip.bundle.empty() ? options.bundle : clip.bundle, sound.Name};
    if (options.clipNameLowerCase) {
        found.name = clip.name.empty() ? sound.Name : clip.name;
        std::transform(found.name.begin(), found.name.end(), found.name.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
    }
    return found;
}

void BundleSoundOutput::Play(const Sound& sound) {
    const Lookup at = Find(sound);
    std::shared_ptr<tivra::Bundle> source = tivra::Bundles::TryRequire(at.bundle);
    if (!source) {
        return;
    }
    const bool music = sound.Channel == AudioChannel::Music;
    std::shared_ptr<const tivra::AudioClip> clip;
    if (music ? source->HasMusic(at.name) : source->HasSound(at.name)) {
        clip = music ? source->LoadMusic(at.name) : source->LoadSound(at.name);
    }
    if (!clip) {
        return;
    }
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    // Done before the new voice is stored, as overwriting the entry would lose the handle needed
    // to stop the old one. A missing clip returns earlier and leaves the old voice playing.
    Stop(sound);
    tivra::PlayOptions play;
    play.group = music ? mixer.Music() : mixer.Effects();
    play.volume = sound.Source().mute ? 0.0f : sound.Source().volume;
    play.pitch = sound.Source().pitch > 0 ? sound.Source().pitch : 1.0f;
    play.loop = sound.Source().loop;
    const double delay = sound.Source().startedAt - tivra::Time::Now();
    if (delay > 0) {
        // Seconds become samples: a start 0.5 s ahead lies half of kRate past the mixer's current
        // sample time. A start already past plays at once.
        play.startAt = mixer.SampleTime() + int64_t(delay * tivra::Mixer::kRate);
    }
    voices[Key(sound)] = mixer.Play(clip, play);
}

void BundleSoundOutput::Stop(const Sound& sound) {
    auto found = voices.find(Key(sound));
    if (found != voices.end()) {
        tivra::Audio::GetMixer().Stop(found->second, 0.05);
        voices.erase(found);
    }
}

void BundleSoundOutput::Changed(const Sound& sound) {
    auto found = voices.find(Key(sound));
    if (found == voices.end()) {
        return;
    }
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    // Only volume, mute and looping reach a running voice; pitch and start time are read by Play
    // alone.
    mixer.SetVolume(found->second, sound.Source().mute ? 0.0f : sound.Source().volume);
    mixer.SetLoop(found->second, sound.Source().loop);
}

}  // namespace Tivra3PrimeLegacy
