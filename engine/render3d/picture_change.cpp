// Which pixels of a kept picture a frame must draw again, when all that changed is where some renderers stand.
#include <algorithm>
#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/render3d/light.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/scene/scene_object.h"

namespace tivra::pass3d {

namespace {

// Pixels round what changed that a draw may still reach: a triangle's edge rounded outwards, and the 2 x 2 blocks
// whose rates of change a texture lookup reads.
constexpr int kPixelMargin = 2;

// The screen box round convex solids, each given by its corners: what lies behind the camera's plane is cut off
// at it first (a mover beside the camera reaches over the picture's side, not behind it).
struct ScreenBox {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const Mat4& viewProjection;
    const int w, h;
    ScreenBox(const Mat4& viewProjection, int w, int h) : viewProjection(viewProjection), w(w), h(h) {}

    void AddClip(const Vec4& c) {
        // Held a little past the picture's sides, where a far point's place stops mattering.
        const float x = std::clamp((c.x / c.w * 0.5f + 0.5f) * float(w), -64.0f, float(w) + 64),
                    y = std::clamp((c.y / c.w * 0.5f + 0.5f) * float(h), -64.0f, float(h) + 64);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Every edge of the solid joins two of its corners: where one of two corners lies behind the plane, the point
    // between them on the plane stands in for it.
    void AddSolid(const Vec3* corners, int n) {
        constexpr float kPlane = 1e-3f;
        Vec4 clip[16];
        for (int i = 0; i < n; ++i) {
            clip[i] = viewProjection * Vec4(corners[i], 1);
            if (clip[i].w >= kPlane)
                AddClip(clip[i]);
        }
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if ((clip[i].w >= kPlane) != (clip[j].w >= kPlane)) {
                    const float t = (kPlane - clip[i].w) / (clip[j].w - clip[i].w);
                    AddClip(clip[i] + (clip[j] - clip[i]) * t);
                }
    }
    void AddBox(const Bounds& b) {
        Vec3 corners[8];
        for (int i = 0; i < 8; ++i)
            corners[i] = {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
        AddSolid(corners, 8);
    }
};

}  // namespace

bool ChangedPixels(const Camera& camera, const PictureRecord& last, const PictureRecord& now, int w, int h,
                   PixelBox& box) {
    if (!last.inPart || !now.inPart || last.Empty() || last.fixed != now.fixed ||
        last.places.size() != now.places.size())
        return false;
    const State& s = S();
    const Mat4 vp = camera.ViewProjection();
    // A shadow falls along the light until it meets what lies lowest in the scene: nothing lower can take it.
    const Light* key = s.shadowReady ? KeyLight() : nullptr;
    const Vec3 dir = key ? key->Direction() : Vec3(0, -1, 0);
    float lowest = 0;
    if (key) {
        if (dir.y > -0.05f)
            return false;  // a light along the ground: its shadows reach too far to bound
        Bounds all;
        for (const PictureRecord* record : {&last, &now})
            for (const PicturePlace& p : record->places)
                all.Add(p.bounds);
        lowest = all.Empty() ? 0 : all.min.y;
    }
    ScreenBox screen(vp, w, h);
    for (size_t i = 0; i < now.places.size(); ++i) {
        const PicturePlace &was = last.places[i], &is = now.places[i];
        if (was.renderer != is.renderer)
            return false;
        if (was == is)
            continue;
        const MeshRenderer* r = is.renderer;
        const bool casts = key && r->castShadows && (!r->material || r->material->mode == SurfaceMode::Opaque) &&
                           !(was.model == is.model && was.shadowMeshVersion == is.shadowMeshVersion &&
                             (r->shadowMesh || was.meshVersion == is.meshVersion));
        for (const PicturePlace* place : {&was, &is}) {
            if (!place->bounds.Empty())
                screen.AddBox(place->bounds);
            if (!casts || place->casting.Empty())
                continue;
            // The shadow: the caster's box widened by what the lookup reads round a point, and that box carried
            // along the light down to the lowest receiver.
            Bounds cast = place->casting;
            cast.min -= Vec3(kShadowReach * s.shadowTexelWorld);
            cast.max += Vec3(kShadowReach * s.shadowTexelWorld);
            Vec3 corners[16];
            for (int c = 0; c < 8; ++c) {
                corners[c] = {c & 1 ? cast.max.x : cast.min.x, c & 2 ? cast.max.y : cast.min.y,
                              c & 4 ? cast.max.z : cast.min.z};
                corners[c + 8] = corners[c] + dir * (std::max(corners[c].y - lowest, 0.0f) / -dir.y);
            }
            screen.AddSolid(corners, 16);
        }
    }
    box = {};
    if (screen.x1 < screen.x0)
        return true;  // nothing moved: nothing to draw
    // Whole pixels round it, and in blocks of 16, as the software rasteriser shades them.
    auto down = [](float v, int m) { return (int(std::floor(v)) - m) & ~15; };
    auto up = [](float v, int m) { return (int(std::ceil(v)) + m + 15) & ~15; };
    box.x0 = std::clamp(down(screen.x0, kPixelMargin), 0, w);
    box.y0 = std::clamp(down(screen.y0, kPixelMargin), 0, h);
    box.x1 = std::clamp(up(screen.x1, kPixelMargin), 0, w);
    box.y1 = std::clamp(up(screen.y1, kPixelMargin), 0, h);
    return true;
}

}  // namespace tivra::pass3d
