/*
 * Decodes the pictures of a video file in order and converts each to RGBA. Compressed samples come
 * from one of two sources, the runtime's own fragmented MP4 reader or the container library, and
 * both feed the same codec and converter. Open chooses the source once and stores everything in
 * State; FrameAt then calls Next until the current picture covers the time asked for, and Next
 * feeds packets until the codec yields a picture. The last converted picture stays in State with
 * its time, so asking again within its interval decodes nothing. State has no lock, so calls on
 * one decoder must not overlap.
 */
#include "engine/video/video_decoder.h"

#include "engine/video/av_library.h"
#include "engine/video/mp4_reader.h"

#include <algorithm>
#include <cstdio>

namespace tivra {

struct VideoDecoder::State {
    // Keeps the libraries open until the decoder's last use of them below.
    std::unique_ptr<av::Lease> lease;
    // Borrowed from `lease`, and null until Open has found the libraries loaded.
    av::Av* av = nullptr;
    // A file of this runtime's is read here, sample by sample; any other through the container library.
    std::optional<Mp4Video> own;
    std::FILE* file = nullptr;
    // Index of the sample ReadOwn takes next; Rewind sets it back to 0.
    size_t nextSample = 0;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Stays -1 for a file read through `own`, which has no container streams.
    int stream = -1;
    AVRational timeBase{1, 1};
    double frameRate = 0;
    int64_t frameCount = 0;
    // -1 means no picture has been decoded since opening or rewinding, and FrameAt then decodes at
    // least one.
    double shownTime = -1;  // the time of the picture in `picture`
    // Empty until the first picture, then width x height x 4 bytes plus kConverterSlack.
    std::vector<uint8_t> picture;
    bool ended = false;
    static constexpr size_t kConverterSlack = 256;

    // The body runs before any member is destroyed, so `lease` still holds the libraries during
    // these calls. Every handle is tested because Open may give up halfway and drop a partly
    // filled State.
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
            av->avformat_close_input(&format);
        }
        if (file) {
            std::fclose(file);
        }
    }

    // The next picture's sample into `packet`; negative at the end or when it cannot be read.
    int ReadOwn() {
        if (nextSample >= own->samples.size()) {
            return AVERROR_EOF;
        }
        // The index moves on before the read, so a sample that fails is not tried again.
        const Mp4Video::Sample& sample = own->samples[nextSample++];
        if (av->av_new_packet(packet, int(sample.size)) < 0) {
            return AVERROR(ENOMEM);
        }
        if (std::fseek(file, long(sample.offset), SEEK_SET) != 0 ||
            std::fread(packet->data, 1, sample.size, file) != sample.size) {
            // Next does not release the packet after a negative result, so its buffer is given
            // back here.
            av->av_packet_unref(packet);
            return AVERROR(EIO);
        }
        // One time serves for both decoding and display, which holds for files without reordered
        // pictures, such as those VideoEncoder writes with i_bframe at 0.
        packet->pts = packet->dts = int64_t(sample.time);
        packet->flags = sample.key ? AV_PKT_FLAG_KEY : 0;
        return 0;
    }

    // The next picture, converted; false at the end.
    bool Next() {
        while (true) {
            // The codec is asked for a picture before it is fed, since it may still hold some from
            // earlier packets. Any result but a picture or the end leads to another packet.
            int got = av->avcodec_receive_frame(codec, frame);
            if (got == 0) {
                int w = codec->width, h = codec->height;
                // Made at the first picture, because the source pixel format is taken from the
                // decoded frame, and reused for later ones.
                if (!scaler) {
                    scaler = av->sws_getContext(w, h, AVPixelFormat(frame->format), w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                                                nullptr, nullptr, nullptr);
                }
                // The converter writes whole vectors, past the end of a row that is no multiple of their width:
                // room for that after the picture, which keeps its own size.
                picture.resize(size_t(w) * size_t(h) * 4 + kConverterSlack);
                uint8_t* out[1] = {picture.data()};
                int stride[1] = {w * 4};
                av->sws_scale(scaler, frame->data, frame->linesize, 0, h, out, stride);
                int64_t pts = frame->best_effort_timestamp;
                // With a time base of 1/15, a timestamp of 30 gives 2 seconds. A picture without a
                // timestamp is placed one frame interval after the one before it.
                shownTime = pts == AV_NOPTS_VALUE ? shownTime + 1 / frameRate : double(pts) * av_q2d(timeBase);
                return true;
            }
            if (got == AVERROR_EOF) {
                return false;
            }
            int read = own ? ReadOwn() : av->av_read_frame(format, packet);
            if (read < 0) {
                // A null packet starts draining: the codec gives out the pictures it still holds
                // and then AVERROR_EOF, which ends the loop. A read error takes the same way, so
                // the video ends early but the pictures already fed still appear.
                av->avcodec_send_packet(codec, nullptr);
                continue;
            }
            // A container may interleave sound and other streams, whose packets are skipped; `own`
            // lists samples of the video alone.
            if (own || packet->stream_index == stream) {
                av->avcodec_send_packet(codec, packet);
            }
            av->av_packet_unref(packet);
        }
    }
};

namespace {

// The frame rate and count of a video stream as its header states them; a stream that states no rate plays at 30.
void ReadTiming(const AVStream* s, double& frameRate, int64_t& frameCount) {
    frameRate = s->avg_frame_rate.den ? av_q2d(s->avg_frame_rate) : 0;
    // Written as a negation so that a rate that is not a number also becomes 30.
    if (!(frameRate > 0)) {
        frameRate = 30;
    }
    frameCount = s->nb_frames;
    // Without a stated count it is worked out from the length: a duration of 2500 in units of
    // 1/1000 s at 30 pictures a second is 75.
    if (frameCount <= 0 && s->duration > 0) {
        frameCount = int64_t(double(s->duration) * av_q2d(s->time_base) * frameRate + 0.5);
    }
}

}  // namespace

// Each failure returns through `fail`, and dropping `state` then releases whatever had been opened
// by that point.
std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<VideoDecoder> {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    auto state = std::make_unique<State>();
    std::optional<Mp4Video> own = ReadFragmentedMp4(file);
    // The container libraries are asked for only when the runtime's own reader did not recognise
    // the file.
    state->lease = std::make_unique<av::Lease>(!own);
    av::Av& lib = state->lease->Get();
    if (!lib.loaded || (!own && !lib.containers)) {
        return fail(lib.error);
    }
    state->av = &lib;
    std::string path = file.string();
    if (own) {
        state->file = std::fopen(path.c_str(), "rb");
        const AVCodec* decoder = lib.avcodec_find_decoder(AV_CODEC_ID_H264);
        if (!state->file || !decoder) {
            return fail(state->file ? "no H.264 decoder" : "cannot open " + path);
        }
        state->codec = lib.avcodec_alloc_context3(decoder);
        const std::vector<uint8_t>& configuration = own->decoderConfiguration;
        if (state->codec) {
            state->codec->width = own->info.width;
            state->codec->height = own->info.height;
            // The codec context frees this buffer itself, so it must come from the library's
            // allocator. The zeroed padding is needed because the codec's bit readers may read
            // past the end of the data.
            state->codec->extradata =
                static_cast<uint8_t*>(lib.av_mallocz(configuration.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        }
        if (!state->codec || !state->codec->extradata) {
            return fail("out of memory");
        }
        std::copy(configuration.begin(), configuration.end(), state->codec->extradata);
        state->codec->extradata_size = int(configuration.size());
        if (lib.avcodec_open2(state->codec, decoder, nullptr) < 0) {
            return fail("cannot decode " + path);
        }
        state->timeBase = AVRational{1, int(own->timescale)};
        state->frameRate = own->info.frameRate;
        state->frameCount = own->info.frameCount;
        // Moved only now, as the lines above still read from it. From here on its presence tells
        // Next and Rewind which source to use.
        state->own = std::move(own);
        state->frame = lib.av_frame_alloc();
        state->packet = lib.av_packet_alloc();
        if (!state->frame || !state->packet) {
            return fail("out of memory");
        }
        return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
    }
    if (lib.avformat_open_input(&state->format, path.c_str(), nullptr, nullptr) < 0) {
        return fail("cannot open " + path);
    }
    // The result is not tested; whether the file is usable is decided by the stream search that
    // follows.
    lib.avformat_find_stream_info(state->format, nullptr);
    const AVCodec* decoder = nullptr;
    state->stream = lib.av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (state->stream < 0 || !decoder) {
        return fail(path + " holds no video");
    }
    AVStream* s = state->format->streams[state->stream];
    state->codec = lib.avcodec_alloc_context3(decoder);
    if (!state->codec || lib.avcodec_parameters_to_context(state->codec, s->codecpar) < 0 ||
        lib.avcodec_open2(state->codec, decoder, nullptr) < 0) {
        return fail("cannot decode " + path);
    }
    state->timeBase = s->time_base;
    ReadTiming(s, state->frameRate, state->frameCount);
    state->frame = lib.av_frame_alloc();
    state->packet = lib.av_packet_alloc();
    if (!state->frame || !state->packet) {
        return fail("out of memory");
    }
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
}

std::optional<VideoInfo> VideoDecoder::Probe(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<VideoInfo> {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    // The clips this runtime writes are read without the codec libraries, which a prepared clip does not need
    // until it plays.
    if (std::optional<VideoInfo> info = ReadFragmentedMp4Info(file)) {
        return info;
    }
    av::Lease lease(true);
    av::Av& lib = lease.Get();
    if (!lib.loaded || !lib.containers) {
        return fail(lib.error);
    }
    std::string path = file.string();
    AVFormatContext* format = nullptr;
    if (lib.avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        return fail("cannot open " + path);
    }
    // The container's header names the codec, the size and the timing; the stream search that would decode the
    // first pictures to find them out is left to Open.
    const AVCodec* decoder = nullptr;
    int stream = lib.av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    std::optional<VideoInfo> info;
    if (stream >= 0 && decoder && format->streams[stream]->codecpar->width > 0 &&
        format->streams[stream]->codecpar->height > 0) {
        const AVStream* s = format->streams[stream];
        info.emplace();
        info->width = s->codecpar->width;
        info->height = s->codecpar->height;
        ReadTiming(s, info->frameRate, info->frameCount);
    }
    // `info` holds plain copies by now, so nothing refers to the container after it closes, and
    // `lease` is still alive for the call.
    lib.avformat_close_input(&format);
    return info ? info : fail(path + " holds no video");
}

// Paired with the destructor's Keep(false); copying is deleted so that each hold is given back
// exactly once.
VideoDecoder::LibraryHold::LibraryHold() {
    av::Keep(true);
}

VideoDecoder::LibraryHold::~LibraryHold() {
    av::Keep(false);
}

void VideoDecoder::KeepLibrariesReadyFor(double seconds) {
    av::KeepFor(std::chrono::milliseconds(int64_t(seconds * 1000)));
}

bool VideoDecoder::LibrariesOpen() {
    return av::Open();
}

VideoDecoder::VideoDecoder(std::unique_ptr<State> s) : state(std::move(s)) {}
// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const {
    return state->codec->width;
}
int VideoDecoder::Height() const {
    return state->codec->height;
}
double VideoDecoder::FrameRate() const {
    return state->frameRate;
}
int64_t VideoDecoder::FrameCount() const {
    return state->frameCount;
}

void VideoDecoder::Rewind() {
    if (state->own) {
        state->nextSample = 0;
    } else {
        state->av->av_seek_frame(state->format, state->stream, 0, AVSEEK_FLAG_BACKWARD);
    }
    // Drops pictures the codec still holds from the old position and ends draining, without which
    // it would accept no packets after the end was reached.
    state->av->avcodec_flush_buffers(state->codec);
    state->shownTime = -1;
    state->ended = false;
}

bool VideoDecoder::FrameAt(double seconds, std::vector<uint8_t>& rgba) {
    // The small tolerance keeps a rounding difference from causing a rewind and decoding from the
    // start.
    if (seconds + 1e-9 < state->shownTime) {
        Rewind();
    }
    // Decode until the next picture would be later than asked for.
    while (!state->ended && (state->shownTime < 0 || state->shownTime + 1 / state->frameRate <= seconds + 1e-9)) {
        if (!state->Next()) {
            state->ended = true;
        }
    }
    // The last picture is still given for its own interval: if it is at 1.9 and the rate is 10, a
    // request for 1.95 succeeds and one for 2.5 does not.
    if (state->picture.empty() || (state->ended && seconds > state->shownTime + 1 / state->frameRate)) {
        return false;
    }
    // The converter's slack is left off, so the caller gets exactly width x height x 4 bytes.
    rgba.assign(state->picture.begin(), state->picture.end() - State::kConverterSlack);
    return true;
}

}  // namespace tivra
