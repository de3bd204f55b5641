#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tivra {

// A decode failure: the bytes are not a sound this engine reads.
class AudioDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A sound: interleaved float samples in [-1, 1], one or two channels, at its own sample rate. A whole clip holds
// them decoded (an 8 or 16-bit WAV's as 16-bit samples, half the memory, which give the same floats exactly when
// read); a streamed one holds its OGG Vorbis bytes and the mixer decodes it a chunk at a time while it
// plays (ClipStream), so a long tune costs neither a decode at load nor its samples in memory.
class AudioClip {
public:
    AudioClip(std::string name, int rate, int channels, std::vector<float> samples);

    // Reads WAV (8, 16, 24 or 32-bit PCM, or 32-bit float) or OGG Vorbis, told apart by their first bytes.
    static std::shared_ptr<const AudioClip> Decode(std::string name, std::span<const uint8_t> bytes);
    static std::shared_ptr<const AudioClip> DecodeWav(std::string name, std::span<const uint8_t> bytes);
    static std::shared_ptr<const AudioClip> DecodeOgg(std::string name, std::span<const uint8_t> bytes);
    // Reads an OGG Vorbis stream's format and length and keeps its bytes for the mixer to decode as it plays; a
    // WAV is decoded whole, as Decode does.
    static std::shared_ptr<const AudioClip> Stream(std::string name, std::vector<uint8_t> bytes);

    const std::string& Name() const { return name; }
    int Rate() const { return rate; }
    int Channels() const { return channels; }
    int64_t Frames() const { return frames; }
    double Length() const { return static_cast<double>(Frames()) / rate; }
    bool IsStreamed() const { return !encoded.empty(); }
    // Sample of one channel at a frame of a whole clip; a mono clip answers the same for both channels.
    float Sample(int64_t frame, int channel) const {
        size_t i = static_cast<size_t>(frame * channels + (channels == 2 ? channel : 0));
        return pcm16.empty() ? samples[i] : FromPcm16(pcm16[i]);
    }
    // The decoded samples of a whole clip, as floats (a copy when they are held as 16 bits); empty for a streamed one.
    std::vector<float> Samples() const;
    // The samples of a whole clip held as floats; empty when they are held as 16 bits or streamed.
    const std::vector<float>& Floats() const { return samples; }
    // The samples of a whole clip held as 16 bits; empty when they are held as floats or streamed.
    const std::vector<int16_t>& Pcm16() const { return pcm16; }
    // The float a held 16-bit sample stands for: the value divided by 32768, which is exact.
    static float FromPcm16(int16_t v) { return static_cast<float>(v) / 32768.0f; }
    // The OGG Vorbis bytes of a streamed clip; empty for a whole one.
    const std::vector<uint8_t>& Encoded() const { return encoded; }

    struct Pcm16Tag {};
    AudioClip(Pcm16Tag, std::string name, int rate, int channels, std::vector<int16_t> pcm16);
    struct StreamTag {};
    AudioClip(StreamTag, std::string name, int rate, int channels, int64_t frames, std::vector<uint8_t> encoded);

private:
    std::string name;
    int rate;
    int channels;
    int64_t frames;
    std::vector<float> samples;
    std::vector<int16_t> pcm16;
    std::vector<uint8_t> encoded;
};

}  // namespace tivra
