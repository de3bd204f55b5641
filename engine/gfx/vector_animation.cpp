#include "engine/gfx/vector_animation.h"

#include <dlfcn.h>

#include <cmath>
#include <mutex>

namespace tivra {

namespace {

// The C interface of the rendering library, looked up once.
struct Lottie {
    bool loaded = false;
    std::string error;
    void* (*fromData)(const char*, const char*, const char*) = nullptr;
    void (*destroy)(void*) = nullptr;
    size_t (*totalFrames)(const void*) = nullptr;
    double (*frameRate)(const void*) = nullptr;
    void (*render)(void*, size_t, uint32_t*, size_t, size_t, size_t) = nullptr;
};

Lottie& Library() {
    static std::once_flag once;
    static Lottie lottie;
    std::call_once(once, [] {
        // Bound lazily, as only a few of its functions are called.
        void* handle = dlopen("librlottie.so.0-1", RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            handle = dlopen("librlottie.so", RTLD_LAZY | RTLD_LOCAL);
        }
        if (!handle) {
            lottie.error = std::string("cannot open the vector animation library: ") + dlerror();
            return;
        }
        lottie.fromData = reinterpret_cast<decltype(lottie.fromData)>(dlsym(handle, "lottie_animation_from_data"));
        lottie.destroy = reinterpret_cast<decltype(lottie.destroy)>(dlsym(handle, "lottie_animation_destroy"));
        lottie.totalFrames =
            reinterpret_cast<decltype(lottie.totalFrames)>(dlsym(handle, "lottie_animation_get_totalframe"));
        lottie.frameRate =
            reinterpret_cast<decltype(lottie.frameRate)>(dlsym(handle, "lottie_animation_get_framerate"));
        lottie.render = reinterpret_cast<decltype(lottie.render)>(dlsym(handle, "lottie_animation_render"));
        lottie.loaded = lottie.fromData && lottie.destroy && lottie.totalFrames && lottie.frameRate && lottie.render;
        if (!lottie.loaded) {
            lottie.error = "the vector animation library lacks its C interface";
        }
    });
    return lottie;
}

}  // namespace

bool VectorAnimation::Available(std::string* error) {
    Lottie& lottie = Library();
    if (!lottie.loaded && error) {
        *error = lottie.error;
    }
    return lottie.loaded;
}

std::unique_ptr<VectorAnimation> VectorAnimation::FromJson(const std::string& json, const std::string& resourcesPath,
                                                           int width, int height, std::string* error) {
    Lottie& lottie = Library();
    if (!lottie.loaded) {
        if (error) {
            *error = lottie.error;
        }
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        if (error) {
            *error = "a vector animation needs a size between 1 and 4096 pixels";
        }
        return nullptr;
    }
    // The library caches documents by key; an empty key keeps each one to itself.
    void* animation = lottie.fromData(json.c_str(), "", resourcesPath.c_str());
    if (!animation) {
        if (error) {
            *error = "not a vector animation document";
        }
        return nullptr;
    }
    std::unique_ptr<VectorAnimation> result(new VectorAnimation());
    result->animation = animation;
    result->width = width;
    result->height = height;
    result->totalFrames = int(lottie.totalFrames(animation));
    result->frameRate = lottie.frameRate(animation);
    if (!(result->frameRate > 0)) {
        result->frameRate = 30;
    }
    result->buffer.assign(size_t(width) * size_t(height), 0);
    result->rgba.assign(size_t(width) * size_t(height) * 4, 0);
    result->texture = Texture::FromPixels(width, height, TextureFormat::Rgba8, result->rgba, "vector animation");
    return result;
}

VectorAnimation::~VectorAnimation() {
    if (animation) {
        Library().destroy(animation);
    }
}

void VectorAnimation::DrawFrame(int frame) {
    if (!animation || totalFrames <= 0) {
        return;
    }
    frame = frame < 0 ? 0 : (frame >= totalFrames ? totalFrames - 1 : frame);
    currentFrame = frame;
    Library().render(animation, size_t(frame), buffer.data(), size_t(width), size_t(height), size_t(width) * 4);
    // Premultiplied ARGB words to straight RGBA bytes.
    for (size_t i = 0; i < buffer.size(); ++i) {
        uint32_t p = buffer[i];
        uint32_t a = p >> 24;
        uint8_t* out = &rgba[i * 4];
        for (int c = 0; c < 3; ++c) {
            uint32_t v = (p >> (16 - 8 * c)) & 255;
            out[c] = uint8_t(a ? std::min<uint32_t>(255, (v * 255 + a / 2) / a) : 0);
        }
        out[3] = uint8_t(a);
    }
    texture->Update(0, 0, width, height, rgba.data());
}

void VectorAnimation::Advance(float speed, float deltaSeconds) {
    if (!playing || totalFrames <= 0) {
        return;
    }
    time += double(deltaSeconds) * double(speed);
    double length = double(totalFrames) / frameRate;
    if (time >= length) {
        time = std::fmod(time, length);
    }
    DrawFrame(int(time * frameRate));
}

void VectorAnimation::Stop() {
    playing = false;
    time = 0;
}

}  // namespace tivra
