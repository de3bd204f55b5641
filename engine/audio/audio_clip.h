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

// Decoded sound: interleaved float samples in [-1, 1], one or two channels, at its own sample rate.
class AudioClip {
public:
    AudioClip(std::string name, int rate, int channels, std::vector<float> samples);

    // Reads WAV (8, 16, 24 or 32-bit PCM, or 32-bit float) or OGG Vorbis, told apart by their first bytes.
    static std::shared_ptr<const AudioClip> Decode(std::string name, std::span<const uint8_t> bytes);
    static std::shared_ptr<const AudioClip> DecodeWav(std::string name, std::span<const uint8_t> bytes);
    static std::shared_ptr<const AudioClip> DecodeOgg(std::string name, std::span<const uint8_t> bytes);

    const std::string& Name() const { return name; }
    int Rate() const { return rate; }
    int Channels() const { return channels; }
    int64_t Frames() const { return static_cast<int64_t>(samples.size()) / channels; }
    double Length() const { return static_cast<double>(Frames()) / rate; }
    // Sample of one channel at a frame; a mono clip answers the same for both channels.
    float Sample(int64_t frame, int channel) const {
        return samples[static_cast<size_t>(frame * channels + (channels == 2 ? channel : 0))];
    }
    const std::vector<float>& Samples() const { return samples; }

private:
    std::string name;
    int rate;
    int channels;
    std::vector<float> samples;
};

}  // namespace tivra
