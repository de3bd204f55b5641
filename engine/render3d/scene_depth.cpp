// The depth a camera keeps of its scene: once its opaque meshes are drawn, their depth is copied into a texture that
// the blended materials drawn after them read, to fade out where they meet what lies behind them. A driver that can't
// copy that depth has the opaque meshes drawn once more, depth alone, into the texture.
#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gpu.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/scene/scene_object.h"

namespace tivra::pass3d {
namespace {

void DropSceneDepth() {
    State& s = S();
    if (s.sceneDepthFbo)
        glDeleteFramebuffers(1, &s.sceneDepthFbo);
    if (s.sceneDepthTexture)
        glDeleteTextures(1, &s.sceneDepthTexture);
    s.sceneDepthFbo = s.sceneDepthTexture = 0;
    s.sceneDepthWidth = s.sceneDepthHeight = 0;
}

// A depth picture of the frame's own format (depth and stencil, as the frames and the edge filter's picture are
// made), read as plain values (no comparison), nearest texel: depth can't be filtered.
bool MakeSceneDepthTarget(int width, int height) {
    State& s = S();
    if (s.sceneDepthFbo && s.sceneDepthWidth == width && s.sceneDepthHeight == height)
        return true;
    DropSceneDepth();
    gpu::DriverScope driverCalls;
    glGenTextures(1, &s.sceneDepthTexture);
    glBindTexture(GL_TEXTURE_2D, s.sceneDepthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &s.sceneDepthFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneDepthFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, s.sceneDepthTexture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        DropSceneDepth();
        return false;
    }
    s.sceneDepthWidth = width;
    s.sceneDepthHeight = height;
    return true;
}

// The opaque meshes the camera sees, depth alone, into what is bound.
void DrawOpaqueDepth(const Camera& camera) {
    State& s = S();
    const Mat4 vp = camera.ViewProjection();
    const Frustum frustum(vp);
    std::vector<MeshRenderer*> opaque;
    for (MeshRenderer* r : s.renderers) {
        if (!Drawable(r) || !r->drawn || !Sees(camera, r->Owner()))
            continue;
        const LitMaterial& m = MaterialOf(r);
        if (m.mode == SurfaceMode::Opaque && m.RenderQueue() <= kRenderQueueLastOpaque &&
            frustum.Touches(r->WorldBounds()) && Upload(*r->mesh))
            opaque.push_back(r);
    }
    {
        gpu::DriverScope driverCalls;
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (!BeginShadowPass(vp))
        return;
    // The depth as the camera's own draw has it: no offset.
    glDisable(GL_POLYGON_OFFSET_FILL);
    std::vector<MeshRenderer*> single;
    std::vector<InstanceGroup> groups = GroupInstances(opaque, single);
    for (MeshRenderer* r : single) {
        glUniformMatrix4fv(s.depth.Loc("uModel"), 1, GL_FALSE, glm::value_ptr(r->Owner().LocalToWorld()));
        DrawMesh(*r->mesh);
    }
    glUniform1i(s.depth.Loc("uInstanced"), 1);
    for (const InstanceGroup& g : groups)
        DrawInstanced(*g.mesh, g.models);
    EndShadowPass();
    // As the camera's draw goes on: depth tested, no blending until its blended queues ask for it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

}  // namespace

void CaptureSceneDepth(const Camera& camera, bool anyReader) {
    State& s = S();
    s.sceneDepthReady = false;
    // Kept for a camera that asks for it, and then only in frames where a surface it draws reads it.
    if (camera.depthTextureMode != Camera::DepthTextureMode::Depth || camera.inset || !anyReader)
        return;
    GLint frame = 0, view[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    glGetIntegerv(GL_VIEWPORT, view);
    const int w = view[2], h = view[3];
    if (w <= 0 || h <= 0)
        return;
    if (!MakeSceneDepthTarget(w, h)) {
        glBindFramebuffer(GL_FRAMEBUFFER, unsigned(frame));
        Log::Warning("No depth texture: its target could not be made");
        return;
    }
    // The scissor box would cut the copy to the camera's pixels in the frame, not in the picture.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, unsigned(frame));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.sceneDepthFbo);
    // Depth and stencil together, though the stencil goes unread: a whole picture of one format is copied as
    // memory where the drawing is done in software, once the opaque draws are done. Depth alone is drawn through
    // the driver's own shader that reads the frame's depth, and the first blended draw to read the copy waits for
    // that draw as well.
    glBlitFramebuffer(view[0], view[1], view[0] + w, view[1] + h, 0, 0, w, h,
                      GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    if (glGetError() != GL_NO_ERROR) {
        // Depth of another format, or of a frame it can't be copied from: drawn again.
        glBindFramebuffer(GL_FRAMEBUFFER, s.sceneDepthFbo);
        glViewport(0, 0, w, h);
        DrawOpaqueDepth(camera);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, unsigned(frame));
    glViewport(view[0], view[1], w, h);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    std::copy(view, view + 4, s.sceneDepthView);
    glActiveTexture(GL_TEXTURE0 + kSceneDepthUnit);
    glBindTexture(GL_TEXTURE_2D, s.sceneDepthTexture);
    glActiveTexture(GL_TEXTURE0);
    s.sceneDepthReady = true;
}

}  // namespace tivra::pass3d
