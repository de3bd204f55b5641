#pragma once
// The plain values that physics hands out and takes in: materials, hits, contacts and query filters.
// Units are metres, kilograms and seconds; Y is up.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tivra {

class Collider;
class Rigidbody;

// How two materials' values are combined at a contact: the pair uses the higher of the two modes
// (Average < Minimum < Multiply < Maximum).
enum class MaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
    float bounce = 0.0f;            // restitution, 0 to 1
    float friction = 0.5f;          // sliding friction coefficient
    float rollingFriction = 0.0f;   // resists rolling: metres of lever arm, as the solver takes it
    float spinningFriction = 0.0f;  // resists spinning about the contact normal
    MaterialCombine frictionCombine = MaterialCombine::Average;
    MaterialCombine bounceCombine = MaterialCombine::Average;
};

enum class ForceMode {
    Force,           // newtons, spread over the next step
    Impulse,         // newton seconds, now
    Acceleration,    // metres per second squared, over the next step, whatever the mass
    VelocityChange,  // metres per second, now, whatever the mass
};

// Which colliders a query sees: a mask of layers (bit n is layer n), whether triggers count, and one collider to
// look through (a cast from inside a body need not meet the body itself, nor pay for finding how deep it is in it).
struct QueryFilter {
    uint32_t layerMask = ~0u;
    bool triggers = true;
    Ref<Collider> ignore;
};

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> body;  // empty for a static collider
    Vec3 point{0};        // world point of contact; for a sphere cast, on the surface that was met
    Vec3 normal{0};       // surface normal at the point, facing the caster
    float distance = 0;   // along the direction; 0 for what a cast overlapped at its start
};

// One side's view of a contact between two colliders. A contact begins when two colliders first touch,
// stays while they touch, and ends when they part or one leaves the world; each side hears each of these
// once. `order` numbers contacts by their moment of impact, from 1.
struct Contact {
    Ref<Collider> collider;  // this side's collider
    Ref<Collider> other;     // the other side's; empty when that collider was destroyed before the end
    Ref<Rigidbody> otherBody;
    Vec3 point{0};             // world point of the first touch
    Vec3 normal{0};            // at the first touch, pointing from the other side towards this one
    Vec3 relativeVelocity{0};  // at the first touch: the other's velocity minus this side's, at the point
    float impulse = 0;         // the largest normal impulse of a single step while the contact lasted
    uint64_t order = 0;
};

}  // namespace tivra
