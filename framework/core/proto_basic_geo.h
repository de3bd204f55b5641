#pragma once
// Two generators for building scenes: a flat rectangle mesh in one of two planes, one- or two-sided, and a ring
// of capsule colliders (an approximate torus for physics).

#include <stdexcept>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace TivProto {

class ProtoBasicGeo : public tivra::Component {
public:
    enum class EPattern : int32_t { PlaneXY = 0, PlaneXZ = 1 };

    EPattern Pattern = EPattern::PlaneXY;
    tivra::Vec3 Size{1, 1, 1};
    bool GenerateFrontSide = true;
    bool GenerateBackSide = false;

    // Rebuilds the mesh of the object's mesh renderer. Throws std::out_of_range for an unknown pattern.
    void Generate();
    void OnValidate() { Generate(); }
};

class ProtoRingCollider : public tivra::Component {
public:
    float radius = 10;
    float width = 1;
    float segmentCount = 16;
    tivra::PhysicsMaterial material;

    // Replaces the children with one capsule a segment; fewer than 3 segments make no ring.
    void Generate();
};

}  // namespace TivProto
