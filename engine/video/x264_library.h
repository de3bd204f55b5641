#pragma once
// The H.264 encoder's library, opened when the first recording needs it rather than when the program starts. It
// needs nothing but the C library, so opening it costs a few hundred KiB, where the general codec libraries bring
// in every decoder and format they link. Engine .cpp files only.

#include <dlfcn.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <type_traits>

extern "C" {
#include <x264.h>
}

namespace tivra::x264 {

#define TIVRA_X264_QUOTE(x) #x
#define TIVRA_X264_TEXT(x) TIVRA_X264_QUOTE(x)

struct Library {
    bool loaded = false;
    std::string error;
    int (*paramDefaultPreset)(x264_param_t*, const char*, const char*) = nullptr;
    void (*pictureInit)(x264_picture_t*) = nullptr;
    x264_t* (*encoderOpen)(x264_param_t*) = nullptr;
    int (*encoderHeaders)(x264_t*, x264_nal_t**, int*) = nullptr;
    int (*encoderEncode)(x264_t*, x264_nal_t**, int*, x264_picture_t*, x264_picture_t*) = nullptr;
    int (*encoderDelayedFrames)(x264_t*) = nullptr;
    void (*encoderClose)(x264_t*) = nullptr;
};

inline Library& Get() {
    static std::once_flag once;
    static Library library;
    std::call_once(once, [] {
        void* handle = dlopen("libx264.so." TIVRA_X264_TEXT(X264_BUILD), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            handle = dlopen("libx264.so", RTLD_LAZY | RTLD_LOCAL);
        }
        if (!handle) {
            library.error = std::string("cannot open the H.264 encoder: ") + dlerror();
            return;
        }
        bool ok = true;
        auto find = [&](auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
            if (!slot) {
                library.error = std::string("missing ") + name;
                ok = false;
            }
        };
        find(library.paramDefaultPreset, "x264_param_default_preset");
        find(library.pictureInit, "x264_picture_init");
        // The library names its opening function after the interface's version, so that a library of another
        // version is refused rather than handed parameters of another layout.
        find(library.encoderOpen, "x264_encoder_open_" TIVRA_X264_TEXT(X264_BUILD));
        find(library.encoderHeaders, "x264_encoder_headers");
        find(library.encoderEncode, "x264_encoder_encode");
        find(library.encoderDelayedFrames, "x264_encoder_delayed_frames");
        find(library.encoderClose, "x264_encoder_close");
        library.loaded = ok;
    });
    return library;
}

#undef TIVRA_X264_TEXT
#undef TIVRA_X264_QUOTE

}  // namespace tivra::x264
