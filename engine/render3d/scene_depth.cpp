// The depth a camera keeps of its scene: its opaque meshes drawn once more, depth alone, into a texture that the
// blended materials of its own draw read to fade out where they meet what lies behind them.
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
    s.sceneDepthHolds.clear();
}

// A depth texture read as plain values (no comparison), nearest texel: depth can't be filtered.
bool MakeSceneDepthTarget(int width, int height) {
    State& s = S();
    if (s.sceneDepthFbo && s.sceneDepthWidth == width && s.sceneDepthHeight == height)
        return true;
    DropSceneDepth();
    gpu::DriverScope driverCalls;
    glGenTextures(1, &s.sceneDepthTexture);
    glBindTexture(GL_TEXTURE_2D, s.sceneDepthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &s.sceneDepthFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneDepthFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.sceneDepthTexture, 0);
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

}  // namespace

void PrepareSceneDepth(const Camera& camera) {
    State& s = S();
    s.sceneDepthReady = false;
    if (camera.depthTextureMode != Camera::DepthTextureMode::Depth || camera.inset)
        return;
    const RectF px = camera.PixelRect();
    const int w = int(px.width), h = int(px.height);
    if (w <= 0 || h <= 0)
        return;
    const Mat4 vp = camera.ViewProjection();
    const Frustum frustum(vp);
    std::vector<ShadowCaster> holds;
    holds.push_back({nullptr, nullptr, 0, vp});
    std::vector<MeshRenderer*> opaque;
    for (MeshRenderer* r : s.renderers) {
        if (!Drawable(r) || !Sees(camera, r->Owner()))
            continue;
        const LitMaterial& m = MaterialOf(r);
        if (m.mode != SurfaceMode::Opaque || m.RenderQueue() > kRenderQueueLastOpaque)
            continue;
        if (!frustum.Touches(r->WorldBounds()) || !Upload(*r->mesh))
            continue;
        opaque.push_back(r);
        holds.push_back({r, r->mesh.get(), r->mesh->Version(), r->Owner().LocalToWorld()});
    }
    GLint frame = 0, view[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    glGetIntegerv(GL_VIEWPORT, view);
    if (!MakeSceneDepthTarget(w, h)) {
        glBindFramebuffer(GL_FRAMEBUFFER, unsigned(frame));
        Log::Warning("No depth texture: its target could not be made");
        return;
    }
    s.sceneDepthReady = true;
    // A still scene keeps the depth drawn for it.
    if (holds == s.sceneDepthHolds) {
        glBindFramebuffer(GL_FRAMEBUFFER, unsigned(frame));
        return;
    }
    s.sceneDepthHolds.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneDepthFbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    {
        gpu::DriverScope driverCalls;
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (BeginShadowPass(vp)) {
        // The depth as the camera's own draw will have it: no offset.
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
        s.sceneDepthHolds = std::move(holds);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, unsigned(frame));
    glViewport(view[0], view[1], view[2], view[3]);
}

}  // namespace tivra::pass3d
