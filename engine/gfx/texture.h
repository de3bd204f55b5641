#pragma once
// Pictures on the GPU. A texture keeps its pixels on the CPU until a display exists to take them, so that loading,
// sizes and sprite maths work with drawing off.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tivra {

enum class TextureFormat { Rgba8, R8 };
enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    // Pixels are rows from the top, tightly packed; their count must match the size and format.
    static std::shared_ptr<Texture> FromPixels(int width, int height, TextureFormat format, std::vector<uint8_t> pixels,
                                               std::string name = {});
    // A picture whose pixels are read from `source` only when first needed: by Prepare, in a step before the frame
    // that first shows it, or else by the first draw. Until then it holds nothing but its size.
    static std::shared_ptr<Texture> FromSource(int width, int height, TextureFormat format,
                                               std::function<std::vector<uint8_t>()> source, std::string name = {});
    // Reads a PNG (or any picture stb_image reads) from a file; null and an error log line on failure.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // A 1 x 1 white picture: untextured geometry draws with it.
    static const std::shared_ptr<Texture>& White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    const std::string& Name() const { return name; }

    void SetFilter(TextureFilter value);
    void SetWrap(TextureWrap value);
    TextureFilter Filter() const { return filter; }
    TextureWrap Wrap() const { return wrap; }
    // Added to the mip level that drawing picks: below 0 keeps a picture sharper as it shrinks. A texture with a
    // bias other than 0 gets mip maps, made again after each upload (at once when it is on the GPU already).
    void SetMipBias(float value);
    float MipBias() const { return mipBias; }
    // For a picture that a bias will be set on later (in a frame that should not pay for it): its mip maps are made
    // now, with a display open, and again after each upload, while drawing goes on sampling the full picture alone
    // until the bias is set.
    void PrepareMipChain();
    // Whether the mip maps below the picture are made for what the GPU holds now.
    bool MipChainReady() const;

    // Replaces a block of pixels (rows from the top), for glyph atlases that grow as text needs them.
    void Update(int x, int y, int w, int h, const uint8_t* pixels);

    // For a picture that never changes (a bundle's page): where its pixels can be read again. The texture then
    // lets its own copy go once the GPU holds it, and reads them again only for a new display.
    void SetSource(std::function<std::vector<uint8_t>()> source);
    // For a picture that changes a block at a time (a glyph atlas): once on the GPU its pixels live there alone,
    // each Update sends its block straight on, and they are read back only before the display closes.
    void HoldOnGpu();
    // Whether the pixels have been read: false only for a FromSource picture that nothing has prepared or drawn.
    bool Prepared() const { return !unread; }
    // Reads a FromSource picture's pixels now and, with a display open, sends them to the GPU (keeping no copy);
    // without one they wait in memory for it. Nothing for a picture already read.
    void Prepare();
    // With a display open, sends the picture to the GPU now (reading it first if it is unread), where its first
    // draw would: for a picture made in a load and drawn only later. The texture unit's binding stays.
    void SendToGpu();
    // Reads each picture held on the GPU alone back into memory while the display is still open, so that the next
    // display gets it again. Display::Close calls it.
    static void ReadBackHeld();

    // Render targets hold their rows from the bottom, as GL draws them; pictures hold them from the top.
    bool FlippedRows() const { return renderTarget; }

    // Changes whenever drawing with the texture may show something else: new pixels, filtering, wrap or mip bias,
    // and a render target's each time it is drawn into. Two textures never share one.
    uint64_t Revision() const { return revision; }
    // The GL name, uploading first when needed; 0 without a display. Only engine .cpp files call it.
    unsigned Handle();
    // With the handle bound: fills the mip levels below the picture from it. Made here rather than by the driver,
    // as a software driver builds its own blit programs for that on first use, at many times the cost of the
    // filtering. Only engine .cpp files call it.
    void MakeMipChain();

protected:
    Texture() = default;
    friend class RenderTexture;

    // The picture's top level as the GPU holds it, rows from the top; empty when it can't be read.
    std::vector<uint8_t> ReadBack();

    // A revision that no texture has had.
    static uint64_t NewRevision();
    int width = 0, height = 0;
    uint64_t revision = NewRevision();
    TextureFormat format = TextureFormat::Rgba8;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    std::string name;
    std::vector<uint8_t> pixels;  // kept until the upload (and after it, unless there is a source or it is held)
    std::function<std::vector<uint8_t>()> source;
    bool held = false;          // HoldOnGpu
    bool unread = false;        // FromSource, until its pixels are first read
    bool renderTarget = false;  // storage on the GPU only
    bool dirty = true;
    bool paramsDirty = true;
    float mipBias = 0;
    bool mipsMade = false;
    bool mipsAhead = false;        // PrepareMipChain: made with every upload, whatever the bias
    int dirtyY0 = 0, dirtyY1 = 0;  // the rows to send again
    unsigned handle = 0;
    unsigned generation = 0;  // the display generation the handle belongs to
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace tivra
