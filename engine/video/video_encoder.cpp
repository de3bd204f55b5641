/*
 * Encodes RGBA frames to an H.264 MP4 file on a worker thread. Open prepares the encoder, the file
 * and the picture buffer and starts the worker last; from then on those belong to the worker
 * alone. Push and Finish only add entries to a queue under the mutex, while Run takes them out,
 * converts, encodes and writes them. The end of the recording is a queue entry too, so frames
 * accepted earlier are handled before the file is closed. The outcome is then posted to the engine
 * for the caller's callback.
 */
#include "engine/video/video_encoder.h"

#include "engine/video/mp4_writer.h"
#include "engine/video/x264_library.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace tivra {

namespace {

// One queue entry: a picture with its output slot, or, with `last` set, the end marker, whose
// other fields are not read.
struct Frame {
    std::vector<uint8_t> rgba;
    int64_t pts = 0;
    bool last = false;
};

// RGBA rows from the top to the encoder's planes: studio-range luma of every pixel and the colour difference of
// each 2 x 2 block's average (the usual weights for standard-definition video). Width and height are even.
void RgbaToPlanes(const uint8_t* rgba, int width, int height, uint8_t* luma, uint8_t* blue, uint8_t* red) {
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; y += 2) {
        const uint8_t* top = rgba + size_t(y) * stride;
        const uint8_t* below = top + stride;
        uint8_t* lumaTop = luma + size_t(y) * size_t(width);
        uint8_t* lumaBelow = lumaTop + width;
        // The colour planes have half the width and half the height, so two rows of pixels share
        // one row in each.
        uint8_t* u = blue + size_t(y / 2) * size_t(width / 2);
        uint8_t* v = red + size_t(y / 2) * size_t(width / 2);
        for (int x = 0; x < width; x += 2) {
            int r = 0, g = 0, b = 0;
            for (const uint8_t* row : {top, below}) {
                uint8_t* out = row == top ? lumaTop : lumaBelow;
                for (int i = 0; i < 2; ++i) {
                    const uint8_t* p = row + size_t(x + i) * 4;
                    // The weights are in 256ths and 128 rounds. Black gives 16, and white gives
                    // (220 * 255 + 128) >> 8 = 219, plus 16 = 235, the two ends of studio range.
                    out[x + i] = uint8_t(((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) >> 8) + 16);
                    r += p[0];
                    g += p[1];
                    b += p[2];
                }
            }
            // Each sum covers four pixels; adding 2 before the shift rounds, so a sum of 42
            // becomes 11.
            r = (r + 2) >> 2;
            g = (g + 2) >> 2;
            b = (b + 2) >> 2;
            // Each row of weights adds up to zero, so any grey gives the neutral 128. Pure blue
            // gives 112 + 128 = 240 in this plane.
            u[x / 2] = uint8_t(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
            v[x / 2] = uint8_t(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
        }
    }
}

}  // namespace

struct VideoEncoder::State {
    x264::Library* x264 = nullptr;
    std::filesystem::path file;
    int width = 0, height = 0, frameRate = 15;
    x264_t* encoder = nullptr;
    Mp4Writer writer;
    // One buffer for all three planes, luma first. `picture` points into it, so it must not be
    // resized once Open has set those pointers.
    std::vector<uint8_t> planes;
    x264_picture_t picture{};

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Frame> queue;
    std::thread worker;
    bool finishing = false;
    // The last slot accepted; -1 lets slot 0 in.
    int64_t lastPts = -1;
    // Atomic because the worker counts while FramesWritten may read from another thread.
    std::atomic<int64_t> written = 0;
    std::function<void(const std::filesystem::path&, bool)> done;
    // Used by the worker alone, hence without the mutex.
    bool failed = false;

    ~State() {
        if (encoder) {
            x264->encoderClose(encoder);
        }
    }

    // Hands what the encoder gave back for one picture, if anything, to the file.
    bool Take(int size, x264_nal_t* nals, const x264_picture_t& out) {
        if (size < 0) {
            return false;
        }
        // Nothing came out for this call, which is no error: the encoder may hold a picture back
        // and deliver it later.
        if (size == 0) {
            return true;
        }
        // The units of one picture lie one after another in memory.
        return writer.Write(nals[0].p_payload, size_t(size), out.i_pts, out.b_keyframe != 0);
    }

    bool Encode(const Frame& f) {
        const size_t pixels = size_t(width) * size_t(height);
        RgbaToPlanes(f.rgba.data(), width, height, planes.data(), planes.data() + pixels,
                     planes.data() + pixels + pixels / 4);
        picture.i_pts = f.pts;
        x264_nal_t* nals = nullptr;
        int count = 0;
        x264_picture_t out;
        int size = x264->encoderEncode(encoder, &nals, &count, &picture, &out);
        // Counts pictures handed to the encoder, whether or not their output is then written.
        ++written;
        return Take(size, nals, out);
    }

    // The pictures the encoder still holds back, then the end of the file.
    bool End() {
        bool ok = true;
        while (ok && x264->encoderDelayedFrames(encoder) > 0) {
            x264_nal_t* nals = nullptr;
            int count = 0;
            x264_picture_t out;
            // A null picture asks for the output of those held back, without adding a new one.
            int size = x264->encoderEncode(encoder, &nals, &count, nullptr, &out);
            ok = Take(size, nals, out);
        }
        // Finish comes first in the condition so that the file is ended even when flushing the
        // encoder failed.
        return writer.Finish() && ok;
    }

    void Run() {
        while (true) {
            Frame next;
            {
                std::unique_lock lock(mutex);
                // The condition is tested under the lock, so an entry queued before the wait began
                // is not missed. The lock is given up before encoding, so Push never waits for a
                // picture to be encoded.
                wake.wait(lock, [&] { return !queue.empty(); });
                next = std::move(queue.front());
                queue.pop_front();
            }
            if (next.last) {
                break;
            }
            // After a failure the loop goes on taking frames and discarding them until the end
            // marker arrives, so the queue still empties.
            if (!failed && !Encode(next)) {
                failed = true;
            }
        }
        bool ok = End() && !failed;
        // Read without the lock: `done` is set before the end marker is queued, and `finishing`
        // prevents any change after that.
        if (done) {
            // The posted function carries its own copies because State may be destroyed before the
            // engine runs it.
            auto callback = done;
            std::filesystem::path path = file;
            Engine::Get().Post([callback, path, ok] { callback(path, ok); });
        }
    }
};

bool VideoEncoder::Available(std::string* error) {
    x264::Library& library = x264::Get();
    if (!library.loaded && error) {
        *error = library.error;
    }
    return library.loaded;
}

std::unique_ptr<VideoEncoder> VideoEncoder::Open(const Options& options, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<VideoEncoder> {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    x264::Library& library = x264::Get();
    if (!library.loaded) {
        return fail(library.error);
    }
    auto state = std::make_unique<State>();
    state->x264 = &library;
    state->file = options.file;
    // Clearing the lowest bit rounds down to even, as the halved colour planes require: 641
    // becomes 640, and 1 becomes 0 and is refused below.
    state->width = options.width & ~1;
    state->height = options.height & ~1;
    state->frameRate = options.frameRate > 0 ? options.frameRate : 15;
    if (state->width < 2 || state->height < 2) {
        return fail("a video needs at least 2 x 2 pixels");
    }

    x264_param_t param;
    if (library.paramDefaultPreset(&param, "veryfast", nullptr) < 0) {
        return fail("the H.264 encoder has no such preset");
    }
    // One thread beside the game's: the recording must not take the cores the frames need.
    param.i_threads = 1;
    param.i_log_level = X264_LOG_NONE;
    param.i_width = state->width;
    param.i_height = state->height;
    param.i_csp = X264_CSP_I420;
    param.i_fps_num = uint32_t(state->frameRate);
    param.i_fps_den = 1;
    // One time unit is one output slot, so the timestamps Push computes go in unchanged: at 15
    // frames a second, slot 30 is 2 seconds.
    param.i_timebase_num = 1;
    param.i_timebase_den = uint32_t(state->frameRate);
    // A key picture at least once a fragment, so that every fragment can be played from its start.
    param.i_keyint_max = std::max(1, int(state->frameRate * options.fragmentSeconds));
    // With 15 frames a second and fragments of 5 seconds the longest distance between key pictures
    // is 75 and the shortest 25. The limit also keeps the minimum from exceeding the maximum for
    // short fragments.
    param.i_keyint_min = std::min(25, param.i_keyint_max);
    // Without B-pictures the output keeps the input's order, so one timestamp per picture is
    // enough for the file.
    param.i_bframe = 0;
    // The parameter sets go once into the file's header; each unit is written behind its length, as MP4 keeps it.
    param.b_repeat_headers = 0;
    param.b_annexb = 0;
    // Quality 1 is near-lossless, 0 the smallest file that still shows the game.
    float quality = options.quality < 0 ? 0 : (options.quality > 1 ? 1 : options.quality);
    param.rc.i_rc_method = X264_RC_CRF;
    // A lower factor means better quality: 1 gives 18, 0 gives 40, and the default 0.25 gives
    // 34.5, cut to 34.
    param.rc.f_rf_constant = float(int(40 - quality * 22));
    state->encoder = library.encoderOpen(&param);
    if (!state->encoder) {
        return fail("cannot open the H.264 encoder");
    }
    x264_nal_t* headers = nullptr;
    int count = 0;
    if (library.encoderHeaders(state->encoder, &headers, &count) < 0) {
        return fail("the H.264 encoder gave no parameter sets");
    }
    Mp4Writer::Track track{state->width, state->height, state->frameRate, {}, {}};
    for (int i = 0; i < count; ++i) {
        // Each unit is behind a 4-byte length.
        const x264_nal_t& nal = headers[i];
        // A unit with nothing behind its length is skipped, which also keeps the range copied
        // below from running backwards.
        if (nal.i_payload <= 4) {
            continue;
        }
        std::vector<uint8_t> unit(nal.p_payload + 4, nal.p_payload + nal.i_payload);
        if (nal.i_type == NAL_SPS) {
            track.sps = std::move(unit);
        } else if (nal.i_type == NAL_PPS) {
            track.pps = std::move(unit);
        }
    }
    // The error is not looked at: if the folder is unusable, opening the file below fails and
    // gives the reason.
    std::error_code folderError;
    std::filesystem::create_directories(options.file.parent_path(), folderError);
    std::string why;
    if (!state->writer.Open(options.file, track, options.fragmentSeconds, &why)) {
        return fail(why);
    }
    const size_t pixels = size_t(state->width) * size_t(state->height);
    // Luma takes one byte a pixel and each colour plane a quarter of that: 640 x 480 needs 307200
    // + 2 * 76800 = 460800 bytes.
    state->planes.resize(pixels + pixels / 2);
    library.pictureInit(&state->picture);
    state->picture.img.i_csp = X264_CSP_I420;
    state->picture.img.i_plane = 3;
    state->picture.img.plane[0] = state->planes.data();
    state->picture.img.plane[1] = state->planes.data() + pixels;
    state->picture.img.plane[2] = state->planes.data() + pixels + pixels / 4;
    state->picture.img.i_stride[0] = state->width;
    state->picture.img.i_stride[1] = state->width / 2;
    state->picture.img.i_stride[2] = state->width / 2;
    // The State stays at its heap address when the unique_ptr moves into the VideoEncoder, so the
    // worker's pointer remains valid.
    State* raw = state.get();
    state->worker = std::thread([raw] { raw->Run(); });
    return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(state)));
}

VideoEncoder::VideoEncoder(std::unique_ptr<State> s) : state(std::move(s)) {}

// Without an earlier Finish the file is still ended properly, but no callback runs. The join
// blocks until the queued frames are written, and must come before State is freed because the
// worker uses it.
VideoEncoder::~VideoEncoder() {
    if (!state) {
        return;
    }
    {
        std::lock_guard lock(state->mutex);
        if (!state->finishing) {
            state->finishing = true;
            state->done = nullptr;
            state->queue.push_back(Frame{{}, 0, true});
        }
    }
    state->wake.notify_one();
    if (state->worker.joinable()) {
        state->worker.join();
    }
}

int VideoEncoder::Width() const {
    return state->width;
}
int VideoEncoder::Height() const {
    return state->height;
}
int64_t VideoEncoder::FramesWritten() const {
    return state->written;
}

void VideoEncoder::Push(std::vector<uint8_t> rgba, double seconds) {
    // The worker reads exactly this many bytes, so a shorter buffer is turned away here.
    if (rgba.size() < size_t(state->width) * size_t(state->height) * 4) {
        return;
    }
    // Rounds to the nearest slot: at 15 frames a second 0.11 s and 0.14 s both give slot 2, so the
    // second is dropped.
    int64_t pts = int64_t(seconds * state->frameRate + 0.5);
    {
        std::lock_guard lock(state->mutex);
        // The worker may lag a few frames; beyond that frames are dropped rather than memory spent.
        if (state->finishing || pts <= state->lastPts || state->queue.size() >= 8) {
            return;
        }
        // Moved only for an accepted frame, so a slot lost to a full queue can still be filled by
        // a later frame.
        state->lastPts = pts;
        state->queue.push_back(Frame{std::move(rgba), pts, false});
    }
    state->wake.notify_one();
}

void VideoEncoder::Finish(std::function<void(const std::filesystem::path& file, bool ok)> done) {
    {
        std::lock_guard lock(state->mutex);
        // A second call is ignored, and its callback is never run.
        if (state->finishing) {
            return;
        }
        state->finishing = true;
        state->done = std::move(done);
        // The end marker is queued even when the queue is full, since the limit applies only to
        // frames.
        state->queue.push_back(Frame{{}, 0, true});
    }
    state->wake.notify_one();
}

}  // namespace tivra
