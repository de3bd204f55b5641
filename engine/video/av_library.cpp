#include "engine/video/av_library.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

namespace tivra::av {

namespace {

struct Held {
    std::mutex mutex;
    Av av;
    void* handles[4] = {};  // scaling, containers, codecs, utilities: each before what it depends on
    int leases = 0;
    int keepers = 0;
    // Counts the leases taken, so that a close waits out a stretch without any.
    uint64_t taken = 0;
    bool loading = false;
    bool closing = false;
    // A device that lacks the libraries is asked once.
    std::string missing;
    std::string containersMissing;
};

// Never destroyed: a worker may still be opening the libraries as the program ends.
Held& State() {
    static Held* held = new Held;
    return *held;
}

// Bound lazily: binding every symbol of these large libraries and what they load at once costs more than a whole
// game's load, for the few functions we call. Once mapped they stay mapped: some of what they load allocate as they
// start and never free it, so each unload and load again would leak that; letting them go forgets our bindings, and
// a later opening only binds again.
void* OpenLibrary(const char* name, const char* fallback, std::string& error) {
    void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle && fallback) {
        handle = dlopen(fallback, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    }
    if (!handle) {
        error = std::string("cannot open ") + name + ": " + dlerror();
    }
    return handle;
}

// The dependants before what they depend on.
void Close(Held& held) {
    for (void*& handle : held.handles) {
        if (handle) {
            dlclose(handle);
            handle = nullptr;
        }
    }
    held.av = Av{};
}

// Marks the libraries missing on this device, with the reason.
void Missing(Held& held, const std::string& error) {
    Close(held);
    held.missing = error;
    held.av.error = error;
}

void* Find(void* library, const char* name, std::string& error, bool& ok) {
    void* symbol = dlsym(library, name);
    if (!symbol) {
        error = std::string("missing ") + name;
        ok = false;
    }
    return symbol;
}

// The container library, beside the others. With the mutex held.
void LoadContainers(Held& held) {
    if (held.av.containers || !held.av.loaded || !held.containersMissing.empty()) {
        if (!held.containersMissing.empty()) {
            held.av.error = held.containersMissing;
        }
        return;
    }
    std::string error;
    void* format = OpenLibrary("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), "libavformat.so", error);
    Av& av = held.av;
    bool ok = format != nullptr;
    if (ok) {
#define TIVRA_AV_FROM(library, name) av.name = reinterpret_cast<decltype(av.name)>(Find(library, #name, error, ok));
        TIVRA_AV_FROM(format, avformat_open_input)
        TIVRA_AV_FROM(format, avformat_find_stream_info)
        TIVRA_AV_FROM(format, av_find_best_stream)
        TIVRA_AV_FROM(format, avformat_close_input)
        TIVRA_AV_FROM(format, av_read_frame)
        TIVRA_AV_FROM(format, av_seek_frame)
#undef TIVRA_AV_FROM
    }
    if (!ok) {
        if (format) {
            dlclose(format);
        }
        held.containersMissing = error;
        av.error = error;
        return;
    }
    held.handles[1] = format;
    av.containers = true;
}

// The decoders' libraries. With the mutex held.
void Load(Held& held) {
    if (held.av.loaded || !held.missing.empty()) {
        return;
    }
    std::string error;
    void* util = OpenLibrary("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), "libavutil.so", error);
    void* codec = OpenLibrary("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), "libavcodec.so", error);
    void* scale = OpenLibrary("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), "libswscale.so", error);
    held.handles[0] = scale;
    held.handles[2] = codec;
    held.handles[3] = util;
    Av& av = held.av;
    if (!util || !codec || !scale) {
        Missing(held, error);
        return;
    }
    bool ok = true;
#define TIVRA_AV_FROM(library, name) av.name = reinterpret_cast<decltype(av.name)>(Find(library, #name, error, ok));
    TIVRA_AV_FROM(codec, avcodec_find_decoder)
    TIVRA_AV_FROM(codec, avcodec_alloc_context3)
    TIVRA_AV_FROM(codec, avcodec_open2)
    TIVRA_AV_FROM(codec, avcodec_free_context)
    TIVRA_AV_FROM(codec, av_packet_alloc)
    TIVRA_AV_FROM(codec, av_packet_free)
    TIVRA_AV_FROM(codec, av_packet_unref)
    TIVRA_AV_FROM(codec, av_new_packet)
    TIVRA_AV_FROM(util, av_mallocz)
    TIVRA_AV_FROM(util, av_frame_alloc)
    TIVRA_AV_FROM(util, av_frame_free)
    TIVRA_AV_FROM(util, av_log_set_level)
    TIVRA_AV_FROM(scale, sws_getContext)
    TIVRA_AV_FROM(scale, sws_scale)
    TIVRA_AV_FROM(scale, sws_freeContext)
    TIVRA_AV_FROM(codec, avcodec_parameters_to_context)
    TIVRA_AV_FROM(codec, avcodec_send_packet)
    TIVRA_AV_FROM(codec, avcodec_receive_frame)
    TIVRA_AV_FROM(codec, avcodec_flush_buffers)
#undef TIVRA_AV_FROM
    if (!ok) {
        Missing(held, error);
        return;
    }
    av.loaded = true;
    // The libraries' own chatter would reach the pipe host's stderr.
    av.av_log_set_level(AV_LOG_ERROR);
}

bool Unused(const Held& held) {
    return held.leases == 0 && held.keepers == 0 && !held.loading && held.av.loaded;
}

// A rules page's clips end and begin as its pages turn, a frame or two apart: the libraries stay for the next.
constexpr auto kIdleBeforeClosing = std::chrono::milliseconds(500);

// Letting them go is a worker's, once they have gone unused for a while, not the frame that let them go. With the
// mutex held.
void LetGoIfUnused(Held& held) {
    if (!Unused(held) || held.closing) {
        return;
    }
    held.closing = true;
    std::thread([] {
        Held& state = State();
        uint64_t taken = 0;
        do {
            {
                std::lock_guard lock(state.mutex);
                taken = state.taken;
            }
            std::this_thread::sleep_for(kIdleBeforeClosing);
            std::lock_guard lock(state.mutex);
            if (!Unused(state)) {
                state.closing = false;
                return;
            }
            if (state.taken == taken) {
                Close(state);
                state.closing = false;
                return;
            }
        } while (true);
    }).detach();
}

}  // namespace

Lease::Lease(bool containers) {
    Held& held = State();
    std::lock_guard lock(held.mutex);
    ++held.leases;
    ++held.taken;
    Load(held);
    if (containers) {
        LoadContainers(held);
    }
    av = &held.av;
}

Lease::~Lease() {
    Held& held = State();
    std::lock_guard lock(held.mutex);
    --held.leases;
    LetGoIfUnused(held);
}

void Keep(bool keep) {
    Held& held = State();
    std::lock_guard lock(held.mutex);
    held.keepers += keep ? 1 : -1;
    if (!keep) {
        LetGoIfUnused(held);
        return;
    }
    if (held.av.loaded || held.loading || !held.missing.empty()) {
        return;
    }
    held.loading = true;
    std::thread([] {
        Held& state = State();
        std::lock_guard loadLock(state.mutex);
        state.loading = false;
        if (state.keepers > 0 || state.leases > 0) {
            Load(state);
        }
        LetGoIfUnused(state);
    }).detach();
}

void KeepFor(std::chrono::milliseconds span) {
    Keep(true);
    std::thread([span] {
        std::this_thread::sleep_for(span);
        Keep(false);
    }).detach();
}

bool Open() {
    Held& held = State();
    std::lock_guard lock(held.mutex);
    return held.av.loaded;
}

}  // namespace tivra::av
