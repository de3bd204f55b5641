/*
 * Answers how a ball is moving and turns the engine's contact callbacks into calls on the table's
 * system. Contacts are sorted by the component found on the other object: ball, rail, pocket rail
 * or pocket. Without a system or a live collider a callback does nothing. A ball enters a pocket
 * once, until InitializeBall clears its flag.
 */
#include "games/pool/physics/ball_info.h"

#include <glm/gtx/norm.hpp>

#include "engine/scene/scene_object.h"
#include "games/pool/physics/ball_movement_system.h"

namespace Tivra3PrimePool {

float BallInfo::Radius() const {
    const tivra::SphereCollider* sphere = sphereCollider.TryGet();
    return sphere ? sphere->Radius() : 0;
}

bool BallInfo::IsMoving() const {
    const tivra::Rigidbody* body = rb.TryGet();
    if (!body || body->IsSleeping() || body->IsKinematic() || !body->InWorld()) {
        return false;
    }
    // Radius times angular velocity is the speed of the ball's surface, so a ball spinning on the
    // spot still counts as moving. At radius 0.03, 10 radians a second make 0.3.
    return glm::length(body->Velocity()) > MIN_VELOCITY_VALUE ||
           Radius() * glm::length(body->AngularVelocity()) > MIN_VELOCITY_VALUE;
}

float BallInfo::BallEnergy() const {
    const tivra::Rigidbody* body = rb.TryGet();
    if (!body) {
        return 0;
    }
    return glm::length(body->Velocity()) + Radius() * glm::length(body->AngularVelocity());
}

void BallInfo::InitializeBall() {
    alreadyInPocket = false;
    SetPreviousPosition();
}

void BallInfo::SetPreviousPosition() {
    previousPosition = Owner().LocalPosition();
}

void BallInfo::OnContactEnd(const tivra::Contact& contact) {
    BallMovementSystem* table = system.TryGet();
    tivra::Collider* other = contact.other.TryGet();
    if (!table || !other) {
        return;
    }
    tivra::SceneObject& object = other->Owner();
    if (BallInfo* ball = object.GetComponent<BallInfo>()) {
        // Every contact as the engine reports it goes out on the table's group; the table filters it there.
        lastContactImpulse = contact.impulse;
        if (id == 0) {
            table->StunCueBallOnBreak(*this);
        }
        // Either the event or the direct call, never both, or the contact would be handled twice.
        if (table->tableSO) {
            table->tableSO->BallCollisionRawEvent.Raise(*this, *ball);
        } else {
            table->BallsCollidedRaw(*this, *ball, contact.impulse);
        }
    }
    if (object.GetComponent<RailInfo>()) {
        table->BallRail(*this, contact.impulse, other);
    }
    if (object.GetComponent<PocketRailInfo>()) {
        table->BallPocketRail(*this);
    }
}

void BallInfo::OnTriggerEnter(const tivra::Contact& contact) {
    BallMovementSystem* table = system.TryGet();
    tivra::Collider* other = contact.other.TryGet();
    if (alreadyInPocket || !table || !other) {
        return;
    }
    if (PocketInfo* pocket = other->Owner().GetComponent<PocketInfo>()) {
        // Set before the table is told, so another trigger arriving during or after that call is
        // ignored.
        alreadyInPocket = true;
        table->BallEnteredPocket(*this, pocket->id);
    }
}

}  // namespace Tivra3PrimePool
