/*
 * Sweeps the cue ball's sphere one fixed step ahead and, when it meets another ball, makes the
 * physics world move in smaller inner steps for a short while. InitializeSystem records the
 * world's normal settings, FixedStep counts a running boost down or looks for the next one, and
 * ApplyStep and ClearBoost change the inner move and put it back. The fixed step itself is left
 * alone; currentFixedDeltaTime only reports the refinement.
 */
#include "games/pool/physics/dynamic_time_step.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "games/pool/physics/ball_movement_system.h"

namespace Tivra3PrimePool {

void DynamicPhysicsFrameRateSystem::OnStart() {
    if (!initialized) {
        safeFrameBoostTriggered.Set(false);
        safeRemainingBoostTime.Set(0.0);
    }
}

void DynamicPhysicsFrameRateSystem::InitializeSystem() {
    // Must run while no boost is on: the inner move read here is the base of later boosts and the
    // value they return to, so a shrunken one would become the new normal.
    defaultFixedDeltaTime = tivra::Time::FixedDeltaTime();
    defaultInnerMove = tivra::PhysicsWorld::Get().MaxInnerMove();
    currentFixedDeltaTime = defaultFixedDeltaTime;
    safeFrameBoostTriggered.Set(false);
    safeRemainingBoostTime.Set(0.0);
    initialized = true;
}

void DynamicPhysicsFrameRateSystem::DeinitializeSystem() {
    // The inner move belongs to the physics world and would stay refined after this system stops.
    if (safeFrameBoostTriggered && safeRemainingBoostTime > 0) {
        ClearBoost();
    }
    initialized = false;
}

BallInfo* DynamicPhysicsFrameRateSystem::CueBall() const {
    const BallMovementSystem* m = ballMovement.TryGet();
    return m ? m->CueBall() : nullptr;
}

float DynamicPhysicsFrameRateSystem::EvaluateNeededBoost(tivra::Vec3 startPosition, tivra::Vec3 direction,
                                                         tivra::Vec3 hitPoint) const {
    const BallMovementSystem* m = ballMovement.TryGet();
    const PhysicsConfig config = m ? m->config : PhysicsConfig{};
    const BallInfo* cue = CueBall();
    const float radius = cue ? cue->Radius() : 0.028575f;
    // The line of motion needs a unit direction: the step's displacement would scale the projection by its length
    // and call every hit a thin cut.
    const float length = glm::length(direction);
    // A zero direction stays zero instead of dividing by zero. Below, q is the point of the line
    // nearest the contact: 0.025 m off the line gives 0.025 / 0.028575 = 0.87, above 0.8, so the
    // extreme step; 0.02 m gives 0.70, so the boosted one.
    const tivra::Vec3 d = length > 0 ? direction / length : tivra::Vec3(0);
    const tivra::Vec3 q = startPosition + d * glm::dot(hitPoint - startPosition, d);
    const float ratio = glm::length(q - hitPoint) / radius;
    return ratio > HIGHER_BOOST_THRESHOLD ? config.extreamFixedDeltaTime : config.boostedFixedDeltaTime;
}

void DynamicPhysicsFrameRateSystem::ApplyStep(float step) {
    currentFixedDeltaTime = step;
    // Scaled from the recorded default, so boosts do not compound: a step of 0.005 against 0.02
    // gives 0.25, and an inner move of 0.002 becomes 0.0005.
    const float ratio = defaultFixedDeltaTime > 0 ? step / defaultFixedDeltaTime : 1.0f;
    tivra::PhysicsWorld::Get().SetMaxInnerMove(defaultInnerMove * ratio);
}

void DynamicPhysicsFrameRateSystem::ClearBoost() {
    safeFrameBoostTriggered.Set(false);
    safeRemainingBoostTime.Set(0.0);
    currentFixedDeltaTime = defaultFixedDeltaTime;
    tivra::PhysicsWorld::Get().SetMaxInnerMove(defaultInnerMove);
}

void DynamicPhysicsFrameRateSystem::FixedStep(float fixedStep) {
    if (!initialized) {
        return;
    }
    const double timeScale = timerSORef ? timerSORef->TimeScaleValue.Value() : 1.0;
    if (safeFrameBoostTriggered && safeRemainingBoostTime > 0) {
        // At time scale 1 and a 0.02 step, 0.125 lasts through six calls (0.005 left) and the
        // seventh clears it. That call goes on to look ahead, so a new boost can follow at once.
        safeRemainingBoostTime.Set(safeRemainingBoostTime - timeScale * double(fixedStep));
        if (safeRemainingBoostTime > 0) {
            return;
        }
        ClearBoost();
    }
    BallInfo* cue = CueBall();
    const bool moving = tableSORef ? tableSORef->BallsInMoveValue.Value() : false;
    if (!moving || !cue || !cue->Owner().ActiveInHierarchy()) {
        return;
    }
    tivra::Rigidbody* body = cue->rb.TryGet();
    if (!body) {
        return;
    }
    const BallMovementSystem* m = ballMovement.TryGet();
    const float threshold = m ? m->config.cueBallVelocityBoostThreshold : PhysicsConfig{}.cueBallVelocityBoostThreshold;
    const tivra::Vec3 velocity = body->Velocity();
    cueBallSpeed = glm::length(velocity);
    if (cueBallSpeed < threshold) {
        return;
    }
    const tivra::Vec3 p = body->Position();
    const tivra::Vec3 s = velocity * fixedStep;
    const float reach = glm::length(s);
    // Guards the division by reach below, and also stops a NaN speed, which slips past the
    // threshold test.
    if (!(reach > 0)) {
        return;
    }
    for (const tivra::RaycastHit& hit : tivra::PhysicsWorld::Get().SphereCastAll(p, cue->Radius(), s / reach, reach)) {
        tivra::Collider* c = hit.collider.TryGet();
        BallInfo* ball = c ? c->Owner().GetComponent<BallInfo>() : nullptr;
        if (!ball || ball == cue) {
            continue;
        }
        safeRemainingBoostTime.Set(BOOST_TIME);
        safeFrameBoostTriggered.Set(true);
        ApplyStep(EvaluateNeededBoost(p, s, hit.point));
        return;
    }
}

}  // namespace Tivra3PrimePool
