#pragma once
// What stands on a hole besides its ground: tree trunks and canopies, rocks, buildings, the flag pole, volumes the
// ball may not rest in. Each is a simple solid (a sphere or an upright cylinder) tagged with a collider type whose
// tuning tells the ball how to react.

#include <optional>
#include <string>
#include <vector>

#include "games/golf/course/surface_type.h"
#include "games/golf/course/terrain_field.h"

namespace Tivra3PrimeGolf {

enum class EVFX : int {
    Holed,
    Leaves,
    PalmLeaves,
    InWater,
    HitSand,
    HitDirt,
    HitGrass,
    HitGrassSmall,
    HitRough,
    HitRoughSmall,
    HitPath,
    HitPathSmall,
    StrikeFromTee,
    StrikeFromRough,
    StrikeFromFair,
    StrikeFromDirt,
    StrikeFromSand,
    StrikePutt,
    _NUM,
};

class GolfCollider {
public:
    enum class EType : int {
        OOB = 0,
        Exclusion = 1,
        Soft_Tree = 2,
        Hard_Tree = 3,
        Hard_Rocks = 4,
        Hard_Building = 5,
        Hard_CartPath = 6,
        Hard_FlagPole = 7,
        Hard_GolfCart = 8,
        Soft_TreePalms = 9,
        Soft_FernBush = 10,
        _NUM = 11,
        _INVALID = 12,
    };
    enum class EShape { Sphere, Cylinder };

    EType type = EType::Hard_Tree;
    EShape shape = EShape::Sphere;
    Vec3 centre{0};  // a sphere's centre; a cylinder's foot
    float radius = 1;
    float height = 0;  // a cylinder's height above its foot

    bool Contains(Vec3 point) const;
    Vec3 BoundsCentre() const { return shape == EShape::Sphere ? centre : centre + Vec3(0, height / 2, 0); }
};

struct ColliderHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    int collider = -1;  // index into the hole's colliders; -1 for a cart path's surface
    float distance = 0;
};

// The first solid the segment from `from` to `to` enters (a segment that starts inside a solid does not hit it).
std::optional<ColliderHit> LineCast(const std::vector<GolfCollider>& colliders, Vec3 from, Vec3 to);
// Whether a ray from the point toward the collider's centre, no longer than the way there, hits it: true when the
// point lies outside.
bool RayReachesCollider(const GolfCollider& collider, Vec3 from);

class GolfColliderTuning {
public:
    enum class EPattern { OOB = 0, Soft = 1, Exclusion = 2, Hard = 3 };

    std::string name;
    GolfCollider::EType type = GolfCollider::EType::_INVALID;
    EPattern pattern = EPattern::Hard;
    float softDrag = 0;
    float bounceXZ = 0.25f;
    float bounceY = 0.25f;
    float bounceAngularVelocityKeep = 1;
    float bounceVelAVelInterplayCoef = 0.5f;
    Vec3 surfaceVelAdjust{1, 1, 1};
    float captureThreshold = 0;
    ESurfaceType rollingSurfaceType = ESurfaceType::Dirt;
    EVFX collisionVFX = EVFX::Leaves;
};

class GolfColliderTuningLibrary {
public:
    std::vector<GolfColliderTuning> colliderTunings;  // indexed by GolfCollider::EType

    const GolfColliderTuning& GetTuning(GolfCollider::EType type) const;
};

const char* ColliderTypeName(GolfCollider::EType type);

}  // namespace Tivra3PrimeGolf
