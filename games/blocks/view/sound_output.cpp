/*
 * Turns play, stop and change calls into mixer voices. Play finds the clip in a bundle, starts it
 * and keeps its voice in a map under the sound's packed object id. Stop and Changed look the voice
 * up there and do nothing if there is none.
 */
#include "games/blocks/view/sound_output.h"

#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"

namespace Tivra3PrimeTilepath {

namespace AudioChannel = Tivra3PrimeLegacy::AudioChannel;
using Tivra3PrimeLegacy::Sound;

uint64_t BundleSoundOutput::Key(const Sound& sound) {
    // Slot 3 with generation 2 gives 0x300000002, so the same slot under another generation has
    // another key.
    return (uint64_t(sound.Id().slot) << 32) | sound.Id().generation;
}

void BundleSoundOutput::Play(const Sound& sound) {
    const std::string& from = sound.Source().clip.bundle.empty() ? bundle : sound.Source().clip.bundle;
    std::shared_ptr<tivra::Bundle> source = tivra::Bundles::TryRequire(from);
    if (!source) {
        return;
    }
    bool music = sound.Channel == AudioChannel::Music;
    std::shared_ptr<const tivra::AudioClip> clip;
    if (music ? source->HasMusic(sound.Name) : source->HasSound(sound.Name)) {
        clip = music ? source->LoadMusic(sound.Name) : source->LoadSound(sound.Name);
    }
    if (!clip) {
        return;
    }
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    // Comes after the clip is found, so a failed lookup leaves the earlier voice playing. Without
    // it the new voice would overwrite the map's entry and the old one could no longer be stopped.
    Stop(sound);
    tivra::PlayOptions options;
    options.group = music ? mixer.Music() : mixer.Effects();
    options.volume = sound.Source().mute ? 0.0f : sound.Source().volume;
    options.pitch = sound.Source().pitch > 0 ? sound.Source().pitch : 1.0f;
    options.loop = sound.Source().loop;
    // A start 0.5 seconds ahead becomes half of kRate samples past the mixer's present time; a
    // start already reached leaves startAt alone.
    double delay = sound.Source().startedAt - tivra::Time::Now();
    if (delay > 0) {
        options.startAt = mixer.SampleTime() + int64_t(delay * tivra::Mixer::kRate);
    }
    voices[Key(sound)] = mixer.Play(clip, options);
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
    mixer.SetVolume(found->second, sound.Source().mute ? 0.0f : sound.Source().volume);
    mixer.SetLoop(found->second, sound.Source().loop);
}

}  // namespace Tivra3PrimeTilepath
