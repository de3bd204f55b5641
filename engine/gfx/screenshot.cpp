/*
 * Reads the last frame into a bitmap, looks up single pixels and writes the bitmap as a PNG. The
 * pixels stay tightly packed RGBA bytes from capture to encoder, so width, height and the buffer's
 * length must agree. Writing encodes in memory first and touches the disk only once that has
 * worked.
 */
#include "engine/gfx/screenshot.h"

#define STBIW_STATIC
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/gfx/gpu.h"

namespace tivra {

uint32_t Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const uint8_t* p = pixels.data() + (size_t(y) * width + x) * 4;
    // Red ends up highest: bytes 255, 128, 0, 255 give 0xFF8000FF.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool CaptureFrame(Bitmap& out) {
    return gpu::ReadFrame(out.width, out.height, out.pixels);
}

bool WritePng(const std::string& path, const Bitmap& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * image.height * 4) {
        if (error)
            *error = "there is no picture to write";
        return false;
    }
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        if (error)
            *error = "the picture could not be encoded";
        return false;
    }
    // Every byte written and the file closed, or the picture is not there: a file that opens but takes nothing (a
    // full disk, a device, a file of the kernel's) is a failure too.
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // `written` stands last here and at the close, so that both calls run even after a short write
    // and the file is not left open.
    written = file && std::fflush(file) == 0 && written;
    // Kept before fclose, which may set errno itself and hide the first cause.
    const int writeErrno = errno;
    written = file && std::fclose(file) == 0 && written;
    if (!written) {
        const int cause = writeErrno ? writeErrno : errno;
        if (error)
            *error = "can't write " + path + (cause ? std::string(": ") + std::strerror(cause) : std::string());
        return false;
    }
    return true;
}

}  // namespace tivra
