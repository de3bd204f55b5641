#pragma once
// A texture that cameras draw into; sprites and images can show it. With samples above 1 the cameras draw into a
// multisampled buffer, resolved into the texture after each camera has drawn.

#include <memory>
#include <vector>

#include "engine/gfx/texture.h"

namespace tivra {

class RenderTexture {
public:
    // Samples are 0 or 1 (none), 2, 4 or 8, at most what the driver offers.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int samples = 0);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return texture->Width(); }
    int Height() const { return texture->Height(); }
    const TexturePtr& GetTexture() const { return texture; }
    int Samples() const { return samples; }

    // Makes it the target of drawing; false without a display.
    bool Bind();
    // Copies what was drawn into the multisampled buffer to the texture; nothing without samples.
    void Resolve();
    // What was drawn into it: RGBA, the top row first. False without a GL context.
    bool ReadPixels(std::vector<uint8_t>& rgba);

private:
    RenderTexture() = default;
    TexturePtr texture;
    bool Build();
    void Drop();

    int samples = 0;
    unsigned fbo = 0, stencil = 0, generation = 0;
    unsigned msaaFbo = 0, msaaColor = 0, msaaStencil = 0;
};

}  // namespace tivra
