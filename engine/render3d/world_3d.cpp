#include "engine/render3d/world_3d.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/stable_sort.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gpu.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/renderer.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/light.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/render3d/render_quality.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene_object.h"

namespace tivra {
namespace pass3d {

State& S() {
    static State state;
    return state;
}

bool Sees(const Camera& camera, const SceneObject& o) {
    int layer = o.layer;
    return layer >= 0 && layer <= 31 && (camera.cullingMask & (1u << layer));
}

bool Drawable(const MeshRenderer* r) {
    return r->IsActiveAndEnabled() && r->mesh && !r->mesh->indices.empty();
}

Program* BeginBlobs(const Camera& camera) {
    State& s = S();
    if (!s.blob)
        s.blob = meshkit::Plane({2, 2});
    if (!Upload(*s.blob) || !Build(s.blobProgram, kBlobVertex, kBlobFragment))
        return nullptr;
    Program& p = s.blobProgram;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.Loc("uViewProjection"), 1, GL_FALSE, glm::value_ptr(camera.ViewProjection()));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    return &p;
}

}  // namespace pass3d

using namespace pass3d;

namespace {

template <typename T>
void Add(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    list.push_back(item);
    World3D::Install();
}
template <typename T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// The view's four corners are enough, for what the rectangle of the screen shows of a plane is the convex shape
// between its corners' points there.
bool pass3d::SkyCovered(const Camera& camera, const Environment& env) {
    const Bounds& cover = env.skyCover;
    if (cover.Empty() || cover.max.y - cover.min.y > 1e-4f)
        return false;
    const Mat4 toWorld = glm::inverse(camera.ViewProjection());
    auto at = [&](float x, float y, float z) {
        const Vec4 p = toWorld * Vec4(x, y, z, 1);
        return Vec3(p) / p.w;
    };
    const float height = cover.max.y;
    // A centimetre inside the cover's edges, and each corner's pixel lies within its corner.
    constexpr float kInside = 0.01f;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            const Vec3 nearPoint = at(x, y, -1), farPoint = at(x, y, 1);
            if (!(nearPoint.y > height && farPoint.y < height))
                return false;
            const Vec3 hit = nearPoint + (farPoint - nearPoint) * ((nearPoint.y - height) / (nearPoint.y - farPoint.y));
            if (!(hit.x > cover.min.x + kInside && hit.x < cover.max.x - kInside && hit.z > cover.min.z + kInside &&
                  hit.z < cover.max.z - kInside))
                return false;
        }
    return true;
}

// After the opaque queues, on the far plane: only what they left empty is shaded.
void pass3d::DrawSky(const Camera& camera, bool evenCovered) {
    const Environment* env = CurrentEnvironment();
    if (!env || !env->drawSky || camera.clear != Camera::Clear::SolidColor ||
        camera.projection != Camera::Projection::Perspective || (!evenCovered && SkyCovered(camera, *env)))
        return;
    State& s = S();
    if (!s.sky)
        s.sky = meshkit::Sphere(1, 24, 12);
    const bool cloudless = env->cloudlessSkyProgram && !(env->cloudColor.a > 0);
    Program& p = cloudless ? s.cloudlessSkyProgram : s.skyProgram;
    if (!Upload(*s.sky) || !Build(p, kSkyVertex, cloudless ? SkyFragmentWithoutClouds() : kSkyFragment))
        return;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.Loc("uViewProjection"), 1, GL_FALSE, glm::value_ptr(camera.ViewProjection()));
    glUniform3fv(p.Loc("uCameraPosition"), 1, glm::value_ptr(camera.Owner().Position()));
    auto rgb = [](Color c) { return Vec3(c.r, c.g, c.b); };
    glUniform3fv(p.Loc("uSkyTop"), 1, glm::value_ptr(rgb(env->skyTop)));
    glUniform3fv(p.Loc("uSkyHorizon"), 1, glm::value_ptr(rgb(env->skyHorizon)));
    glUniform3fv(p.Loc("uSkyBottom"), 1, glm::value_ptr(rgb(env->skyBottom)));
    glUniform1f(p.Loc("uCloudCover"), std::clamp(env->cloudColor.a, 0.0f, 1.0f));
    glUniform3fv(p.Loc("uCloudColor"), 1, glm::value_ptr(rgb(env->cloudColor)));
    glUniform3fv(p.Loc("uCloudShadow"), 1, glm::value_ptr(rgb(env->cloudShadowColor)));
    glUniform2fv(p.Loc("uCloudOffset"), 1, glm::value_ptr(env->cloudOffset));
    float radius = (camera.nearPlane + camera.farPlane) * 0.5f;
    glUniformMatrix4fv(p.Loc("uModel"), 1, GL_FALSE,
                       glm::value_ptr(glm::scale(glm::translate(Mat4(1), camera.Owner().Position()), Vec3(radius))));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawMesh(*s.sky);
}

namespace {

void DrawBlobs(const Camera& camera, const Frustum& frustum) {
    State& s = S();
    if (s.blobs.empty())
        return;
    Program* blob = BeginBlobs(camera);
    if (!blob)
        return;
    Program& p = *blob;
    for (BlobShadow* b : s.blobs) {
        if (!b->IsActiveAndEnabled() || !Sees(camera, b->Owner()))
            continue;
        Vec3 at = b->Owner().Position();
        float height = std::max(at.y - b->groundHeight, 0.0f);
        float fade = 1 - Clamp01(height / std::max(b->fadeHeight, 1e-3f));
        if (fade <= 0 || b->strength <= 0)
            continue;
        float r = b->radius * (1 + 0.6f * (1 - fade));
        Bounds box;
        box.Add({at.x - r, b->groundHeight, at.z - r});
        box.Add({at.x + r, b->groundHeight, at.z + r});
        if (!frustum.Touches(box))
            continue;
        glUniform1f(p.Loc("uStrength"), Clamp01(b->strength) * fade);
        glUniformMatrix4fv(
            p.Loc("uModel"), 1, GL_FALSE,
            glm::value_ptr(glm::scale(glm::translate(Mat4(1), {at.x, b->groundHeight, at.z}), Vec3(r, 1, r))));
        DrawMesh(*s.blob);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Labels that come one after another in the drawing order, in one painter pass: the painter joins their glyphs
// into as few calls as their fonts need, in the same order, so the picture is as drawn one label at a time. Those
// that ignore depth and those that don't take passes of their own.
void DrawLabels(const std::vector<WorldLabel*>& labels, const Camera& camera) {
    static Painter painter;
    bool open = false, depthTest = false;
    for (WorldLabel* label : labels) {
        const TextLayout& layout = label->Layout();
        if (layout.glyphs.empty())
            continue;
        if (open && label->depthTest != depthTest) {
            painter.End();
            glDisable(GL_DEPTH_TEST);
            open = false;
        }
        if (!open) {
            painter.Begin(camera.ViewProjection(), float(Time::Now()));
            // The painter leaves depth off; text in the world is hidden by what stands in front of it.
            depthTest = label->depthTest;
            if (depthTest) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            }
            glDepthMask(GL_FALSE);
            open = true;
        }
        SceneObject& o = label->Owner();
        Mat4 m = o.LocalToWorld();
        if (label->billboard)
            m = glm::translate(Mat4(1), o.Position()) * glm::mat4_cast(camera.Owner().Rotation()) *
                glm::scale(Mat4(1), o.LossyScale());
        PaintText(painter, layout, m, label->effects);
    }
    if (open) {
        painter.End();
        glDisable(GL_DEPTH_TEST);
    }
}

// A flat renderer that asked for a render queue, drawn in it: hidden by the meshes in front of it.
void DrawSprite(Renderer& renderer, const Camera& camera) {
    static Painter painter;
    painter.Begin(camera.ViewProjection(), float(Time::Now()));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    PaintContext context;
    context.matrix = renderer.Owner().LocalToWorld();
    renderer.Paint(painter, context);
    painter.End();
    glDisable(GL_DEPTH_TEST);
}

// The parts of a level receiver that a shadow can reach, as a mesh in its own space (a fan of triangles for each
// outline); null when the receiver can't be drawn so (it isn't level, or not square to the world's axes).
const Mesh* ShadowedParts(const MeshRenderer& r) {
    State& s = S();
    LevelSurface level;
    const Mat4 model = r.Owner().LocalToWorld();
    // Its x and z must stay x and z (a turn about the vertical by other than a half turn would skew them).
    constexpr float kSquare = 1e-5f;
    if (std::fabs(model[0].y) > kSquare || std::fabs(model[0].z) > kSquare || std::fabs(model[1].x) > kSquare ||
        std::fabs(model[1].z) > kSquare || std::fabs(model[2].x) > kSquare || std::fabs(model[2].y) > kSquare ||
        model[1].y <= 0 || !LevelSurfaceOf(*r.mesh, level))
        return nullptr;
    const Bounds world = r.mesh->LocalBounds().Transformed(model);
    std::vector<std::vector<Vec2>> outlines =
        ShadowRegions(world.max.y, {world.min.x, world.min.z, world.max.x, world.max.z});
    // The parts depend on nothing else: the same surface under the same outlines keeps them.
    if (s.regionMesh && s.regionOutlines == outlines && s.regionModel == model &&
        s.regionLevel.height == level.height && s.regionLevel.uvMap == level.uvMap &&
        s.regionLevel.color == level.color)
        return s.regionMesh.get();
    s.regionOutlines = std::move(outlines);
    s.regionModel = model;
    s.regionLevel = level;
    if (!s.regionMesh)
        s.regionMesh = std::make_shared<Mesh>();
    Mesh& m = *s.regionMesh;
    m.name = "shadowed parts";
    // Its arrays are made again; its buffers on the GPU are kept and filled anew.
    m.positions.clear();
    m.normals.clear();
    m.uvs.clear();
    m.colors.clear();
    m.indices.clear();
    const Mat4 toLocal = glm::inverse(model);
    // Counter-clockwise from x towards z in the world; the same in its own space unless it mirrors one of them.
    const bool turned = model[0].x * model[2].z < 0;
    for (const std::vector<Vec2>& outline : s.regionOutlines) {
        const uint32_t first = uint32_t(m.positions.size());
        for (Vec2 p : outline) {
            const Vec3 at(toLocal * Vec4(p.x, world.max.y, p.y, 1));
            const uint32_t v = m.AddVertex({at.x, level.height, at.z}, {0, 1, 0}, level.uvMap * Vec3(at.x, at.z, 1));
            m.colors.resize(m.positions.size());
            m.colors[v] = level.color;
        }
        // A fan that faces up: cross(b - a, c - a) points up when it turns from z towards x.
        for (uint32_t k = 1; k + 1 < uint32_t(outline.size()); ++k)
            if (turned)
                m.AddTriangle(first, first + k, first + k + 1);
            else
                m.AddTriangle(first, first + k + 1, first + k);
    }
    m.Changed();
    return &m;
}

// A level receiver of shadows (MeshRenderer::shadowRegions) under the frame's shadow map: the parts a shadow can
// reach first, with the lookup and a few depth steps nearer, then the whole without it where nothing nearer was
// drawn, so that those parts are not shaded again. `bind` binds its program with or without the lookup. False when
// it must be drawn as any other.
template <typename Bind>
bool DrawLevelReceiver(const MeshRenderer& r, int frameShadows, Bind bind) {
    const LitMaterial& m = MaterialOf(&r);
    if (!r.shadowRegions || !frameShadows || !m.receiveShadows || m.unlit || m.mode != SurfaceMode::Opaque)
        return false;
    const Mesh* parts = ShadowedParts(r);
    if (!parts)
        return false;
    const Mat4 model = r.Owner().LocalToWorld();
    if (!parts->indices.empty() && Upload(*parts))
        if (Program* p = bind(frameShadows)) {
            SetModel(*p, model);
            // Steps of depth alone, none by slope: a slope's share would lift them over what meets the surface at
            // a grazing angle (a cushion's foot). The same plane drawn from other corners differs by a step or so.
            // Where two parts overlap, the second finds the first already there.
            glDepthFunc(GL_LESS);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(0, -4);
            DrawMesh(*parts);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    glDepthFunc(GL_LESS);
    if (Program* p = bind(r.regionsLookedUpWhole ? frameShadows : 0)) {
        SetModel(*p, model);
        DrawMesh(*r.mesh);
    }
    glDepthFunc(GL_LEQUAL);
    S().meshesDrawn++;
    return true;
}

// Whether DrawCamera puts anything on this camera's picture (not counting what its frustum leaves out).
bool DrawsFor(const Camera& camera) {
    State& s = S();
    const Environment* env = CurrentEnvironment();
    if (env && env->drawSky && camera.clear == Camera::Clear::SolidColor &&
        camera.projection == Camera::Projection::Perspective)
        return true;
    for (MeshRenderer* r : s.renderers)
        if (Drawable(r) && Sees(camera, r->Owner()))
            return true;
    for (WorldLabel* l : s.labels)
        if (l->IsActiveAndEnabled() && Sees(camera, l->Owner()) && !l->text.empty())
            return true;
    for (BlobShadow* b : s.blobs)
        if (b->IsActiveAndEnabled() && Sees(camera, b->Owner()))
            return true;
    return false;
}

}  // namespace

void pass3d::DrawWorld(const Camera& camera, const Mat4* cull) {
    State& s = S();
    bool any = !s.renderers.empty() || !s.labels.empty() || !s.blobs.empty();
    const Environment* env = CurrentEnvironment();
    if (!any && !(env && env->drawSky))
        return;
    Mat4 vp = camera.ViewProjection();
    Frustum frustum(cull ? *cull * vp : vp);
    Vec3 eye = camera.Owner().Position();
    Vec3 forward = camera.Owner().TransformDirection(Vec3(0, 0, 1));

    glDepthMask(GL_TRUE);
    {
        // A clear inside a scissor box draws with the driver's own code, built on first use.
        gpu::DriverScope driverCalls;
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Outward faces wind clockwise on screen in this left-handed space.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    BeginFrameLighting(camera);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowReady ? s.shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
    // Kept once this camera's opaque meshes are drawn.
    s.sceneDepthReady = false;
    // What every lit draw of this camera shares; each material and layer then picks its variant.
    const int frameShadows = FrameShadows();
    const bool fog = FrameFog();
    Program* bound = nullptr;
    // Binds the program of a draw; false when it can't be built (the draw is left out).
    auto bind = [&](const LitMaterial& m, int layer, bool instanced, const Bounds& bounds, int shadows) {
        const LitChoice choice = ChooseLit(m, layer, instanced, bounds, shadows, fog);
        Program* p = LitProgram(choice.variant);
        if (!p)
            return false;
        if (p != bound) {
            glUseProgram(p->id);
            SetFrameUniforms(*p, camera);
            bound = p;
        }
        SetMaterial(*p, m);
        SetDrawLights(*p, choice.lights);
        glUniform1i(p->Loc("uLightMask"), choice.mask);
        return true;
    };
    // Renderers drawn together in one call, found among all that this camera's layers see, in view or not: a
    // group keeps its program and lights as the camera turns, however few of it are in view.
    const std::vector<InstanceGroup> wholeGroups = WholeGroups(camera);

    // Everything this camera draws, by render queue: up to the last opaque queue near to far, so that hidden
    // pixels are skipped; above it far to near, as blending needs, then by sorting order.
    struct Item {
        int queue;
        float depth;
        int order;
        MeshRenderer* renderer;
        WorldLabel* label;
        Renderer* sprite;
    };
    std::vector<Item> items;
    bool readsDepth = false;  // a blended surface in view fades by the depth behind it
    for (MeshRenderer* r : s.renderers) {
        if (!Drawable(r) || !r->drawn || !Sees(camera, r->Owner()))
            continue;
        // A blended surface with no alpha leaves every pixel as it was (its colour is weighed by its alpha, and it
        // writes no depth): it needs no draw.
        if (const LitMaterial& m = MaterialOf(r); m.mode != SurfaceMode::Opaque && !(m.baseColor.a > 0))
            continue;
        Bounds b = r->WorldBounds();
        if (!frustum.Touches(b))
            continue;
        float depth = glm::dot(b.Center() - eye, forward);
        const LitMaterial& m = MaterialOf(r);
        readsDepth = readsDepth || (m.mode != SurfaceMode::Opaque && m.depthFade > 0);
        items.push_back({m.RenderQueue(), depth, r->sortingOrder, r, nullptr, nullptr});
    }
    for (WorldLabel* l : s.labels) {
        if (!l->IsActiveAndEnabled() || !Sees(camera, l->Owner()) || l->text.empty())
            continue;
        // Text reads from its plane's -z side; a one-sided label seen from the other is left out.
        if (l->oneSided && !l->billboard &&
            glm::dot(Vec3(l->Owner().LocalToWorld()[2]), eye - l->Owner().Position()) > 0)
            continue;
        items.push_back(
            {kRenderQueueTransparent, glm::dot(l->Owner().Position() - eye, forward), 0, nullptr, l, nullptr});
    }
    // Flat renderers that ask for a queue take their place among the meshes.
    for (Renderer* r : Graphics::Renderers())
        if (int queue = r->RenderQueue();
            queue >= 0 && r->IsActiveAndEnabled() && !r->InCanvas() && Sees(camera, r->Owner()))
            items.push_back(
                {queue, glm::dot(r->Owner().Position() - eye, forward), r->sortingOrder, nullptr, nullptr, r});
    StableSort(items, [](const Item& a, const Item& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.queue <= kRenderQueueLastOpaque)
            return a.depth < b.depth;
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return a.order < b.order;
    });

    bool blobsDrawn = false;
    for (size_t i = 0; i < items.size();) {
        const int queue = items[i].queue;
        size_t end = i;
        while (end < items.size() && items[end].queue == queue)
            ++end;
        if (!blobsDrawn && queue > kRenderQueueLastOpaque) {
            // The depth of what the opaque queues drew, for the blended ones that read it; the sky, then contact
            // shadows on what the opaque queues drew, under everything blended.
            CaptureSceneDepth(camera, readsDepth);
            DrawSky(camera);
            DrawBlobs(camera, frustum);
            bound = nullptr;
            blobsDrawn = true;
        }
        if (queue <= kRenderQueueLastOpaque) {
            std::vector<MeshRenderer*> drawable, single;
            for (size_t k = i; k < end; ++k)
                if (items[k].renderer && Upload(*items[k].renderer->mesh))
                    drawable.push_back(items[k].renderer);
            // Meshes whose material asks for instancing draw together, once a mesh; the rest one by one.
            std::vector<InstanceGroup> groups = VisibleGroups(wholeGroups, drawable, single);
            glEnable(GL_DEPTH_TEST);
            for (MeshRenderer* r : single) {
                if (DrawLevelReceiver(*r, frameShadows, [&](int shadows) {
                        return bind(MaterialOf(r), r->Owner().layer, false, LightingBounds(r), shadows) ? bound
                                                                                                        : nullptr;
                    }))
                    continue;
                if (!bind(MaterialOf(r), r->Owner().layer, false, LightingBounds(r), frameShadows))
                    continue;
                if (r->tint != Color::White()) {
                    const Color c = MaterialOf(r).baseColor;
                    glUniform4f(bound->Loc("uBaseColor"), c.r * r->tint.r, c.g * r->tint.g, c.b * r->tint.b,
                                c.a * r->tint.a);
                }
                SetModel(*bound, r->Owner().LocalToWorld());
                DrawMesh(*r->mesh);
                s.meshesDrawn++;
            }
            for (const InstanceGroup& g : groups) {
                if (!bind(*g.material, g.first->Owner().layer, true, g.bounds, frameShadows))
                    continue;
                glFrontFace(g.mirrored ? GL_CCW : GL_CW);
                DrawInstanced(*g.mesh, g.models, g.tints);
                s.meshesDrawn += int(g.models.size());
            }
            for (size_t k = i; k < end; ++k)
                if (items[k].sprite) {
                    DrawSprite(*items[k].sprite, camera);
                    bound = nullptr;
                }
        } else {
            std::vector<WorldLabel*> run;
            for (size_t k = i; k < end; ++k) {
                const Item& item = items[k];
                if (item.label) {
                    run.push_back(item.label);
                    if (k + 1 == end || !items[k + 1].label) {
                        DrawLabels(run, camera);
                        run.clear();
                        bound = nullptr;
                    }
                    continue;
                }
                if (item.sprite) {
                    DrawSprite(*item.sprite, camera);
                    bound = nullptr;
                    continue;
                }
                if (!Upload(*item.renderer->mesh) || !bind(MaterialOf(item.renderer), item.renderer->Owner().layer,
                                                           false, LightingBounds(item.renderer), frameShadows))
                    continue;
                glEnable(GL_DEPTH_TEST);
                SetModel(*bound, item.renderer->Owner().LocalToWorld());
                DrawMesh(*item.renderer->mesh);
                s.meshesDrawn++;
            }
        }
        i = end;
    }
    if (!blobsDrawn) {
        DrawSky(camera);
        DrawBlobs(camera, frustum);
    }
    // Leave the state the 2D painter expects.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (s.sceneDepthReady) {
        glActiveTexture(GL_TEXTURE0 + kSceneDepthUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        s.sceneDepthReady = false;
    }
    glActiveTexture(GL_TEXTURE0);
}

bool pass3d::FiltersEdges(const Camera& camera) {
    const RenderQuality& q = RenderQuality::Current();
    if (camera.target || camera.inset || q.antiAliasing < 2 ||
        q.edgeSmoothing == RenderQuality::EdgeSmoothing::Multisample)
        return false;
    if (q.edgeSmoothing == RenderQuality::EdgeSmoothing::Filter)
        return true;
    if (!gpu::Ready())
        return false;
    FollowContext();
    return S().software;
}

namespace {

// A picture of the frame's format to draw into, filtered when read; 0 when it can't be made.
unsigned MakeColorTexture(int width, int height) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void DropEdgeTargets() {
    State& s = S();
    glDeleteFramebuffers(1, &s.edgeFbo);
    glDeleteTextures(1, &s.edgeTexture);
    glDeleteRenderbuffers(1, &s.edgeDepth);
    glDeleteFramebuffers(1, &s.keptFbo);
    glDeleteTextures(1, &s.keptTexture);
    s.edgeFbo = s.edgeTexture = s.edgeDepth = s.keptFbo = s.keptTexture = 0;
}

void DropEdgeSet(const State::EdgeSet& set) {
    glDeleteFramebuffers(1, &set.fbo);
    glDeleteTextures(1, &set.texture);
    glDeleteRenderbuffers(1, &set.depth);
    glDeleteFramebuffers(1, &set.keptFbo);
    glDeleteTextures(1, &set.keptTexture);
}

// How many pictures (and shadow maps) of other sizes are kept aside.
constexpr size_t kSpareSets = 2;

}  // namespace

bool pass3d::EdgeTarget(int width, int height) {
    State& s = S();
    if (s.edgeFbo && s.edgeWidth == width && s.edgeHeight == height)
        return true;
    gpu::DriverScope driverCalls;
    // The pictures in hand go aside with what they hold; those of this size come back with theirs, if kept.
    if (s.edgeFbo) {
        s.spareEdges.push_back({s.edgeFbo, s.edgeTexture, s.edgeDepth, s.keptFbo, s.keptTexture, s.edgeWidth,
                                s.edgeHeight, std::move(s.edgeRecord)});
        s.edgeFbo = s.edgeTexture = s.edgeDepth = s.keptFbo = s.keptTexture = 0;
    }
    s.edgeRecord = s.edgeShown = {};
    s.edgeWholeChanges = 0;
    for (auto it = s.spareEdges.begin(); it != s.spareEdges.end(); ++it)
        if (it->width == width && it->height == height) {
            s.edgeFbo = it->fbo;
            s.edgeTexture = it->texture;
            s.edgeDepth = it->depth;
            s.keptFbo = it->keptFbo;
            s.keptTexture = it->keptTexture;
            s.edgeWidth = width;
            s.edgeHeight = height;
            s.edgeRecord = std::move(it->record);
            s.spareEdges.erase(it);
            return true;
        }
    while (s.spareEdges.size() > kSpareSets) {
        DropEdgeSet(s.spareEdges.front());
        s.spareEdges.erase(s.spareEdges.begin());
    }
    s.edgeTexture = MakeColorTexture(width, height);
    glGenRenderbuffers(1, &s.edgeDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, s.edgeDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &s.edgeFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.edgeFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.edgeTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.edgeDepth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    s.keptTexture = MakeColorTexture(width, height);
    glGenFramebuffers(1, &s.keptFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.keptFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.keptTexture, 0);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        Log::Warning("No edge smoothing: its picture could not be made");
        DropEdgeTargets();
        return false;
    }
    s.edgeWidth = width;
    s.edgeHeight = height;
    return true;
}

void pass3d::CopyPixels(unsigned from, IVec2 source, unsigned to, IVec2 target, int w, int h) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    {
        gpu::DriverScope driverCalls;
        glBlitFramebuffer(source.x, source.y, source.x + w, source.y + h, target.x, target.y, target.x + w,
                          target.y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

void pass3d::DrawEdgeFilter(int x, int y, int w, int h, const PixelBox* within) {
    State& s = S();
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    if (within)
        glScissor(x + within->x0, y + within->y0, within->x1 - within->x0, within->y1 - within->y0);
    else
        glScissor(x, y, w, h);
    Program& p = s.edgeProgram;
    glUseProgram(p.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.edgeTexture);
    glUniform1i(p.Loc("uPicture"), 0);
    glUniform2f(p.Loc("uTexel"), 1.0f / float(s.edgeWidth), 1.0f / float(s.edgeHeight));
    glUniform2i(p.Loc("uOrigin"), x, y);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    {
        gpu::DriverScope driverCalls;
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    s.drawCalls++;
    Painter::AddDrawCalls(1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_BLEND);
}

namespace {

// A screen camera whose edges the filter smooths draws its meshes into a picture of its own, over a copy of what
// its clear left, and the filtered picture goes into the frame; its 2D renderers then draw over it as ever. The
// picture is kept, and drawn again only when something it is drawn from has changed (PictureKey): a still table
// between shots costs the filter alone.
void DrawCamera(const Camera& camera) {
    if (!gpu::Ready())
        return;
    FollowContext();
    State& s = S();
    RectF px = camera.PixelRect();
    const int x = int(px.x), y = int(px.y), w = int(px.width), h = int(px.height);
    if (camera.inset) {
        // Unshadowed: the map in hand is the camera's beneath, which keeps it for its next frame.
        const bool shadows = s.shadowReady;
        s.shadowReady = false;
        DrawWorld(camera);
        s.shadowReady = shadows;
        return;
    }
    if (!FiltersEdges(camera) || w <= 0 || h <= 0 || !DrawsFor(camera)) {
        DrawWorld(camera);
        return;
    }
    GLint frame = 0, view[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    glGetIntegerv(GL_VIEWPORT, view);
    const bool ready = EdgeTarget(w, h) && Build(s.edgeProgram, kEdgeVertex, kEdgeFragment);
    glBindFramebuffer(GL_FRAMEBUFFER, unsigned(frame));
    if (!ready) {
        DrawWorld(camera);
        return;
    }
    // The filtered picture is kept too, and copied into the frame: a copy of memory where the drawing is done in
    // software. Not into a multisampled frame, which a copy can't reach: there the filter runs every frame.
    GLint frameSamples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &frameSamples);
    PictureRecord record = RecordPicture(camera);
    bool keep = !record.Empty() && frameSamples == 0;
    if (!keep || !(record == s.edgeRecord)) {
        // Where only some renderers moved, the kept pictures are drawn again over the pixels those and their
        // shadows reach, and the rest of them stays as drawn: every pixel as a whole picture would draw it.
        PixelBox changed;
        const bool inPart =
            keep && ChangedPixels(camera, s.edgeRecord, record, w, h, changed) && changed.Area() * 4 < w * h * 3;
        // A picture that changed whole from the frame before, as it did in the frame before that (a camera on the
        // move), is filtered straight into the frame and not kept: no copy of it into the frame, and no wait for
        // the filter's pixels before that copy. It is kept again from the first frame that changes less.
        if (keep && !inPart && !Graphics::WarmingUp()) {
            PixelBox fromShown;
            const bool whole =
                !ChangedPixels(camera, s.edgeShown, record, w, h, fromShown) || fromShown.Area() * 4 >= w * h * 3;
            const bool streaming =
                whole && s.edgeWholeChanges > 0 && view[0] == x && view[1] == y && view[2] == w && view[3] == h;
            s.edgeWholeChanges = whole ? s.edgeWholeChanges + 1 : 0;
            s.edgeShown = record;
            keep = !streaming;
        } else {
            s.edgeWholeChanges = 0;
            s.edgeShown = keep ? record : PictureRecord{};
        }
        s.edgeRecord = {};
        glDisable(GL_SCISSOR_TEST);
        if (inPart) {
            glBindFramebuffer(GL_FRAMEBUFFER, s.edgeFbo);
            glViewport(0, 0, w, h);
            if (changed.Area() > 0) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0);
                {
                    glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
                    gpu::DriverScope driverCalls;
                    glClear(GL_COLOR_BUFFER_BIT);
                }
                // Left out: what lies wholly outside the box, in the clip space of the box's part of the picture.
                const float nx0 = float(changed.x0) / float(w) * 2 - 1, nx1 = float(changed.x1) / float(w) * 2 - 1;
                const float ny0 = float(changed.y0) / float(h) * 2 - 1, ny1 = float(changed.y1) / float(h) * 2 - 1;
                Mat4 crop(1);
                crop[0][0] = 2 / (nx1 - nx0);
                crop[1][1] = 2 / (ny1 - ny0);
                crop[3][0] = -(nx1 + nx0) / (nx1 - nx0);
                crop[3][1] = -(ny1 + ny0) / (ny1 - ny0);
                DrawWorld(camera, &crop);
                // The filter reads a few pixels round each of its own: its result changes that much further out.
                constexpr int kFilterReach = 8;
                const PixelBox filtered{std::max(changed.x0 - kFilterReach, 0), std::max(changed.y0 - kFilterReach, 0),
                                        std::min(changed.x1 + kFilterReach, w), std::min(changed.y1 + kFilterReach, h)};
                glBindFramebuffer(GL_FRAMEBUFFER, s.keptFbo);
                DrawEdgeFilter(0, 0, w, h, &filtered);
            }
            s.edgeRecord = std::move(record);
        } else {
            if (camera.clear == Camera::Clear::SolidColor) {
                // What the camera's clear left is its colour alone: cleared to it here rather than copied, a pass
                // over every pixel the less.
                glBindFramebuffer(GL_FRAMEBUFFER, s.edgeFbo);
                glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
                gpu::DriverScope driverCalls;
                glClear(GL_COLOR_BUFFER_BIT);
            } else {
                CopyPixels(unsigned(frame), {x, y}, s.edgeFbo, {0, 0}, w, h);
            }
            glViewport(0, 0, w, h);
            DrawWorld(camera);
            if (!keep) {
                glBindFramebuffer(GL_FRAMEBUFFER, unsigned(frame));
                DrawEdgeFilter(x, y, w, h);
                return;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, s.keptFbo);
            DrawEdgeFilter(0, 0, w, h);
            s.edgeRecord = std::move(record);
        }
    } else {
        s.edgeWholeChanges = 0;
        s.edgeShown = s.edgeRecord;
    }
    // Into the camera's pixels as the caller's viewport has them: those of the frame, or fewer in a warm-up's small
    // picture of it. A copy that the driver must cut to its target is done through a shader it builds first: a
    // camera's picture sliding in from the screen's edge is copied so, and the warm-up makes that shader with a
    // copy half outside its own picture, which the copy after it draws over.
    if (Graphics::WarmingUp())
        CopyPixels(s.keptFbo, {0, 0}, unsigned(frame), {view[0] - view[2] / 2, view[1] - view[3] / 2},
                   std::min(w, view[2]), std::min(h, view[3]));
    CopyPixels(s.keptFbo, {0, 0}, unsigned(frame), {view[0], view[1]}, std::min(w, view[2]), std::min(h, view[3]));
    // As the filter leaves the frame: drawing inside the camera's pixels.
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
}

}  // namespace

int World3D::LastDrawCalls() {
    return S().drawCalls;
}
int World3D::LastMeshesDrawn() {
    return S().meshesDrawn;
}
const std::vector<MeshRenderer*>& World3D::Renderers() {
    return S().renderers;
}
const std::vector<Light*>& World3D::Lights() {
    return S().lights;
}

void World3D::Register(MeshRenderer* r) {
    Add(S().renderers, r);
}
void World3D::Unregister(MeshRenderer* r) {
    Remove(S().renderers, r);
    S().casterStood.erase(r);
}
void World3D::Register(Light* l) {
    Add(S().lights, l);
}
void World3D::Unregister(Light* l) {
    Remove(S().lights, l);
}
void World3D::Register(Environment* e) {
    Add(S().environments, e);
}
void World3D::Unregister(Environment* e) {
    Remove(S().environments, e);
}
void World3D::Register(BlobShadow* b) {
    Add(S().blobs, b);
}
void World3D::Unregister(BlobShadow* b) {
    Remove(S().blobs, b);
}
void World3D::Register(WorldLabel* w) {
    Add(S().labels, w);
}
void World3D::Unregister(WorldLabel* w) {
    Remove(S().labels, w);
}

void World3D::Install() {
    if (S().installed)
        return;
    S().installed = true;
    // Edges of meshes want multisampling, or the filter; the quality settings may turn it down.
    Graphics::SetAntiAliasing(RenderQuality::Current().antiAliasing);
    Graphics::WorldPass pass;
    // The frame is multisampled for a camera that shows meshes, unless the filter smooths their edges.
    pass.draws = [](const Camera& camera) { return !camera.inset && DrawsFor(camera) && !FiltersEdges(camera); };
    pass.shows = [](const Camera& camera) {
        if (DrawsFor(camera))
            return true;
        for (Renderer* r : Graphics::Renderers())
            if (r->RenderQueue() >= 0 && r->IsActiveAndEnabled() && !r->InCanvas() && Sees(camera, r->Owner()))
                return true;
        return false;
    };
    pass.beginFrame = [] {
        S().drawCalls = 0;
        S().meshesDrawn = 0;
        WarmPendingCases();
    };
    pass.prepare = [](const Camera& camera) {
        if (!gpu::Ready())
            return;
        FollowContext();
        if (!S().renderers.empty() && !camera.inset)
            PrepareShadows(camera);
        if (Graphics::WarmingUp())
            MakeShadowMapAhead(camera);
    };
    pass.draw = [](const Camera& camera) { DrawCamera(camera); };
    Graphics::SetWorldPass(std::move(pass));
}

}  // namespace tivra
