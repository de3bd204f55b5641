// The key light's shadow map: fitted round what the camera sees, no finer than the picture it lands in.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gpu.h"
#include "engine/render3d/light.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/render3d/render_quality.h"
#include "engine/scene/scene_object.h"

namespace tivra::pass3d {

namespace {
// How many maps of other sizes are kept aside.
constexpr size_t kSpareShadowMaps = 2;
// How many draws of the map a caster must stand as it is before its depth goes into the still casters' map.
constexpr int kStillDraws = 8;

const Mesh& Casting(const MeshRenderer* r) {
    return r->shadowMesh ? *r->shadowMesh : *r->mesh;
}

// For each of `now`'s entries (the light's view first, then the casters), how many draws of the map before it
// stood as it does now (0 for one that moved, changed or is new), from the map's last draw.
std::vector<int> StillFor(const std::vector<ShadowCaster>& last, const std::vector<int>& lastStillFor,
                          const std::vector<ShadowCaster>& now) {
    std::unordered_map<const MeshRenderer*, size_t> at;
    for (size_t i = 0; i < last.size(); ++i)
        at[last[i].renderer] = i;
    std::vector<int> stillFor(now.size(), 0);
    for (size_t i = 0; i < now.size(); ++i)
        if (auto it = at.find(now[i].renderer);
            it != at.end() && last[it->second] == now[i] && it->second < lastStillFor.size())
            stillFor[i] = lastStillFor[it->second] + 1;
    return stillFor;
}

// Draws the casters' depth into the bound map, all those that cast one mesh (a shadow mesh of their own or their
// mesh) in one call: the map holds depth alone, so neither their looks nor their windings part them (it culls no
// faces), and the depth test keeps the nearest whatever the order.
void DrawCasters(const std::vector<MeshRenderer*>& casters) {
    State& s = S();
    std::vector<const Mesh*> meshes;
    std::vector<std::vector<Mat4>> models;
    std::unordered_map<const Mesh*, size_t> at;
    for (MeshRenderer* r : casters) {
        const Mesh* mesh = &Casting(r);
        auto [it, added] = at.try_emplace(mesh, meshes.size());
        if (added) {
            meshes.push_back(mesh);
            models.emplace_back();
        }
        models[it->second].push_back(r->Owner().LocalToWorld());
    }
    for (size_t i = 0; i < meshes.size(); ++i)
        if (models[i].size() == 1) {
            glUniformMatrix4fv(s.depth.Loc("uModel"), 1, GL_FALSE, glm::value_ptr(models[i][0]));
            DrawMesh(*meshes[i]);
        }
    glUniform1i(s.depth.Loc("uInstanced"), 1);
    for (size_t i = 0; i < meshes.size(); ++i)
        if (models[i].size() > 1)
            DrawInstanced(*meshes[i], models[i]);
    glUniform1i(s.depth.Loc("uInstanced"), 0);
}

// Whether the shadow of a caster inside `b` can fall inside `view`: the box widened by `reach` (what the lit
// program's lookup reads round a point) and carried along the light down to `lowest`, where the lowest receiver
// lies. A light along the ground casts too far to bound.
bool ShadowMeetsView(const Bounds& b, Vec3 dir, float lowest, float reach, const Frustum& view) {
    if (dir.y > -0.05f)
        return true;
    Bounds swept;
    swept.Add(b.min - Vec3(reach));
    swept.Add(b.max + Vec3(reach));
    const Vec3 drop = dir * (std::max(swept.max.y - lowest, 0.0f) / -dir.y);
    swept.Add(swept.min + drop);
    swept.Add(swept.max + drop);
    return view.Touches(swept);
}

// The boxes of the map's texels that these casters can reach (their casting meshes' bounds along the light, a texel
// wider all round), those that meet joined into one; false when they are too many or too large to be worth copying
// apart from the rest (the whole map is copied then).
bool ReachedTexels(const std::vector<MeshRenderer*>& casters, const Mat4& lightViewProjection, int size,
                   std::vector<PixelBox>& boxes) {
    boxes.clear();
    for (MeshRenderer* r : casters) {
        const Bounds b = Casting(r).LocalBounds().Transformed(r->Owner().LocalToWorld());
        if (b.Empty())
            continue;
        float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
        for (int i = 0; i < 8; ++i) {
            const Vec4 c = lightViewProjection *
                           Vec4(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z, 1);
            x0 = std::min(x0, c.x / c.w);
            x1 = std::max(x1, c.x / c.w);
            y0 = std::min(y0, c.y / c.w);
            y1 = std::max(y1, c.y / c.w);
        }
        const auto texel = [&](float ndc) { return (ndc * 0.5f + 0.5f) * float(size); };
        PixelBox box{std::max(int(std::floor(texel(x0))) - 1, 0), std::max(int(std::floor(texel(y0))) - 1, 0),
                     std::min(int(std::ceil(texel(x1))) + 1, size), std::min(int(std::ceil(texel(y1))) + 1, size)};
        if (box.Area() > 0)
            boxes.push_back(box);
    }
    // Joined until no two meet.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boxes.size() && !joined; ++i)
            for (size_t k = i + 1; k < boxes.size() && !joined; ++k) {
                PixelBox& a = boxes[i];
                const PixelBox& b = boxes[k];
                if (a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1) {
                    a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
                    boxes.erase(boxes.begin() + std::ptrdiff_t(k));
                    joined = true;
                }
            }
    }
    constexpr size_t kMostBoxes = 24;
    long area = 0;
    for (const PixelBox& box : boxes)
        area += box.Area();
    return boxes.size() <= kMostBoxes && area * 2 <= long(size) * size;
}

// Draws the map of the casters in s.shadowHolds (`seen`, in the same order after its first entry). The depth test
// keeps the nearest whatever the order, so the casters that stood still are drawn once into a map of their own and
// copied in, and only the rest are drawn each time. A caster that has come to stand is drawn into that map as it is;
// the map is made again when one of its casters moves, changes or goes, or when the light's view moved; only once that
// view has stood for a draw, so that a view that keeps moving draws the whole map as before and copies nothing; or at
// once in a map new to its camera (`fresh`), whose casters' stillness was counted in the map drawn before it. With
// `drawStanding`, the map that follows a new still casters' map draws them again rather than copying that map in whole.
// With `keepLeft`, a still caster that has left the view stays in the kept depth while it stands as it is within the
// camera's reach (s.casterStood): its shadow can't fall where the camera looks.
void DrawShadowMap(const std::vector<MeshRenderer*>& seen, int size, bool fresh, bool drawStanding, bool keepLeft) {
    State& s = S();
    const bool lightStill = s.shadowStillFor[0] >= 1 || fresh;
    const std::vector<ShadowCaster>& holds = s.shadowHolds;
    State::StillShadows& still = s.stillShadows;
    std::unordered_map<const MeshRenderer*, size_t> at;
    for (size_t i = 1; i < holds.size(); ++i)
        at[holds[i].renderer] = i;
    std::vector<char> kept(holds.size(), 0);
    bool valid = !still.holds.empty() && still.holds[0] == holds[0];
    for (size_t i = 1; valid && i < still.holds.size(); ++i) {
        auto it = at.find(still.holds[i].renderer);
        if (it == at.end() && keepLeft) {
            auto stood = s.casterStood.find(still.holds[i].renderer);
            valid = stood != s.casterStood.end() && stood->second.stamp == s.shadowStamp &&
                    stood->second.caster == still.holds[i];
            continue;
        }
        valid = it != at.end() && holds[it->second] == still.holds[i];
        if (valid)
            kept[it->second] = 1;
    }
    bool joins = false;
    for (size_t i = 1; i < holds.size(); ++i)
        joins = joins || (!kept[i] && s.shadowStillFor[i] >= kStillDraws);
    std::vector<MeshRenderer*> standing;
    bool remade = false;
    if (valid && joins && lightStill) {
        // Casters that have come to stand join the kept depth as it is, drawn over it: the depth test keeps the
        // nearest whatever the order, and where they stand the map is copied back from it next (they were drawn there
        // as moving ones the last time).
        std::vector<MeshRenderer*> joining;
        for (size_t i = 1; i < holds.size(); ++i)
            if (!kept[i] && s.shadowStillFor[i] >= kStillDraws) {
                joining.push_back(seen[i - 1]);
                still.holds.push_back(holds[i]);
                kept[i] = 1;
            }
        glBindFramebuffer(GL_FRAMEBUFFER, still.fbo);
        glViewport(0, 0, size, size);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        BeginShadowPass(s.lightViewProjection);
        DrawCasters(joining);
        EndShadowPass();
        // Those that came into the view were not drawn into the map last time: the kept depth comes back where they
        // reach too, or over the whole map.
        if (keepLeft && still.copied) {
            std::vector<PixelBox> reached;
            if (ReachedTexels(joining, s.lightViewProjection, size, reached))
                still.moved.insert(still.moved.end(), reached.begin(), reached.end());
            else
                still.copied = false;
        }
    } else if ((!valid || joins) && lightStill) {
        std::vector<ShadowCaster> standingHolds{holds[0]};
        std::fill(kept.begin(), kept.end(), 0);
        for (size_t i = 1; i < holds.size(); ++i)
            if (s.shadowStillFor[i] >= kStillDraws) {
                standing.push_back(seen[i - 1]);
                standingHolds.push_back(holds[i]);
                kept[i] = 1;
            }
        still.holds.clear();
        still.copied = false;
        if (!standing.empty() && (still.fbo || MakeShadowTarget(size, still.texture, still.fbo))) {
            glBindFramebuffer(GL_FRAMEBUFFER, still.fbo);
            glViewport(0, 0, size, size);
            glDisable(GL_SCISSOR_TEST);
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            BeginShadowPass(s.lightViewProjection);
            DrawCasters(standing);
            EndShadowPass();
            still.holds = std::move(standingHolds);
        }
        valid = remade = !still.holds.empty();
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    std::vector<MeshRenderer*> moving;
    for (size_t i = 1; i < holds.size(); ++i)
        if (!valid || !kept[i])
            moving.push_back(seen[i - 1]);
    if (valid && remade && drawStanding) {
        // The standing casters drawn into the map as into their own: the same depth as a copy of theirs, for
        // fewer texels' work where they cover little of it.
        still.copied = ReachedTexels(moving, s.lightViewProjection, size, still.moved);
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        glViewport(0, 0, size, size);
        glClear(GL_DEPTH_BUFFER_BIT);
        moving.insert(moving.begin(), standing.begin(), standing.end());
    } else if (valid) {
        // The still depth comes back where the moving casters drew over it last time (the rest of the map holds it
        // still), or over the whole map.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, still.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.shadowFbo);
        if (still.copied) {
            for (const PixelBox& b : still.moved)
                glBlitFramebuffer(b.x0, b.y0, b.x1, b.y1, b.x0, b.y0, b.x1, b.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        } else {
            glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
        still.copied = ReachedTexels(moving, s.lightViewProjection, size, still.moved);
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        glViewport(0, 0, size, size);
    } else {
        still.copied = false;
        still.moved.clear();
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        glViewport(0, 0, size, size);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    BeginShadowPass(s.lightViewProjection);
    DrawCasters(moving);
    EndShadowPass();
}
}  // namespace

Light* KeyLight() {
    Light* best = nullptr;
    for (Light* l : S().lights)
        if (l->IsActiveAndEnabled() && l->type == Light::Type::Directional && (!best || l->intensity > best->intensity))
            best = l;
    return best;
}

bool KeyLightCasts() {
    const RenderQuality& q = RenderQuality::Current();
    Light* key = KeyLight();
    return key && key->castShadows && q.shadows != RenderQuality::Shadows::Off && q.shadowDistance > 0;
}

bool MakeShadowTarget(int size, unsigned& texture, unsigned& fbo) {
    gpu::DriverScope driverCalls;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &texture);
        fbo = texture = 0;
        return false;
    }
    return true;
}

bool BeginShadowPass(const Mat4& viewProjection) {
    State& s = S();
    if (!Build(s.depth, kDepthVertex, kDepthFragment))
        return false;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // The map holds depth alone; the driver's code for a draw still follows the blending and stencil left on, so
    // they are set here rather than taken from whatever drew last.
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(s.depth.id);
    glUniformMatrix4fv(s.depth.Loc("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(s.depth.Loc("uInstanced"), 0);
    return true;
}

void EndShadowPass() {
    glUniform1i(S().depth.Loc("uInstanced"), 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
}

namespace {
// The map's size for a camera: no finer than the picture it lands in. A small view (a 3D piece inside the
// interface) has no use for the texels of a full-screen one, and each costs a depth write for every caster over it.
int MapSizeFor(const Camera& camera, const Light& key) {
    RectF picture = camera.PixelRect();
    int needed = 512;
    while (needed < 4096 && float(needed) < std::max(picture.width, picture.height))
        needed *= 2;
    int size = std::min(RenderQuality::Current().ShadowMapSize(), needed);
    if (key.shadowMapLimit > 0)
        size = std::min(size, key.shadowMapLimit);
    return size;
}

// Puts the map of `size` in hand, with the still casters' own for a light that has it made with the map; false when
// the map can't be made.
bool HoldMap(int size, const Light& key) {
    State& s = S();
    if (!s.shadowTexture || s.shadowSize != size) {
        // The map in hand goes aside with what it holds, for the camera that wants its size; one of this size
        // comes back with its own.
        gpu::DriverScope driverCalls;
        if (s.shadowTexture)
            s.spareShadows.push_back({s.shadowFbo, s.shadowTexture, s.shadowSize, std::move(s.shadowHolds),
                                      std::move(s.shadowStillFor), std::move(s.stillShadows), s.shadowFit});
        s.shadowFbo = s.shadowTexture = 0;
        s.shadowSize = 0;
        s.shadowHolds.clear();
        s.shadowStillFor.clear();
        s.stillShadows = {};
        s.shadowFit = {};
        for (auto it = s.spareShadows.begin(); it != s.spareShadows.end(); ++it)
            if (it->size == size) {
                s.shadowFbo = it->fbo;
                s.shadowTexture = it->texture;
                s.shadowSize = size;
                s.shadowHolds = std::move(it->holds);
                s.shadowStillFor = std::move(it->stillFor);
                s.stillShadows = std::move(it->still);
                s.shadowFit = it->fit;
                s.spareShadows.erase(it);
                break;
            }
        while (s.spareShadows.size() > kSpareShadowMaps) {
            State::ShadowSet& spare = s.spareShadows.front();
            glDeleteFramebuffers(1, &spare.fbo);
            glDeleteTextures(1, &spare.texture);
            if (spare.still.fbo) {
                glDeleteFramebuffers(1, &spare.still.fbo);
                glDeleteTextures(1, &spare.still.texture);
            }
            s.spareShadows.erase(s.spareShadows.begin());
        }
        if (!s.shadowTexture) {
            if (!MakeShadowTarget(size, s.shadowTexture, s.shadowFbo)) {
                Log::Warning("No shadow map: its target could not be made");
                return false;
            }
            s.shadowSize = size;
        }
    }
    // Made here, with the map, rather than in the frame where a caster first stands beside a mover.
    if (key.stillCastersMapEarly && !s.stillShadows.fbo)
        MakeShadowTarget(size, s.stillShadows.texture, s.stillShadows.fbo);
    return true;
}

// Widens [lo, hi] outward to whole steps of the power of two between its length over `parts` and twice that.
void WidenToSteps(float& lo, float& hi, float parts) {
    const float step = std::exp2(std::ceil(std::log2((hi - lo) / parts)));
    if (!(step > 0) || !std::isfinite(step))
        return;
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;
}
}  // namespace

void PrepareShadows(const Camera& camera) {
    State& s = S();
    s.shadowReady = false;
    if (!KeyLightCasts())
        return;
    const RenderQuality& q = RenderQuality::Current();
    Light* key = KeyLight();
    Vec3 eye = camera.Owner().Position();
    Bounds area;
    area.Add(eye - Vec3(q.shadowDistance));
    area.Add(eye + Vec3(q.shadowDistance));
    Bounds casters, all;
    std::vector<MeshRenderer*> list;
    // How long each caster has stood, wherever the camera looked, for a light whose map stands through a cut.
    const bool countStood = key->mapStandsThroughCuts;
    if (countStood)
        ++s.shadowStamp;
    for (MeshRenderer* r : s.renderers) {
        if (!Drawable(r) || !Sees(camera, r->Owner()))
            continue;
        State::Stood* stood = nullptr;
        if (countStood && r->castShadows && (!r->material || r->material->mode == SurfaceMode::Opaque)) {
            const ShadowCaster now{r, &Casting(r), Casting(r).Version(), r->Owner().LocalToWorld()};
            stood = &s.casterStood[r];
            stood->times = stood->caster == now ? stood->times + 1 : 0;
            stood->caster = now;
        }
        Bounds b = r->wholeBounds.Empty() ? r->WorldBounds() : r->wholeBounds;
        // The part of its box within the shadow distance; corners set as they are, since a box wholly beyond it
        // comes out inverted.
        Bounds clipped;
        clipped.min = glm::max(b.min, area.min);
        clipped.max = glm::min(b.max, area.max);
        if (glm::any(glm::greaterThan(clipped.min, clipped.max)))
            continue;  // beyond the shadow distance
        all.Add(clipped);
        if (r->castShadows && (!r->material || r->material->mode == SurfaceMode::Opaque)) {
            casters.Add(b);
            list.push_back(r);
            if (stood)
                stood->stamp = s.shadowStamp;
        }
    }
    if (list.empty())
        return;
    // A box round what is lit, seen along the light: the casters must all lie in its depth range. The light's view
    // turns with the light alone, about the world's origin, so that a camera that moves leaves it as it was.
    Vec3 dir = key->Direction();
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 view = glm::lookAtLH(Vec3(0), dir, up);
    Bounds ls;
    for (const Bounds& b : {all, casters})
        for (int i = 0; i < 8; ++i) {
            Vec3 c{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
            ls.Add(Vec3(view * Vec4(c, 1)));
        }
    // The map's width and height, for the sharpest texels: where the lit area and the casters overlap across the
    // light. A point is shadowed only under a caster, so nothing outside the casters' outline needs a texel (a
    // table in a large room wants the table's area, not the room's).
    Bounds receiver, shade;
    for (int i = 0; i < 8; ++i) {
        Vec3 c{i & 1 ? all.max.x : all.min.x, i & 2 ? all.max.y : all.min.y, i & 4 ? all.max.z : all.min.z};
        receiver.Add(Vec3(view * Vec4(c, 1)));
        Vec3 k{i & 1 ? casters.max.x : casters.min.x, i & 2 ? casters.max.y : casters.min.y,
               i & 4 ? casters.max.z : casters.min.z};
        shade.Add(Vec3(view * Vec4(k, 1)));
    }
    receiver.min.x = std::max(receiver.min.x, shade.min.x);
    receiver.min.y = std::max(receiver.min.y, shade.min.y);
    receiver.max.x = std::min(receiver.max.x, shade.max.x);
    receiver.max.y = std::min(receiver.max.y, shade.max.y);
    if (receiver.min.x >= receiver.max.x || receiver.min.y >= receiver.max.y)
        return;  // no caster's shadow reaches what the camera sees
    // Widened to whole steps, so that the map stays as it is while what the camera sees shifts a little: across the
    // light by at most a few texels (its texels as fine as they were), along it by up to an eighth of its depth,
    // which the depth's precision hardly feels.
    WidenToSteps(receiver.min.x, receiver.max.x, 64);
    WidenToSteps(receiver.min.y, receiver.max.y, 64);
    float nearZ = ls.min.z - 0.5f, farZ = ls.max.z + 0.5f;
    WidenToSteps(nearZ, farZ, 8);
    Mat4 proj = glm::orthoLH_NO(receiver.min.x, receiver.max.x, receiver.min.y, receiver.max.y, nearZ, farZ);
    s.lightViewProjection = proj * view;

    const int size = MapSizeFor(camera, *key);
    if (!HoldMap(size, *key))
        return;
    if (key->mapStandsThroughCuts) {
        // A cut that leaves the map's width and height as they were keeps its depth range, and so the light's view
        // and every depth the map keeps, while what it must hold lies within that range and fills half of it at least
        // (the bias below is a texel in the world whatever the range); one that needs more takes in both, within the
        // same bound, so that cuts back and forth between two shots come to keep one range.
        const Bounds& fit = s.shadowFit;
        if (!fit.Empty() && fit.min.x == receiver.min.x && fit.max.x == receiver.max.x && fit.min.y == receiver.min.y &&
            fit.max.y == receiver.max.y) {
            const float lo = std::min(fit.min.z, nearZ), hi = std::max(fit.max.z, farZ);
            if (hi - lo <= 2 * (farZ - nearZ)) {
                nearZ = lo;
                farZ = hi;
                proj = glm::orthoLH_NO(receiver.min.x, receiver.max.x, receiver.min.y, receiver.max.y, nearZ, farZ);
                s.lightViewProjection = proj * view;
            }
        }
        s.shadowFit = {};
        s.shadowFit.Add(Vec3(receiver.min.x, receiver.min.y, nearZ));
        s.shadowFit.Add(Vec3(receiver.max.x, receiver.max.y, farZ));
    }
    if (!Build(s.depth, kDepthVertex, kDepthFragment))
        return;
    Frustum lightFrustum(s.lightViewProjection);
    const Frustum cameraView(camera.ViewProjection());
    const float reach =
        kShadowReach * std::max(receiver.max.x - receiver.min.x, receiver.max.y - receiver.min.y) / float(size);
    std::vector<MeshRenderer*> seen;
    for (MeshRenderer* r : list)
        if (lightFrustum.Touches(r->WorldBounds()) &&
            (!key->castersOnlyIntoView || ShadowMeetsView(r->WorldBounds(), dir, all.min.y, reach, cameraView)) &&
            Upload(Casting(r)))
            seen.push_back(r);
    // The map is drawn again only when the light's view or a caster changed: a table at rest keeps its shadows.
    std::vector<ShadowCaster> holds;
    holds.reserve(seen.size() + 1);
    holds.push_back({nullptr, nullptr, 0, s.lightViewProjection});
    for (MeshRenderer* r : seen)
        holds.push_back({r, &Casting(r), Casting(r).Version(), r->Owner().LocalToWorld()});
    const bool drawn = holds == s.shadowHolds;
    float worldWidth = std::max(receiver.max.x - receiver.min.x, receiver.max.y - receiver.min.y);
    s.shadowTexelWorld = worldWidth / float(size);
    s.shadowBias = 0.5f / float(1 << 24) + s.shadowTexelWorld / std::max(farZ - nearZ, 1e-3f);
    s.shadowReady = true;
    if (drawn)
        return;
    // A map new to this camera (a second camera of another size that has just come into use) counts how long its
    // casters have stood from the map drawn last, so that it keeps the still ones' depth from its second draw on
    // rather than drawing every caster for several frames.
    const bool fresh = s.shadowHolds.empty() && !s.lastShadowHolds.empty();
    std::vector<int> stillFor = fresh ? StillFor(s.lastShadowHolds, s.lastShadowStillFor, holds)
                                      : StillFor(s.shadowHolds, s.shadowStillFor, holds);
    if (fresh)
        stillFor[0] = 0;  // the light's view is this map's own
    if (key->mapStandsThroughCuts)
        for (size_t i = 1; i < stillFor.size(); ++i)
            stillFor[i] = std::max(stillFor[i], s.casterStood[seen[i - 1]].times);
    s.shadowHolds = std::move(holds);
    s.shadowStillFor = std::move(stillFor);
    s.lastShadowHolds = s.shadowHolds;
    s.lastShadowStillFor = s.shadowStillFor;
    DrawShadowMap(seen, size, fresh, key->standingDrawnAgain, key->mapStandsThroughCuts);
}

void MakeShadowMapAhead(const Camera& camera) {
    if (camera.inset || !KeyLightCasts())
        return;
    State& s = S();
    // A camera that sees no mesh draws no shadow: a map sized for its picture would only be kept aside, unused (the
    // screen's camera, over a picture of a 3D scene that a camera of its own draws).
    if (std::none_of(s.renderers.begin(), s.renderers.end(),
                     [&](const MeshRenderer* r) { return Drawable(r) && Sees(camera, r->Owner()); }))
        return;
    Light* key = KeyLight();
    const int size = MapSizeFor(camera, *key);
    if (!HoldMap(size, *key) || !s.shadowHolds.empty() || !Build(s.depth, kDepthVertex, kDepthFragment))
        return;
    // The driver builds its code for the map's draws when they are first carried out: one caster of the scene is
    // drawn into it, alone and as copies, fitted over its own box. The map holds no casters, so its first frame
    // clears it.
    for (MeshRenderer* r : s.renderers) {
        if (!r->castShadows || (r->material && r->material->mode != SurfaceMode::Opaque) || !Upload(Casting(r)))
            continue;
        const Bounds b = Casting(r).LocalBounds();
        const Mat4 fit = glm::orthoLH_NO(b.min.x - 1, b.max.x + 1, b.min.y - 1, b.max.y + 1, b.min.z - 1, b.max.z + 1);
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        glViewport(0, 0, size, size);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        BeginShadowPass(fit);
        glUniformMatrix4fv(s.depth.Loc("uModel"), 1, GL_FALSE, glm::value_ptr(Mat4(1)));
        DrawMesh(Casting(r));
        glUniform1i(s.depth.Loc("uInstanced"), 1);
        DrawInstanced(Casting(r), {Mat4(1), Mat4(1)});
        EndShadowPass();
        break;
    }
}

}  // namespace tivra::pass3d
