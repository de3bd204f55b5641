#pragma once
// A component that also derives from ContactListener hears of the contacts and trigger overlaps of the
// colliders on its object. Calls come from inside the physics step, right after the inner step in which the
// change happened, so a listener may change velocities before the world moves on. Ends come before begins of
// the same inner step, and each group in order of impact. An exception is logged and ends that call only.
//
//     class Ball : public Component, public ContactListener {
//         void OnContactEnd(const Contact& contact) override { ... }
//     };

#include "engine/physics/physics_types.h"

namespace tivra {

class ContactListener {
public:
    virtual ~ContactListener() = default;

    virtual void OnContactBegin(const Contact& contact) {}
    // Once per Simulate call, for every contact that lasts past it.
    virtual void OnContactStay(const Contact& contact) {}
    virtual void OnContactEnd(const Contact& contact) {}

    // Trigger overlaps, told to both sides: `contact.other` is the collider on the far side.
    virtual void OnTriggerEnter(const Contact& contact) {}
    virtual void OnTriggerStay(const Contact& contact) {}
    virtual void OnTriggerExit(const Contact& contact) {}
};

}  // namespace tivra
