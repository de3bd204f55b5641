// Making ready, during a load, what the first frames would otherwise stop for: a software driver builds each
// program, and the code for each state it draws in, on the first draw that needs it.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gpu.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/painter.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/render3d/render_quality.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/scene_object.h"

namespace tivra {

using namespace pass3d;

namespace {

// A small picture of the frame's formats (colour and depth with stencil): a state's code is built for the formats
// it draws into, not for their size.
struct WarmTarget {
    static constexpr int kSize = 16;
    unsigned fbo = 0, color = 0, colorBuffer = 0, depth = 0;
    // With samples, multisampled as the frame is when no filter smooths its edges.
    bool Make(int samples) {
        gpu::DriverScope driverCalls;
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        if (samples > 1) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, kSize, kSize);
            glGenRenderbuffers(1, &colorBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, kSize, kSize);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSize, kSize);
            glGenTextures(1, &color);
            glBindTexture(GL_TEXTURE_2D, color);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (colorBuffer)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        else
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~WarmTarget() {
        gpu::DriverScope driverCalls;
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depth);
    }
};

// The cases that draw together in a frame: two or more of one mesh and one material that asks for it, or one whose
// material asks for the instanced program even alone.
bool Instanced(const WarmCase& c, const std::vector<WarmCase>& cases) {
    if (!c.material->instancing)
        return false;
    return c.material->instancedAlone || std::count_if(cases.begin(), cases.end(), [&](const WarmCase& o) {
                                             return o.mesh == c.mesh && o.material == c.material && o.layer == c.layer;
                                         }) >= 2;
}

// Where a case's lights are chosen for: a case drawn together with its kind has the lights of the whole group, as a
// frame chooses them for the group (round every copy), and so that group's program.
Bounds LightsFor(const WarmCase& c, const std::vector<WarmCase>& cases, bool instanced) {
    auto own = [](const WarmCase& o) {
        return o.lightBounds.Empty() ? o.mesh->LocalBounds().Transformed(o.model) : o.lightBounds;
    };
    if (!instanced)
        return own(c);
    Bounds all;
    for (const WarmCase& o : cases)
        if (o.mesh == c.mesh && o.material == c.material && o.layer == c.layer)
            all.Add(own(o));
    return all;
}

// How many ways a case is drawn: with the frame's shadows and then without them, for a level receiver (its two
// parts) and for a case that frames without the map will draw too; else once.
int Passes(const WarmCase& c, int frameShadows, bool instanced) {
    return frameShadows && ((c.shadowRegions && !instanced) || c.unshadowedToo) ? 2 : 1;
}

// A small depth picture of the shadow map's format, for the casters' pass.
struct WarmShadowTarget {
    unsigned fbo = 0, texture = 0;
    ~WarmShadowTarget() {
        gpu::DriverScope driverCalls;
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &texture);
    }
};

// Every case that casts, once as the shadow map draws it: with the others that cast the same mesh, in one call, or
// alone. The casters made after the load (a rack's balls) then find the map's
// driver code built for them.
void DrawCasters(const std::vector<WarmCase>& cases, WarmShadowTarget& target) {
    State& s = S();
    if (!KeyLightCasts() || !MakeShadowTarget(WarmTarget::kSize, target.texture, target.fbo))
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, WarmTarget::kSize, WarmTarget::kSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!BeginShadowPass(s.lightViewProjection))
        return;
    // The driver's code depends on the form of a draw (single or instanced; every mesh has one vertex layout),
    // not on the mesh: a draw of each form.
    bool drawn[2] = {false, false};
    for (const WarmCase& c : cases) {
        if (!c.castShadows || !c.mesh || !c.material || c.material->mode != SurfaceMode::Opaque)
            continue;
        const Mesh& mesh = c.shadowMesh ? *c.shadowMesh : *c.mesh;
        const bool instanced = std::count_if(cases.begin(), cases.end(), [&](const WarmCase& o) {
                                   return o.castShadows && o.mesh && o.material &&
                                          o.material->mode == SurfaceMode::Opaque &&
                                          (o.shadowMesh ? o.shadowMesh.get() : o.mesh.get()) == &mesh;
                               }) >= 2;
        if (drawn[instanced] || !Upload(mesh))
            continue;
        drawn[instanced] = true;
        glUniform1i(s.depth.Loc("uInstanced"), instanced ? 1 : 0);
        if (instanced) {
            DrawInstanced(mesh, {c.model});
        } else {
            glUniformMatrix4fv(s.depth.Loc("uModel"), 1, GL_FALSE, glm::value_ptr(c.model));
            DrawMesh(mesh);
        }
    }
    EndShadowPass();
}

// Each program that a case with a picture draws with learns that picture's sampling before anything draws, so that
// an untextured draw of it met first (in the view, or an earlier case) samples its white alike.
void SeedSampling(const Camera& camera, const std::vector<WarmCase>& cases) {
    BeginFrameLighting(camera);
    const int frameShadows = FrameShadows();
    const bool fog = FrameFog();
    for (const WarmCase& c : cases) {
        if (!c.mesh || !c.material || !c.material->texture)
            continue;
        const bool instanced = Instanced(c, cases);
        const Bounds bounds = LightsFor(c, cases, instanced);
        for (int pass = 0; pass < Passes(c, frameShadows, instanced); ++pass) {
            const LitChoice choice =
                ChooseLit(*c.material, c.layer, instanced, bounds, pass == 0 ? frameShadows : 0, fog);
            if (Program* p = LitProgram(choice.variant); p && p->sampling < 0)
                p->sampling = SamplingOf(*c.material->texture);
        }
    }
}

// The cases that a load left for the frames after it, and the camera they are drawn for.
struct Pending {
    Ref<Camera> camera;
    std::vector<WarmCase> cases;  // all of them: a case draws with its kind
    size_t next = 0;
    double msPerFrame = 0;
    bool blobs = false;  // the blob shadows' program is drawn
};
Pending& Later() {
    static Pending pending;
    return pending;
}

// Which of the cases DrawCases draws: all, those drawn in the load (WarmCase::inLoad) or the others.
enum class CaseSet { All, InLoad, Later };

// One case as a frame would draw it, in view or not, into the small picture bound.
void DrawCase(const Camera& camera, const WarmCase& c, const std::vector<WarmCase>& cases, int frameShadows, bool fog) {
    const bool instanced = Instanced(c, cases);
    const Bounds bounds = LightsFor(c, cases, instanced);
    // A level receiver draws its shadowed parts, then the rest where nothing nearer was drawn.
    const bool level = c.shadowRegions && frameShadows && !instanced;
    for (int pass = 0; pass < Passes(c, frameShadows, instanced); ++pass) {
        const int shadows = pass == 0 ? frameShadows : 0;
        const LitChoice choice = ChooseLit(*c.material, c.layer, instanced, bounds, shadows, fog);
        Program* p = LitProgram(choice.variant);
        if (!p)
            continue;
        glUseProgram(p->id);
        SetFrameUniforms(*p, camera);
        SetMaterial(*p, *c.material);
        SetDrawLights(*p, choice.lights);
        glUniform1i(p->Loc("uLightMask"), choice.mask);
        // As the frame draws a level receiver: both passes with the strict test.
        glDepthFunc(level ? GL_LESS : GL_LEQUAL);
        if (level && pass == 0) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(0, -4);
        }
        if (instanced) {
            glFrontFace(glm::determinant(glm::mat3(c.model)) < 0 ? GL_CCW : GL_CW);
            std::vector<Vec4> tints;
            if (c.tint != Color::White())
                tints.emplace_back(c.tint.r, c.tint.g, c.tint.b, c.tint.a);
            DrawInstanced(*c.mesh, {c.model}, tints);
        } else {
            SetModel(*p, c.model);
            DrawMesh(*c.mesh);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// The cases of `set` from `first` on as a frame would draw each, in view or not, into the small picture bound (the
// shadow map's texture on the second unit, the depth test on). With a budget, the driver's work is waited for after
// each, and the run stops once the time spent passes it (after one case at least). Returns where it stopped;
// `blobs` tells whether a case drawn stands for blob shadows.
size_t DrawCases(const Camera& camera, const std::vector<WarmCase>& cases, CaseSet set, size_t first, double budgetMs,
                 bool& blobs) {
    const auto start = std::chrono::steady_clock::now();
    const int frameShadows = FrameShadows();
    const bool fog = FrameFog();
    size_t i = first;
    while (i < cases.size()) {
        const WarmCase& c = cases[i++];
        if ((set == CaseSet::InLoad && !c.inLoad) || (set == CaseSet::Later && c.inLoad))
            continue;
        blobs = blobs || c.blobShadow;
        if (c.sky)
            DrawSky(camera, true);
        else if (c.mesh && c.material && Upload(*c.mesh))
            DrawCase(camera, c, cases, frameShadows, fog);
        else
            continue;
        if (budgetMs > 0) {
            {
                gpu::DriverScope driverCalls;
                glFinish();
            }
            if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() > budgetMs)
                break;
        }
    }
    glDepthFunc(GL_LEQUAL);
    return i;
}

// Blob shadows that come later, in their program and state, faint and out of the way.
void DrawBlobProgram(const Camera& camera) {
    if (Program* blob = BeginBlobs(camera)) {
        Program& p = *blob;
        glUniform1f(p.Loc("uStrength"), 0.01f);
        glUniformMatrix4fv(p.Loc("uModel"), 1, GL_FALSE, glm::value_ptr(Mat4(1)));
        DrawMesh(*S().blob);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// The state that the cases draw in, and the one the 2D painter expects after them.
void BeginCases() {
    State& s = S();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowReady ? s.shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
}
void EndCases() {
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace

WarmCase WarmCase::Of(const MeshRenderer& r) {
    WarmCase c;
    if (r.leftOutOfWarmUp)
        return c;  // no mesh: nothing of it is sent or drawn
    c.mesh = r.mesh;
    c.material = r.material ? r.material : std::make_shared<LitMaterial>();
    c.layer = r.Owner().layer;
    c.model = r.Owner().LocalToWorld();
    c.lightBounds = LightingBounds(&r);
    c.castShadows = r.castShadows;
    c.shadowMesh = r.shadowMesh;
    c.shadowRegions = r.shadowRegions;
    return c;
}

namespace {

// World3D::WarmUp's work in the load: with `withCases`, the cases too.
void WarmNow(const Camera& camera, const std::vector<WarmCase>& cases, bool withCases) {
    if (!gpu::Ready())
        return;
    FollowContext();
    State& s = S();
    GLint frame = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int drawCalls = s.drawCalls, meshesDrawn = s.meshesDrawn;
    s.edgeRecord = {};  // the edge filter's picture will hold the warm-up's
    WarmTarget target;
    const bool filtered = FiltersEdges(camera);
    const int samples = RenderQuality::Current().antiAliasing;
    if (!target.Make(filtered ? 0 : samples)) {
        Log::Warning("No warm-up of the 3D pass: its picture could not be made");
        glBindFramebuffer(GL_FRAMEBUFFER, unsigned(frame));
        return;
    }
    // The shadow map, and the casters' pass for every case.
    if (!s.renderers.empty())
        PrepareShadows(camera);
    MakeShadowMapAhead(camera);
    SeedSampling(camera, cases);
    WarmShadowTarget casters;
    DrawCasters(cases, casters);
    // What the camera sees now through the pass itself: sky, meshes, contact shadows, labels.
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, WarmTarget::kSize, WarmTarget::kSize);
    glDisable(GL_SCISSOR_TEST);
    DrawWorld(camera);

    // Then every case as a frame would draw it, in view or not, unless they are left for the frames to come (all
    // but those drawn in the load all the same).
    if (withCases || std::any_of(cases.begin(), cases.end(), [](const WarmCase& c) { return c.inLoad; })) {
        BeginCases();
        bool blobs = false;
        DrawCases(camera, cases, withCases ? CaseSet::All : CaseSet::InLoad, 0, 0, blobs);
        if (blobs)
            DrawBlobProgram(camera);
        EndCases();
    }

    // The edge filter's picture at the camera's size, the copy into it (for a camera that doesn't clear) and the
    // filter itself. The kept picture is drawn again by the next frame (its key was cleared above).
    const RectF px = camera.PixelRect();
    if (filtered && px.width >= 1 && px.height >= 1 && EdgeTarget(int(px.width), int(px.height)) &&
        Build(s.edgeProgram, kEdgeVertex, kEdgeFragment)) {
        s.edgeRecord = {};  // a picture of this size kept aside came back with its key
        const int n = WarmTarget::kSize;
        if (camera.clear != Camera::Clear::SolidColor)
            CopyPixels(target.fbo, {0, 0}, s.edgeFbo, {0, 0}, n, n);
        // Into the picture that the frame's filter draws into: the kept one (colour alone) when the camera's
        // picture can be kept, else the frame (with depth). The driver builds the filter for each apart.
        glBindFramebuffer(GL_FRAMEBUFFER, PictureKey(camera).empty() ? target.fbo : s.keptFbo);
        DrawEdgeFilter(0, 0, n, n);
        glDisable(GL_SCISSOR_TEST);
        // And the copy of the kept picture into the frame.
        CopyPixels(s.keptFbo, {0, 0}, target.fbo, {0, 0}, n, n);
    }
    {
        // The driver builds when a draw is carried out, not when it is asked for.
        gpu::DriverScope driverCalls;
        glFinish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, unsigned(frame));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    s.drawCalls = drawCalls;
    s.meshesDrawn = meshesDrawn;
}

}  // namespace

void World3D::WarmUp(const Camera& camera, const std::vector<WarmCase>& cases) {
    WarmNow(camera, cases, true);
}

void World3D::WarmUp(Camera& camera, std::vector<WarmCase> cases, WarmTiming timing, double msPerFrame) {
    WarmNow(camera, cases, timing == WarmTiming::AllNow);
    if (timing != WarmTiming::CasesOverFrames || !gpu::Ready())
        return;
    Later() = {&camera, std::move(cases), 0, std::max(msPerFrame, 0.0), false};
}

size_t World3D::PendingWarmCases() {
    const Pending& later = Later();
    return later.cases.size() - later.next;
}

namespace pass3d {

void WarmPendingCases() {
    Pending& later = Later();
    if (later.next >= later.cases.size() || !gpu::Ready() || Graphics::WarmingUp())
        return;
    const Camera* camera = later.camera.TryGet();
    if (!camera) {
        later = {};
        return;
    }
    FollowContext();
    State& s = S();
    GLint frame = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    const int drawCalls = s.drawCalls, meshesDrawn = s.meshesDrawn, painted = Painter::DrawCalls();
    WarmTarget target;
    if (target.Make(FiltersEdges(*camera) ? 0 : RenderQuality::Current().antiAliasing)) {
        // While another camera shows the scene, this one's cases take the map in hand as it stands: fitted for this
        // camera, it would be drawn again for the shown one in the same frame.
        if (!s.renderers.empty() && (camera->IsActiveAndEnabled() || !s.shadowReady))
            PrepareShadows(*camera);
        BeginFrameLighting(*camera);
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glViewport(0, 0, WarmTarget::kSize, WarmTarget::kSize);
        glDisable(GL_SCISSOR_TEST);
        BeginCases();
        bool blobs = false;
        later.next =
            DrawCases(*camera, later.cases, CaseSet::Later, later.next, std::max(later.msPerFrame, 1e-3), blobs);
        if (blobs && !later.blobs) {
            later.blobs = true;
            DrawBlobProgram(*camera);
        }
        EndCases();
        gpu::DriverScope driverCalls;
        glFinish();
    } else {
        later.next = later.cases.size();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, unsigned(frame));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    // What the frame counts is the frame's own.
    s.drawCalls = drawCalls;
    s.meshesDrawn = meshesDrawn;
    Painter::ResetDrawCalls();
    Painter::AddDrawCalls(painted);
    if (later.next >= later.cases.size())
        later = {};
}

}  // namespace pass3d

}  // namespace tivra
