#pragma once
// What the physics knows of the table's parts: every ball carries a BallInfo that turns its contacts and pocket
// triggers into the table's events; cushions carry a RailInfo, pocket jaws a PocketRailInfo, pocket triggers a
// PocketInfo.

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace Tivra3PrimePool {

class BallMovementSystem;

class RailInfo : public tivra::Component {
public:
    int id = 0;
};

class PocketRailInfo : public tivra::Component {
public:
    int pocket = 0;
};

class PocketInfo : public tivra::Component {
public:
    int id = -1;
};

class BallInfo : public tivra::Component, public tivra::ContactListener {
public:
    static constexpr float MIN_VELOCITY_VALUE = 0.001f;

    int id = -1;
    bool isCueBall = false;
    tivra::Ref<tivra::Rigidbody> rb;
    tivra::Ref<tivra::SphereCollider> sphereCollider;
    tivra::Ref<BallMovementSystem> system;
    // Set when the ball has entered a pocket; cleared when it is put back.
    bool alreadyInPocket = false;
    tivra::Vec3 previousPosition{0};
    // The impulse of the contact this ball last reported, for those who hear the contact by its balls alone.
    float lastContactImpulse = 0;

    int Id() const { return id; }
    float Radius() const;
    // False while asleep or kinematic; else whether it rolls or spins faster than the least speed.
    bool IsMoving() const;
    float BallEnergy() const;
    void InitializeBall();
    void SetPreviousPosition();

    void OnContactEnd(const tivra::Contact& contact) override;
    void OnTriggerEnter(const tivra::Contact& contact) override;
};

}  // namespace Tivra3PrimePool
