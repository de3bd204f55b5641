/*
 * Moves the bonus bird through its states and keeps one bird at a time on the field.
 * Pigeon::SetState is the single place where visibility, colliders and sounds follow the state;
 * Scare and OnUpdate decide when it changes. The path runs Idle, SafetyA towards TargetB, then A
 * and B in turn until a hit leads to Exploded. PigeonMgr draws the perch, hands the bird its
 * targets and stream, and destroys the old bird before making the next.
 */
#include "games/fieldgoal/world/pigeon.h"

#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"
#include "games/fieldgoal/world/ball.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec3;

// At most one collider is on: scare while Idle, impact in A and B. SafetyA has neither, so that
// leg cannot be hit. PigeonSpawn sounds at every turn, not just the first; Idle and Exploded are
// silent here.
void Pigeon::SetState(EState value) {
    state = value;
    Owner().SetActive(value != EState::Exploded);
    if (tivra::Collider* scare = ScareCollider.TryGet()) {
        scare->SetEnabled(value == EState::Idle);
    }
    if (tivra::Collider* impact = ImpactCollider.TryGet()) {
        impact->SetEnabled(value == EState::A || value == EState::B);
    }
    if (!playSound) {
        return;
    }
    if (value == EState::SafetyA) {
        playSound("PigeonScared");
    } else if (value == EState::A || value == EState::B) {
        playSound("PigeonSpawn");
    }
}

void Pigeon::Scare(Ball* ball) {
    switch (state) {
        case EState::Idle:
            SetState(EState::SafetyA);
            if (const tivra::SceneObject* b = TargetB.TryGet()) {
                const Vec3 to = b->Position() - Owner().Position();
                // Yaw is measured from +z towards +x: a target straight along +x gives Atan2(5,
                // 0), a facing of 90 degrees.
                Owner().SetRotation(tivra::AngleAxis(tivra::exact::Atan2(to.x, to.z) * 57.29578f, {0, 1, 0}));
            }
            break;
        case EState::A:
        case EState::B:
            if (playSound) {
                playSound("PigeonHit");
            }
            // The state changes before the callbacks run, so a second hit falls to the default
            // case and is not counted again.
            SetState(EState::Exploded);
            if (ball) {
                ball->CountPigeonMurder();
            }
            if (onExploded) {
                onExploded(*this);
            }
            break;
        default:
            break;
    }
}

void Pigeon::OnUpdate() {
    if (state == EState::Idle || state == EState::Exploded) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    // SafetyA shares TargetB with B, the target Scare has already faced the bird to.
    tivra::SceneObject* target = (state == EState::A ? TargetA : TargetB).TryGet();
    if (!target) {
        return;
    }
    Vec3 p = Owner().Position();
    const Vec3 d = target->Position() - p;
    const float step = pigeonYSpeed * dt;
    // Within 0.1 m of the target's height or depth the nudge stops, so the bird doesn't jitter
    // around it. Nothing nudges x; only the forward flight covers it.
    if (d.y < -0.1f) {
        p.y -= step;
    } else if (d.y > 0.1f) {
        p.y += step;
    }
    if (d.z < -0.1f) {
        p.z -= step;
    } else if (d.z > 0.1f) {
        p.z += step;
    }
    // Forward along its facing, as a bird's wings carry it.
    p += Owner().Rotation() * Vec3(0, 0, forwardSpeed * dt);
    Owner().SetPosition(p);
    // Arrival ignores height, so a bird still climbing turns round too. SafetyA passes to A here,
    // which makes the bird hittable.
    if (std::sqrt(d.x * d.x + d.z * d.z) < 1) {
        SetState(state == EState::A ? EState::B : EState::A);
        tivra::SceneObject* next = (state == EState::A ? TargetA : TargetB).TryGet();
        Tivra3PrimeAPI::Tivra3PrimeRandom* stream = random ? random() : nullptr;
        if (next && stream) {
            Vec3 at = next->Position();
            // The target object itself is moved, so its new height stays until the next draw.
            // Without a stream the bird keeps the old height and turns by steering alone.
            at.y = TivProto::ProtoUtility::RandomFloat(*stream, 4, 12);
            next->SetPosition(at);
            const Vec3 to = at - Owner().Position();
            Owner().SetRotation(tivra::AngleAxis(tivra::exact::Atan2(to.x, to.z) * 57.29578f, {0, 1, 0}));
        }
        return;
    }
    // Steering: a turn of 25 degrees a second towards the target.
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const Vec3 right = Owner().Rotation() * Vec3(1, 0, 0);
    // The share of the target's direction lying to the bird's right: 1 is fully right, 0 is
    // straight ahead or behind. The 0.1 margin leaves about 6 degrees unsteered on level flight.
    const float side = length > 0 ? (d.x * right.x + d.y * right.y + d.z * right.z) / length : 0;
    if (side > 0.1f || side < -0.1f) {
        const float turn = (side > 0 ? 25.0f : -25.0f) * dt;
        Owner().SetRotation(Owner().Rotation() * tivra::AngleAxis(turn, {0, 1, 0}));
    }
    if (tivra::SceneObject* w = wings.TryGet()) {
        flap += dt * 14;
        w->SetLocalRotation(tivra::EulerDegrees({0, 0, 30 * tivra::exact::Sin(flap)}));
    }
}

Pigeon* PigeonMgr::Spawn(std::function<Tivra3PrimeAPI::Tivra3PrimeRandom*()> stream) {
    // A missing stream returns before Remove, so the present bird stays.
    Tivra3PrimeAPI::Tivra3PrimeRandom* main = stream ? stream() : nullptr;
    if (!main) {
        return nullptr;
    }
    Tivra3PrimeAPI::Tivra3PrimeRandom& random = *main;
    Remove();
    if (SpawnDatas.empty() || !makePigeon) {
        return nullptr;
    }
    const PigeonSpawnData spot = TivProto::ProtoUtility::RandomWeightedSelect(
        random, SpawnDatas, [](const PigeonSpawnData& s) { return s.Weight; });
    Pigeon* bird = makePigeon(Owner());
    if (!bird) {
        return nullptr;
    }
    bird->Owner().SetPosition(spot.position);
    bird->Owner().SetRotation(tivra::AngleAxis(spot.yaw, {0, 1, 0}));
    bird->TargetA = TargetA;
    bird->TargetB = TargetB;
    bird->random = std::move(stream);
    bird->SetState(Pigeon::EState::Idle);
    current = tivra::Ref(bird);
    return bird;
}

void PigeonMgr::Remove() {
    if (Pigeon* bird = current.TryGet()) {
        tivra::Destroy(&bird->Owner());
    }
    current = {};
}

}  // namespace Tivra3PrimeFieldGoalKicker
