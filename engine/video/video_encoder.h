#pragma once
// Writes frames to an H.264 MP4 file on a worker thread of its own, so that recording a game never holds up a
// frame. The encoder's library is opened on first use, not when the program starts; it is the H.264 encoder's
// own, not the general codec libraries the decoder opens.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tivra {

class VideoEncoder {
public:
    struct Options {
        std::filesystem::path file;
        int width = 0;  // rounded down to even
        int height = 0;
        int frameRate = 15;
        float quality = 0.25f;  // 0 to 1
        // Fragmented writing: a file cut short still plays up to its last complete fragment.
        double fragmentSeconds = 5.0;
    };

    // Whether the encoder's library can be opened on this device (opens it on the first call).
    static bool Available(std::string* error = nullptr);
    // Opens the file and the encoder; nullptr, with the reason in *error, when either fails.
    static std::unique_ptr<VideoEncoder> Open(const Options& options, std::string* error = nullptr);

    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    int Width() const;
    int Height() const;
    // Queues one frame: width x height pixels of RGBA, the top row first, shown at that many seconds from the
    // start. A frame for the same output slot as the last one, or one that finds the queue full, is dropped.
    void Push(std::vector<uint8_t> rgba, double seconds);
    // Ends the file on the worker. `done` runs on the main thread once it is completely written (with false
    // when writing failed). No frame is taken after this.
    void Finish(std::function<void(const std::filesystem::path& file, bool ok)> done);
    // Frames encoded so far (worker side).
    int64_t FramesWritten() const;

    struct State;

private:
    explicit VideoEncoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

}  // namespace tivra
