/*
 * Runs a shot from strike to standstill. OnBallShoot stores the aim prediction and arms the stop
 * check; Step then simulates the world, and contacts raised meanwhile pass through
 * BallsCollidedRaw, BallRail and BallEnteredPocket, which filter them, adjust the shot state and
 * tell the listener. Once no ball moves, Step starts AnnounceStop, which waits and then clears the
 * motion flags. allBalls keeps the whole set, while ballsOnTable holds just those in play and
 * drives counting, placement and sleeping. AssignBalls has to run first, because the other methods
 * use each ball's body and settings.
 */
#include "games/pool/physics/ball_movement_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "games/pool/physics/dynamic_time_step.h"
#include "games/pool/physics/table_info.h"

namespace Tivra3PrimePool {

using tivra::PhysicsWorld;
using tivra::Vec3;

namespace {

// The relative term can never exceed the value itself, so in effect only magnitudes below eight
// denormal steps pass. A time scale of 0.0001 is therefore not zero here.
bool ApproximatelyZero(float v) {
    return std::abs(v) < std::max(0.000001f * std::abs(v), 8 * std::numeric_limits<float>::denorm_min());
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// Drops the height before measuring, and returns a zero vector for very short input instead of
// dividing by almost nothing. Callers test the length to notice that case.
Vec3 Unit(Vec3 v) {
    v.y = 0;
    const float len = glm::length(v);
    return len > 0.00001f ? v / len : Vec3(0);
}

}  // namespace

int CollisionChecker::CheckOverlappingBallId(Vec3 position, float radius) {
    for (const tivra::Ref<tivra::Collider>& ref : tivra::PhysicsWorld::Get().OverlapSphere(position, radius)) {
        const tivra::Collider* c = ref.TryGet();
        if (!c) {
            continue;
        }
        if (const BallInfo* b = c->Owner().GetComponent<BallInfo>(); b && !b->isCueBall) {
            return b->id;
        }
    }
    return -1;
}

// The angle is in degrees, with 0 along +z and 90 along +x. For an overlapped ball straight along
// +z, rotation 0 gives a dot product of 1 and the contact counts, while 180 gives -1 and it does
// not. Coinciding centres have no direction and yield false.
bool CollisionChecker::IsAimingAtOverlapBall(int overlapBallId, const BallInfo& a, const BallInfo& b,
                                             float cueRotation) {
    if (overlapBallId != a.id && overlapBallId != b.id) {
        return true;
    }
    const BallInfo& o = overlapBallId == a.id ? a : b;
    const BallInfo& q = &o == &a ? b : a;
    const tivra::Rigidbody* ob = o.rb.TryGet();
    const tivra::Rigidbody* qb = q.rb.TryGet();
    const Vec3 towards =
        Unit((ob ? ob->Position() : o.Owner().Position()) - (qb ? qb->Position() : q.Owner().Position()));
    return glm::length(towards) > 0 &&
           glm::dot(Vec3(tivra::exact::Sin(glm::radians(cueRotation)), 0, tivra::exact::Cos(glm::radians(cueRotation))),
                    towards) > 0;
}

// With the default config an energy of 1 gives t = 0.1, curve = 0.6 and a factor of 1.9. At 2.5 or
// more the factor is 1, and at rest it is 2.5.
float PhysicsConfig::GetFastForwardForEnergyLevel(float energy) const {
    // Full at rest, nothing from a quarter of the start energy up.
    const float t = std::clamp(energy / energyToStartFastForward, 0.0f, 1.0f);
    const float curve = std::clamp(1 - t * 4, 0.0f, 1.0f);
    return maxFastForward * curve + 1;
}

BallInfo* BallMovementSystem::CueBall() const {
    return Ball(0);
}

// Searches allBalls, so a pocketed ball is still found. Returns null for an unknown id or a ball
// that no longer exists.
BallInfo* BallMovementSystem::Ball(int id) const {
    for (const auto& ball : allBalls) {
        if (BallInfo* b = ball.TryGet(); b && b->id == id) {
            return b;
        }
    }
    return nullptr;
}

// Copies the list first and moves it second, so both members start out equal. Every reference must
// be alive and have a body, since both are dereferenced unchecked. The bodies are put to sleep and
// the stop counts as already triggered, so a fresh layout announces nothing until a shot.
void BallMovementSystem::AssignBalls(std::vector<tivra::Ref<BallInfo>> balls) {
    allBalls = balls;
    ballsOnTable = std::move(balls);
    for (const auto& ref : allBalls) {
        BallInfo& ball = *ref.TryGet();
        tivra::Rigidbody& body = *ball.rb.TryGet();
        body.SetDamping(config.ballDrag, config.ballAngularDrag);
        body.SetMass(config.ballMass);
        body.SetMaxAngularVelocity(config.ballMaxAngularVelocity);
        body.SetMaxDepenetrationVelocity(config.ballMaxVelocity);
        body.SetSleepThresholds(0.008f, 0.25f);
        body.Sleep();
        ball.system = tivra::Ref(this);
        ball.InitializeBall();
    }
    if (BallInfo* cue = CueBall()) {
        cueBallStartPosition = cue->Owner().Position();
    }
    ballsInMove = false;
    ballsInMoveBreak = false;
    cueBallMoving = false;
    ballsStoppedMovingTriggered = true;
    willCueBallHitPocketChecked = false;
    PublishFlags();
}

void BallMovementSystem::PublishFlags() {
    if (tableSO) {
        tableSO->BallsInMoveValue.SetValue(ballsInMove);
        tableSO->BallsInMoveBreakValue.SetValue(ballsInMoveBreak);
        tableSO->IsCueBallMovingValue.SetValue(cueBallMoving);
    }
}

// Resets the per-shot state, wakes the balls and records what the cue ball touches before any step
// has moved it. The flags are published before the listener is called, so it already reads the
// table as moving.
void BallMovementSystem::OnBallShoot(const AimPrediction& aim, tivra::Vec2 spin, float cueRotation) {
    shootFrameId = tivra::Time::FrameCount();
    overlapBallId = -1;
    shotRotation = cueRotation;
    avarageEnergyBall = 1;
    shotTime = 0;
    shotSpin = spin;
    BallInfo* cue = CueBall();
    previousCueWorldPosition = cue ? cue->Owner().Position() : Vec3(0);
    for (const auto& ref : ballsOnTable) {
        if (BallInfo* ball = ref.TryGet()) {
            ball->SetPreviousPosition();
            ball->rb.TryGet()->WakeUp();
        }
    }
    restingRails.clear();
    if (cue) {
        const tivra::Rigidbody* body = cue->rb.TryGet();
        const Vec3 at = body ? body->Position() : cue->Owner().Position();
        // The contact offset and 5 percent extra let the query find neighbours that merely touch
        // the cue ball, not just those that penetrate it.
        const float reach = (cue->Radius() + PhysicsWorld::Get().DefaultContactOffset()) * 1.05f;
        overlapBallId = CollisionChecker::CheckOverlappingBallId(at, reach);
        for (const tivra::Ref<tivra::Collider>& c : PhysicsWorld::Get().OverlapSphere(at, reach)) {
            if (const tivra::Collider* collider = c.TryGet(); collider && collider->Owner().GetComponent<RailInfo>()) {
                restingRails.push_back(c);
            }
        }
    }
    target = aim;
    // OnBallsCollided multiplies the ball's speed by this vector, so a zero vector would stop the
    // struck ball dead. Dropping the target leaves the contact to the physics.
    if (aim.TargetBall >= 0 && glm::length(aim.OtherBallReflect) == 0) {
        tivra::Log::Error("[BallMovementSystem] There is target ball but reflect vector is missing!");
        target.TargetBall = -1;
    }
    if (aim.TargetRail && !aim.hasCueReflect) {
        tivra::Log::Error("[BallMovementSystem] There is target rail but reflect vector is missing!");
    }
    cueBallMoving = true;
    // Arms the stop check in Step, which otherwise returns before it looks for a standstill.
    ballsStoppedMovingTriggered = false;
    ballsInMove = true;
    PublishFlags();
    if (listener) {
        listener->BallsStartedMoving();
    }
}

// The old subscription goes before the new one is added, so attaching the same table twice does
// not deliver each contact twice. Passing null detaches.
void BallMovementSystem::AttachGroups(TableSO* table, GameParametersSO* game) {
    if (tableSO) {
        tableSO->BallCollisionRawEvent.RemoveAll(this);
    }
    tableSO = table;
    gameParametersSO = game;
    if (tableSO) {
        tableSO->BallCollisionRawEvent.Add(this, &BallMovementSystem::OnBallsCollidedRaw);
    }
}

// The game's group takes precedence; the listener is asked only when no group is attached. With
// neither, the answer is false.
bool BallMovementSystem::AboutToEnd() const {
    if (gameParametersSO) {
        return gameParametersSO->GameIsAboutToEnd.Value();
    }
    return listener && listener->GameIsAboutToEnd();
}

void BallMovementSystem::OnBallsCollidedRaw(BallInfo& a, BallInfo& b) {
    BallsCollidedRaw(a, b, a.lastContactImpulse);
}

// The overlap test covers the shot's frame and the two after it: for a shot in frame 100, contacts
// in frames 100 to 102 are tested and one in 103 counts regardless. The aim correction runs before
// the listener hears of the contact, so the listener sees the corrected velocities.
void BallMovementSystem::BallsCollidedRaw(BallInfo& a, BallInfo& b, float impulse) {
    if (contactsMuted) {
        return;
    }
    // A ball the cue ball touched as it was struck is no first contact unless the cue pointed at it.
    if (overlapBallId != -1 && std::abs(tivra::Time::FrameCount() - shootFrameId) <= 2 &&
        !CollisionChecker::IsAimingAtOverlapBall(overlapBallId, a, b, shotRotation)) {
        return;
    }
    OnBallsCollided(a, b);
    if (listener) {
        listener->BallCollision(a, b, impulse);
    }
}

// The first counted contact between any two balls uses up the prediction, even when it is not the
// predicted pair, so later contacts keep their physical result. The correction keeps each ball's
// speed and replaces its direction: a speed of 3 with a reflect vector of (0, 0, 1) becomes (0, 0,
// 3).
void BallMovementSystem::OnBallsCollided(BallInfo& a, BallInfo& b) {
    target.TargetRail = false;
    if (target.TargetBall < 0) {
        return;
    }
    BallInfo* targetBall = a.id == target.TargetBall ? &a : b.id == target.TargetBall ? &b : nullptr;
    BallInfo* other = targetBall == &a ? &b : &a;
    if (targetBall && other->isCueBall) {
        tivra::Rigidbody& tb = *targetBall->rb.TryGet();
        tivra::Rigidbody& ob = *other->rb.TryGet();
        // With more spin than this the cue ball keeps the direction the physics gave it; the
        // struck ball is still turned.
        if (glm::length(shotSpin) < FORCE_REFLECT_SPIN_BREAKPOINT && target.hasCueReflect) {
            ob.SetVelocity(glm::length(ob.Velocity()) * target.CueReflect);
        }
        tb.SetVelocity(glm::length(tb.Velocity()) * target.OtherBallReflect);
    }
    target.TargetBall = -1;
}

void BallMovementSystem::BallRail(BallInfo& ball, float impulse, const tivra::Collider* rail) {
    if (contactsMuted) {
        return;
    }
    if (ball.isCueBall && rail) {
        const auto resting = std::find_if(restingRails.begin(), restingRails.end(),
                                          [&](const tivra::Ref<tivra::Collider>& r) { return r.TryGet() == rail; });
        // The entry is removed once used, so the next touch of the same cushion in this shot
        // counts as a real one.
        if (resting != restingRails.end()) {
            restingRails.erase(resting);
            return;
        }
    }
    // After a cushion the cue ball is off the aimed line, so bending a later contact onto the
    // predicted directions would be wrong.
    if (ball.isCueBall) {
        target.TargetBall = -1;
        target.TargetRail = false;
    }
    if (listener) {
        listener->BallRailCollision(ball, impulse);
    }
}

void BallMovementSystem::BallPocketRail(BallInfo& ball) {
    if (contactsMuted) {
        return;
    }
    if (listener) {
        listener->BallPocketRailCollision(ball);
    }
}

// While pockets are blocked or contacts muted the ball stays in play, so its pocket mark is taken
// back. Otherwise it leaves ballsOnTable, which removes it from the motion count and from
// placement tests, and turns kinematic so that the simulation no longer moves it.
void BallMovementSystem::BallEnteredPocket(BallInfo& ball, int pocket) {
    if (pocketsBlocked || contactsMuted) {
        ball.alreadyInPocket = false;
        return;
    }
    if (ball.isCueBall) {
        // AnnounceStop holds the stop back until Step has counted this down.
        cueBallPocketedDelay = kCueBallPocketedDelay;
    }
    ballsOnTable.erase(std::remove_if(ballsOnTable.begin(), ballsOnTable.end(),
                                      [&](const tivra::Ref<BallInfo>& r) { return r.TryGet() == &ball; }),
                       ballsOnTable.end());
    ball.rb.TryGet()->SetKinematic(true);
    if (listener) {
        listener->BallInPocket(ball, pocket);
    }
}

bool BallMovementSystem::CheckPositionBlockedByBall(Vec3 world, const BallInfo* self, BallInfo** overlap) const {
    const float radius = TableInfo::kBallRadius * 1.1f;
    for (const auto& ref : ballsOnTable) {
        const BallInfo* ball = ref.TryGet();
        if (!ball || ball == self) {
            continue;
        }
        const Vec3 d = Flat(ball->Owner().Position() - world);
        if (glm::length(d) < radius + TableInfo::kBallRadius) {
            if (overlap) {
                *overlap = const_cast<BallInfo*>(ball);
            }
            return true;
        }
    }
    return false;
}

// Tries the wanted point, then a point beside the blocking ball, then the rings. If all of them
// fail it returns the wanted point although it is blocked, so a result is no proof of free space.
Vec3 BallMovementSystem::FindFreePosition(Vec3 wanted, const BallInfo* self) const {
    wanted.y = TableInfo::kBallRadius;
    BallInfo* lying = nullptr;
    if (!CheckPositionBlockedByBall(wanted, self, &lying)) {
        return wanted;
    }
    // Beside the ball lying there, 2.1 radii from its centre on the side of the wanted point, when that is free.
    if (lying) {
        const Vec3 at = lying->Owner().Position();
        const Vec3 away = Flat(wanted - at);
        if (glm::length(away) > 0.00001f) {
            // The small addition keeps rounding from putting the point just inside the 2.1 radii
            // that the block test rejects.
            Vec3 beside = at + glm::normalize(away) * (TableInfo::kBallRadius * 2.1f + 1e-5f);
            beside.y = TableInfo::kBallRadius;
            if (TableInfo::InsideArea(MoveAreaType::General, beside) && !CheckPositionBlockedByBall(beside, self)) {
                return beside;
            }
        }
    }
    // Else rings of growing size around the wanted point.
    // Each ring is walked in the same order; a bounded search.
    const float step = TableInfo::kBallRadius * 2.1f;
    // Ring 1 has 8 points and ring 20 has 160, so the spacing along a ring stays about equal. At
    // most 1680 points are tried.
    for (int ring = 1; ring <= 20; ++ring) {
        const int points = 8 * ring;
        for (int k = 0; k < points; ++k) {
            const float angle = 2 * 3.14159265f * float(k) / float(points);
            Vec3 p = wanted + Vec3(tivra::exact::Sin(angle), 0, -tivra::exact::Cos(angle)) * (step * float(ring));
            if (!TableInfo::InsideArea(MoveAreaType::General, p)) {
                continue;
            }
            if (!CheckPositionBlockedByBall(p, self)) {
                return p;
            }
        }
    }
    return wanted;
}

// Moves both the scene object and the body, so the two agree before the next step. Kinematic mode
// is lifted because a pocketed or escaped ball was left in it, and the ball ends at rest and
// asleep.
void BallMovementSystem::PlaceBall(BallInfo& ball, Vec3 world) {
    world.y = TableInfo::kBallRadius;
    ball.Owner().SetPosition(world);
    tivra::Rigidbody& body = *ball.rb.TryGet();
    body.SetKinematic(false);
    body.SetPosition(world);
    body.SetVelocity(Vec3(0));
    body.SetAngularVelocity(Vec3(0));
    body.ResetInertiaTensor();
    body.Sleep();
    ball.alreadyInPocket = false;
}

// The ball passes itself as the one to ignore, otherwise its own old position could block the
// search. The membership check prevents a second entry, which would count its motion twice.
void BallMovementSystem::ReturnBallToTable(BallInfo& ball, Vec3 world) {
    const bool listed = std::any_of(ballsOnTable.begin(), ballsOnTable.end(),
                                    [&](const tivra::Ref<BallInfo>& r) { return r.TryGet() == &ball; });
    if (!listed) {
        ballsOnTable.push_back(tivra::Ref(&ball));
    }
    ball.Owner().SetActive(true);
    PlaceBall(ball, FindFreePosition(world, &ball));
}

// Does nothing once the game has ended. Spotted wins when both flags are set, and without a table
// group the start position is used.
void BallMovementSystem::ReturnCueBall() {
    BallInfo* cue = CueBall();
    if (!cue || (listener && listener->GameEnded())) {
        return;
    }
    const bool spotted = tableSO && tableSO->CueSpottedValue.Value();
    const bool scratched = tableSO && tableSO->CueScratchedValue.Value();
    Vec3 at = cueBallStartPosition;
    if (spotted) {
        at = TableInfo::HeadSpot();
    } else if (scratched) {
        at = previousCueWorldPosition;
    }
    ReturnBallToTable(*cue, at);
    if (listener) {
        listener->CueBallReturnedToTable(*cue);
    }
}

// ballsInMoveBreak alone keeps Step simulating, while the triggered flag makes it return before
// the stop check, so neither a standstill nor the time limit ends the break.
void BallMovementSystem::PrepareForBreak() {
    for (const auto& ref : ballsOnTable) {
        if (BallInfo* ball = ref.TryGet()) {
            ball->SetPreviousPosition();
            ball->rb.TryGet()->WakeUp();
        }
    }
    ballsStoppedMovingTriggered = true;
    ballsInMoveBreak = true;
    shotTime = 0;
    PublishFlags();
}

// Removes only the part of the velocity that runs against the strike. With a strike of (0, 0, 1)
// and a velocity of (0.5, 0, -2), along is -2 and the ball is left with (0.5, 0, 0). Forward and
// sideways motion stays, and the strike direction has to be of unit length.
void BallMovementSystem::StunCueBallOnBreak(BallInfo& cue) const {
    tivra::Rigidbody* body = cue.rb.TryGet();
    if (!body || breakStrikeDirection == Vec3(0)) {
        return;
    }
    const Vec3 v = body->Velocity();
    const float along = glm::dot(v, breakStrikeDirection);
    if (along < 0) {
        body->SetVelocity(v - breakStrikeDirection * along);
    }
}

void BallMovementSystem::StopAllBalls() {
    SleepAll();
}

void BallMovementSystem::EndBreak() {
    ballsInMoveBreak = false;
    PublishFlags();
}

// Kinematic balls are passed over, so one that is held or moved by other means is not disturbed.
void BallMovementSystem::SleepAll() {
    for (const auto& ref : ballsOnTable) {
        if (BallInfo* ball = ref.TryGet()) {
            tivra::Rigidbody& body = *ball->rb.TryGet();
            if (body.IsKinematic()) {
                continue;
            }
            body.SetVelocity(Vec3(0));
            body.SetAngularVelocity(Vec3(0));
            body.ResetInertiaTensor();
            body.Sleep();
        }
    }
}

void BallMovementSystem::ForceStop() {
    SleepAll();
}

// Sums a geometric series that tends to v * dt * k / (1 - k). With a step of 0.02 and the default
// drag of 0.85, k is 0.983, and a speed of 1 rolls about 1.16 units.
Vec3 BallMovementSystem::CalculateShootDistance(Vec3 velocity) const {
    const float dt = tivra::Time::FixedDeltaTime();
    const float k = std::clamp(1 - config.ballAngularDrag * dt, 0.0f, 1.0f);
    Vec3 v = velocity;
    Vec3 d(0);
    // The series converges long before; a fixed bound keeps it cheap and the same every time.
    for (int i = 0; i < 2000 && glm::length(v) > 1e-6f; ++i) {
        v *= k;
        d += v * dt;
    }
    return d;
}

// False means a scratch is ruled out and the game may finish early. A missing or pocketed cue
// ball, or a path with no deciding hit, gives true, so the caller keeps waiting. The first ball or
// cushion in the hit list gives false, the first pocket part true.
bool BallMovementSystem::WillCueBallHitPocket() {
    willCueBallHitPocketChecked = true;
    BallInfo* cue = CueBall();
    if (!cue || cue->alreadyInPocket) {
        return true;
    }
    const Vec3 p = cue->Owner().Position();
    const Vec3 v = cue->rb.TryGet()->Velocity();
    if (glm::length(Flat(v)) < 1e-5f) {
        return false;
    }
    const float distance = glm::length(CalculateShootDistance(v));
    for (const tivra::RaycastHit& hit :
         PhysicsWorld::Get().SphereCastAll(p, cue->Radius(), glm::normalize(v), distance)) {
        tivra::Collider* c = hit.collider.TryGet();
        // Skips colliders the cue ball already overlaps or whose bounds enclose it, since they say
        // nothing about what lies ahead.
        if (!c || ApproximatelyZero(hit.distance) || c->WorldBounds().Contains(p)) {
            continue;
        }
        tivra::SceneObject& o = c->Owner();
        if (BallInfo* b = o.GetComponent<BallInfo>(); (b && !b->isCueBall) || o.GetComponent<RailInfo>()) {
            return false;
        }
        if (o.GetComponent<PocketInfo>() || o.GetComponent<PocketRailInfo>()) {
            return true;
        }
    }
    return true;
}

void BallMovementSystem::OnFixedUpdate() {
    Step(tivra::Time::FixedDeltaTime());
}

void BallMovementSystem::Step(float fixedStep) {
    // Counted before the early returns below, so the delay also runs out while the table is still.
    if (cueBallPocketedDelay > 0 && listener) {
        cueBallPocketedDelay -= fixedStep * float(listener->TimeScale());
    }
    // The boost counts down and looks ahead before the world moves, also on the step after the table stopped.
    if (DynamicPhysicsFrameRateSystem* boost = dynamicFrameRateSystem.TryGet()) {
        boost->FixedStep(fixedStep);
    }
    if (!ballsInMove && !ballsInMoveBreak) {
        return;
    }
    const float ts = listener ? float(listener->TimeScale()) : 1.0f;
    if (ApproximatelyZero(ts)) {
        return;
    }
    // The game time is split so that no single simulation is longer than the scaled step. A factor
    // of 1.9 runs two simulations of 0.95 steps each.
    const float ff = config.GetFastForwardForEnergyLevel(avarageEnergyBall);
    const int n = int(std::ceil(ff));
    for (int i = 0; i < n; ++i) {
        PhysicsWorld::Get().Simulate(fixedStep * ts * (ff / float(n)));
    }
    // Counts simulated time, fast-forward included, so the forced stop is measured in game seconds
    // and not in real ones.
    shotTime += fixedStep * ts * ff;
    int moving = 0;
    float energy = 0;
    for (const auto& ref : ballsOnTable) {
        BallInfo* ball = ref.TryGet();
        if (!ball) {
            continue;
        }
        const Vec3 p = ball->Owner().Position();
        if (p.y < -0.2f || p.y > 0.5f || std::abs(p.x) > 1.0f || std::abs(p.z) > 1.6f) {
            // Off the table: out of play until the rules put it back.
            tivra::Rigidbody& body = *ball->rb.TryGet();
            // Logged before the velocity is zeroed, or the message would always show zeros.
            tivra::Log::Warning(tivra::Format("Ball {0} escaped table with velocity {1}", ball->id,
                                              tivra::Format("({0:0.00}, {1:0.00}, {2:0.00})", body.Velocity().x,
                                                            body.Velocity().y, body.Velocity().z)));
            body.SetVelocity(Vec3(0));
            body.SetAngularVelocity(Vec3(0));
            body.ResetInertiaTensor();
            body.SetKinematic(true);
            ball->Owner().SetActive(false);
            // Erasing invalidates the loop's iterators and the reference, so the loop must end
            // here. The listener is given the ball through the pointer taken earlier.
            ballsOnTable.erase(std::find(ballsOnTable.begin(), ballsOnTable.end(), ref));
            if (listener) {
                listener->BallOutOfTable(*ball);
            }
            break;
        }
        if (ball->IsMoving()) {
            ++moving;
            energy += ball->BallEnergy();
        }
    }
    // With nothing moving the last mean is kept, which also avoids dividing by zero.
    if (moving > 0) {
        avarageEnergyBall = energy / float(moving);
    }
    if (ballsStoppedMovingTriggered) {
        return;
    }
    // The order matters: the prediction runs only once the outcome is decided, and it marks itself
    // as done. AssignBalls alone clears that mark, so the look is taken at most once per layout.
    if (!willCueBallHitPocketChecked && AboutToEnd() && !WillCueBallHitPocket()) {
        ballsStoppedMovingTriggered = true;
        listener->FinishEarly();
        return;
    }
    if (moving == 0 || shotTime > kForceStopSeconds) {
        SleepAll();
        ballsStoppedMovingTriggered = true;
        stopWait = Start(AnnounceStop());
    }
}

// Waits out the pocket delay first, then half a second scaled by the listener's time scale, so a
// scale of 2 halves the wait and a scale of 0 holds it.
tivra::Routine BallMovementSystem::AnnounceStop() {
    while (cueBallPocketedDelay > 0) {
        co_await tivra::NextFrame();
    }
    float waited = 0;
    while (waited < STOP_MOVING_TRIGGER_DELAY) {
        co_await tivra::NextFrame();
        waited += tivra::Time::DeltaTime() * float(listener ? listener->TimeScale() : 1.0);
    }
    MovingStopEvents();
}

// During the listener's call BallsInMove() is still true and IsCueBallMoving() already false.
// Everything is put to sleep afterwards, so a shot struck from inside that call would be stopped
// again.
void BallMovementSystem::MovingStopEvents() {
    cueBallMoving = false;
    if (listener) {
        listener->BallsStoppedMoving();
    }
    ballsInMove = false;
    PublishFlags();
    SleepAll();
}

}  // namespace Tivra3PrimePool
