/*
 * Setters check a new value, store it and hand the owner object to Refresh, which brings the
 * world's records for it in line with its components. Enabling and disabling go through the same
 * call. Queries read the other way, through the record pointer, which is null while the collider
 * is not in the world. A rejected value throws before any member is touched, so the old shape
 * stays in force.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <stdexcept>

#include "engine/physics/physics_internal.h"
#include "engine/scene/scene_object.h"

namespace tivra {

using namespace physics_detail;

Collider::~Collider() {
    // OnDisable has normally taken it out; a collider freed without one must not leave a dangling record.
    if (record) {
        if (WorldState* state = PhysicsWorld::Get().Existing()) {
            state->RemoveObjectRecords(Owner());
        }
    }
}

void Collider::OnEnable() {
    Refresh(Owner());
}

// The same call as on enabling: Refresh works from the components that are live now, so it needs
// no word of which way the change went.
void Collider::OnDisable() {
    Refresh(Owner());
}

// On an inactive collider the new value is only stored; the Refresh in OnEnable picks it up later.
void Collider::Changed() {
    if (IsActiveAndEnabled()) {
        Refresh(Owner());
    }
}

void Collider::SetTrigger(bool value) {
    if (trigger != value) {
        trigger = value;
        Changed();
    }
}

void Collider::SetMaterial(const PhysicsMaterial& value) {
    // Read at every new contact point: no rebuild needed.
    material = value;
}

Rigidbody* Collider::AttachedBody() const {
    return record && record->body ? record->body->body : nullptr;
}

void Collider::SetCenter(Vec3 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
        throw std::invalid_argument("a collider's centre must be finite");
    }
    if (center != value) {
        center = value;
        Changed();
    }
}

Collider::Bounds Collider::WorldBounds() const {
    if (!record) {
        Vec3 at = Owner().Position();
        return {at, at};
    }
    PhysicsWorld::Get().SyncTransforms();
    // Checked again because the sync works on the world's records: one gone by now gives the empty
    // box instead of a null dereference.
    if (!record) {
        Vec3 at = Owner().Position();
        return {at, at};
    }
    btVector3 low, high;
    btTransform pose = record->object->getWorldTransform();
    if (record->part >= 0 && record->body && record->body->compound) {
        pose = pose * record->body->compound->getChildTransform(record->part);  // a part sits at its own centre
    }
    record->shape->getAabb(pose, low, high);
    return {FromBt(low), FromBt(high)};
}

void SphereCollider::SetRadius(float value) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with 0 and negatives.
    if (!(value > 0)) {
        throw std::invalid_argument("a sphere's radius must be above 0");
    }
    if (radius != value) {
        radius = value;
        Changed();
    }
}

void BoxCollider::SetSize(Vec3 value) {
    if (!(value.x > 0 && value.y > 0 && value.z > 0)) {
        throw std::invalid_argument("a box's size must be above 0 on every axis");
    }
    if (size != value) {
        size = value;
        Changed();
    }
}

void CapsuleCollider::SetSize(float radiusValue, float heightValue) {
    if (!(radiusValue > 0) || !(heightValue >= 0)) {
        throw std::invalid_argument("a capsule needs a radius above 0 and a height of 0 or more");
    }
    // No test for equal values here, nor in SetMesh: each call on an active collider refreshes its
    // object.
    radius = radiusValue;
    height = heightValue;
    Changed();
}

void CapsuleCollider::SetDirection(Direction value) {
    if (direction == value) {
        return;
    }
    direction = value;
    Changed();
}

void MeshCollider::SetMesh(std::vector<Vec3> newVertices, std::vector<uint32_t> newIndices) {
    if (newIndices.size() % 3 != 0) {
        throw std::invalid_argument("a mesh needs three indices a triangle");
    }
    for (uint32_t index : newIndices) {
        // With 4 vertices, index 3 passes and 4 throws. Two empty lists pass both checks.
        if (index >= newVertices.size()) {
            throw std::out_of_range("a mesh index points past its vertices");
        }
    }
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    Changed();
}

void MeshCollider::SetConvex(bool value) {
    if (convex != value) {
        convex = value;
        Changed();
    }
}

}  // namespace tivra
