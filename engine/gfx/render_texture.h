#pragma once
// A texture that cameras draw into; sprites and images can show it.

#include <memory>

#include "engine/gfx/texture.h"

namespace tivra {

class RenderTexture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return texture->Width(); }
    int Height() const { return texture->Height(); }
    const TexturePtr& GetTexture() const { return texture; }

    // Makes it the target of drawing; false without a display.
    bool Bind();

private:
    RenderTexture() = default;
    TexturePtr texture;
    unsigned fbo = 0, stencil = 0, generation = 0;
};

}  // namespace tivra
