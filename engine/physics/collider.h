#pragma once
// Colliders give a scene object a shape. On an object with a Rigidbody, the first solid collider is that
// body's shape (all of them, each at its centre, when the body asks for a compound shape); on any other object a
// collider is static and follows its object's transform. A trigger collider never pushes: it only reports overlaps, and
// rides along with its object's body, if any. Sizes are in the object's local space and follow its scale.

#include <cstdint>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace tivra {

namespace physics_detail {
struct ColliderRecord;
struct WorldState;
}  // namespace physics_detail

class Collider : public Component {
public:
    struct Bounds {
        Vec3 min{0}, max{0};
        bool Contains(Vec3 p) const {
            return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
        }
    };

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);
    const PhysicsMaterial& Material() const { return material; }
    void SetMaterial(const PhysicsMaterial& value);
    // The shape's centre in the object's local space (its origin unless set).
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);
    // The body this collider moves with, or nullptr when it is static.
    Rigidbody* AttachedBody() const;
    // The world box around the shape as the physics sees it now; an empty box at the object when it is not
    // in the world.
    Bounds WorldBounds() const;
    bool InWorld() const { return record != nullptr; }

    ~Collider() override;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    // The shape changed: the world builds it again.
    void Changed();

private:
    friend struct physics_detail::ColliderRecord;
    friend struct physics_detail::WorldState;
    friend class PhysicsWorld;

    bool trigger = false;
    PhysicsMaterial material;
    Vec3 center{0};
    physics_detail::ColliderRecord* record = nullptr;
    uint64_t serial = 0;  // the world's creation order; kept while the world lasts
    uint64_t serialWorld = 0;
};

class SphereCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    float radius = 0.5f;
};

class BoxCollider : public Collider {
public:
    Vec3 Size() const { return size; }
    void SetSize(Vec3 value);

private:
    Vec3 size{1, 1, 1};
};

// A capsule along one of the object's local axes (Y unless set); height counts the two caps.
class CapsuleCollider : public Collider {
public:
    enum class Direction { X, Y, Z };
    float Radius() const { return radius; }
    float Height() const { return height; }
    void SetSize(float radiusValue, float heightValue);
    Direction Axis() const { return direction; }
    void SetDirection(Direction value);

private:
    float radius = 0.5f;
    float height = 2.0f;
    Direction direction = Direction::Y;
};

// A triangle mesh, or its convex hull. Only a convex mesh may be a moving body's shape; a concave one is
// for static things (terrain, jaws) and a body given one moves without it.
class MeshCollider : public Collider {
public:
    // Three indices a triangle; an index out of range throws std::out_of_range before anything changes.
    void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    void SetConvex(bool value);
    bool Convex() const { return convex; }
    const std::vector<Vec3>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }

private:
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    bool convex = false;
};

}  // namespace tivra
