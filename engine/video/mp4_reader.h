#pragma once
// Reads a fragmented H.264 MP4 file's boxes without the codec libraries: the clips this runtime writes are such
// files. A rules page that prepares its clips needs only their size and length, and a clip that plays needs only the
// decoder, not the libraries that read every other kind of file and what they bring in. Anything it does not fully
// understand (another codec, a sample table in the header, an edit list, reordered pictures, fragments with gaps, a
// file cut short) is left to the codec libraries.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/video/video_decoder.h"

namespace tivra {

struct Mp4Video {
    struct Sample {
        uint64_t offset = 0;  // in the file
        uint32_t size = 0;
        uint64_t time = 0;  // in the track's ticks, shown as decoded
        bool key = false;
    };
    VideoInfo info;
    uint32_t timescale = 0;
    // The decoder's configuration record: the parameter sets and the length of each unit's size.
    std::vector<uint8_t> decoderConfiguration;
    std::vector<Sample> samples;
};

// Such a file's pictures, where they lie, and the size, rate and length the codec libraries would read from its
// header; nothing for any other file.
std::optional<Mp4Video> ReadFragmentedMp4(const std::filesystem::path& file);
std::optional<VideoInfo> ReadFragmentedMp4Info(const std::filesystem::path& file);

}  // namespace tivra
