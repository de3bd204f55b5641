#pragma once
// Queries over the enabled 2D colliders. Answers come in a fixed order: overlaps in the order the colliders were
// switched on, casts nearest first (ties in that same order). `layerMask` bit n admits objects of layer n.

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace tivra {

class Collider2D;
class Camera;

struct CastHit2D {
    Collider2D* collider = nullptr;
    float distance = 0;
    Vec2 point{0};  // where the shapes touch
    Vec2 normal{0};
    Vec2 centroid{0};  // the cast circle's centre as it touches: origin + direction x distance
};

class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
    static std::vector<CastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                                uint32_t layerMask = kAllLayers);
    static std::optional<CastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                               uint32_t layerMask = kAllLayers);

    // The collider a touch at a screen point hits through `camera`: the one drawn on top (by its object's renderer's
    // sorting, then nearest the camera), or null.
    static Collider2D* Pick(const Camera& camera, Vec2 screen, Vec3* worldPoint = nullptr);

    // Internal: kept by the colliders.
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);
    static const std::vector<Collider2D*>& All();
};

}  // namespace tivra
