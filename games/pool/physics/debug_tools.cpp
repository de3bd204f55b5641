/*
 * Provides two debugging aids that follow the running game. One slows time from a shot until a
 * timer runs out or the balls stop, driven by the table's events and its own update. The other
 * looks one fixed step ahead of the cue ball and places a coloured marker where it will be or
 * where it will meet another ball. Both tolerate a world that is gone.
 */
#include "games/pool/physics/debug_tools.h"

#include "engine/core/clock.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/pool/flow/pool_world.h"

namespace Tivra3PrimePool {

using tivra::Vec3;

// Every handler is registered under this object, which is how OnDisable can remove the lambdas. A
// timer of -1 means not running.
void BulletTimeDebug::OnEnable() {
    timeSinceShot = timeSinceTrigger = -1;
    if (PoolWorld* w = world.TryGet()) {
        w->tableSO.BallShotEvent.Add(this, [this](BallInfo&) { Shot(); });
        w->tableSO.BallCollisionEvent.Add(this, [this](BallInfo&, BallInfo&) { Trigger(); });
        w->tableSO.BallRailCollisionEvent.Add(this, [this](BallInfo&, float) { Trigger(); });
        w->tableSO.BallPocketRailCollisionEvent.Add(this, [this](BallInfo&) { Trigger(); });
        w->tableSO.BallInPocketEvent.Add(this, [this](BallInfo&, int) { Trigger(); });
        w->tableSO.BallsStoppedMovingEvent.Add(this, &BulletTimeDebug::EndSlowMotion);
    }
}

// The time scale is restored even when the world no longer exists, so disabling in the middle of a
// shot does not leave the game slow.
void BulletTimeDebug::OnDisable() {
    if (PoolWorld* w = world.TryGet()) {
        w->tableSO.BallShotEvent.RemoveAll(this);
        w->tableSO.BallCollisionEvent.RemoveAll(this);
        w->tableSO.BallRailCollisionEvent.RemoveAll(this);
        w->tableSO.BallPocketRailCollisionEvent.RemoveAll(this);
        w->tableSO.BallInPocketEvent.RemoveAll(this);
        w->tableSO.BallsStoppedMovingEvent.RemoveAll(this);
    }
    EndSlowMotion();
}

void BulletTimeDebug::Shot() {
    tivra::Time::SetTimeScale(timeScaleModifier);
    timeSinceShot = 0;
}

// Each contact restarts this timer, so slow motion outlasts the latest contact by
// slomoDurationAfterTrigger, within the limit counted from the shot.
void BulletTimeDebug::Trigger() {
    timeSinceTrigger = 0;
}

void BulletTimeDebug::EndSlowMotion() {
    if (SlowMotion()) {
        tivra::Time::SetTimeScale(1);
    }
    timeSinceShot = timeSinceTrigger = -1;
}

void BulletTimeDebug::OnUpdate() {
    if (timeSinceShot < 0) {
        return;
    }
    // Unscaled time keeps the durations in real seconds. At a time scale of 0.1, scaled time would
    // stretch one second to ten.
    const float dt = tivra::Time::UnscaledDeltaTime();
    timeSinceShot += dt;
    if (timeSinceShot >= slomoDurationAfterShot) {
        EndSlowMotion();
        return;
    }
    if (timeSinceTrigger >= 0) {
        timeSinceTrigger += dt;
        if (timeSinceTrigger >= slomoDurationAfterTrigger) {
            EndSlowMotion();
        }
    }
}

// Runs on the fixed update so that the look-ahead matches one step: a speed of 5 with a step of
// 0.02 reaches 0.1 units. The marker is hidden while the cue ball rests or is missing.
void CollisionDebug::OnFixedUpdate() {
    PoolWorld* w = world.TryGet();
    const BallMovementSystem* t = w ? w->table.TryGet() : nullptr;
    const BallInfo* ball = t ? t->CueBall() : nullptr;
    const tivra::Rigidbody* body = ball ? ball->rb.TryGet() : nullptr;
    tivra::SceneObject* m = marker.TryGet();
    const Vec3 v = body ? body->Velocity() : Vec3(0);
    const float speed = glm::length(v);
    if (m) {
        m->SetActive(speed > 0);
    }
    if (!body || speed <= 0) {
        return;
    }
    const Vec3 p = body->Position();
    const Vec3 s = v * tivra::Time::FixedDeltaTime();
    const float reach = glm::length(s);
    debugPos = p + s;
    debugColor = {0, 1, 0, 1};
    // A zero step length would make the direction below a division by zero.
    if (reach > 0) {
        for (const tivra::RaycastHit& hit :
             tivra::PhysicsWorld::Get().SphereCastAll(p, ball->Radius(), s / reach, reach)) {
            const tivra::Collider* c = hit.collider.TryGet();
            const BallInfo* other = c ? c->Owner().GetComponent<BallInfo>() : nullptr;
            if (other && other != ball) {
                // The cast distance is how far the ball's centre travels before touching, so the
                // marker shows the cue ball's centre at contact, not the contact point.
                debugPos = p + s / reach * hit.distance;
                debugColor = {1, 0, 0, 1};
                break;
            }
        }
    }
    if (m) {
        m->SetPosition(debugPos);
        if (auto* r = m->GetComponent<tivra::MeshRenderer>(); r && r->material) {
            r->material->baseColor = tivra::Color(debugColor.r, debugColor.g, debugColor.b, 0.45f);
        }
    }
}

void CollisionDebug::OnDisable() {
    if (tivra::SceneObject* m = marker.TryGet()) {
        m->SetActive(false);
    }
}

}  // namespace Tivra3PrimePool
