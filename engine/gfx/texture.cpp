#include "engine/gfx/texture.h"

#include <GLES3/gl3.h>

// Private copies of the decoder, so that no other library's copy can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <set>

#include "engine/core/log.h"
#include "engine/gfx/gpu.h"

namespace tivra {
namespace {

int BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::R8 ? 1 : 4;
}

// Rows `y` to `y + count` of a level, one after the other; valid until the next call.
using LevelRows = std::function<const uint8_t*(int y, int count)>;

// One level of a mip chain from the one above: each texel the filtered sample at its centre, as a linear blit to
// half the size takes it (for an even size, the mean of a 2 x 2 block).
std::vector<uint8_t> HalfLevel(const LevelRows& rows, int w, int h, int bpp, int& outW, int& outH) {
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<uint8_t> out(size_t(outW) * outH * bpp);
    const size_t row = size_t(w) * bpp;
    if (w % 2 == 0 && h % 2 == 0) {
        for (int y = 0; y < outH; ++y) {
            const uint8_t* r0 = rows(2 * y, 2);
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
        const uint8_t* r0 = rows(y0, y1 - y0 + 1);
        const uint8_t* r1 = r0 + size_t(y1 - y0) * row;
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

LevelRows RowsOf(const std::vector<uint8_t>& level, int w, int bpp) {
    return [&level, row = size_t(w) * bpp](int y, int) { return level.data() + size_t(y) * row; };
}

// A picture's top level read back from the GPU a band of rows at a time, so that it is never whole in memory: through
// a framebuffer as RGBA, the one layout every driver reads, a one-channel picture keeping its red. The framebuffer
// binding is put back after, and the picture left bound.
class GpuRows {
public:
    static constexpr int kBand = 64;

    GpuRows(unsigned handle, int width, int height, TextureFormat format)
        : handle(handle), width(width), height(height), bpp(BytesPerPixel(format)) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, 0);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }
    ~GpuRows() {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
        glDeleteFramebuffers(1, &fbo);
        glBindTexture(GL_TEXTURE_2D, handle);
    }
    GpuRows(const GpuRows&) = delete;
    GpuRows& operator=(const GpuRows&) = delete;

    bool Ok() const { return ok; }
    const uint8_t* Rows(int y, int count) {
        if (y < first || y + count > first + int(band.size() / (size_t(width) * bpp))) {
            first = y;
            const int rows = std::min(std::max(kBand, count), height - y);
            rgba.resize(size_t(width) * rows * 4);
            glReadPixels(0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            if (bpp == 4) {
                band.swap(rgba);
            } else {
                band.resize(size_t(width) * rows);
                for (size_t i = 0; i < band.size(); ++i)
                    band[i] = rgba[i * 4];
            }
        }
        return band.data() + size_t(y - first) * width * bpp;
    }

private:
    unsigned handle;
    int width, height, bpp;
    GLint bound = 0;
    GLuint fbo = 0;
    bool ok = false;
    int first = 0;
    std::vector<uint8_t> band, rgba;
};

// The textures held on the GPU alone, to read back before the display closes. Never destroyed: textures in static
// caches outlive any static set and leave it as they go.
std::set<Texture*>& Held() {
    static auto* held = new std::set<Texture*>();
    return *held;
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

std::shared_ptr<Texture> Texture::FromSource(int width, int height, TextureFormat format,
                                             std::function<std::vector<uint8_t>()> source, std::string name) {
    if (width <= 0 || height <= 0 || !source) {
        Log::Error("Texture " + name + ": a picture read later needs a size and a source");
        return FromPixels(1, 1, format, std::vector<uint8_t>(BytesPerPixel(format), 255), std::move(name));
    }
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->width = width;
    texture->height = height;
    texture->format = format;
    texture->source = std::move(source);
    texture->unread = true;
    texture->name = std::move(name);
    texture->dirtyY1 = height;
    return texture;
}

void Texture::Prepare() {
    if (!unread)
        return;
    if (gpu::Ready()) {
        Handle();
        return;
    }
    unread = false;
    pixels = source();
    if (pixels.size() != size_t(width) * height * BytesPerPixel(format)) {
        Log::Error("Texture " + name + ": its pixels can't be read");
        pixels.assign(size_t(width) * height * BytesPerPixel(format), 0);
    }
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
    Held().erase(this);
    if (handle && generation == gpu::Generation())
        glDeleteTextures(1, &handle);
}

uint64_t Texture::NewRevision() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

void Texture::SetFilter(TextureFilter value) {
    if (filter != value)
        revision = NewRevision();
    paramsDirty |= filter != value;
    filter = value;
}

void Texture::SetWrap(TextureWrap value) {
    if (wrap != value)
        revision = NewRevision();
    paramsDirty |= wrap != value;
    wrap = value;
}

void Texture::Update(int x, int y, int w, int h, const uint8_t* source) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height)
        return;
    revision = NewRevision();
    if (pixels.empty()) {
        // Held on the GPU alone: the block goes straight to it, and the binding of the texture unit stays.
        if (!held || !handle || generation != gpu::Generation() || !gpu::Ready())
            return;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, handle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, format == TextureFormat::R8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                        source);
        glBindTexture(GL_TEXTURE_2D, GLuint(bound));
        mipsMade = false;
        return;
    }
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
        revision = NewRevision();
        mipBias = value;
        paramsDirty = true;
        // A picture already on the GPU gets its mip maps now (a load sets the bias) rather than in the frame that
        // first draws it small.
        if (mipBias != 0 && handle && generation == gpu::Generation() && gpu::Ready())
            Handle();
    }
}

void Texture::SendToGpu() {
    if (!gpu::Ready())
        return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    Handle();
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

void Texture::PrepareMipChain() {
    if (renderTarget || !gpu::Ready())
        return;
    mipsAhead = true;
    if (MipChainReady())
        return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    Handle();
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

bool Texture::MipChainReady() const {
    return mipsMade && handle && generation == gpu::Generation();
}

void Texture::SetSource(std::function<std::vector<uint8_t>()> from) {
    source = std::move(from);
}

void Texture::HoldOnGpu() {
    if (renderTarget || held)
        return;
    held = true;
    Held().insert(this);
}

void Texture::ReadBackHeld() {
    if (!gpu::Ready())
        return;
    for (Texture* texture : Held()) {
        if (texture->pixels.empty() && texture->handle && texture->generation == gpu::Generation()) {
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            texture->pixels = texture->ReadBack();
            glBindTexture(GL_TEXTURE_2D, GLuint(bound));
        }
    }
}

std::vector<uint8_t> Texture::ReadBack() {
    std::vector<uint8_t> out;
    if (!handle || generation != gpu::Generation() || !gpu::Ready())
        return out;
    GpuRows rows(handle, width, height, format);
    if (!rows.Ok())
        return out;
    const size_t row = size_t(width) * BytesPerPixel(format);
    out.resize(row * height);
    for (int y = 0; y < height; y += GpuRows::kBand) {
        const int count = std::min(GpuRows::kBand, height - y);
        std::copy_n(rows.Rows(y, count), row * count, out.data() + row * y);
    }
    return out;
}

// The pixels are read back, a band at a time, when the texture has let them go.
void Texture::MakeMipChain() {
    if (!handle || renderTarget || (width == 1 && height == 1))
        return;
    const GLenum internal = format == TextureFormat::R8 ? GL_R8 : GL_RGBA8;
    const GLenum layout = format == TextureFormat::R8 ? GL_RED : GL_RGBA;
    const int bpp = BytesPerPixel(format);
    const bool kept = pixels.size() == size_t(width) * height * bpp;
    std::vector<uint8_t> level;
    int w = width, h = height, nw = 0, nh = 0;
    if (kept) {
        level = HalfLevel(RowsOf(pixels, w, bpp), w, h, bpp, nw, nh);
    } else {
        GpuRows top(handle, width, height, format);
        if (top.Ok())
            level = HalfLevel([&top](int y, int count) { return top.Rows(y, count); }, w, h, bpp, nw, nh);
    }
    if (level.empty()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    for (int n = 1;; ++n) {
        w = nw;
        h = nh;
        glTexImage2D(GL_TEXTURE_2D, n, GLint(internal), w, h, 0, layout, GL_UNSIGNED_BYTE, level.data());
        if (w == 1 && h == 1)
            break;
        level = HalfLevel(RowsOf(level, w, bpp), w, h, bpp, nw, nh);
    }
}

unsigned Texture::Handle() {
    if (!gpu::Ready())
        return 0;
    // Already on the GPU with nothing to send or set (a mip chain asked for, by a bias or ahead, is made): the painter
    // asks for every piece it is given.
    if (handle && generation == gpu::Generation() && !dirty && !paramsDirty &&
        (mipsMade || (mipBias == 0 && !mipsAhead) || renderTarget) &&
        (pixels.empty() || renderTarget || !(source || held)))
        return handle;
    if (generation != gpu::Generation()) {
        handle = 0;
        generation = gpu::Generation();
        dirty = paramsDirty = true;
        dirtyY0 = 0;
        dirtyY1 = height;
        if (pixels.empty() && (source || held) && !renderTarget) {
            unread = false;
            if (source)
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
    if ((mipmapped || mipsAhead) && !mipsMade) {
        MakeMipChain();
        mipsMade = true;
    }
    if ((source || held) && !pixels.empty() && !renderTarget) {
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
