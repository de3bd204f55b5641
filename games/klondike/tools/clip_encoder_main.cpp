// Encodes the frames of a how-to-play clip (PNG files, in order) into an MP4 with the engine's own encoder, at
// build time: clip_encoder --fps N --out FILE frame.png...

// A private copy of the decoder, as the engine keeps its own.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/video/video_encoder.h"

int main(int argc, char** argv) {
    int fps = 20;
    std::string out;
    std::vector<std::string> frames;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fps") == 0 && i + 1 < argc) {
            fps = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            frames.emplace_back(argv[i]);
        }
    }
    if (out.empty() || frames.empty() || fps <= 0 || fps > 60) {
        std::fprintf(stderr, "usage: clip_encoder --fps N --out FILE frame.png...\n");
        return 2;
    }
    std::vector<std::vector<uint8_t>> pictures;
    int width = 0, height = 0;
    for (const std::string& frame : frames) {
        int w = 0, h = 0, channels = 0;
        stbi_uc* pixels = stbi_load(frame.c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            std::fprintf(stderr, "clip_encoder: cannot read %s\n", frame.c_str());
            return 1;
        }
        if (width == 0) {
            width = w;
            height = h;
        }
        if (w != width || h != height) {
            stbi_image_free(pixels);
            std::fprintf(stderr, "clip_encoder: %s is %dx%d, not %dx%d\n", frame.c_str(), w, h, width, height);
            return 1;
        }
        pictures.emplace_back(pixels, pixels + size_t(w) * size_t(h) * 4);
        stbi_image_free(pixels);
    }
    std::string error;
    auto encoder = tivra::VideoEncoder::Open(
        {.file = out, .width = width, .height = height, .frameRate = fps, .quality = 0.7f, .fragmentSeconds = 60},
        &error);
    if (!encoder) {
        std::fprintf(stderr, "clip_encoder: %s\n", error.c_str());
        return 1;
    }
    // The encoder drops a frame that finds its queue full: each waits until the worker is close behind.
    for (size_t i = 0; i < pictures.size(); ++i) {
        while (encoder->FramesWritten() + 4 < int64_t(i)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        encoder->Push(std::move(pictures[i]), double(i) / fps);
    }
    bool finished = false, ok = false;
    encoder->Finish([&](const std::filesystem::path&, bool written) {
        finished = true;
        ok = written;
    });
    while (!finished) {
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    }
    if (encoder->FramesWritten() != int64_t(frames.size())) {
        std::fprintf(stderr, "clip_encoder: %lld of %zu frames written\n", (long long)encoder->FramesWritten(),
                     frames.size());
        return 1;
    }
    return ok ? 0 : 1;
}
