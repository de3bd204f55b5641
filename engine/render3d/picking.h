#pragma once
// Ray picking against meshes: a screen point becomes a ray from the camera, which is tested against each mesh's
// world bounds and then its triangles; the nearest hit wins. Works without a display.

#include <cstdint>
#include <vector>

#include "engine/render3d/bounds.h"

namespace tivra {

class Camera;
class MeshRenderer;

// Named apart from the physics world's hits: the two are different types in one namespace.
struct MeshHit {
    MeshRenderer* renderer = nullptr;
    Vec3 point{0};
    Vec3 normal{0};  // the face's, in world space, turned towards the ray's origin
    float distance = 0;
    uint32_t triangle = 0;
};

// The ray through a point of the screen (pixels from the lower left, as Camera::ScreenToWorld takes it).
Ray ScreenPointToRay(const Camera& camera, Vec2 screen);
// The nearest mesh the ray meets within `maxDistance`, among enabled renderers whose layer is in `layerMask`.
bool RaycastMeshes(const Ray& ray, MeshHit& hit, float maxDistance = 1e30f, uint32_t layerMask = 0xffffffffu);
// Every mesh the ray meets, nearest first (one hit a renderer).
std::vector<MeshHit> RaycastAllMeshes(const Ray& ray, float maxDistance = 1e30f, uint32_t layerMask = 0xffffffffu);
// The ray against one renderer's mesh.
bool RaycastRenderer(const Ray& ray, const MeshRenderer& renderer, MeshHit& hit);

}  // namespace tivra
