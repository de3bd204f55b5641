// Baking a still surface's light into a picture: its mesh drawn with the lit program in the space of its texture
// coordinates, so that each texel holds what a frame would shade at that point of the surface.
#include <GLES3/gl3.h>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gpu.h"
#include "engine/gfx/texture.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/scene_object.h"

namespace tivra {

using namespace pass3d;

namespace {

TexturePtr Bake(const Camera& camera, const MeshRenderer& renderer, int size, bool still) {
    if (!gpu::Ready() || size < 1 || size > 4096 || !renderer.mesh || renderer.mesh->uvs.empty())
        return nullptr;
    FollowContext();
    State& s = S();
    if (!Upload(*renderer.mesh))
        return nullptr;
    GLint frame = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int drawCalls = s.drawCalls, meshesDrawn = s.meshesDrawn;
    if (!s.renderers.empty())
        PrepareShadows(camera);
    BeginFrameLighting(camera);

    // Its own light, whatever a map the material already holds.
    LitMaterial material = MaterialOf(&renderer);
    material.stillLight = nullptr;
    LitChoice choice =
        ChooseLit(material, renderer.Owner().layer, false, LightingBounds(&renderer), FrameShadows(), false);
    choice.variant.bake = true;
    choice.variant.vertexLit = false;
    choice.variant.vertexDiffuse = false;
    if (still) {
        // Every point light that reaches it, at every texel; nothing of the key light.
        choice.variant.still = true;
        choice.variant.shadows = 0;
        choice.lights = {choice.mask >> 1 & 15, 0};
        choice.variant.vertexPoints = false;
    }
    Program* p = LitProgram(choice.variant);
    TexturePtr baked;
    unsigned fbo = 0, color = 0;
    {
        gpu::DriverScope driverCalls;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    }
    if (p && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, size, size);
        glDisable(GL_SCISSOR_TEST);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, s.shadowReady ? s.shadowTexture : 0);
        glActiveTexture(GL_TEXTURE0);
        glUseProgram(p->id);
        SetFrameUniforms(*p, camera);
        SetMaterial(*p, material);
        SetDrawLights(*p, choice.lights);
        glUniform1i(p->Loc("uLightMask"), choice.mask);
        SetModel(*p, renderer.Owner().LocalToWorld());
        // Texture space has no front or back and nothing in front: every texel is drawn once.
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        DrawMesh(*renderer.mesh);
        // Rows from the bottom are rows of v from 0, as a texture's rows are.
        std::vector<uint8_t> pixels(size_t(size) * size_t(size) * 4);
        {
            gpu::DriverScope driverCalls;
            glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        baked = Texture::FromPixels(size, size, TextureFormat::Rgba8, std::move(pixels), "baked light");
    } else {
        Log::Warning("No baked light: its picture could not be made");
    }
    {
        gpu::DriverScope driverCalls;
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &color);
    }
    // Leave the state the 2D painter expects.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, unsigned(frame));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    s.drawCalls = drawCalls;
    s.meshesDrawn = meshesDrawn;
    return baked;
}

}  // namespace

TexturePtr World3D::BakeLight(const Camera& camera, const MeshRenderer& renderer, int size) {
    return Bake(camera, renderer, size, false);
}

TexturePtr World3D::BakeStillLight(const Camera& camera, const MeshRenderer& renderer, int size) {
    return Bake(camera, renderer, size, true);
}

}  // namespace tivra
