#include "engine/gfx/texture.h"

#include <GLES3/gl3.h>

// Private copies of the decoder, so that no other library's copy can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/gfx/gpu.h"

namespace tivra {
namespace {

int BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::R8 ? 1 : 4;
}

// One level of a mip chain from the one above: each texel the filtered sample at its centre, as a linear blit to
// half the size takes it (for an even size, the mean of a 2 x 2 block).
std::vector<uint8_t> HalfLevel(const std::vector<uint8_t>& from, int w, int h, int bpp, int& outW, int& outH) {
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<uint8_t> out(size_t(outW) * outH * bpp);
    if (w % 2 == 0 && h % 2 == 0) {
        const size_t row = size_t(w) * bpp;
        for (int y = 0; y < outH; ++y) {
            const uint8_t* r0 = from.data() + size_t(2 * y) * row;
            const uint8_t* r1 = r0 + row;
            uint8_t* o = out.data() + size_t(y) * outW * bpp;
            for (int x = 0; x < outW; ++x)
                for (int c = 0; c < bpp; ++c) {
                    const int i = 2 * x * bpp + c;
                    o[x * bpp + c] = uint8_t((r0[i] + r0[i + bpp] + r1[i] + r1[i + bpp] + 2) >> 2);
                }
        }
        return out;
    }
    const float sx = float(w) / float(outW), sy = float(h) / float(outH);
    for (int y = 0; y < outH; ++y) {
        const float fy = std::clamp((float(y) + 0.5f) * sy - 0.5f, 0.0f, float(h - 1));
        const int y0 = int(fy), y1 = std::min(y0 + 1, h - 1);
        const float ty = fy - float(y0);
        const uint8_t* r0 = from.data() + size_t(y0) * w * bpp;
        const uint8_t* r1 = from.data() + size_t(y1) * w * bpp;
        uint8_t* o = out.data() + size_t(y) * outW * bpp;
        for (int x = 0; x < outW; ++x) {
            const float fx = std::clamp((float(x) + 0.5f) * sx - 0.5f, 0.0f, float(w - 1));
            const int x0 = int(fx), x1 = std::min(x0 + 1, w - 1);
            const float tx = fx - float(x0);
            for (int c = 0; c < bpp; ++c) {
                const float top = float(r0[x0 * bpp + c]) * (1 - tx) + float(r0[x1 * bpp + c]) * tx;
                const float bottom = float(r1[x0 * bpp + c]) * (1 - tx) + float(r1[x1 * bpp + c]) * tx;
                o[x * bpp + c] = uint8_t(top * (1 - ty) + bottom * ty + 0.5f);
            }
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, TextureFormat format, std::vector<uint8_t> pixels,
                                             std::string name) {
    auto texture = std::shared_ptr<Texture>(new Texture());
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * height * BytesPerPixel(format)) {
        Log::Error("Texture " + name + ": the pixels do not match its size");
        width = height = 1;
        pixels.assign(BytesPerPixel(format), 255);
    }
    texture->width = width;
    texture->height = height;
    texture->format = format;
    texture->pixels = std::move(pixels);
    texture->name = std::move(name);
    texture->dirtyY1 = height;
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!decoded) {
        Log::Error("Picture " + path + " can't be read: " + stbi_failure_reason());
        return nullptr;
    }
    std::vector<uint8_t> pixels(decoded, decoded + size_t(w) * h * 4);
    stbi_image_free(decoded);
    return FromPixels(w, h, TextureFormat::Rgba8, std::move(pixels), path);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = FromPixels(1, 1, TextureFormat::Rgba8, {255, 255, 255, 255}, "white");
    return white;
}

Texture::~Texture() {
    if (handle && generation == gpu::Generation())
        glDeleteTextures(1, &handle);
}

void Texture::SetFilter(TextureFilter value) {
    paramsDirty |= filter != value;
    filter = value;
}

void Texture::SetWrap(TextureWrap value) {
    paramsDirty |= wrap != value;
    wrap = value;
}

void Texture::Update(int x, int y, int w, int h, const uint8_t* source) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height || pixels.empty())
        return;
    int bpp = BytesPerPixel(format);
    for (int row = 0; row < h; ++row)
        std::copy_n(source + size_t(row) * w * bpp, size_t(w) * bpp,
                    pixels.data() + (size_t(y + row) * width + x) * bpp);
    if (!dirty) {
        dirtyY0 = y;
        dirtyY1 = y + h;
    } else {
        dirtyY0 = std::min(dirtyY0, y);
        dirtyY1 = std::max(dirtyY1, y + h);
    }
    dirty = true;
}

void Texture::SetMipBias(float value) {
    if (value != mipBias) {
        mipBias = value;
        paramsDirty = true;
        // A picture already on the GPU gets its mip maps now (a load sets the bias) rather than in the frame that
        // first draws it small.
        if (mipBias != 0 && handle && generation == gpu::Generation() && gpu::Ready())
            Handle();
    }
}

void Texture::SetSource(std::function<std::vector<uint8_t>()> from) {
    source = std::move(from);
}

// The pixels are read back when the texture has let them go.
void Texture::MakeMipChain() {
    if (!handle || renderTarget)
        return;
    const GLenum internal = format == TextureFormat::R8 ? GL_R8 : GL_RGBA8;
    const GLenum layout = format == TextureFormat::R8 ? GL_RED : GL_RGBA;
    const int bpp = BytesPerPixel(format);
    std::vector<uint8_t> level;
    const bool kept = pixels.size() == size_t(width) * height * bpp;
    if (!kept && format == TextureFormat::Rgba8) {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            level.resize(size_t(width) * height * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
        glDeleteFramebuffers(1, &fbo);
        glBindTexture(GL_TEXTURE_2D, handle);
    }
    if (!kept && level.empty()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    int w = width, h = height;
    for (int n = 1; w > 1 || h > 1; ++n) {
        int nw = 0, nh = 0;
        level = HalfLevel(n == 1 && kept ? pixels : level, w, h, bpp, nw, nh);
        w = nw;
        h = nh;
        glTexImage2D(GL_TEXTURE_2D, n, GLint(internal), w, h, 0, layout, GL_UNSIGNED_BYTE, level.data());
    }
}

unsigned Texture::Handle() {
    if (!gpu::Ready())
        return 0;
    if (generation != gpu::Generation()) {
        handle = 0;
        generation = gpu::Generation();
        dirty = paramsDirty = true;
        dirtyY0 = 0;
        dirtyY1 = height;
        if (pixels.empty() && source && !renderTarget) {
            pixels = source();
            if (pixels.size() != size_t(width) * height * BytesPerPixel(format)) {
                Log::Error("Texture " + name + ": its pixels can't be read again");
                pixels.assign(size_t(width) * height * BytesPerPixel(format), 0);
            }
        }
    }
    GLenum internal = format == TextureFormat::R8 ? GL_R8 : GL_RGBA8;
    GLenum layout = format == TextureFormat::R8 ? GL_RED : GL_RGBA;
    // Pixels are kept (rows from the top); GL's rows go up from the bottom, and the uv maths in sprite.cpp follows
    // GL's convention, so rows are sent as they are and v = 0 is the top of the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!handle) {
        glGenTextures(1, &handle);
        glBindTexture(GL_TEXTURE_2D, handle);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, layout, GL_UNSIGNED_BYTE,
                     renderTarget ? nullptr : pixels.data());
        dirty = false;
        mipsMade = false;
    } else {
        glBindTexture(GL_TEXTURE_2D, handle);
    }
    if (dirty && !renderTarget) {
        int bpp = BytesPerPixel(format);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyY0, width, dirtyY1 - dirtyY0, layout, GL_UNSIGNED_BYTE,
                        pixels.data() + size_t(dirtyY0) * width * bpp);
        dirty = false;
        mipsMade = false;
    }
    const bool mipmapped = mipBias != 0 && !renderTarget;
    if (mipmapped && !mipsMade) {
        MakeMipChain();
        mipsMade = true;
    }
    if (source && !pixels.empty()) {
        pixels.clear();
        pixels.shrink_to_fit();
    }
    if (paramsDirty) {
        GLint f = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
        GLint wr = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        GLint minified = !mipmapped                        ? f
                         : filter == TextureFilter::Linear ? GL_LINEAR_MIPMAP_LINEAR
                                                           : GL_NEAREST_MIPMAP_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minified);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wr);
        paramsDirty = false;
    }
    return handle;
}

}  // namespace tivra
