// The key light's shadow map: fitted round what the camera sees, no finer than the picture it lands in.
#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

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
    for (MeshRenderer* r : s.renderers) {
        if (!Drawable(r) || !Sees(camera, r->Owner()))
            continue;
        Bounds b = r->WorldBounds();
        Bounds clipped;
        clipped.Add(glm::max(b.min, area.min));
        clipped.Add(glm::min(b.max, area.max));
        if (glm::any(glm::greaterThan(clipped.min, clipped.max)))
            continue;  // beyond the shadow distance
        all.Add(clipped);
        if (r->castShadows && (!r->material || r->material->mode == SurfaceMode::Opaque)) {
            casters.Add(b);
            list.push_back(r);
        }
    }
    if (list.empty())
        return;
    // A box round what is lit, seen along the light: the casters must all lie in its depth range.
    Vec3 dir = key->Direction();
    Vec3 centre = all.Center();
    float radius = glm::length(all.Size()) * 0.5f + glm::length(casters.Size()) * 0.5f + 1;
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 view = glm::lookAtLH(centre - dir * radius, centre, up);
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
    float nearZ = std::max(ls.min.z - 0.5f, 0.01f), farZ = ls.max.z + 0.5f;
    Mat4 proj = glm::orthoLH_NO(receiver.min.x, receiver.max.x, receiver.min.y, receiver.max.y, nearZ, farZ);
    s.lightViewProjection = proj * view;

    // No finer than the picture it lands in: a small view (a 3D piece inside the interface) has no use for the
    // texels of a full-screen one, and each costs a depth write for every caster over it.
    RectF picture = camera.PixelRect();
    int needed = 512;
    while (needed < 4096 && float(needed) < std::max(picture.width, picture.height))
        needed *= 2;
    int size = std::min(q.ShadowMapSize(), needed);
    if (!s.shadowTexture || s.shadowSize != size) {
        {
            gpu::DriverScope driverCalls;
            if (s.shadowFbo)
                glDeleteFramebuffers(1, &s.shadowFbo);
            if (s.shadowTexture)
                glDeleteTextures(1, &s.shadowTexture);
            s.shadowFbo = s.shadowTexture = 0;
        }
        if (!MakeShadowTarget(size, s.shadowTexture, s.shadowFbo)) {
            Log::Warning("No shadow map: its target could not be made");
            return;
        }
        s.shadowSize = size;
        s.shadowHolds.clear();
    }
    if (!Build(s.depth, kDepthVertex, kDepthFragment))
        return;
    Frustum lightFrustum(s.lightViewProjection);
    std::vector<MeshRenderer*> seen;
    auto casting = [](const MeshRenderer* r) -> const Mesh& { return r->shadowMesh ? *r->shadowMesh : *r->mesh; };
    for (MeshRenderer* r : list)
        if (lightFrustum.Touches(r->WorldBounds()) && Upload(casting(r)))
            seen.push_back(r);
    // The map is drawn again only when the light's view or a caster changed: a table at rest keeps its shadows.
    std::vector<ShadowCaster> holds;
    holds.reserve(seen.size() + 1);
    holds.push_back({nullptr, nullptr, 0, s.lightViewProjection});
    for (MeshRenderer* r : seen)
        holds.push_back({r, &casting(r), casting(r).Version(), r->Owner().LocalToWorld()});
    const bool drawn = holds == s.shadowHolds;
    float worldWidth = std::max(receiver.max.x - receiver.min.x, receiver.max.y - receiver.min.y);
    s.shadowTexelWorld = worldWidth / float(size);
    s.shadowBias = 0.5f / float(1 << 24) + s.shadowTexelWorld / std::max(farZ - nearZ, 1e-3f);
    s.shadowReady = true;
    if (drawn)
        return;
    s.shadowHolds = std::move(holds);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    BeginShadowPass(s.lightViewProjection);
    // Those with a shadow mesh of their own cast it alone; the rest of one mesh together.
    std::vector<MeshRenderer*> grouped, alone;
    for (MeshRenderer* r : seen)
        (r->shadowMesh ? alone : grouped).push_back(r);
    std::vector<InstanceGroup> groups = GroupInstances(grouped, alone);
    for (MeshRenderer* r : alone) {
        glUniformMatrix4fv(s.depth.Loc("uModel"), 1, GL_FALSE, glm::value_ptr(r->Owner().LocalToWorld()));
        DrawMesh(casting(r));
    }
    glUniform1i(s.depth.Loc("uInstanced"), 1);
    for (const InstanceGroup& g : groups)
        DrawInstanced(*g.mesh, g.models);
    EndShadowPass();
}

namespace {

// The convex outline round points, counter-clockwise from x towards z (Andrew's monotone chain).
std::vector<Vec2> Outline(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3)
        return points;
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            k--;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            k--;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

// What of a convex outline lies inside a rectangle (min x, min z, max x, max z).
std::vector<Vec2> Clip(std::vector<Vec2> outline, const Vec4& area) {
    // Each side in turn: the signed distance inside it of a point.
    const std::function<float(Vec2)> sides[4] = {
        [&](Vec2 p) { return p.x - area.x; }, [&](Vec2 p) { return p.y - area.y; },
        [&](Vec2 p) { return area.z - p.x; }, [&](Vec2 p) { return area.w - p.y; }};
    for (const auto& inside : sides) {
        std::vector<Vec2> kept;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            const float da = inside(a), db = inside(b);
            if (da >= 0)
                kept.push_back(a);
            if ((da >= 0) != (db >= 0))
                kept.push_back(a + (b - a) * (da / (da - db)));
        }
        outline = std::move(kept);
    }
    return outline.size() >= 3 ? outline : std::vector<Vec2>{};
}

// The area inside a convex outline.
float Area(const std::vector<Vec2>& outline) {
    float twice = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * std::fabs(twice);
}

}  // namespace

std::vector<std::vector<Vec2>> ShadowRegions(float height, const Vec4& area) {
    const State& s = S();
    std::vector<std::vector<Vec2>> regions;
    const Light* key = KeyLight();
    if (!s.shadowReady || !key || s.shadowHolds.size() < 2)
        return regions;
    const Vec3 dir = key->Direction();
    if (dir.y > -1e-3f) {
        // Light along the surface or from below it: a shadow may fall anywhere.
        regions.push_back({{area.x, area.y}, {area.z, area.y}, {area.z, area.w}, {area.x, area.w}});
        return regions;
    }
    // How far round a point the filter reads: the point moves out along its normal by 1.5 texels (under 0.6 of
    // the map's across the light), the taps lie 0.9 texel off it and each blends the texels within one: three
    // texels' width on the surface, slanted by the light, hold it all.
    const float margin = 3.0f * s.shadowTexelWorld / -dir.y;
    for (size_t i = 1; i < s.shadowHolds.size(); ++i) {
        const ShadowCaster& caster = s.shadowHolds[i];
        const Bounds local = caster.mesh->LocalBounds();
        if (local.Empty() || local.Transformed(caster.model).max.y <= height)
            continue;  // wholly under the surface: the light comes from above
        // Two outlines that hold its shadow, of which the smaller is kept: round its own box, turned as it is (a cue
        // lying across the table casts a thin slanting strip, not its bounds' square), and round the sphere that
        // holds its points (a ball, turned any way as it rolls). Each is that box's corners carried along the light
        // down to the surface (those under it, back up), widened by the margin.
        auto outlineOf = [&](const std::array<Vec3, 8>& corners) {
            std::vector<Vec2> points;
            for (const Vec3& c : corners) {
                const Vec3 p = c + dir * ((c.y - height) / -dir.y);
                for (Vec2 side : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
                    points.push_back(Vec2(p.x, p.z) + side * margin);
            }
            return Clip(Outline(std::move(points)), area);
        };
        std::array<Vec3, 8> turned, round;
        const Vec3 centre = local.Center();
        float radius = 0;
        for (const Vec3& p : caster.mesh->positions)
            radius = std::max(radius, glm::length(p - centre));
        const glm::mat3 m(caster.model);
        radius *= std::max({glm::length(m[0]), glm::length(m[1]), glm::length(m[2])});
        const Vec3 middle(caster.model * Vec4(centre, 1));
        for (int k = 0; k < 8; ++k) {
            turned[size_t(k)] =
                Vec3(caster.model * Vec4(k & 1 ? local.max.x : local.min.x, k & 2 ? local.max.y : local.min.y,
                                         k & 4 ? local.max.z : local.min.z, 1));
            const Vec3 side(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
            round[size_t(k)] = middle + side * radius;
        }
        std::vector<Vec2> outline = outlineOf(turned), other = outlineOf(round);
        if (!other.empty() && (outline.empty() || Area(other) < Area(outline)))
            outline = std::move(other);
        if (!outline.empty())
            regions.push_back(std::move(outline));
    }
    return regions;
}

bool LevelSurfaceOf(const Mesh& mesh, LevelSurface& out) {
    const auto& p = mesh.positions;
    if (p.size() < 3 || mesh.uvs.size() != p.size() || mesh.normals.size() != p.size())
        return false;
    const float height = p[0].y;
    for (size_t i = 0; i < p.size(); ++i)
        if (std::fabs(p[i].y - height) > 1e-5f || mesh.normals[i].y < 0.9999f)
            return false;
    if (!mesh.colors.empty())
        for (const Color& c : mesh.colors)
            if (c.r != mesh.colors[0].r || c.g != mesh.colors[0].g || c.b != mesh.colors[0].b ||
                c.a != mesh.colors[0].a)
                return false;
    // Three corners that span it: the first point, the farthest from it, and the farthest from the line of both.
    auto xz = [&](size_t i) { return Vec2(p[i].x, p[i].z); };
    size_t b = 0, c = 0;
    for (size_t i = 1; i < p.size(); ++i)
        if (glm::length(xz(i) - xz(0)) > glm::length(xz(b) - xz(0)))
            b = i;
    auto across = [&](size_t i) {
        const Vec2 d1 = xz(b) - xz(0), d2 = xz(i) - xz(0);
        return std::fabs(d1.x * d2.y - d1.y * d2.x);
    };
    for (size_t i = 1; i < p.size(); ++i)
        if (across(i) > across(c))
            c = i;
    const glm::mat2 span(xz(b) - xz(0), xz(c) - xz(0));
    if (std::fabs(glm::determinant(span)) < 1e-10f)
        return false;
    const glm::mat2 uvSpan(mesh.uvs[b] - mesh.uvs[0], mesh.uvs[c] - mesh.uvs[0]);
    const glm::mat2 perUnit = uvSpan * glm::inverse(span);
    const Vec2 offset = mesh.uvs[0] - perUnit * xz(0);
    for (size_t i = 0; i < p.size(); ++i)
        if (glm::length(perUnit * xz(i) + offset - mesh.uvs[i]) > 1e-4f * (1.0f + glm::length(mesh.uvs[i])))
            return false;  // the coordinates don't change evenly across it
    out.height = height;
    out.uvMap = glm::mat3x2(perUnit[0], perUnit[1], offset);
    out.color = mesh.colors.empty() ? Color::White() : mesh.colors[0];
    return true;
}

}  // namespace tivra::pass3d
