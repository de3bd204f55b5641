#pragma once
// Reads what a fragmented H.264 MP4 file says of its pictures from its boxes alone, without the codec libraries: the
// clips this runtime writes are such files, and a rules page that prepares its clips needs only their size and
// length. Anything it does not fully understand (another codec, a sample table in the header, an edit list,
// fragments with gaps, a file cut short) is left to the codec libraries.

#include <filesystem>
#include <optional>

#include "engine/video/video_decoder.h"

namespace tivra {

// The size, rate and length the codec libraries would read from such a file's header; nothing for any other file.
std::optional<VideoInfo> ReadFragmentedMp4Info(const std::filesystem::path& file);

}  // namespace tivra
