#include "engine/gfx/render_texture.h"

#include <GLES3/gl3.h>

#include "engine/core/log.h"
#include "engine/gfx/gpu.h"

namespace tivra {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    auto rt = std::shared_ptr<RenderTexture>(new RenderTexture());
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
    if (fbo && generation == gpu::Generation()) {
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &stencil);
    }
}

bool RenderTexture::Bind() {
    if (!gpu::Ready())
        return false;
    if (generation != gpu::Generation()) {
        fbo = stencil = 0;
        generation = gpu::Generation();
    }
    if (!fbo) {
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
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    return true;
}

}  // namespace tivra
