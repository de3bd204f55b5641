/*
 * Darkens the terrain's vertex colours under a scrolling noise pattern. The late update recolours
 * at a fixed interval, or at once when the terrain has a new mesh. A refresh blends each vertex
 * from a kept copy of the colours as built, by the cloud cover over it, so one pass leaves no
 * trace in the next.
 */
#include "games/golf/presentation/cloud_shadows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/clock.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/golf/presentation/terrain_tiles.h"
#include "games/golf/presentation/wind_view.h"

namespace Tivra3PrimeGolf {
namespace {

// Hashes a lattice corner to a repeatable value in 0..1; the unsigned arithmetic wraps, so
// negative corners work too.
float Lattice(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise over a lattice of one texture unit.
float ValueNoise(Vec2 p) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int x = int(fx), y = int(fy);
    float tx = p.x - fx, ty = p.y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Lattice(x, y) + (Lattice(x + 1, y) - Lattice(x, y)) * tx;
    const float b = Lattice(x, y + 1) + (Lattice(x + 1, y + 1) - Lattice(x, y + 1)) * tx;
    return a + (b - a) * ty;
}

}  // namespace

float CloudShadows::CloudCover(Vec2 ground, const WindScript& wind) {
    const Vec2 uv =
        Vec2(ground.x * wind.noiseTiling.z * wind.noiseTiling.x, ground.y * wind.noiseTiling.w * wind.noiseTiling.y) -
        wind.tileAndOffcet;
    // Two octaves: banks of cloud with ragged edges.
    const float n = ValueNoise(uv * 3.0f) * 0.7f + ValueNoise(uv * 7.3f + Vec2(17.1f, 5.3f)) * 0.3f;
    // With a band of 0.4 to 0.6, noise of 0.45 gives t = 0.25 and a cover of about 0.84. A band of
    // no width becomes a hard step, with no division by zero.
    const float lo = wind.shadowCloudSmoothnes.x, hi = wind.shadowCloudSmoothnes.y;
    // Thick where the noise is low: full below the band, clear above it, so the sky is mostly open.
    const float t = hi > lo ? std::clamp((n - lo) / (hi - lo), 0.0f, 1.0f) : (n >= lo ? 1.0f : 0.0f);
    return 1 - t * t * (3 - 2 * t);
}

void CloudShadows::Refresh() {
    const WindScript* w = wind.TryGet();
    tivra::SceneObject* t = terrain.TryGet();
    tivra::MeshRenderer* renderer = t ? t->GetComponent<tivra::MeshRenderer>() : nullptr;
    tivra::Mesh* mesh = renderer ? renderer->mesh.get() : nullptr;
    if (!w || !mesh || mesh->colors.size() != mesh->positions.size()) {
        return;
    }
    // Copied once per mesh, before the loop darkens it: a later copy would take shaded colours for
    // clear ones.
    if (renderer->mesh != shaded) {
        // A new hole's ground: its colours as built are the clear sky's.
        shaded = renderer->mesh;
        clearColors = mesh->colors;
    }
    const tivra::Color shadow = w->cloudShadowColor;
    // A shadow alpha of 0, as rain sets it, gives strength 0; the loop still runs then, to put the
    // clear colours back.
    const float strength = std::clamp(w->shadowPower, 0.0f, 1.0f) * std::clamp(shadow.a, 0.0f, 1.0f);
    const Vec3 origin = t->Position();
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3 p = mesh->positions[i] + origin;
        const float k = strength > 0 ? strength * CloudCover(Vec2(p.x, p.z), *w) : 0.0f;
        const tivra::Color clear = clearColors[i];
        // The shadow colour multiplies the ground's: clear 0.5 under shadow 0.6 with k 0.5 gives
        // 0.4.
        mesh->colors[i] =
            tivra::Color(clear.r + (shadow.r * clear.r - clear.r) * k, clear.g + (shadow.g * clear.g - clear.g) * k,
                         clear.b + (shadow.b * clear.b - clear.b) * k, clear.a);
    }
    mesh->Changed();
    if (auto* tiles = t->GetComponent<TerrainTiles>()) {
        tiles->Follow();
    }
}

void CloudShadows::OnLateUpdate() {
    sinceRefresh += tivra::Time::DeltaTime();
    const tivra::SceneObject* t = terrain.TryGet();
    const tivra::MeshRenderer* renderer = t ? t->GetComponent<tivra::MeshRenderer>() : nullptr;
    // Stays true while a refresh has to give up, for want of wind say, so the new mesh is tried
    // again each frame.
    const bool newGround = renderer && renderer->mesh != shaded;
    if (sinceRefresh < kRefreshSeconds && !newGround) {
        return;
    }
    sinceRefresh = 0;
    Refresh();
}

}  // namespace Tivra3PrimeGolf
