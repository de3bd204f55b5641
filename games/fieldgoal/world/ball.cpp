/*
 * Carries a ball from the tee through its flight to a verdict, and then removes it. TakeShot
 * launches it; each fixed step adds the forces and tests the path against the goal plane, while
 * contacts report posts, birds and the ground. Flight handling runs only in the Live state, and
 * Resolve or Abort ends that by setting Dead, so later contacts change nothing. A resolved ball
 * lingers before Vanish gives it back to its pool or destroys it, and BallRef keeps old references
 * from reaching a ball that has been reused.
 */
#include "games/fieldgoal/world/ball.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "framework/pools/pools_manager.h"
#include "games/fieldgoal/world/ball_trail.h"
#include "games/fieldgoal/world/goal.h"
#include "games/fieldgoal/world/pigeon.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec3;

tivra::Rigidbody* Ball::Body() const {
    return Owner().GetComponent<tivra::Rigidbody>();
}

tivra::Vec3 Ball::Velocity() const {
    const tivra::Rigidbody* body = Body();
    return body ? body->Velocity() : Vec3(0, 0, 0);
}

void Ball::OnCreate() {
    state = EState::Idle;
}

void Ball::SetCollidersEnabled(bool enabled) {
    for (tivra::Collider* c : Owner().GetComponentsInChildren<tivra::Collider>(true)) {
        c->SetEnabled(enabled);
    }
}

// Holds the ball still until TakeShot: kinematic, with its colliders off. The pose goes to both
// the scene object and the body so that the two agree. Without a tee the ball stays where it is.
void Ball::PlaceOnTee() {
    state = EState::Idle;
    SetCollidersEnabled(false);
    if (tivra::Rigidbody* body = Body()) {
        body->SetKinematic(true);
    }
    if (const tivra::SceneObject* t = tee.TryGet()) {
        Owner().SetPosition(t->Position());
        Owner().SetRotation(t->Rotation());
        if (tivra::Rigidbody* body = Body()) {
            body->SetPosition(t->Position());
            body->SetRotation(t->Rotation());
        }
    }
}

void Ball::SetGoldenBall(bool golden) {
    const bool changed = golden != isGoldenBall;
    isGoldenBall = golden;
    if (tivra::SceneObject* p = goldenParticles.TryGet()) {
        p->SetActive(golden);
    }
    // Listeners hear only of a real change, whereas the particles and the body's settings are
    // applied on every call. Resetting an ordinary ball to ordinary is therefore silent.
    if (changed && onGoldenChanged) {
        onGoldenChanged(golden);
    }
    if (tivra::Rigidbody* body = Body()) {
        // A golden ball flies without gravity but with drag, drawn by the pull that OnFixedUpdate
        // adds; the angular damping is left as it was.
        body->SetUseGravity(!golden);
        body->SetDamping(golden ? kGoldenBallDrag : 0, body->AngularDamping());
    }
}

void Ball::TakeShot(const ShotParams& params, float shotYards, float shotYaw) {
    shot = params;
    flightTime = 0;
    doinkColliders.clear();
    doinkCount = 0;
    pigeonMurderCount = 0;
    isDeadCenter = false;
    pigeonBeingScared = {};
    // The start of the first stretch that OnFixedUpdate tests against the goal plane.
    pos0 = Owner().Position();
    state = EState::Live;
    isCrossing = false;
    if (BallTrail* t = trail.TryGet()) {
        t->Begin();
    }
    crossingSecondsRemaining = 0;
    crossPos = crossPosGoal = Vec3(0, 0, 0);
    tivra::Rigidbody* body = Body();
    if (!body || !tuning) {
        return;
    }
    const Launch launch = LaunchOf(params, shotYards, shotYaw, *tuning);
    // The body must stop being kinematic before it gets its velocities, because a kinematic body
    // isn't moved by them.
    body->SetKinematic(false);
    SetGoldenBall(goldenOnLaunch && goldenOnLaunch());
    body->SetPosition(pos0);
    body->SetVelocity(launch.velocity);
    body->SetAngularVelocity(launch.angularVelocity);
    // The projection comes last because Project reads the velocity just given to the body. A
    // result of None isn't reported.
    if (params.DoProjection && onProjected) {
        const ProjectBallResult result = Project();
        if (result.Result != EProjectBallCategory::None) {
            onProjected(result);
        }
    }
}

// Predicts the kick from the ball's present position and velocity and the wind at this moment.
// Returns an empty result if the goal, the body or the tuning is missing.
ProjectBallResult Ball::Project() const {
    const Goal* g = goal.TryGet();
    const tivra::Rigidbody* body = Body();
    if (!g || !body || !tuning) {
        return {};
    }
    const Vec3 w = wind ? wind() : Vec3(0, 0, 0);
    return ProjectBall(Owner().Position(), body->Velocity(), w * tuning->WindEffect, g->Frame(), g->markers);
}

// A ball still active in its pool is despawned and kept for reuse. Any other ball is destroyed
// along with its ground marker and trail, which are separate objects and would otherwise stay
// behind.
void Ball::Vanish() {
    if (TivProto::PoolObject* p = pooled.TryGet(); p && p->lifeCycle != TivProto::LifeCycle::inactive) {
        p->Despawn();
        return;
    }
    if (tivra::SceneObject* marker = groundMarker.TryGet()) {
        tivra::Destroy(marker);
    }
    if (BallTrail* t = trail.TryGet()) {
        tivra::Destroy(&t->Owner());
    }
    tivra::Destroy(&Owner());
}

// Brings a reused ball back to rest: idle, ordinary, with its trail cleared and no motion left
// over. The counts of a kick are reset by TakeShot instead.
void Ball::Respawn() {
    state = EState::Idle;
    deadTime = 0;
    SetGoldenBall(false);
    if (BallTrail* t = trail.TryGet()) {
        t->Clear();
    }
    if (tivra::Rigidbody* body = Body()) {
        body->SetKinematic(true);
        body->SetVelocity(Vec3(0, 0, 0));
        body->SetAngularVelocity(Vec3(0, 0, 0));
    }
}

// Remembers the pool handle of the ball's present use, or 0 for a ball that has no pool object.
BallRef::BallRef(Ball* b) : ball(b) {
    const TivProto::PoolObject* p = b ? b->pooled.TryGet() : nullptr;
    handle = p ? p->_handle : 0;
}

Ball* BallRef::TryGet() const {
    Ball* b = ball.TryGet();
    if (!b) {
        return nullptr;
    }
    const TivProto::PoolObject* p = b->pooled.TryGet();
    // The object can still exist while its use is over. A reference taken at handle 7 yields null
    // once the ball is inactive or carries handle 8, so it can't reach somebody else's kick.
    if (p && (p->lifeCycle == TivProto::LifeCycle::inactive || p->_handle != handle)) {
        return nullptr;
    }
    return b;
}

// Ends a ball without a verdict: onComplete is called but neither onMade nor onMissed, and the
// ball goes at once without lingering. A ball already dead is left alone, so completion isn't
// announced twice.
void Ball::Abort() {
    if (state == EState::Dead) {
        return;
    }
    state = EState::Dead;
    SetGoldenBall(false);
    if (onComplete) {
        onComplete(*this);
    }
    Vanish();
}

void Ball::Resolve(bool made, Vec3 at) {
    // The state changes before any callback runs, so a listener already sees a dead ball and
    // further contacts are ignored. The golden state is off by then as well.
    state = EState::Dead;
    SetGoldenBall(false);
    if (BallTrail* t = trail.TryGet()) {
        t->Stop();
    }
    deadTime = 0;
    // The verdict is announced before completion, so a listener to onComplete can count on the
    // result having been handled.
    if (made ? onMade : onMissed) {
        (made ? onMade : onMissed)(*this, at);
    }
    if (onComplete) {
        onComplete(*this);
    }
}

// Settles a kick by where it crossed the goal plane, in the goal's own coordinates. On a good kick
// a bird still being tracked is hit first, because the ball is about to leave the Live state in
// which OnUpdate would do it.
void Ball::Judge() {
    if (IsGood(crossPosGoal)) {
        if (Pigeon* bird = pigeonBeingScared.TryGet()) {
            pigeonBeingScared = {};
            bird->Scare(this);
        }
        // Set before the callbacks so that they can read it from the ball.
        isDeadCenter = Tivra3PrimeFieldGoalKicker::IsDeadCenter(crossPosGoal);
        if (onCrossingMade) {
            onCrossingMade(crossPos);
        }
        Resolve(true, crossPos);
    } else {
        Resolve(false, crossPos);
    }
}

void Ball::OnFixedUpdate() {
    if (state != EState::Live) {
        return;
    }
    tivra::Rigidbody* body = Body();
    const Goal* g = goal.TryGet();
    if (!body || !g || !tuning) {
        return;
    }
    const float dt = tivra::Time::FixedDeltaTime();
    const float before = flightTime;
    flightTime += dt;
    // The colliders have been off since the tee. Comparing the times before and after this step
    // switches them on just once, in the step that reaches the limit.
    if (before < kSafetySeconds && flightTime >= kSafetySeconds) {
        SetCollidersEnabled(true);
    }
    const Vec3 w = wind ? wind() : Vec3(0, 0, 0);
    body->AddForce(w * tuning->WindEffect);
    if (isGoldenBall) {
        if (const tivra::SceneObject* target = g->GoldenBallTarget.TryGet()) {
            const Vec3 to = target->Position() - Owner().Position();
            const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
            if (length > 0) {
                // Dividing by the length makes the pull equally strong at any distance. A length
                // of zero has no direction and is skipped above.
                body->AddForce(to / length * kGoldenBallStrength);
                // The tail streams back, away from the target (a look straight up or down keeps the last).
                if (tivra::SceneObject* p = goldenParticles.TryGet(); p && std::abs(to.y / length) < 0.99f) {
                    p->SetRotation(glm::quatLookAtLH(-to / length, Vec3(0, 1, 0)));
                }
            }
        }
        // Spin is cleared each step so that it doesn't work against the turning of the nose below.
        body->SetAngularVelocity({0, 0, 0});
        // The ball turns its nose along its flight, a quarter turn about its own vertical axis.
        const Vec3 v = body->Velocity();
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A ball that hardly moves has no usable direction, and one flying almost straight up or
        // down lines up with the up axis that the look rotation needs.
        if (speed > 1e-4f && std::abs(v.y / speed) < 0.99f) {
            const tivra::Quat along = glm::quatLookAtLH(v / speed, Vec3(0, 1, 0)) * tivra::AngleAxis(90, {0, 1, 0});
            // Covers a share of the remaining turn each step: with a step of 0.02 seconds that is
            // 0.4 of it. The cap at 1 keeps a long step from turning too far.
            body->SetRotation(tivra::Slerp(body->Rotation(), along, std::min(1.0f, 20 * dt)));
        }
    }
    const Vec3 now = Owner().Position();
    // The crossing point is already fixed; only the verdict waits for the countdown. The ball
    // stays Live meanwhile, so posts and birds can still be hit.
    if (isCrossing) {
        crossingSecondsRemaining -= dt;
        if (crossingSecondsRemaining <= 0) {
            Judge();
        }
        return;
    }
    const GoalPlaneFrame frame = g->Frame();
    // Tests the whole stretch from the last position to this one, so a fast ball can't slip past
    // the plane between two steps.
    if (auto crossing = CrossGoalPlane(frame, pos0, now)) {
        crossPos = *crossing;
        crossPosGoal = frame.ToLocal(crossPos);
        crossingSecondsRemaining = kCrossingDurationSeconds;
        isCrossing = true;
    } else if (now.y < kSunkDepth || flightTime > kFlightLimitSeconds || now.z > frame.position.z + kPastPostsMetres) {
        // Neither a crossing nor the ground: resting on the bar, through the turf or off the end of the field.
        Resolve(false, now);
        return;
    }
    // The next step's stretch begins where this one ended, leaving no gap in the path.
    pos0 = now;
}

void Ball::OnTriggerEnter(const tivra::Contact& contact) {
    if (state != EState::Live) {
        return;
    }
    const tivra::Collider* other = contact.other.TryGet();
    if (!other) {
        return;
    }
    // The collider may sit on a child of the bird, so the search climbs through the parents.
    // Touching the trigger only starts the tracking; the hit itself comes from OnUpdate or Judge.
    for (tivra::SceneObject* o = &other->Owner(); o; o = o->Parent()) {
        if (Pigeon* bird = o->GetComponent<Pigeon>()) {
            pigeonBeingScared = tivra::Ref(bird);
            const Vec3 d = other->Owner().Position() - Owner().Position();
            scarePigeonDist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            return;
        }
    }
}

void Ball::OnUpdate() {
    // A tracked bird is hit once the ball has passed its closest approach.
    if (Pigeon* bird = pigeonBeingScared.TryGet(); bird && state == EState::Live) {
        const Vec3 d = bird->Owner().Position() - Owner().Position();
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Distances of 2.0, 1.4 and 1.1 keep lowering the mark; a following 1.3 means the closest
        // point is behind, and the bird is hit. An unchanged distance counts as passed too.
        if (distance < scarePigeonDist) {
            scarePigeonDist = distance;
        } else {
            // The tracking is dropped before the call so that the same bird isn't hit again on the
            // next frame.
            pigeonBeingScared = {};
            scarePigeonDist = 0;
            bird->Scare(this);
        }
    }
    if (state == EState::Dead) {
        deadTime += tivra::Time::DeltaTime();
        if (deadTime > kLingerSeconds) {
            Vanish();
            // Nothing below may run for a ball that has just been returned or destroyed.
            return;
        }
    }
    if (tivra::SceneObject* marker = groundMarker.TryGet()) {
        const Vec3 p = Owner().Position();
        // The marker lies just above the ground under the ball, keeps a fixed rotation however the
        // ball spins, and is hidden once the ball is no longer above height zero.
        marker->SetActive(p.y > 0);
        marker->SetPosition({p.x, 0.01f, p.z});
        marker->SetRotation({1, 0, 0, 0});
    }
}

void Ball::OnContactBegin(const tivra::Contact& contact) {
    if (state != EState::Live) {
        return;
    }
    const tivra::Collider* other = contact.other.TryGet();
    if (!other) {
        return;
    }
    if (other->Owner().GetComponent<GoalPost>()) {
        // Each post collider counts once per kick: bouncing twice on the same bar is one doink,
        // and touching a second post makes two. The list is emptied by TakeShot. A post doesn't
        // end the flight, whereas the ground below settles it as a miss.
        if (std::find(doinkColliders.begin(), doinkColliders.end(), other) == doinkColliders.end()) {
            doinkColliders.push_back(other);
            doinkCount += 1;
            if (onDoink) {
                onDoink(doinkCount);
            }
        }
        return;
    }
    if (other->Owner().GetComponent<GroundPlane>()) {
        Resolve(false, Owner().Position());
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
