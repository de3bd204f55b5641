#pragma once
// The codec libraries, opened when the first video needs them rather than when the program starts. Engine .cpp
// files only.

#include <dlfcn.h>

#include <mutex>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace tivra::av {

// The codec libraries' functions, looked up once when the first recording needs them.
struct Av {
    bool loaded = false;
    std::string error;
#define TIVRA_AV(name) decltype(&::name) name = nullptr;
    TIVRA_AV(avformat_alloc_output_context2)
    TIVRA_AV(avformat_new_stream)
    TIVRA_AV(avio_open)
    TIVRA_AV(avio_closep)
    TIVRA_AV(avformat_write_header)
    TIVRA_AV(av_interleaved_write_frame)
    TIVRA_AV(av_write_trailer)
    TIVRA_AV(avformat_free_context)
    TIVRA_AV(avcodec_find_encoder_by_name)
    TIVRA_AV(avcodec_find_encoder)
    TIVRA_AV(avcodec_alloc_context3)
    TIVRA_AV(avcodec_open2)
    TIVRA_AV(avcodec_parameters_from_context)
    TIVRA_AV(avcodec_send_frame)
    TIVRA_AV(avcodec_receive_packet)
    TIVRA_AV(avcodec_free_context)
    TIVRA_AV(av_packet_alloc)
    TIVRA_AV(av_packet_free)
    TIVRA_AV(av_packet_rescale_ts)
    TIVRA_AV(av_packet_unref)
    TIVRA_AV(av_frame_alloc)
    TIVRA_AV(av_frame_get_buffer)
    TIVRA_AV(av_frame_make_writable)
    TIVRA_AV(av_frame_free)
    TIVRA_AV(av_dict_set)
    TIVRA_AV(av_dict_free)
    TIVRA_AV(av_opt_set)
    TIVRA_AV(av_strerror)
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

// Bound lazily: binding every symbol of these large libraries and what they load at once costs more than a whole
// game's load, for the few functions we call.
inline void* OpenLibrary(const char* name, const char* fallback, std::string& error) {
    void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (!handle && fallback) {
        handle = dlopen(fallback, RTLD_LAZY | RTLD_LOCAL);
    }
    if (!handle) {
        error = std::string("cannot open ") + name + ": " + dlerror();
    }
    return handle;
}

inline Av& Libraries() {
    static std::once_flag once;
    static Av av;
    std::call_once(once, [] {
        std::string error;
        void* util = OpenLibrary("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), "libavutil.so", error);
        void* codec = OpenLibrary("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), "libavcodec.so", error);
        void* format = OpenLibrary("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), "libavformat.so", error);
        void* scale = OpenLibrary("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), "libswscale.so", error);
        if (!util || !codec || !format || !scale) {
            av.error = error;
            return;
        }
        bool ok = true;
        auto find = [&](void* library, const char* name) {
            void* symbol = dlsym(library, name);
            if (!symbol) {
                av.error = std::string("missing ") + name;
                ok = false;
            }
            return symbol;
        };
#define TIVRA_AV_FROM(library, name) av.name = reinterpret_cast<decltype(av.name)>(find(library, #name));
        TIVRA_AV_FROM(format, avformat_alloc_output_context2)
        TIVRA_AV_FROM(format, avformat_new_stream)
        TIVRA_AV_FROM(format, avio_open)
        TIVRA_AV_FROM(format, avio_closep)
        TIVRA_AV_FROM(format, avformat_write_header)
        TIVRA_AV_FROM(format, av_interleaved_write_frame)
        TIVRA_AV_FROM(format, av_write_trailer)
        TIVRA_AV_FROM(format, avformat_free_context)
        TIVRA_AV_FROM(codec, avcodec_find_encoder_by_name)
        TIVRA_AV_FROM(codec, avcodec_find_encoder)
        TIVRA_AV_FROM(codec, avcodec_alloc_context3)
        TIVRA_AV_FROM(codec, avcodec_open2)
        TIVRA_AV_FROM(codec, avcodec_parameters_from_context)
        TIVRA_AV_FROM(codec, avcodec_send_frame)
        TIVRA_AV_FROM(codec, avcodec_receive_packet)
        TIVRA_AV_FROM(codec, avcodec_free_context)
        TIVRA_AV_FROM(codec, av_packet_alloc)
        TIVRA_AV_FROM(codec, av_packet_free)
        TIVRA_AV_FROM(codec, av_packet_rescale_ts)
        TIVRA_AV_FROM(codec, av_packet_unref)
        TIVRA_AV_FROM(util, av_frame_alloc)
        TIVRA_AV_FROM(util, av_frame_get_buffer)
        TIVRA_AV_FROM(util, av_frame_make_writable)
        TIVRA_AV_FROM(util, av_frame_free)
        TIVRA_AV_FROM(util, av_dict_set)
        TIVRA_AV_FROM(util, av_dict_free)
        TIVRA_AV_FROM(util, av_opt_set)
        TIVRA_AV_FROM(util, av_strerror)
        TIVRA_AV_FROM(util, av_log_set_level)
        TIVRA_AV_FROM(scale, sws_getContext)
        TIVRA_AV_FROM(scale, sws_scale)
        TIVRA_AV_FROM(scale, sws_freeContext)
        TIVRA_AV_FROM(format, avformat_open_input)
        TIVRA_AV_FROM(format, avformat_find_stream_info)
        TIVRA_AV_FROM(format, av_find_best_stream)
        TIVRA_AV_FROM(format, avformat_close_input)
        TIVRA_AV_FROM(format, av_read_frame)
        TIVRA_AV_FROM(format, av_seek_frame)
        TIVRA_AV_FROM(codec, avcodec_parameters_to_context)
        TIVRA_AV_FROM(codec, avcodec_send_packet)
        TIVRA_AV_FROM(codec, avcodec_receive_frame)
        TIVRA_AV_FROM(codec, avcodec_flush_buffers)
#undef TIVRA_AV_FROM
        av.loaded = ok;
        if (ok) {
            // The libraries' own chatter would reach the pipe host's stderr.
            av.av_log_set_level(AV_LOG_ERROR);
        }
    });
    return av;
}

}  // namespace tivra::av
