// Ball-to-ball impacts. Two free balls meeting is a two-body bounce along their line of centres. A ball that
// strikes a group of balls touching or all but touching each other (a rack) is another matter: real balls press
// on each other for a fraction of a millisecond, and in that time the push runs on through the group, ball by
// ball, and spreads out over every contact it crosses. The library's solver instead takes such a group as one
// body in a single step: the strike ran along a struck rack's edges to its back corners and left the rest all but
// still. Here the group is resolved by short springy contacts of its own, stepped on their own clock in
// microseconds along the lines of centres as they stand at the moment of impact; only the velocities it leaves
// are kept. A square hit on a packed rack still sends the striking ball back a little, as the rack behind the
// struck ball pushes back harder than one ball would.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace tivra::physics_detail {

namespace {

// Balls closer than this to a ball of the impact take part in it.
constexpr float kChainGap = 0.001f;
// The stiffness of two balls pressed into each other: force = stiffness x depth^1.5, as for two hard
// elastic spheres of 57 mm (they press for about a quarter of a millisecond at 5 m/s).
constexpr float kStiffness = 4.6e8f;
// The step of the impact's own clock, and about how long two balls press on each other.
constexpr float kPressStep = 5e-6f;
constexpr float kPressTime = 2.5e-4f;
// No impact lasts longer than this, however slowly a ball of it creeps up on another.
constexpr float kLongestImpact = 3e-3f;

struct Press {
    size_t a = 0, b = 0;  // indices into the group
    Vec3 normal{0};       // from a towards b
    float overlap = 0;    // how far they press into each other; below 0, the gap between them
    float bounce = 0;
    float damping = 0;  // per unit of depth^1.5 and of closing speed
    bool touched = false;
    float touchedAt = 0;
    float impulse = 0;
    Vec3 relative{0};  // b's velocity minus a's, when they first touched
};

}  // namespace

void WorldState::ResolveBallImpacts() {
    if (spheresDirty) {
        RefreshSpheres();
    }
    size_t count = spheres.size();
    for (SphereEntry& entry : spheres) {
        entry.center = FromBt(entry.body->rigid->getWorldTransform() * ToBt(entry.offset));
        entry.velocity = FromBt(entry.body->rigid->getLinearVelocity());
    }
    auto free = [&](const SphereEntry& s) { return s.dynamic && s.body->rigid->getInvMass() > 0; };
    auto meet = [&](const SphereEntry& a, const SphereEntry& b) {
        return free(a) && free(b) && ((a.mask >> b.layer) & 1u) && ((b.mask >> a.layer) & 1u) &&
               !owner.PairIgnored(a.pairKey, b.pairKey);
    };
    auto gap = [&](const SphereEntry& a, const SphereEntry& b) {
        return glm::length(b.center - a.center) - a.radius - b.radius;
    };

    // The balls that have just met, then every ball within reach of one of the group, in the world's order.
    std::vector<size_t> group;
    std::vector<bool> inGroup(count, false);
    auto join = [&](size_t i) {
        if (!inGroup[i]) {
            inGroup[i] = true;
            group.push_back(i);
        }
    };
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            const SphereEntry& a = spheres[i];
            const SphereEntry& b = spheres[j];
            if (meet(a, b) && gap(a, b) <= 0 && glm::dot(a.velocity - b.velocity, b.center - a.center) > 0) {
                join(i);
                join(j);
            }
        }
    }
    if (group.empty()) {
        return;
    }
    for (size_t k = 0; k < group.size(); ++k) {
        for (size_t j = 0; j < count; ++j) {
            if (!inGroup[j] && meet(spheres[group[k]], spheres[j]) && gap(spheres[group[k]], spheres[j]) < kChainGap) {
                join(j);
            }
        }
    }
    std::sort(group.begin(), group.end());

    std::vector<Vec3> velocity;
    std::vector<float> inverseMass;
    for (size_t i : group) {
        velocity.push_back(spheres[i].velocity);
        inverseMass.push_back(float(spheres[i].body->rigid->getInvMass()));
    }
    std::vector<Press> presses;
    for (size_t a = 0; a < group.size(); ++a) {
        for (size_t b = a + 1; b < group.size(); ++b) {
            const SphereEntry& sa = spheres[group[a]];
            const SphereEntry& sb = spheres[group[b]];
            Vec3 between = sb.center - sa.center;
            float distance = glm::length(between);
            if (!meet(sa, sb) || distance <= 0 || gap(sa, sb) >= kChainGap) {
                continue;
            }
            const PhysicsMaterial& ma = sa.body->shapeCollider->collider->Material();
            const PhysicsMaterial& mb = sb.body->shapeCollider->collider->Material();
            Press press;
            press.a = a;
            press.b = b;
            press.normal = between / distance;
            // Balls that already overlap a little (the library lets resting ones) start from just touching, so
            // that the overlap stores no push of its own.
            press.overlap = std::min(0.0f, -gap(sa, sb));
            press.bounce = CombineMaterial(ma.bounce, mb.bounce, ma.bounceCombine, mb.bounceCombine);
            presses.push_back(press);
        }
    }

    if (presses.size() == 1) {
        // Two balls alone: the bounce itself, at once.
        Press& press = presses[0];
        float closing = glm::dot(velocity[press.a] - velocity[press.b], press.normal);
        float bounce = closing < owner.BounceThreshold() ? 0.0f : press.bounce;
        float impulse = (1 + bounce) * closing / (inverseMass[press.a] + inverseMass[press.b]);
        press.touched = true;
        press.relative = velocity[press.b] - velocity[press.a];
        press.impulse = impulse;
        velocity[press.a] -= press.normal * (impulse * inverseMass[press.a]);
        velocity[press.b] += press.normal * (impulse * inverseMass[press.b]);
    } else {
        float dt = kPressStep;
        std::vector<float> impulses(presses.size());
        for (float t = 0; t < kLongestImpact; t += dt) {
            // Every contact's push from the same moment, then all of them at once: no contact goes first.
            for (size_t p = 0; p < presses.size(); ++p) {
                Press& press = presses[p];
                impulses[p] = 0;
                if (press.overlap <= 0) {
                    continue;
                }
                float closing = glm::dot(velocity[press.a] - velocity[press.b], press.normal);
                if (!press.touched) {
                    press.touched = true;
                    press.touchedAt = t;
                    press.relative = velocity[press.b] - velocity[press.a];
                    // Losing (1 - bounce) of the speed over the press, the way real balls do (Hunt and Crossley).
                    float bounce = closing < owner.BounceThreshold() ? 0.0f : press.bounce;
                    press.damping = closing > 0 ? 1.5f * (1 - bounce) * kStiffness / closing : 0.0f;
                }
                // The damping taken at the end of the step (implicit), so that a slow first touch stays calm.
                float depth = press.overlap * std::sqrt(press.overlap) * dt;
                float ease = inverseMass[press.a] + inverseMass[press.b];
                impulses[p] =
                    std::max(0.0f, depth * (kStiffness + press.damping * closing) / (1 + depth * press.damping * ease));
            }
            for (size_t p = 0; p < presses.size(); ++p) {
                Press& press = presses[p];
                velocity[press.a] -= press.normal * (impulses[p] * inverseMass[press.a]);
                velocity[press.b] += press.normal * (impulses[p] * inverseMass[press.b]);
                press.impulse += impulses[p];
            }
            bool going = false;
            for (Press& press : presses) {
                float closing = glm::dot(velocity[press.a] - velocity[press.b], press.normal);
                press.overlap += closing * dt;
                // Still pressing, or about to: a ball creeping up on another meets it in an impact of its own.
                going = going || press.overlap > 0 || (closing > 0 && -press.overlap < closing * kPressTime);
            }
            if (!going) {
                break;
            }
        }
    }

    for (size_t k = 0; k < group.size(); ++k) {
        const SphereEntry& entry = spheres[group[k]];
        if (velocity[k] != entry.velocity) {
            entry.body->rigid->setLinearVelocity(ToBt(velocity[k]));
            entry.body->rigid->activate(true);
        }
    }
    for (const Press& press : presses) {
        if (!press.touched) {
            continue;
        }
        const SphereEntry& sa = spheres[group[press.a]];
        const SphereEntry& sb = spheres[group[press.b]];
        ColliderRecord* a = sa.body->shapeCollider;
        ColliderRecord* b = sb.body->shapeCollider;
        bool swap = a->serial > b->serial;
        ImpactContact contact;
        contact.low = swap ? b : a;
        contact.high = swap ? a : b;
        contact.key = {contact.low->serial, contact.high->serial};
        contact.touchedAt = press.touchedAt;
        contact.impulse = press.impulse;
        contact.point = sa.center + press.normal * sa.radius;
        contact.normal = swap ? press.normal : -press.normal;
        contact.relativeVelocity = swap ? -press.relative : press.relative;
        impactContacts.push_back(contact);
    }
}

}  // namespace tivra::physics_detail
