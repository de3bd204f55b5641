#pragma once
// The general codec libraries, for playing clips: opened when the first clip needs them rather than when the
// program starts. Engine .cpp files only.

#include <dlfcn.h>

#include <chrono>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace tivra::av {

// The codec libraries' functions, looked up once when the first clip needs them.
struct Av {
    bool loaded = false;
    // The container library too (the functions from avformat_open_input on), for files not read here.
    bool containers = false;
    std::string error;
#define TIVRA_AV(name) decltype(&::name) name = nullptr;
    TIVRA_AV(avcodec_find_decoder)
    TIVRA_AV(avcodec_alloc_context3)
    TIVRA_AV(avcodec_open2)
    TIVRA_AV(avcodec_free_context)
    TIVRA_AV(av_packet_alloc)
    TIVRA_AV(av_packet_free)
    TIVRA_AV(av_packet_unref)
    TIVRA_AV(av_new_packet)
    TIVRA_AV(av_mallocz)
    TIVRA_AV(av_frame_alloc)
    TIVRA_AV(av_frame_free)
    TIVRA_AV(av_log_set_level)
    TIVRA_AV(sws_getContext)
    TIVRA_AV(sws_scale)
    TIVRA_AV(sws_freeContext)
    TIVRA_AV(avformat_open_input)
    TIVRA_AV(avformat_find_stream_info)
    TIVRA_AV(av_find_best_stream)
    TIVRA_AV(avformat_close_input)
    TIVRA_AV(av_read_frame)
    TIVRA_AV(av_seek_frame)
    TIVRA_AV(avcodec_parameters_to_context)
    TIVRA_AV(avcodec_send_packet)
    TIVRA_AV(avcodec_receive_frame)
    TIVRA_AV(avcodec_flush_buffers)
#undef TIVRA_AV
};

// Holds the libraries open while it lives, opening them first if they are not (on the calling thread). They are let
// go, on a worker, half a second after the last lease ends while nothing keeps them ready: a clip that has played
// leaves nothing of theirs behind.
class Lease {
public:
    // With `containers`, the library that reads every kind of file is opened too: it brings in a library or more
    // for each kind, so the files this runtime writes are read without it.
    explicit Lease(bool containers = false);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    // The libraries' functions; `loaded` (or `containers`, when asked for) is false, with the reason in `error`,
    // when they cannot be opened.
    Av& Get() const { return *av; }

private:
    Av* av = nullptr;
};

// One holder more (true) or fewer (false) that wants the libraries ready: while any does, they are opened on a
// worker thread of their own if they are not open yet, and kept between leases, so that a clip about to be played
// opens without waiting for them.
void Keep(bool keep);
// One holder for that long.
void KeepFor(std::chrono::milliseconds span);
// Whether the libraries are bound now (let go a moment after their last use; once loaded they stay mapped).
bool Open();

}  // namespace tivra::av
