/*
 * Turns WAV and OGG Vorbis bytes into immutable clips. Decode and Stream choose a reader by the
 * first four bytes; the reader checks the format and hands its result to one of three
 * constructors, which check rate and channels again. Each constructor fills one of the three
 * stores: floats, 16-bit samples or encoded bytes. The other two stay empty, and the accessors
 * tell the kinds apart by that emptiness. Failures are thrown as AudioDecodeError with the clip's
 * name in front.
 */
#include "engine/audio/audio_clip.h"

// The implementation comes from the stb library; this is its declarations only.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <cstring>

namespace tivra {

namespace {

// Little-endian, whatever the machine: the bytes 44 AC 00 00 give 0xAC44, or 44100. Each byte is
// widened to unsigned first, so that shifting the top one by 24 can't run into an int's sign bit.
// The caller makes sure that four bytes are there.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Highest rate taken, itself included. It also keeps a file's unsigned 32-bit rate within an int,
// so the WAV reader compares against it before casting.
constexpr int kMaxRate = 192000;

}  // namespace

// The parameters name and samples are moved from by the time the body runs, hence this-> to reach
// the members. The channel check has to come before the remainder, which would divide by zero for
// 0 channels. Stereo with 8 samples gives 4 frames, 7 samples are refused, and none at all make a
// valid clip of 0 frames.
AudioClip::AudioClip(std::string name, int rate, int channels, std::vector<float> samples)
    : name(std::move(name)), rate(rate), channels(channels), frames(0), samples(std::move(samples)) {
    if (rate <= 0 || rate > kMaxRate)
        throw AudioDecodeError(this->name + ": unsupported sample rate");
    if (channels != 1 && channels != 2)
        throw AudioDecodeError(this->name + ": only mono or stereo sounds");
    if (this->samples.size() % static_cast<size_t>(channels) != 0)
        throw AudioDecodeError(this->name + ": samples do not fill whole frames");
    frames = static_cast<int64_t>(this->samples.size()) / channels;
}

// The tag selects this overload. The samples are kept as they are and become floats when read.
AudioClip::AudioClip(Pcm16Tag, std::string name, int rate, int channels, std::vector<int16_t> pcm16)
    : name(std::move(name)), rate(rate), channels(channels), frames(0), pcm16(std::move(pcm16)) {
    if (rate <= 0 || rate > kMaxRate)
        throw AudioDecodeError(this->name + ": unsupported sample rate");
    if (channels != 1 && channels != 2)
        throw AudioDecodeError(this->name + ": only mono or stereo sounds");
    if (this->pcm16.size() % static_cast<size_t>(channels) != 0)
        throw AudioDecodeError(this->name + ": samples do not fill whole frames");
    frames = static_cast<int64_t>(this->pcm16.size()) / channels;
}

// A 16-bit clip without samples also takes the first return, which gives the same empty vector.
std::vector<float> AudioClip::Samples() const {
    if (pcm16.empty())
        return samples;
    std::vector<float> out(pcm16.size());
    for (size_t i = 0; i < pcm16.size(); ++i)
        out[i] = FromPcm16(pcm16[i]);
    return out;
}

// The frame count can't be worked out from the size of compressed bytes, so the caller supplies
// it. Empty bytes are refused because IsStreamed goes by them: such a clip would pass for a whole
// one without samples.
AudioClip::AudioClip(StreamTag, std::string name, int rate, int channels, int64_t frames, std::vector<uint8_t> encoded)
    : name(std::move(name)), rate(rate), channels(channels), frames(frames), encoded(std::move(encoded)) {
    if (rate <= 0 || rate > kMaxRate)
        throw AudioDecodeError(this->name + ": unsupported sample rate");
    if (channels != 1 && channels != 2)
        throw AudioDecodeError(this->name + ": only mono or stereo sounds");
    if (this->encoded.empty() || frames < 0)
        throw AudioDecodeError(this->name + ": a streamed clip needs its bytes");
}

// The size is tested before each comparison, so input under four bytes falls through to the throw.
// A RIFF file that isn't a WAVE is turned down by DecodeWav.
std::shared_ptr<const AudioClip> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return DecodeWav(std::move(name), bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeOgg(std::move(name), bytes);
    throw AudioDecodeError(name + ": neither WAV nor OGG");
}

// Walks the chunks, noting the format and where the samples lie, and converts after the walk. The
// order of fmt and data therefore doesn't matter, chunks of other kinds are skipped, and a
// repeated chunk replaces the earlier one.
std::shared_ptr<const AudioClip> AudioClip::DecodeWav(std::string name, std::span<const uint8_t> bytes) {
    const uint8_t* data = bytes.data();
    size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        throw AudioDecodeError(name + ": not a WAV file");
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmSize = 0;
    size_t pos = 12;
    // The condition guarantees a full 8-byte chunk header, so the reads below stay inside the
    // input and available can't wrap below zero.
    while (pos + 8 <= size) {
        uint32_t chunkSize = ReadU32(data + pos + 4);
        const uint8_t* body = data + pos + 8;
        size_t available = size - pos - 8;
        if (std::memcmp(data + pos, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16)
                throw AudioDecodeError(name + ": short fmt chunk");
            format = ReadU16(body);
            channels = ReadU16(body + 2);
            rate = ReadU32(body + 4);
            bits = ReadU16(body + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && chunkSize >= 26 && available >= 26)
                format = ReadU16(body + 24);
        } else if (std::memcmp(data + pos, "data", 4) == 0) {
            // Points into the caller's bytes, with no copy. A data chunk that claims more than the
            // file holds is cut to what is there, so a truncated file still plays.
            pcm = body;
            pcmSize = chunkSize < available ? chunkSize : available;
        }
        // Nothing can follow a chunk that runs past the end. Stopping here also keeps the step
        // below within the input, apart from a padding byte.
        if (chunkSize > available)
            break;
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);
    }
    // channels is still 0 when no fmt chunk was seen, so one test covers both that and a fmt that
    // says 0.
    if (!pcm || channels == 0)
        throw AudioDecodeError(name + ": WAV without fmt or data");
    if (channels != 1 && channels != 2)
        throw AudioDecodeError(name + ": only mono or stereo sounds");
    if (rate == 0 || rate > kMaxRate)
        throw AudioDecodeError(name + ": unsupported sample rate");
    bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
        throw AudioDecodeError(name + ": unsupported WAV sample format");
    size_t width = static_cast<size_t>(bits / 8);
    // Integer division drops a partial sample, then a partial frame. With 11 bytes of 16-bit
    // stereo, 11 / 2 = 5 samples, and 5 / 2 * 2 leaves 4, which is 2 frames.
    size_t count = pcmSize / width / static_cast<size_t>(channels) * static_cast<size_t>(channels);
    if (format == 1 && bits <= 16) {
        // Held as 16 bits: an 8-bit sample s stands for (s - 128) / 128, which is (s - 128) * 256 / 32768.
        std::vector<int16_t> held(count);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = pcm + i * width;
            // WAV stores 8-bit samples unsigned, with silence at 128: 0 becomes -32768, 128
            // becomes 0 and 255 becomes 32512.
            held[i] = bits == 8 ? static_cast<int16_t>((static_cast<int>(p[0]) - 128) * 256)
                                : static_cast<int16_t>(ReadU16(p));
        }
        return std::make_shared<const AudioClip>(Pcm16Tag{}, std::move(name), static_cast<int>(rate), channels,
                                                 std::move(held));
    }
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = pcm + i * width;
        float v;
        if (isFloat) {
            uint32_t raw = ReadU32(p);
            std::memcpy(&v, &raw, 4);
            if (!(v >= -1.0f))
                v = v > 0.0f ? 1.0f : -1.0f;  // also turns NaN into -1
            if (v > 1.0f)
                v = 1.0f;
        } else if (bits == 24) {
            // The three bytes go to the top of the word, so that the shift back down by 8 copies
            // the sign: FF FF FF becomes 0xFFFFFF00, or -256, and then -1.
            int32_t s = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24) >>
                        8;
            v = static_cast<float>(s) / 8388608.0f;
        } else {
            // Divided as a double, which holds all 32 bits, so rounding happens once, on the way
            // to float. The largest value rounds to 1.0, still in range.
            v = static_cast<float>(static_cast<int32_t>(ReadU32(p)) / 2147483648.0);
        }
        samples[i] = v;
    }
    return std::make_shared<const AudioClip>(std::move(name), static_cast<int>(rate), channels, std::move(samples));
}

// Bytes that don't start as OGG go to Decode, which reads a WAV or throws.
std::shared_ptr<const AudioClip> AudioClip::Stream(std::string name, std::vector<uint8_t> bytes) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        return Decode(std::move(name), bytes);
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        throw AudioDecodeError(name + ": too large");
    // Opening reads the headers only; the length comes from the last page's position, which is also where a
    // whole decode stops.
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis)
        throw AudioDecodeError(name + ": not a readable OGG Vorbis stream");
    stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    unsigned int length = stb_vorbis_stream_length_in_samples(vorbis);
    // info is a copy, so the decoder can be closed before the checks, and none of the exits below
    // has to do it.
    stb_vorbis_close(vorbis);
    if (info.channels != 1 && info.channels != 2)
        throw AudioDecodeError(name + ": only mono or stereo sounds");
    if (length == 0 || length == 0xFFFFFFFFu)  // no length on its pages: decoded whole, which finds it
        return DecodeOgg(std::move(name), bytes);
    // The bytes are moved into the clip here, after the fallback above that still needs them.
    return std::make_shared<const AudioClip>(StreamTag{}, std::move(name), static_cast<int>(info.sample_rate),
                                             info.channels, static_cast<int64_t>(length), std::move(bytes));
}

std::shared_ptr<const AudioClip> AudioClip::DecodeOgg(std::string name, std::span<const uint8_t> bytes) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        throw AudioDecodeError(name + ": too large");
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis)
        throw AudioDecodeError(name + ": not a readable OGG Vorbis stream");
    stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    int channels = info.channels;
    int rate = static_cast<int>(info.sample_rate);
    if (channels != 1 && channels != 2) {
        stb_vorbis_close(vorbis);
        throw AudioDecodeError(name + ": only mono or stereo sounds");
    }
    std::vector<float> samples;
    unsigned int total = stb_vorbis_stream_length_in_samples(vorbis);
    // Just a hint to save regrowing. The length comes from the file, so one of an hour at 48000 Hz
    // or more, or the unknown marker, reserves nothing and the vector grows with what is really
    // decoded.
    if (total > 0 && total < 60u * 60u * 48000u)
        samples.reserve(static_cast<size_t>(total) * channels);
    float buffer[4096];
    for (;;) {
        // 4096 counts floats, not frames, while the result counts frames: stereo gets at most 2048
        // a call, and the insert multiplies by channels again.
        int frames = stb_vorbis_get_samples_float_interleaved(vorbis, channels, buffer, 4096);
        if (frames <= 0)
            break;
        samples.insert(samples.end(), buffer, buffer + static_cast<size_t>(frames) * channels);
    }
    stb_vorbis_close(vorbis);
    // Vorbis can decode to values beyond full scale, so they are clamped to the range a clip
    // promises. The negated comparison also catches NaN, which becomes -1.
    for (float& v : samples) {
        if (!(v >= -1.0f))
            v = -1.0f;
        if (v > 1.0f)
            v = 1.0f;
    }
    return std::make_shared<const AudioClip>(std::move(name), rate, channels, std::move(samples));
}

}  // namespace tivra
