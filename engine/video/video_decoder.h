#pragma once
// Reads the pictures of a video file in order, for playback into a texture. The codec libraries are opened on
// first use, not as the program starts: their pages are a tenth of a 2D game's memory, and a player who opens no
// clip never maps them. Once mapped they stay (unloading them leaks what their start-up allocates); our bindings
// to them are let go once no decoder has been open for half a second and no clip is about to play.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tivra {

// What a video file's header says of its pictures.
struct VideoInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0;
    int64_t frameCount = 0;
    double Duration() const { return frameRate > 0 ? double(frameCount) / frameRate : 0; }
};

class VideoDecoder {
public:
    // Null, with the reason in *error, when the file holds no video this can read.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string* error = nullptr);
    // The size, rate and length of a file's pictures, read from its header alone: no picture is decoded and nothing
    // stays open. Nothing, with the reason in *error, when the file holds no video this can read.
    static std::optional<VideoInfo> Probe(const std::filesystem::path& file, std::string* error = nullptr);
    // While one lives, clips may be played soon (a rules page is near): the codec libraries are opened on a worker
    // thread ahead of the first decoder and kept between decoders. Once none lives, they are let go half a second
    // after the last decoder closes.
    class LibraryHold {
    public:
        LibraryHold();
        ~LibraryHold();
        LibraryHold(const LibraryHold&) = delete;
        LibraryHold& operator=(const LibraryHold&) = delete;
    };
    // The same for a while: a clip player just made (its page about to be shown) may play soon, or never.
    static void KeepLibrariesReadyFor(double seconds);
    // Whether the codec libraries are bound now: a worker lets them go half a second after their last use.
    static bool LibrariesOpen();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    double FrameRate() const;
    int64_t FrameCount() const;
    double Duration() const { return FrameRate() > 0 ? double(FrameCount()) / FrameRate() : 0; }

    // The picture shown at that many seconds from the start (RGBA rows from the top), decoding forward to it
    // (or from the start again for an earlier time). False past the last picture.
    bool FrameAt(double seconds, std::vector<uint8_t>& rgba);
    void Rewind();

    struct State;

private:
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

}  // namespace tivra
