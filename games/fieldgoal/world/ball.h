#pragma once
// The kicked ball: a body of mass 1 on the engine's physics, pushed by the kick's wind every fixed step. It alone
// decides the kick: a crossing of the goal plane judged a moment later (made between the uprights and over the
// bar), the ground, or, for a ball that does neither (on the bar, sunk, past the field's end), its flight limit.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"
#include "games/fieldgoal/rules/kick_flight.h"

namespace tivra {
class Rigidbody;
class Collider;
class SceneObject;
}  // namespace tivra

namespace TivProto {
class PoolObject;
}

namespace Tivra3PrimeFieldGoalKicker {

class BallTrail;
class Goal;
class Pigeon;

class Ball : public tivra::Component, public tivra::ContactListener {
public:
    enum class EState { Idle = 0, Live = 1, Dead = 2 };

    static constexpr float kCrossingDurationSeconds = 0.05f;
    // Colliders stay off this long after the kick, so that the tee, the kicker and the turf at the foot don't count.
    static constexpr float kSafetySeconds = 1;
    // A ball still undecided this long after the kick, below the field, or this far beyond the posts is missed.
    static constexpr float kFlightLimitSeconds = 12;
    static constexpr float kSunkDepth = -1;
    static constexpr float kPastPostsMetres = 60;
    // A judged ball keeps flying this long before it goes.
    static constexpr float kLingerSeconds = 5;
    static constexpr float kGoldenBallStrength = 100;
    static constexpr float kGoldenBallDrag = 4;

    tivra::Ref<Goal> goal;
    tivra::Ref<tivra::SceneObject> tee;
    // The pooled object the ball came from (the ball with its ground marker and trail); none for a ball made
    // outside the pools.
    tivra::Ref<TivProto::PoolObject> pooled;
    tivra::Ref<tivra::SceneObject> groundMarker;
    // The golden glow and its tail of sparks, shown while the ball is golden; the tail streams back from the pull
    // towards the golden target.
    tivra::Ref<tivra::SceneObject> goldenParticles;
    // The trail in flight, on an object of its own beside the ball's, as the ground marker is.
    tivra::Ref<BallTrail> trail;
    // The ball turned golden or back: its sounds start and stop.
    std::function<void(bool golden)> onGoldenChanged;
    const GameTuning* tuning = nullptr;  // the world's tuning: the shipped one, static data that outlives the ball
    // The kick's wind (zero while suppressed), read every fixed step.
    std::function<tivra::Vec3()> wind;
    std::function<void(Ball&, tivra::Vec3)> onMade, onMissed;
    std::function<void(Ball&)> onComplete;
    std::function<void(const ProjectBallResult&)> onProjected;
    std::function<void(int)> onDoink;
    // A made crossing, before it is reported: the cards it lies on are collected.
    std::function<void(tivra::Vec3)> onCrossingMade;
    // Whether a ball kicked now starts golden.
    std::function<bool()> goldenOnLaunch;
    // The bird the ball passes: scares it, or explodes it; true when it exploded.
    std::function<bool(Ball&)> onPigeonPass;

    EState State() const { return state; }
    const ShotParams& CurrentShotParams() const { return shot; }
    bool IsDeadCenter() const { return isDeadCenter; }
    int DoinkCount() const { return doinkCount; }
    int PigeonMurderCount() const { return pigeonMurderCount; }
    void CountPigeonMurder() { pigeonMurderCount += 1; }
    bool IsGoldenBall() const { return isGoldenBall; }
    void SetGoldenBall(bool golden);
    float FlightTime() const { return flightTime; }
    tivra::Vec3 Velocity() const;

    // Onto the tee, still, colliders off.
    void PlaceOnTee();
    void TakeShot(const ShotParams& params, float shotYards, float shotYaw);
    // Ends a live kick without judging it: complete, dead, gone.
    void Abort();
    ProjectBallResult Project() const;
    // The ball goes, and its ground marker and trail with it: back to its pool, or destroyed.
    void Vanish();
    // Out of its pool again: still, its trail empty, as a ball just made.
    void Respawn();

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnContactBegin(const tivra::Contact& contact) override;
    void OnTriggerEnter(const tivra::Contact& contact) override;

private:
    void SetCollidersEnabled(bool enabled);
    void Judge();
    void Resolve(bool made, tivra::Vec3 at);
    tivra::Rigidbody* Body() const;

    EState state = EState::Idle;
    ShotParams shot;
    bool isDeadCenter = false;
    bool isGoldenBall = false;
    int doinkCount = 0;
    int pigeonMurderCount = 0;
    std::vector<const tivra::Collider*> doinkColliders;
    tivra::Vec3 pos0{0, 0, 0};
    bool isCrossing = false;
    float crossingSecondsRemaining = 0;
    tivra::Vec3 crossPos{0, 0, 0};
    tivra::Vec3 crossPosGoal{0, 0, 0};
    float flightTime = 0;
    float deadTime = 0;
    // The bird whose trigger the ball entered, and the nearest it has come to it since.
    tivra::Ref<Pigeon> pigeonBeingScared;
    float scarePigeonDist = 0;
};

// A ball as it was handed out: empty once the ball has gone back to its pool, even after the pool hands the same
// object out again.
class BallRef {
public:
    BallRef() = default;
    explicit BallRef(Ball* ball);
    Ball* TryGet() const;

private:
    tivra::Ref<Ball> ball;
    int32_t handle = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
