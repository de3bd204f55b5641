#pragma once
// Writes one H.264 video track as a fragmented MP4 file: the movie's header first, with no samples in it, then a
// fragment (a moof and its mdat) from each key picture on, and an index of the fragments at the end. A file cut
// short plays up to its last complete fragment.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tivra {

class Mp4Writer {
public:
    struct Track {
        int width = 0;
        int height = 0;
        int frameRate = 15;
        // The stream's parameter sets, without start codes or lengths.
        std::vector<uint8_t> sps;
        std::vector<uint8_t> pps;
    };

    Mp4Writer() = default;
    ~Mp4Writer();
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    // Creates the file and writes the movie's header; false, with the reason in *error, when it cannot.
    bool Open(const std::filesystem::path& file, const Track& track, double fragmentSeconds, std::string* error);
    // One coded picture in decoding order: its NAL units, each behind a 4-byte big-endian length, shown at `frame`
    // frames from the start (a gap in the frames holds the picture before it longer). A fragment ends before a key
    // picture, or once it holds fragmentSeconds.
    bool Write(const uint8_t* data, size_t size, int64_t frame, bool key);
    // Writes what is left and the fragments' index, and closes the file; false when anything failed to write.
    bool Finish();

    // Ticks of the track's clock a second: the frame rate doubled until it is at least 10,000.
    static uint32_t Timescale(int frameRate);

private:
    struct Sample {
        int64_t frame = 0;
        uint32_t size = 0;
        bool key = false;
    };
    struct FragmentStart {
        uint64_t time = 0;
        uint64_t offset = 0;
    };

    bool Put(const std::vector<uint8_t>& bytes);
    bool Flush(int64_t endFrame);

    std::FILE* out = nullptr;
    bool failed = false;
    uint64_t written = 0;
    int frameRate = 15;
    uint32_t timescale = 0;
    uint32_t ticksPerFrame = 0;
    int64_t framesPerFragment = 0;
    uint32_t sequence = 0;
    std::vector<Sample> samples;
    std::vector<uint8_t> sampleData;
    std::vector<FragmentStart> fragments;
};

}  // namespace tivra
