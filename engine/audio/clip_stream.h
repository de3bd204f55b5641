#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

struct stb_vorbis;

namespace tivra {

// Decodes a streamed clip for one voice, a chunk at a time, as the mixer asks for its frames. It keeps the clip's
// first chunk for good, so a loop goes on from its start without a seek, and one chunk that slides along as the
// voice plays: about 64 KiB and a decoder, where the whole tune decoded would take megabytes.
class ClipStream {
public:
    explicit ClipStream(std::shared_ptr<const AudioClip> clip);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // The samples of one frame of the clip (its own channel count), for 0 <= frame < Frames(). Valid until the
    // next call. Frames are best asked for in order: a jump decodes from the new place on.
    const float* At(int64_t frame) {
        int64_t k = frame - windowStart;
        if (frame < headFrames)
            return head.data() + frame * channels;
        if (k >= 0 && k < windowFrames)
            return window.data() + k * channels;
        return Refill(frame);
    }
    // Chunks decoded so far (the first one included).
    int64_t Decodes() const { return decodes; }

    static constexpr int kChunkFrames = 4096;

private:
    const float* Refill(int64_t frame);
    // Decodes frames from `from` on into out, seeking first when the decoder is elsewhere; what the stream does not
    // hold is silence.
    void Decode(int64_t from, float* out, int64_t frames);

    std::shared_ptr<const AudioClip> clip;
    stb_vorbis* vorbis = nullptr;
    int channels;
    int64_t frames;
    int64_t decoderAt = 0;  // the frame the decoder gives next
    std::vector<float> head;
    int64_t headFrames = 0;
    std::vector<float> window;
    int64_t windowStart = 0;
    int64_t windowFrames = 0;
    int64_t decodes = 0;
};

}  // namespace tivra
