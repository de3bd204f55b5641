/*
 * Renders the playing voices into blocks of interleaved stereo floats and keeps mixer time.
 * Advance turns engine seconds into whole frames and has Mix render or merely step them; Mix runs
 * MixVoice for each voice that is due, then moves the group fades on, then limits the sum. Play
 * fills a slot in voices, and Stop empties it and changes its generation, so Find turns down
 * handles from an earlier sound. Voices, groups, listener and sample time are shared without a
 * lock, so calls must come from one thread.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/audio/clip_stream.h"

namespace tivra {

namespace {

constexpr int kFracBits = 32;
constexpr int64_t kOne = int64_t{1} << kFracBits;
// The pitch limits keep a voice moving forward and bound its step, which the 64-bit position
// arithmetic in MixVoice relies on.
constexpr float kMinPitch = 1.0f / 64.0f;
constexpr float kMaxPitch = 16.0f;
// Sound queued for the device beyond this is dropped: the engine ran ahead of real time (a long frame, or a
// virtual clock), and late sound is worse than a gap.
constexpr double kMaxQueuedSeconds = 0.2;
// Silence put into an empty device queue ahead of new sound, about 1323 frames, so that the queue
// doesn't run dry before the next Advance.
constexpr double kCushionSeconds = 0.03;

// NaN fails both comparisons and comes back unchanged, so pass the value through Finite first.
float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Infinities take the fallback as well as NaN: a volume of +inf given to Play becomes 0, not the
// loudest possible.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Moves value linearly to target over the remaining samples, by as many of them as this block holds.
void Ramp(float& value, float target, int64_t& remaining, int64_t frames) {
    // Nothing left means no fade is running, and value stays as it is even if target differs.
    if (remaining <= 0)
        return;
    int64_t steps = std::min(frames, remaining);
    // Dividing by what remains keeps the slope even across blocks of any size. From 0 to 1 over
    // 1000 samples, a block of 250 gives 0.25, and the next adds 0.75 * 250 / 750 to reach 0.5.
    value += (target - value) * static_cast<float>(steps) / static_cast<float>(remaining);
    remaining -= steps;
    // Lands exactly on the target, without the rounding error of the steps before.
    if (remaining == 0)
        value = target;
}

}  // namespace

float DbToGain(float db) {
    // Written as a negated comparison so that NaN also gives silence. Above the floor, -20 dB
    // gives 0.1 and 0 dB gives 1.
    if (!(db > Mixer::kSilentDb))
        return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float GainToDb(float gain) {
    // 0.0001 is the gain at -80 dB, so this floor matches kSilentDb; zero, negative and NaN gains
    // stop here before the logarithm.
    if (!(gain > 0.0001f))
        return Mixer::kSilentDb;
    return 20.0f * std::log10(gain);
}

// A parent is an index into groups, -1 for the master. A group is added after its parent, so
// parent indices are smaller than the group's own and the walk in GroupGain must end.
struct Mixer::Group {
    std::string name;
    int parent = -1;
    float db = 0.0f;
    float targetDb = 0.0f;
    int64_t fadeRemaining = 0;
};

// One slot of voices. Slots are reused rather than erased, so an index stays valid and the
// generation tells one sound in the slot from the next.
struct Mixer::VoiceState {
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<ClipStream> stream;  // a streamed clip's decoder, made when its sound is first heard
    // Kept when the slot is refilled and changed by each Stop that frees it; never 0, which is the
    // mark of an unset Voice.
    uint32_t generation = 1;
    bool active = false;
    bool paused = false;
    bool loop = false;
    bool spatial = false;
    bool stopAfterFade = false;
    // False until the first mixed block has worked out the gains, so that block doesn't ramp up
    // from the zeros in lastLeft and lastRight.
    bool hasGains = false;
    int group = 2;
    float volume = 1.0f;
    float volumeTarget = 1.0f;
    int64_t volumeRemaining = 0;
    float pitch = 1.0f;
    float pan = 0.0f;
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float spatialBlend = 1.0f;
    // Kept apart from volume so that a fading Stop and a FadeVolume can run together without
    // overwriting each other.
    float fade = 1.0f;  // level of a fade-in or a fading stop; multiplies volume
    float fadeTarget = 1.0f;
    int64_t fadeRemaining = 0;
    int64_t position32 = 0;  // clip frame in 32.32 fixed point: the same steps with and without a device
    // Mixer time of a scheduled start; -1 once the voice has started.
    int64_t startAt = -1;
    int priority = 128;
    uint64_t order = 0;  // when it was played, for taking the oldest
    // Gains reached at the end of the last mixed block, where the next block's ramp begins.
    float lastLeft = 0.0f;
    float lastRight = 0.0f;
};

struct Mixer::Device {
    unsigned int id = 0;
};

}  // namespace tivra

// SDL stays in this file.
#include <SDL2/SDL.h>
#include <dlfcn.h>

namespace tivra {

namespace {

// Has the exact signature ALSA calls its error handler with, variable arguments included.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints several lines of its own to stderr when there is no sound card; the mixer says it in one. SDL
// loads ALSA later through the same library handle, so the quiet handler stays in place.
void QuietenAlsa() {
    static bool done = false;
    if (done)
        return;
    // Set before the load is tried, so a machine without the library isn't probed again at each
    // OpenDevice.
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaMessage);
}

}  // namespace

// The order is fixed: Master, Music and Effects in the header return the indices 0, 1 and 2.
Mixer::Mixer() {
    groups.push_back({"master", -1});
    groups.push_back({"music", 0});
    groups.push_back({"effects", 0});
}

// Defined here because destroying the members needs the full Group, VoiceState and Device types,
// which the header only declares.
Mixer::~Mixer() {
    CloseDevice();
}

bool Mixer::OpenDevice(std::string* error) {
    if (device)
        return true;
    // Must come before SDL starts its audio, since that is when ALSA may begin to print.
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    // The callback stays null, which puts SDL in queue mode; SDL_QueueAudio in Advance works only
    // that way.
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    SDL_AudioSpec have{};
    // Allowing no changes (the final 0) makes SDL convert to the hardware's format itself, so the
    // mixer can go on producing 44100 Hz stereo floats.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        if (error)
            *error = std::string("no audio device: ") + SDL_GetError();
        // SDL counts its subsystem starts, so a failed open has to give back the one made above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device = std::make_unique<Device>();
    device->id = id;
    // SDL opens devices paused; without this the queue would fill and never play.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void Mixer::CloseDevice() {
    if (!device)
        return;
    SDL_CloseAudioDevice(device->id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.reset();
}

bool Mixer::HasDevice() const {
    return device != nullptr;
}

MixerGroupId Mixer::AddGroup(std::string_view name, MixerGroupId parent) {
    if (MixerGroupId existing = FindGroup(name); existing.IsValid())
        return existing;
    // An unknown parent becomes the master, so a group is never left outside the tree.
    if (parent.index < 0 || parent.index >= static_cast<int>(groups.size()))
        parent = Master();
    groups.push_back({std::string(name), parent.index});
    return {static_cast<int>(groups.size()) - 1};
}

MixerGroupId Mixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == name)
            return {static_cast<int>(i)};
    return {};
}

void Mixer::SetGroupVolumeDb(MixerGroupId group, float db) {
    FadeGroupDb(group, db, 0.0);
}

void Mixer::FadeGroupDb(MixerGroupId group, float db, double seconds) {
    if (group.index < 0 || group.index >= static_cast<int>(groups.size()))
        return;
    Group& g = groups[static_cast<size_t>(group.index)];
    // A level that isn't finite becomes silence, and the top is +24 dB, a gain of about 15.8.
    db = std::clamp(Finite(db, kSilentDb), kSilentDb, 24.0f);
    g.targetDb = db;
    // A new fade starts from the current level, even in the middle of another. Zero length sets
    // the level here, because StepGroups skips groups with nothing remaining.
    g.fadeRemaining = SecondsToSamples(seconds);
    if (g.fadeRemaining == 0)
        g.db = db;
}

float Mixer::GroupVolumeDb(MixerGroupId group) const {
    if (group.index < 0 || group.index >= static_cast<int>(groups.size()))
        return kSilentDb;
    return groups[static_cast<size_t>(group.index)].db;
}

// Multiplies the factors up the parent chain, which is the same as adding decibels: -6 dB in a
// group under a master at -6 dB gives about 0.25. An invalid id runs no step and returns 1.
float Mixer::GroupGain(MixerGroupId group) const {
    float gain = 1.0f;
    for (int i = group.index; i >= 0 && i < static_cast<int>(groups.size()); i = groups[static_cast<size_t>(i)].parent)
        gain *= DbToGain(groups[static_cast<size_t>(i)].db);
    return gain;
}

int64_t Mixer::SecondsToSamples(double seconds) const {
    // NaN, zero and negative times give 0, which callers take as at once. Longer times are capped
    // at a day, and 0.5 gives 22050.
    if (!(seconds > 0.0))
        return 0;
    if (seconds > 86400.0)
        seconds = 86400.0;
    return static_cast<int64_t>(std::llround(seconds * kRate));
}

// The pointer goes into voices, so it mustn't be kept across a Play, which may grow the vector.
Mixer::VoiceState* Mixer::Find(Voice voice) {
    if (voice.index >= voices.size())
        return nullptr;
    VoiceState& v = voices[voice.index];
    return v.active && v.generation == voice.generation ? &v : nullptr;
}

const Mixer::VoiceState* Mixer::Find(Voice voice) const {
    return const_cast<Mixer*>(this)->Find(voice);
}

Voice Mixer::Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
    if (!clip || clip->Frames() == 0)
        return {};
    int priority = std::clamp(options.priority, 0, 256);
    if (VoiceCount() >= kMaxVoices) {
        VoiceState* weakest = nullptr;
        for (VoiceState& v : voices) {
            // Finds the highest priority number and, among equals, the lowest order, which is the
            // oldest sound.
            if (v.active && (!weakest || v.priority > weakest->priority ||
                             (v.priority == weakest->priority && v.order < weakest->order)))
                weakest = &v;
        }
        // An equal priority gives way: with the weakest at 128, a new sound at 128 replaces it,
        // while one at 200 isn't played.
        if (!weakest || weakest->priority < priority)
            return {};
        // Frees the slot at once, so the code below takes it again and voices doesn't grow past
        // kMaxVoices.
        Stop({static_cast<uint32_t>(weakest - voices.data()), weakest->generation});
    }
    uint32_t index;
    if (!freeVoices.empty()) {
        index = freeVoices.back();
        freeVoices.pop_back();
    } else {
        index = static_cast<uint32_t>(voices.size());
        voices.emplace_back();
    }
    VoiceState& v = voices[index];
    // The reset below would put the generation back to 1 and let old handles match again, so it is
    // carried over.
    uint32_t generation = v.generation;
    v = VoiceState{};
    v.generation = generation;
    v.active = true;
    v.clip = std::move(clip);
    int group = options.group.index;
    v.group = group >= 0 && group < static_cast<int>(groups.size()) ? group : Effects().index;
    v.volume = v.volumeTarget = std::max(0.0f, Finite(options.volume, 0.0f));
    v.pitch = std::clamp(Finite(options.pitch, 1.0f), kMinPitch, kMaxPitch);
    v.pan = std::clamp(Finite(options.pan, 0.0f), -1.0f, 1.0f);
    v.loop = options.loop;
    v.spatial = options.spatial;
    v.position = options.position;
    v.minDistance = std::max(0.001f, Finite(options.minDistance, 1.0f));
    v.maxDistance = std::max(v.minDistance, Finite(options.maxDistance, 500.0f));
    v.spatialBlend = Clamp01(Finite(options.spatialBlend, 1.0f));
    // A start time that is now or already past becomes -1, which plays from the next block's first
    // frame.
    v.startAt = options.startAt > sampleTime ? options.startAt : -1;
    v.priority = priority;
    v.order = ++playCount;
    int64_t frames = v.clip->Frames();
    int64_t from = std::max<int64_t>(0, options.fromFrame);
    // In a clip of 100 frames, starting from 250 becomes frame 50 when looping; a one-shot ends at
    // once, and its handle is set but already stale.
    if (v.loop)
        from %= frames;
    if (from >= frames) {
        // Starting past the end plays nothing.
        Voice handle{index, v.generation};
        Stop(handle);
        return handle;
    }
    v.position32 = from * kOne;
    int64_t fadeIn = SecondsToSamples(options.fadeIn);
    if (fadeIn > 0) {
        v.fade = 0.0f;
        v.fadeTarget = 1.0f;
        v.fadeRemaining = fadeIn;
    }
    return {index, v.generation};
}

void Mixer::Stop(Voice voice, double fadeOut) {
    VoiceState* v = Find(voice);
    if (!v)
        return;
    int64_t samples = SecondsToSamples(fadeOut);
    // Only a voice that has begun and isn't paused can fade out. Mix doesn't advance the fades of
    // the others, so they stop immediately.
    if (samples > 0 && v->startAt < 0 && !v->paused) {
        v->fadeTarget = 0.0f;
        v->fadeRemaining = samples;
        v->stopAfterFade = true;
        return;
    }
    v->active = false;
    v->clip.reset();
    v->stream.reset();
    // This is what makes every copy of the handle stale. Wrapping goes to 1, since 0 means unset.
    v->generation = v->generation == UINT32_MAX ? 1 : v->generation + 1;
    freeVoices.push_back(voice.index);
}

void Mixer::StopAll() {
    for (uint32_t i = 0; i < voices.size(); ++i)
        if (voices[i].active)
            Stop({i, voices[i].generation});
}

void Mixer::Reset() {
    // Voices go first, so that none is left pointing at a group the resize removes. Sample time
    // and generations carry on, so handles from before the reset stay stale.
    StopAll();
    groups.resize(3);
    for (Group& g : groups)
        g.db = g.targetDb = 0.0f, g.fadeRemaining = 0;
    listener = glm::vec3(0.0f);
    listenerRight = glm::vec3(1, 0, 0);
    limiterGain = 1.0f;
}

bool Mixer::IsPlaying(Voice voice) const {
    return Find(voice) != nullptr;
}

bool Mixer::IsScheduled(Voice voice) const {
    const VoiceState* v = Find(voice);
    return v && v->startAt >= 0;
}

void Mixer::SetPaused(Voice voice, bool paused) {
    if (VoiceState* v = Find(voice))
        v->paused = paused;
}

bool Mixer::IsPaused(Voice voice) const {
    const VoiceState* v = Find(voice);
    return v && v->paused;
}

int64_t Mixer::SamplePosition(Voice voice) const {
    const VoiceState* v = Find(voice);
    return v ? v->position32 >> kFracBits : -1;
}

void Mixer::SetSamplePosition(Voice voice, int64_t frame) {
    VoiceState* v = Find(voice);
    if (!v)
        return;
    int64_t frames = v->clip->Frames();
    frame = std::max<int64_t>(0, frame);
    // The length can't be zero here, because Play refuses empty clips.
    if (v->loop)
        frame %= frames;
    if (frame >= frames) {
        Stop(voice);
        return;
    }
    v->position32 = frame * kOne;
}

void Mixer::SetVolume(Voice voice, float volume) {
    VoiceState* v = Find(voice);
    if (!v)
        return;
    // Also cancels a running FadeVolume, but leaves fade alone, so a fade-in or a fading stop goes
    // on.
    v->volume = v->volumeTarget = std::max(0.0f, Finite(volume, 0.0f));
    v->volumeRemaining = 0;
}

void Mixer::FadeVolume(Voice voice, float volume, double seconds) {
    VoiceState* v = Find(voice);
    if (!v)
        return;
    v->volumeTarget = std::max(0.0f, Finite(volume, 0.0f));
    v->volumeRemaining = SecondsToSamples(seconds);
    if (v->volumeRemaining == 0)
        v->volume = v->volumeTarget;
}

float Mixer::Volume(Voice voice) const {
    const VoiceState* v = Find(voice);
    return v ? v->volume * v->fade : 0.0f;
}

void Mixer::SetPitch(Voice voice, float pitch) {
    if (VoiceState* v = Find(voice))
        v->pitch = std::clamp(Finite(pitch, 1.0f), kMinPitch, kMaxPitch);
}

void Mixer::SetPan(Voice voice, float pan) {
    if (VoiceState* v = Find(voice))
        v->pan = std::clamp(Finite(pan, 0.0f), -1.0f, 1.0f);
}

void Mixer::SetLoop(Voice voice, bool loop) {
    if (VoiceState* v = Find(voice))
        v->loop = loop;
}

void Mixer::SetPosition(Voice voice, glm::vec3 position) {
    if (VoiceState* v = Find(voice))
        v->position = position;
}

void Mixer::SetGroup(Voice voice, MixerGroupId group) {
    VoiceState* v = Find(voice);
    // An unknown group leaves the voice where it is, unlike Play, which falls back to effects.
    if (v && group.index >= 0 && group.index < static_cast<int>(groups.size()))
        v->group = group.index;
}

int Mixer::VoiceCount() const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const VoiceState& v) { return v.active; }));
}

void Mixer::SetListener(glm::vec3 position, glm::vec3 right) {
    listener = position;
    float length = glm::length(right);
    // Kept at unit length so that the dot product in UpdateGains is a distance; a zero or
    // non-finite vector falls back to +X.
    listenerRight = std::isfinite(length) && length > 1e-6f ? right / length : glm::vec3(1, 0, 0);
}

// Works out the left and right gains from the voice's current levels, group, listener and pan, and
// leaves them in lastLeft and lastRight.
void Mixer::UpdateGains(VoiceState& v) {
    float gain = v.volume * v.fade * GroupGain({v.group});
    float pan = v.pan;
    if (v.spatial) {
        glm::vec3 offset = v.position - listener;
        float distance = glm::length(offset);
        // Full level inside minDistance, then falling with distance: 0.1 at 10 units with a
        // minimum of 1. Past maxDistance it stays at min / max rather than reaching zero.
        float attenuation = v.minDistance / std::clamp(distance, v.minDistance, v.maxDistance);
        float side = glm::dot(offset, listenerRight);
        // Dividing by at least minDistance eases the pan to the centre as a sound passes through
        // the listener: 0.5 to the right with a minimum of 1 pans by 0.5, not fully.
        float pan3d = distance > 1e-6f ? std::clamp(side / std::max(distance, v.minDistance), -1.0f, 1.0f) : 0.0f;
        // Blends between plain and positional: attenuation 0.1 at blend 0.5 multiplies the gain by
        // 0.55.
        gain *= 1.0f + (attenuation - 1.0f) * v.spatialBlend;
        pan += (pan3d - pan) * v.spatialBlend;
    }
    float left, right;
    if (v.clip->Channels() == 1) {
        // Equal power, scaled so that the centre plays the sound at its full level on both sides.
        float angle = (pan + 1.0f) * 0.78539816f;
        // At the centre the angle is 45 degrees and both sides come to 1. At pan 0.5 the left
        // drops to about 0.54, and the right is held at 1 by the limit.
        left = std::min(1.0f, 1.41421356f * std::cos(angle));
        right = std::min(1.0f, 1.41421356f * std::sin(angle));
    } else {
        // A stereo clip gets a balance: only the side panned away from is lowered, and neither
        // channel moves into the other.
        left = std::min(1.0f, 1.0f - pan);
        right = std::min(1.0f, 1.0f + pan);
    }
    v.lastLeft = gain * left;
    v.lastRight = gain * right;
}

// Adds one voice to the block from offset on. The order matters: the old gains are saved, then the
// fades move to the block's end, then the new gains are computed, so samples can glide between the
// two without a click.
void Mixer::MixVoice(VoiceState& v, float* out, int offset, int frames) {
    int n = frames - offset;
    if (n <= 0)
        return;
    if (!v.hasGains) {
        UpdateGains(v);
        v.hasGains = true;
    }
    float startLeft = v.lastLeft, startRight = v.lastRight;
    Ramp(v.fade, v.fadeTarget, v.fadeRemaining, n);
    Ramp(v.volume, v.volumeTarget, v.volumeRemaining, n);
    UpdateGains(v);
    const AudioClip& clip = *v.clip;
    int64_t frameCount = clip.Frames();
    int64_t end = frameCount * kOne;
    // Clip frames per output frame in fixed point: a 22050 Hz clip at pitch 1 steps by half a
    // frame, so each clip frame lasts two output frames.
    int64_t step = std::llround(static_cast<double>(v.pitch) * clip.Rate() / kRate * static_cast<double>(kOne));
    if (step < 1)
        step = 1;
    bool ended = false;
    // Steps through the clip in fixed point, blending each pair of frames, with the gains ramped over the block;
    // frameAt(i) gives frame i's samples. Values are read at once: the next frame may decode over this one.
    const auto mix = [&](const auto& frameAt) {
        float dl = (v.lastLeft - startLeft) / static_cast<float>(n);
        float dr = (v.lastRight - startRight) / static_cast<float>(n);
        float* o = out + 2 * offset;
        const int right = clip.Channels() == 2 ? 1 : 0;
        constexpr float kFraction = 1.0f / static_cast<float>(kOne);
        const bool loop = v.loop;
        int64_t position = v.position32;
        for (int i = 0; i < n; ++i) {
            int64_t frame = position >> kFracBits;
            float t = static_cast<float>(position & (kOne - 1)) * kFraction;
            int64_t next = frame + 1;
            const float* a = frameAt(frame);
            float l0 = a[0], r0 = a[right], l1 = 0.0f, r1 = 0.0f;
            // A one-shot's last frame blends towards silence, and a loop's towards its first
            // frame, which keeps the seam smooth.
            if (next < frameCount || loop) {
                const float* b = frameAt(next < frameCount ? next : 0);
                l1 = b[0];
                r1 = b[right];
            }
            float gl = startLeft + dl * static_cast<float>(i), gr = startRight + dr * static_cast<float>(i);
            o[2 * i] += (l0 + (l1 - l0) * t) * gl;
            o[2 * i + 1] += (r0 + (r1 - r0) * t) * gr;
            position += step;
            if (position >= end) {
                if (!loop) {
                    ended = true;
                    break;
                }
                // The remainder keeps the fraction past the end, so a loop doesn't drift in time.
                position %= end;
            }
        }
        v.position32 = position;
    };
    // The decoder is made only when there is a buffer to fill, so a mixer without a device decodes
    // nothing.
    if (out && clip.IsStreamed()) {
        // Each frame from the voice's decoder, which decodes a chunk when the voice plays past the one it holds.
        if (!v.stream)
            v.stream = std::make_unique<ClipStream>(v.clip);
        ClipStream& stream = *v.stream;
        mix([&stream](int64_t frame) { return stream.At(frame); });
    } else if (out && !clip.Pcm16().empty()) {
        // Each frame's samples turned to floats as they are read; mix reads them before it asks for the next.
        const int16_t* data = clip.Pcm16().data();
        const int channels = clip.Channels();
        float held[2];
        mix([data, channels, &held](int64_t frame) {
            const int16_t* p = data + frame * channels;
            held[0] = AudioClip::FromPcm16(p[0]);
            held[1] = AudioClip::FromPcm16(p[channels - 1]);
            return static_cast<const float*>(held);
        });
    } else if (out) {
        const float* data = clip.Floats().data();
        const int channels = clip.Channels();
        mix([data, channels](int64_t frame) { return data + frame * channels; });
    } else {
        // The same steps as the mix's, taken at once.
        v.position32 += step * n;
        // One remainder does for however many times the clip went round during the block.
        if (v.position32 >= end) {
            if (v.loop)
                v.position32 %= end;
            else
                ended = true;
        }
    }
    // Checked after the block is mixed, so the sound has come all the way down before the voice
    // goes.
    if (v.stopAfterFade && v.fadeRemaining == 0)
        ended = true;
    // The index comes from the address, so v must be an element of voices. Stop moves no elements,
    // which lets Mix go on with its loop.
    if (ended)
        Stop({static_cast<uint32_t>(&v - voices.data()), v.generation});
}

void Mixer::StepGroups(int frames) {
    for (Group& g : groups) {
        if (g.fadeRemaining <= 0)
            continue;
        Ramp(g.db, g.targetDb, g.fadeRemaining, frames);
    }
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0)
        return;
    if (out)
        std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    // Starts are placed within the block: at sample time 1000 with 512 frames, a voice due at 1200
    // gets offset 200, and one due at 1512 waits for the next block.
    int64_t blockEnd = sampleTime + frames;
    for (size_t i = 0; i < voices.size(); ++i) {
        VoiceState& v = voices[i];
        // A paused voice is skipped whole, so its position, its fades and its pending start all
        // stand still.
        if (!v.active || v.paused)
            continue;
        int offset = 0;
        if (v.startAt >= 0) {
            if (v.startAt >= blockEnd)
                continue;
            // A start that passed while the voice was paused is taken at once.
            offset = static_cast<int>(std::max<int64_t>(0, v.startAt - sampleTime));
            v.startAt = -1;
        }
        MixVoice(v, out, offset, frames);
    }
    // Comes after the voices so that all of them see the same group levels in a block; the change
    // is ramped in with the next one.
    StepGroups(frames);
    if (out)
        Limit(out, frames);
    sampleTime = blockEnd;
}

void Mixer::Limit(float* out, int frames) {
    // Baked sounds peak under -1 dBFS, so one never reaches the ceiling; several at once may. The gain drops at
    // once to hold a peak under the ceiling and recovers over about 80 ms, which a listener hears as the mix
    // ducking rather than as clipping.
    constexpr float kCeiling = 0.95f;
    constexpr float kRecovery = 1.0f / (0.08f * kRate);
    for (int i = 0; i < frames; ++i) {
        float& left = out[2 * i];
        float& right = out[2 * i + 1];
        // A single NaN or infinity would spoil limiterGain, which carries over to later samples
        // and blocks.
        if (!std::isfinite(left))
            left = 0.0f;
        if (!std::isfinite(right))
            right = 0.0f;
        float peak = std::max(std::fabs(left), std::fabs(right));
        // Recovery comes before the ceiling check, so the sample that goes out is never over it. A
        // peak of 1.9 sets the gain to 0.5, and full level is back 1764 frames later, 40 ms.
        limiterGain = std::min(1.0f, limiterGain + kRecovery);
        if (peak * limiterGain > kCeiling)
            limiterGain = kCeiling / peak;
        left *= limiterGain;
        right *= limiterGain;
    }
}

void Mixer::Advance(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds))
        return;
    pendingFrames += seconds * kRate;
    if (pendingFrames > 86400.0 * kRate)
        pendingFrames = 86400.0 * kRate;
    auto total = static_cast<int64_t>(pendingFrames);
    // The fraction of a frame is carried to the next call, so rounding doesn't build up: 445.41
    // frames render 445 and keep 0.41.
    pendingFrames -= static_cast<double>(total);
    if (total == 0)
        return;
    int64_t audible = 0;
    // The skipped part comes first and the newest 0.2 seconds are heard: a one-second step moves
    // 35280 frames silently and renders 8820.
    if (device)
        audible = std::min<int64_t>(total, static_cast<int64_t>(kMaxQueuedSeconds * kRate));
    // What the device will never play is only stepped through.
    for (int64_t silent = total - audible; silent > 0;) {
        // Small chunks keep step * n in MixVoice within 64 bits: at pitch 16 and a 44100 Hz clip,
        // 2^36 * 2^20 is 2^56.
        int chunk = static_cast<int>(std::min<int64_t>(silent, 1 << 20));
        Mix(nullptr, chunk);
        silent -= chunk;
    }
    if (audible == 0)
        return;
    uint32_t queued = SDL_GetQueuedAudioSize(device->id);
    const uint32_t bytesPerFrame = 2 * sizeof(float);
    // A device that has fallen behind loses its whole backlog, and the check below then leads with
    // silence again.
    if (queued > static_cast<uint32_t>(kMaxQueuedSeconds * kRate) * bytesPerFrame)
        SDL_ClearQueuedAudio(device->id);
    if (SDL_GetQueuedAudioSize(device->id) == 0) {
        // Empty queue: lead with a little silence so that the next frame's sound arrives in time.
        scratch.assign(2 * static_cast<size_t>(kCushionSeconds * kRate), 0.0f);
        // SDL copies the data into its queue, so scratch can be refilled straight away for the
        // mix.
        SDL_QueueAudio(device->id, scratch.data(), static_cast<uint32_t>(scratch.size() * sizeof(float)));
    }
    scratch.resize(2 * static_cast<size_t>(audible));
    Mix(scratch.data(), static_cast<int>(audible));
    SDL_QueueAudio(device->id, scratch.data(), static_cast<uint32_t>(scratch.size() * sizeof(float)));
}

}  // namespace tivra
