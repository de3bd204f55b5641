#include "engine/audio/clip_stream.h"

// The implementation comes from the stb library; this is its declarations only.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <climits>

namespace tivra {

namespace {

// A frame ahead of the decoder by less than this is reached by decoding up to it rather than by a seek.
constexpr int64_t kSkipFrames = 2 * ClipStream::kChunkFrames;

}  // namespace

ClipStream::ClipStream(std::shared_ptr<const AudioClip> source)
    : clip(std::move(source)), channels(clip->Channels()), frames(clip->Frames()) {
    const std::vector<uint8_t>& bytes = clip->Encoded();
    if (!bytes.empty() && bytes.size() <= static_cast<size_t>(INT_MAX)) {
        int error = 0;
        vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    }
    headFrames = std::min<int64_t>(frames, kChunkFrames);
    head.resize(static_cast<size_t>(headFrames * channels));
    Decode(0, head.data(), headFrames);
    window.resize(static_cast<size_t>(kChunkFrames * channels));
}

ClipStream::~ClipStream() {
    if (vorbis)
        stb_vorbis_close(vorbis);
}

const float* ClipStream::Refill(int64_t frame) {
    frame = std::clamp<int64_t>(frame, 0, frames > 0 ? frames - 1 : 0);
    int64_t count = std::min<int64_t>(kChunkFrames, frames - frame);
    // The part of the old chunk that the new one starts with is kept, so that playing on decodes each frame once.
    int64_t kept = 0;
    int64_t k = frame - windowStart;
    if (k > 0 && k < windowFrames) {
        kept = std::min(windowFrames - k, count);
        std::copy_n(window.begin() + k * channels, kept * channels, window.begin());
    }
    Decode(frame + kept, window.data() + kept * channels, count - kept);
    windowStart = frame;
    windowFrames = count;
    return window.data();
}

void ClipStream::Decode(int64_t from, float* out, int64_t count) {
    if (count <= 0)
        return;
    ++decodes;
    int64_t done = 0;
    if (vorbis && from != decoderAt) {
        // Near the start (after a loop) the decoder starts again and decodes on to the frame, which gives the very
        // samples of a decode from the start; elsewhere behind or far ahead it seeks.
        bool lost = decoderAt < 0;  // a seek failed
        if (from < kSkipFrames && (lost || from < decoderAt)) {
            decoderAt = stb_vorbis_seek_start(vorbis) ? 0 : -1;
        } else if (lost || from < decoderAt || from - decoderAt >= kSkipFrames) {
            decoderAt = stb_vorbis_seek(vorbis, static_cast<unsigned int>(from)) ? from : -1;
        }
        float skip[1024];
        while (decoderAt >= 0 && decoderAt < from) {
            int want = static_cast<int>(std::min<int64_t>(from - decoderAt, 1024 / channels));
            int got = stb_vorbis_get_samples_float_interleaved(vorbis, channels, skip, want * channels);
            if (got <= 0)
                break;
            decoderAt += got;
        }
    }
    if (vorbis && decoderAt == from) {
        while (done < count) {
            int want = static_cast<int>(std::min<int64_t>(count - done, kChunkFrames));
            int got =
                stb_vorbis_get_samples_float_interleaved(vorbis, channels, out + done * channels, want * channels);
            if (got <= 0)
                break;
            done += got;
            decoderAt += got;
        }
    }
    std::fill(out + done * channels, out + count * channels, 0.0f);
    for (float* v = out; v < out + done * channels; ++v) {
        if (!(*v >= -1.0f))
            *v = -1.0f;
        if (*v > 1.0f)
            *v = 1.0f;
    }
}

}  // namespace tivra
