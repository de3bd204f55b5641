/*
 * Wraps a texture in framebuffers so that it can be drawn into, adding a multisampled pair of
 * buffers when samples are asked for. Create only records the size and sample count; the first
 * Bind builds the GL objects, and builds them again when the GPU generation has changed. With
 * multisampling, drawing lands in a separate buffer, and Resolve has to run before the texture or
 * ReadPixels shows it.
 */
#include "engine/gfx/render_texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gfx/gpu.h"

namespace tivra {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int samples) {
    auto rt = std::shared_ptr<RenderTexture>(new RenderTexture());
    // Rounds down to a supported step: 5 becomes 4, 3 becomes 2, and 1 becomes 0.
    rt->samples = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
    // At least one pixel each way, as a framebuffer with an empty attachment is incomplete.
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->width = width;
    texture->height = height;
    texture->renderTarget = true;
    texture->name = "render texture";
    rt->texture = texture;
    return rt;
}

RenderTexture::~RenderTexture() {
    // Names from an earlier generation are not deleted, since the same numbers may now stand for
    // other objects.
    if (generation == gpu::Generation())
        Drop();
}

// Frees the framebuffers and renderbuffers but leaves the texture, which others may share. Zeroed
// names make the next Bind build afresh.
void RenderTexture::Drop() {
    if (fbo) {
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &stencil);
    }
    if (msaaFbo) {
        glDeleteFramebuffers(1, &msaaFbo);
        glDeleteRenderbuffers(1, &msaaColor);
        glDeleteRenderbuffers(1, &msaaStencil);
    }
    fbo = stencil = msaaFbo = msaaColor = msaaStencil = 0;
}

// May fail with some names already made; Bind then calls Drop to release them. Only the plain
// framebuffer is essential.
bool RenderTexture::Build() {
    unsigned color = texture->Handle();
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Width(), Height());
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("A render texture could not be made");
        return false;
    }
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 where the driver offers 4 gives 4; below 2 the plain framebuffer is drawn into
    // directly. Samples() still reports the number asked for.
    int n = std::min(samples, int(most));
    if (n < 2)
        return true;
    glGenRenderbuffers(1, &msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, Width(), Height());
    glGenRenderbuffers(1, &msaaStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaStencil);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH24_STENCIL8, Width(), Height());
    glGenFramebuffers(1, &msaaFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Drawn without multisampling rather than not at all.
        Log::Warning("A multisampled render texture could not be made; drawing it without");
        glDeleteFramebuffers(1, &msaaFbo);
        glDeleteRenderbuffers(1, &msaaColor);
        glDeleteRenderbuffers(1, &msaaStencil);
        // Zero here is what tells Bind and Resolve to use the plain framebuffer.
        msaaFbo = msaaColor = msaaStencil = 0;
    }
    return true;
}

bool RenderTexture::Bind() {
    if (!gpu::Ready())
        return false;
    if (generation != gpu::Generation()) {
        // Forgotten without deleting, for the reason given in the destructor.
        fbo = stencil = msaaFbo = msaaColor = msaaStencil = 0;
        generation = gpu::Generation();
    }
    if (!fbo && !Build()) {
        Drop();
        return false;
    }
    // Whatever is drawn now changes what it shows.
    texture->revision = Texture::NewRevision();
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo ? msaaFbo : fbo);
    return true;
}

void RenderTexture::Resolve() {
    if (!msaaFbo || generation != gpu::Generation() || !gpu::Ready())
        return;
    // The first resolve builds the driver's own blit code.
    gpu::DriverScope driverCalls;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // Resolving needs equal source and destination rectangles, so nothing is scaled. Only colour
    // is copied; depth and stencil stay behind.
    glBlitFramebuffer(0, 0, Width(), Height(), 0, 0, Width(), Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the plain framebuffer bound, so multisampled drawing needs another Bind.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

bool RenderTexture::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!Bind())
        return false;
    // Read from the texture's own buffer, whatever the multisampled one holds.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    int width = Width(), height = Height();
    std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 4);
    // Rows without padding, matching the width x 4 bytes the buffer is sized by.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // The default framebuffer is bound afterwards, not the caller's earlier target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_t row = size_t(width) * 4;
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so rows are copied in reverse: with height 3, output row 0
    // comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + size_t(height - 1 - y) * row, row, rgba.data() + size_t(y) * row);
    return true;
}

}  // namespace tivra
