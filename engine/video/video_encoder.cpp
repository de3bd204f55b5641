#include "engine/video/video_encoder.h"

#include "engine/video/av_library.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace tivra {

using av::Av;
using av::Libraries;

namespace {

std::string AvError(Av& av, int code) {
    char text[128] = {};
    av.av_strerror(code, text, sizeof text);
    return text;
}

struct Frame {
    std::vector<uint8_t> rgba;
    int64_t pts = 0;
    bool last = false;
};

}  // namespace

struct VideoEncoder::State {
    Av* av = nullptr;
    std::filesystem::path file;
    int width = 0, height = 0, frameRate = 15;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Frame> queue;
    std::thread worker;
    bool finishing = false;
    int64_t lastPts = -1;
    std::atomic<int64_t> written = 0;
    std::function<void(const std::filesystem::path&, bool)> done;
    bool failed = false;

    ~State() {
        if (scaler) {
            av->sws_freeContext(scaler);
        }
        if (frame) {
            av->av_frame_free(&frame);
        }
        if (packet) {
            av->av_packet_free(&packet);
        }
        if (codec) {
            av->avcodec_free_context(&codec);
        }
        if (format) {
            if (format->pb) {
                av->avio_closep(&format->pb);
            }
            av->avformat_free_context(format);
        }
    }

    bool Drain() {
        while (true) {
            int result = av->avcodec_receive_packet(codec, packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
                return true;
            }
            if (result < 0) {
                return false;
            }
            av->av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            int write = av->av_interleaved_write_frame(format, packet);
            av->av_packet_unref(packet);
            if (write < 0) {
                return false;
            }
        }
    }

    bool Encode(const Frame& f) {
        if (av->av_frame_make_writable(frame) < 0) {
            return false;
        }
        const uint8_t* source[1] = {f.rgba.data()};
        int stride[1] = {width * 4};
        av->sws_scale(scaler, source, stride, 0, height, frame->data, frame->linesize);
        frame->pts = f.pts;
        if (av->avcodec_send_frame(codec, frame) < 0) {
            return false;
        }
        ++written;
        return Drain();
    }

    void Run() {
        while (true) {
            Frame next;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return !queue.empty(); });
                next = std::move(queue.front());
                queue.pop_front();
            }
            if (next.last) {
                break;
            }
            if (!failed && !Encode(next)) {
                failed = true;
            }
        }
        bool ok = !failed;
        ok = av->avcodec_send_frame(codec, nullptr) >= 0 && Drain() && ok;
        ok = av->av_write_trailer(format) >= 0 && ok;
        if (format->pb) {
            av->avio_closep(&format->pb);
        }
        if (done) {
            auto callback = done;
            std::filesystem::path path = file;
            Engine::Get().Post([callback, path, ok] { callback(path, ok); });
        }
    }
};

bool VideoEncoder::Available(std::string* error) {
    Av& av = Libraries();
    if (!av.loaded && error) {
        *error = av.error;
    }
    return av.loaded;
}

std::unique_ptr<VideoEncoder> VideoEncoder::Open(const Options& options, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<VideoEncoder> {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    Av& av = Libraries();
    if (!av.loaded) {
        return fail(av.error);
    }
    auto state = std::make_unique<State>();
    state->av = &av;
    state->file = options.file;
    state->width = options.width & ~1;
    state->height = options.height & ~1;
    state->frameRate = options.frameRate > 0 ? options.frameRate : 15;
    if (state->width < 2 || state->height < 2) {
        return fail("a video needs at least 2 x 2 pixels");
    }
    std::error_code folderError;
    std::filesystem::create_directories(options.file.parent_path(), folderError);
    std::string path = options.file.string();
    if (av.avformat_alloc_output_context2(&state->format, nullptr, "mp4", path.c_str()) < 0 || !state->format) {
        return fail("cannot make an MP4 writer");
    }
    const AVCodec* encoder = av.avcodec_find_encoder_by_name("libx264");
    if (!encoder) {
        encoder = av.avcodec_find_encoder(AV_CODEC_ID_H264);
    }
    if (!encoder) {
        return fail("no H.264 encoder");
    }
    state->stream = av.avformat_new_stream(state->format, nullptr);
    state->codec = av.avcodec_alloc_context3(encoder);
    if (!state->stream || !state->codec) {
        return fail("out of memory");
    }
    AVCodecContext* c = state->codec;
    c->width = state->width;
    c->height = state->height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = AVRational{1, state->frameRate};
    c->framerate = AVRational{state->frameRate, 1};
    c->gop_size = int(state->frameRate * options.fragmentSeconds);
    c->max_b_frames = 0;
    if (state->format->oformat->flags & AVFMT_GLOBALHEADER) {
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    // Quality 1 is near-lossless, 0 the smallest file that still shows the game.
    float quality = options.quality < 0 ? 0 : (options.quality > 1 ? 1 : options.quality);
    std::string crf = std::to_string(int(40 - quality * 22));
    av.av_opt_set(c->priv_data, "crf", crf.c_str(), 0);
    av.av_opt_set(c->priv_data, "preset", "veryfast", 0);
    int opened = av.avcodec_open2(c, encoder, nullptr);
    if (opened < 0) {
        return fail("cannot open the H.264 encoder: " + AvError(av, opened));
    }
    av.avcodec_parameters_from_context(state->stream->codecpar, c);
    state->stream->time_base = c->time_base;
    if (av.avio_open(&state->format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
        return fail("cannot write " + path);
    }
    AVDictionary* muxer = nullptr;
    av.av_dict_set(&muxer, "movflags", "+frag_keyframe+empty_moov+default_base_moof", 0);
    std::string fragment = std::to_string(int64_t(options.fragmentSeconds * 1000000));
    av.av_dict_set(&muxer, "frag_duration", fragment.c_str(), 0);
    int header = av.avformat_write_header(state->format, &muxer);
    av.av_dict_free(&muxer);
    if (header < 0) {
        return fail("cannot start " + path + ": " + AvError(av, header));
    }
    state->frame = av.av_frame_alloc();
    state->packet = av.av_packet_alloc();
    if (!state->frame || !state->packet) {
        return fail("out of memory");
    }
    state->frame->format = c->pix_fmt;
    state->frame->width = c->width;
    state->frame->height = c->height;
    if (av.av_frame_get_buffer(state->frame, 0) < 0) {
        return fail("out of memory");
    }
    state->scaler = av.sws_getContext(state->width, state->height, AV_PIX_FMT_RGBA, state->width, state->height,
                                      AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!state->scaler) {
        return fail("cannot convert frames");
    }
    State* raw = state.get();
    state->worker = std::thread([raw] { raw->Run(); });
    return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(state)));
}

VideoEncoder::VideoEncoder(std::unique_ptr<State> s) : state(std::move(s)) {}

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
    if (rgba.size() < size_t(state->width) * size_t(state->height) * 4) {
        return;
    }
    int64_t pts = int64_t(seconds * state->frameRate + 0.5);
    {
        std::lock_guard lock(state->mutex);
        // The worker may lag a few frames; beyond that frames are dropped rather than memory spent.
        if (state->finishing || pts <= state->lastPts || state->queue.size() >= 8) {
            return;
        }
        state->lastPts = pts;
        state->queue.push_back(Frame{std::move(rgba), pts, false});
    }
    state->wake.notify_one();
}

void VideoEncoder::Finish(std::function<void(const std::filesystem::path& file, bool ok)> done) {
    {
        std::lock_guard lock(state->mutex);
        if (state->finishing) {
            return;
        }
        state->finishing = true;
        state->done = std::move(done);
        state->queue.push_back(Frame{{}, 0, true});
    }
    state->wake.notify_one();
}

}  // namespace tivra
