/*
 * Plays a stage of music as looping layers, one for each track, and crossfades to a higher stage
 * as more balls are sunk. PlayMusic starts the lowest stage, and OnUpdate then watches the pipe
 * and moves the music up. SetIntensity marks the old layers as leaving and adds the new ones
 * beside them, so the list holds both stages during a change. OnUpdate also advances the fades and
 * removes a leaving layer once its fade is over, so it has to keep running after a gradual stop.
 */
#include "games/pool/audio/adaptive_music.h"

#include <algorithm>

#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimePool {

namespace {

// The hall's speakers are a few metres off: near enough that the music keeps its level, far enough to place it.
constexpr float kSpeakerNearDistance = 4;
constexpr float kSpeakerFarDistance = 40;

}  // namespace

void AdaptiveMusic::Fade(Layer& layer, float to, float seconds) {
    const tivra::AudioSource* source = layer.source.TryGet();
    // Starting from the volume of the moment lets one fade replace another without a jump: a layer
    // that has risen to 0.3 on its way to 0.8 fades out from 0.3.
    layer.from = source ? source->Volume() : 0;
    layer.to = to;
    layer.elapsed = 0;
    layer.duration = std::max(seconds, 0.0f);
    layer.fading = true;
}

int AdaptiveMusic::IndexOf(const Intensity& intensity) const {
    for (size_t i = 0; i < intensities.size(); ++i) {
        // Compared by address, so a copy of a stage is not found and gives -1; SetIntensity then
        // plays the stage it was handed.
        if (&intensities[i] == &intensity) {
            return int(i);
        }
    }
    return -1;
}

void AdaptiveMusic::PlayMusic() {
    if (stopOtherMusic) {
        stopOtherMusic();
    }
    // With the remembered pipe empty, balls already sunk count as a change on the next update and
    // can raise the stage at once.
    lastPipe.clear();
    listening = true;
    const Intensity* lowest = nullptr;
    for (const Intensity& i : intensities) {
        if (!lowest || i.MinBallsSunk < lowest->MinBallsSunk) {
            lowest = &i;
        }
    }
    if (lowest) {
        SetIntensity(*lowest);
    }
}

void AdaptiveMusic::SetIntensity(const Intensity& intensity) {
    // The new layers start where the old ones are, so the loop keeps its beat through the change.
    int64_t position = 0;
    // This search skips leaving layers, so it has to run before the loop that marks them. With
    // nothing playing, the new layers start at sample 0.
    for (const Layer& l : layers) {
        const tivra::AudioSource* source = l.source.TryGet();
        if (!l.leaving && source && source->IsPlaying()) {
            position = source->SamplePosition();
            break;
        }
    }
    for (Layer& l : layers) {
        // Layers already on their way out keep the fade they have; starting it again would make
        // them linger.
        if (!l.leaving) {
            l.leaving = true;
            Fade(l, 0, fadeOutTime);
        }
    }
    const int index = IndexOf(intensity);
    const Intensity& chosen = index >= 0 ? intensities[size_t(index)] : intensity;
    auto found = tivra::Bundles::Find(bundle);
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    for (size_t i = 0; i < chosen.Tracks.size(); ++i) {
        const Track& track = chosen.Tracks[i];
        Layer layer;
        tivra::SceneObject* object = Owner().CreateChild("Layer " + track.Key);
        if (!spawnPositions.empty()) {
            // Tracks beyond the last position share the first: with two positions, the third track
            // plays from position 0.
            object->SetPosition(spawnPositions[i < spawnPositions.size() ? i : 0]);
        }
        tivra::AudioSource* source = object->AddComponent<tivra::AudioSource>();
        layer.object = tivra::Ref<tivra::SceneObject>(object);
        layer.source = tivra::Ref<tivra::AudioSource>(source);
        // A track that cannot be found still gets a layer, though its source has no clip and is
        // not played. It leaves the list like the others at the next change.
        if (!found || !found->HasMusic(track.Key)) {
            tivra::Log::Warning(tivra::Format("[{0}] failed to get music {1}", "AdaptiveMusic", track.Key));
        } else {
            source->SetClip(found->Get(tivra::MusicId{bundle, track.Key}));
            source->SetGroup(mixer.Music());
            source->SetLoop(true);
            source->SetPitch(chosen.Pitch);
            source->SetPan(track.StereoPan);
            source->SetSpatial(track.SpatialBlend > 0, kSpeakerNearDistance, kSpeakerFarDistance,
                               std::clamp(track.SpatialBlend, 0.0f, 1.0f));
            // Set before Play so that nothing is heard at full level, and before the Fade below,
            // which takes its starting volume from the source.
            source->SetVolume(0);
            source->Play();
            source->SetSamplePosition(position);
        }
        Fade(layer, track.Volume, fadeInTime);
        layers.push_back(layer);
    }
    current = index;
    tivra::Log::Info(tivra::Format("[{0}] Music insensity set to: {1}", "AdaptiveMusic", chosen.Name));
}

void AdaptiveMusic::OnBallsInPipeChanged(const std::vector<int>& balls) {
    // Solids and stripes count apart: the stage follows the group further on.
    int low = 0;
    for (int id : balls) {
        low += id < 9 ? 1 : 0;
    }
    // The fuller group decides: a pipe of 1, 2 and 10 has two low ids and one high, so the count
    // is 2.
    const int sunk = std::max(low, int(balls.size()) - low);
    const Intensity* best = nullptr;
    for (const Intensity& i : intensities) {
        if (i.MinBallsSunk <= sunk && (!best || i.MinBallsSunk > best->MinBallsSunk)) {
            best = &i;
        }
    }
    const Intensity* now = CurrentIntensity();
    // The stage only climbs. A pipe that empties does not bring it down, and a count within the
    // same stage does not restart its layers.
    if (best && (!now || best->MinBallsSunk > now->MinBallsSunk)) {
        SetIntensity(*best);
    }
}

void AdaptiveMusic::FadeOutAll(float seconds) {
    // Only this music's own fades are replaced; other tweens of the game run on.
    for (Layer& l : layers) {
        // Every layer is marked, including those already leaving, whose fades start over from
        // their present volume with the new length.
        l.leaving = true;
        Fade(l, 0, seconds);
    }
}

void AdaptiveMusic::StopMusic(bool instantly) {
    // Cleared first, so that a ball sunk during the closing fade cannot start a new stage.
    // OnUpdate goes on fading and removes the layers at the end.
    listening = false;
    current = -1;
    if (!instantly) {
        FadeOutAll(gameEndFadeOutTime);
        return;
    }
    for (Layer& l : layers) {
        if (tivra::AudioSource* s = l.source.TryGet()) {
            s->Stop();
        }
        tivra::Destroy(l.object);
    }
    layers.clear();
}

std::vector<tivra::AudioSource*> AdaptiveMusic::PlayingSources() const {
    std::vector<tivra::AudioSource*> out;
    // Two passes put the sources of the current stage ahead of those still fading out.
    for (bool leaving : {false, true}) {
        for (const Layer& l : layers) {
            if (l.leaving == leaving) {
                if (tivra::AudioSource* s = l.source.TryGet()) {
                    out.push_back(s);
                }
            }
        }
    }
    return out;
}

void AdaptiveMusic::OnUpdate() {
    if (listening && ballsInPipe) {
        std::vector<int> pipe = ballsInPipe();
        if (pipe != lastPipe) {
            lastPipe = pipe;
            OnBallsInPipeChanged(pipe);
        }
    }
    // The fades run on real time: a paused game keeps its music, and bullet time does not drag it.
    const float dt = tivra::Time::UnscaledDeltaTime();
    for (Layer& l : layers) {
        if (!l.fading) {
            continue;
        }
        l.elapsed += dt;
        // A fade of zero length counts as complete, so it jumps to its target on the first update
        // without dividing by zero.
        const float t = l.duration > 0 ? std::clamp(l.elapsed / l.duration, 0.0f, 1.0f) : 1.0f;
        if (tivra::AudioSource* s = l.source.TryGet()) {
            s->SetVolume(tivra::Lerp(l.from, l.to, t));
        }
        if (t >= 1) {
            l.fading = false;
        }
    }
    // Runs after the fades, so a layer that has just reached silence goes in the same frame. Its
    // scene object was created for it alone and is destroyed with it.
    std::erase_if(layers, [](Layer& l) {
        if (!l.leaving || l.fading) {
            return false;
        }
        if (tivra::AudioSource* s = l.source.TryGet()) {
            s->Stop();
        }
        tivra::Destroy(l.object);
        return true;
    });
}

void AdaptiveMusic::OnDestroy() {
    for (Layer& l : layers) {
        // A source may already be gone by now, so each reference is tried before use.
        if (tivra::AudioSource* s = l.source.TryGet()) {
            s->Stop();
        }
    }
    layers.clear();
}

}  // namespace Tivra3PrimePool
