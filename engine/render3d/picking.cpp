/*
 * Turns a screen point into a world ray and finds the mesh triangles a ray meets. RaycastMeshes
 * takes the nearest hit of RaycastAllMeshes, which tries RaycastRenderer on each enabled renderer
 * in the layer mask and sorts the hits by world distance. `drawn` is not consulted, so undrawn
 * meshes are hit too.
 */
#include "engine/render3d/picking.h"

#include "engine/core/stable_sort.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/scene_object.h"

namespace tivra {

Ray ScreenPointToRay(const Camera& camera, Vec2 screen) {
    RectF px = camera.PixelRect();
    // Maps the camera's rectangle to -1..1: with px.x 100 and width 400, screen x 200 gives 100 /
    // 400 * 2 - 1 = -0.5.
    Vec2 ndc{(screen.x - px.x) / std::max(px.width, 1.0f) * 2 - 1,
             (screen.y - px.y) / std::max(px.height, 1.0f) * 2 - 1};
    Mat4 inverse = glm::inverse(camera.ViewProjection());
    // The same pixel on the near and far planes. The ray starts on the near plane, not at the
    // camera, which serves perspective and orthographic views alike.
    Vec4 a = inverse * Vec4(ndc, -1, 1), b = inverse * Vec4(ndc, 1, 1);
    Vec3 from = Vec3(a) / a.w, to = Vec3(b) / b.w;
    Vec3 d = to - from;
    float len = glm::length(d);
    return {from, len > 1e-12f ? d / len : Vec3(0, 0, 1)};
}

bool RaycastRenderer(const Ray& ray, const MeshRenderer& r, MeshHit& hit) {
    const Mesh* mesh = r.mesh.get();
    if (!mesh || !mesh->Valid() || mesh->indices.empty())
        return false;
    float boxDistance = 0;
    // The box only rules a mesh out before its triangles are walked; its distance goes unused.
    if (!IntersectRayBounds(ray, r.WorldBounds(), boxDistance))
        return false;
    // Triangles are tested in the mesh's own space; distances are measured back in the world.
    const Mat4& toWorld = r.Owner().LocalToWorld();
    Mat4 toLocal = glm::inverse(toWorld);
    Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1));
    Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0));
    if (glm::length(d) < 1e-20f)
        return false;
    Ray local{o, d};
    bool found = false;
    float best = 0;
    uint32_t bestTriangle = 0;
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        float s = 0;
        Vec3 a = mesh->positions[mesh->indices[t]], b = mesh->positions[mesh->indices[t + 1]],
             c = mesh->positions[mesh->indices[t + 2]];
        if (IntersectRayTriangle(local, a, b, c, s) && (!found || s < best)) {
            found = true;
            best = s;
            bestTriangle = uint32_t(t / 3);
        }
    }
    if (!found)
        return false;
    // `local.direction` is not unit length, so `best` is in units of it: the world point gives the true distance.
    Vec3 localPoint = o + d * best;
    Vec3 point = Vec3(toWorld * Vec4(localPoint, 1));
    const uint32_t* tri = &mesh->indices[size_t(bestTriangle) * 3];
    Vec3 a = mesh->positions[tri[0]], b = mesh->positions[tri[1]], c = mesh->positions[tri[2]];
    // The inverse transpose keeps the normal perpendicular under uneven scale: scaling x by 2
    // turns (1, 1, 0) into (0.5, 1, 0) before normalising.
    Vec3 normal = glm::transpose(glm::inverse(glm::mat3(toWorld))) * glm::cross(b - a, c - a);
    float len = glm::length(normal);
    normal = len > 1e-20f ? normal / len : -ray.direction;
    // The normal faces back along the ray, whichever way the triangle is wound.
    if (glm::dot(normal, ray.direction) > 0)
        normal = -normal;
    hit.renderer = const_cast<MeshRenderer*>(&r);
    hit.point = point;
    hit.normal = normal;
    hit.distance = glm::length(point - ray.origin);
    hit.triangle = bestTriangle;
    return true;
}

std::vector<MeshHit> RaycastAllMeshes(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<MeshHit> hits;
    Ray unit = ray;
    float len = glm::length(ray.direction);
    if (len < 1e-20f)
        return hits;
    // RaycastRenderer falls back to the reversed ray direction as a normal, so it must be unit
    // length.
    unit.direction = ray.direction / len;
    for (MeshRenderer* r : World3D::Renderers()) {
        int layer = r->Owner().layer;
        // The range check comes before the shift, which is undefined for a negative count or one
        // past 31.
        if (!r->IsActiveAndEnabled() || layer < 0 || layer > 31 || !(layerMask & (1u << layer)))
            continue;
        MeshHit hit;
        if (RaycastRenderer(unit, *r, hit) && hit.distance <= maxDistance)
            hits.push_back(hit);
    }
    // Equal distances keep the order in which the renderers were enabled.
    StableSort(hits, [](const MeshHit& a, const MeshHit& b) { return a.distance < b.distance; });
    return hits;
}

bool RaycastMeshes(const Ray& ray, MeshHit& hit, float maxDistance, uint32_t layerMask) {
    auto hits = RaycastAllMeshes(ray, maxDistance, layerMask);
    // On a miss the caller's `hit` is left as it was.
    if (hits.empty())
        return false;
    hit = hits.front();
    return true;
}

}  // namespace tivra
