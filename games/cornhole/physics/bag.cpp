/*
 * Runs a bag's life from the hand through flight and settling to rest or death, as a state machine
 * over a set of sub-bodies and an optional core body. InitializeInHand and Throw take it to Carry,
 * ContactEntry to Live, and InitializeFromLayout straight to Idle. FixedTick samples the motion,
 * and Tick uses those samples to measure distances, gather sleep energy and pick the next state.
 * State changes go through SetState, whose event tells listeners. Most of these steps read the
 * tuning through world, which must be set before they run.
 */
#include "games/cornhole/physics/bag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"
#include "games/cornhole/physics/bag_world.h"
#include "games/cornhole/rules/throw_math.h"
#include "games/cornhole/rules/tuning_curves.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

using tivra::Quat;
using tivra::Vec3;

// The event is raised after the new state is stored, and also when old and new are the same, so a
// listener that cares about real changes has to compare the two.
void Bag::SetState(EState value) {
    const EState old = state;
    state = value;
    // The fine-physics window counts down only while the bag flies or moves; one that rests, dies or is floored
    // inside it ends it, so that the halved step does not outlast the bag that asked for it.
    if (highFidelityMode && value != EState::Carry && value != EState::Live) {
        highFidelityMode = false;
        highFidelityFrames = 0;
        if (world) {
            world->SetInHighFidelityPhysicsMode(false);
        }
    }
    StateChanged.Raise(old, value);
}

void Bag::SetScoreState(EScoreState value) {
    const EScoreState old = scoreState;
    scoreState = value;
    // Without a world the score is still stored, but nobody is told.
    if (world) {
        world->Delegates().BagScoreStateChanged.Raise(tivra::Ref<Bag>(this), old, value);
    }
}

Vec3 Bag::Position() const {
    // Position follows the prime point once there is one, while Rotation is read from the owner
    // object; the two can therefore come from different objects.
    const tivra::SceneObject* prime = PrimeTransform.TryGet();
    return prime ? prime->Position() : Owner().Position();
}

Quat Bag::Rotation() const {
    return Owner().Rotation();
}

void Bag::OnDestroy() {
    CHCompPooled::OnDestroy();
    // The event holds a plain pointer to this bag, so the entry must go before the bag does. The
    // flag shows whether one was ever added.
    if (listening && world) {
        world->State().TurnIndex.Changed.RemoveAll(this);
    }
}

void Bag::OnTurnIndexChanged(int) {
    deadMagicJoins.clear();
    isFirstCollisionThisTurn = true;
}

void Bag::ClearContactBookkeeping() {
    liveMagicBounces.clear();
    deadMagicJoins.clear();
    BagsCollidedWith.clear();
    BagCollisionCheckFrames.clear();
}

void Bag::InitializeInHand(tivra::SceneObject& bagPoint, EOwner newOwner, const ThrowData& newThrowData, int bagLayer) {
    SetState(EState::Init);
    // The flag keeps a second initialisation from adding the handler twice, which would run it
    // twice a turn.
    if (!listening && world) {
        world->State().TurnIndex.Changed.Add(this, &Bag::OnTurnIndexChanged);
        listening = true;
    }
    CurrentBagPoint = tivra::Ref(&bagPoint);
    layer = 16 + bagLayer;
    Owner().layer = layer;
    for (auto& ref : BagSubs) {
        BagSub& sub = *ref;
        sub.Owner().layer = layer;
        // In the hand the bag is posed directly, not simulated: its spheres touch nothing and its
        // bodies are kinematic until Throw reverses both.
        sub.Collider->SetEnabled(false);
        sub.RigidbodyComp->SetKinematic(true);
    }
    SetCoreKinematic(true);
    UpdatePreThrowOrientation(0, false);
    SetPhysicsState(EPhysicsState::Locked);
    ClearContactBookkeeping();
    owner = newOwner;
    CurrentThrowData.Set(newThrowData);
    if (newOwner != EOwner::Player && newOwner != EOwner::Opponent) {
        OutOfRange("Bag.EOwner", int(newOwner));
    }
    // The opponent's figure shows a bag of its own in its hand, so its real one is not seen until it is thrown; the
    // player's own casts no shadow while held, in front of the camera.
    meshHidden = newOwner == EOwner::Opponent;
    ApplyOwnerLook(newOwner == EOwner::Opponent);
    IsHanger = false;
    LastTurnPosition = Vec3(0);
    SetState(EState::InHand);
}

void Bag::UpdatePreThrowOrientation(float spin, bool isForActualThrow) {
    Quat base(1, 0, 0, 0);
    // With no bag point the object stays where it is and the pose is built on an identity
    // rotation.
    if (tivra::SceneObject* point = CurrentBagPoint.TryGet()) {
        Owner().SetPosition(point->Position());
        base = point->Rotation();
    }
    const GameTuning& tuning = world->Tuning();
    const float twist = CurrentThrowData.WorkingTwist();
    const float pitch = isForActualThrow ? tuning.TwistToPitch.Evaluate(twist) : 0.0f;
    float roll = tuning.TwistToRoll.Evaluate(twist);
    // A flipped bag shows its other face: a roll of 10 degrees from the curve becomes 190.
    if (CurrentThrowData.IsFlipped()) {
        roll += 180;
    }
    if (!isForActualThrow) {
        roll += heldRollOffset;
    }
    // Read from right to left: the spin turns the bag about its own up axis, then pitch and roll
    // tilt it, then the hand's rotation carries it into the world.
    const Quat rotation = base * tivra::EulerDegrees({pitch, 0, roll}) * tivra::EulerDegrees({0, spin, 0});
    Owner().SetRotation(rotation);
    for (size_t i = 0; i < BagSubTransforms.size() && i < bagSubInitialPositions.size(); ++i) {
        tivra::SceneObject& sub = *BagSubTransforms[i];
        // Sub-bodies are placed from their positions as built, not from where they are now, so
        // repeated calls while the bag is held do not add up errors.
        sub.SetPosition(Owner().TransformPoint(bagSubInitialPositions[i]));
        sub.SetRotation(rotation);
    }
}

void Bag::Throw() {
    // The pose comes first because the launch velocity is worked out from Position() and the spin
    // is turned into the world by Rotation(), and both must be those of the actual throw.
    UpdatePreThrowOrientation(0, true);
    SetScoreState(EScoreState::NoScore);
    const GameTuning& tuning = world->Tuning();
    const float gravity = -tivra::PhysicsWorld::Get().Gravity().y;
    const Vec3 v = CHGlobals::CalculateLaunchVelocity(Position(), CurrentThrowData.ThrowPoint(),
                                                      GetWorkingLoft(CurrentThrowData, tuning), gravity);
    const float a = tuning.SpinCurve.Evaluate(CurrentThrowData.WorkingSpin());
    const float s = CurrentThrowData.IsFlipped() ? a : -a;
    // The wobble's direction is the one draw a thrown bag makes, on the primary stream.
    const float angle = TivProto::ProtoUtility::RandomFloat(world->PrimaryRandomStream(), 0.0f, 6.2831855f);
    // The sign of the aim error is dropped, so errors to either side wobble alike. The draw above
    // happens even when e comes to 0, so the stream advances by the same amount whatever the aim.
    const float e = tuning.ErrorSpinCurve.Evaluate(std::fabs(CurrentThrowData.AimError())) * tuning.ErrorSpinCoef;
    const float c = tuning.AntiErrorSpinCurve.Evaluate(CurrentThrowData.WorkingSpin());
    const Vec3 omega(tivra::exact::Cos(angle) * e * c, s, tivra::exact::Sin(angle) * e * c);
    const Vec3 omegaWorld = Rotation() * omega;
    const Vec3 centre = Position();
    for (auto& ref : BagSubs) {
        BagSub& sub = *ref;
        tivra::Rigidbody& body = *sub.RigidbodyComp;
        body.SetKinematic(false);
        body.SetUseGravity(true);
        const Vec3 r = sub.Owner().Position() - centre;
        // The sub-bodies get their share of the spin as linear velocity, which grows with the
        // distance from the centre; their own angular velocity starts at zero. The core body,
        // where there is one, takes the angular velocity itself.
        body.SetVelocity(v + glm::cross(r, omegaWorld));
        body.SetAngularVelocity(Vec3(0));
        sub.Collider->SetEnabled(true);
    }
    if (RigidbodyComp) {
        SetCoreKinematic(false);
        RigidbodyComp->SetVelocity(v);
        RigidbodyComp->SetAngularVelocity(omegaWorld);
    }
    // With the point cleared, a later pose update can no longer pull the bag back to the hand.
    CurrentBagPoint = {};
    UpdateVelocity(false);
    BeginLive();
}

void Bag::ApplyOwnerLook(bool castShadows) {
    tivra::MeshRenderer* mesh = SkinnedMesh.TryGet();
    if (!mesh) {
        return;
    }
    mesh->castShadows = castShadows;
    // The colour is written into the mesh's material according to owner, so owner must be set
    // before this call. An owner other than Player gets the AI colour.
    if (mesh->material && world) {
        mesh->material->baseColor = owner == EOwner::Player ? world->Tuning().BagMatPlayer : world->Tuning().BagMatAI;
    }
}

// Despite its name this enters Carry, the flight before first contact; Live begins in
// ContactEntry. The clocks and sleep energy restart here so that nothing from before the throw
// counts towards the flight limit or sleep.
void Bag::BeginLive() {
    SetState(EState::Carry);
    if (tivra::MeshRenderer* mesh = SkinnedMesh.TryGet()) {
        mesh->castShadows = true;
    }
    LiveTime = 0;
    carryTime = 0;
    SleepEnergy = 0;
    IsHanger = false;
    LastTurnPosition = Vec3(0);
}

void Bag::InitializeFromLayout(const BoardBagLayout& layout, int bagLayer) {
    SetState(EState::Init);
    if (!listening && world) {
        world->State().TurnIndex.Changed.Add(this, &Bag::OnTurnIndexChanged);
        listening = true;
    }
    layer = 16 + bagLayer;
    Owner().layer = layer;
    ClearContactBookkeeping();
    owner = layout.owner;
    ApplyOwnerLook(true);
    CurrentThrowData.Set(ThrowData());
    SetPhysicsState(EPhysicsState::Unlocked);
    Owner().SetPosition(layout.Position);
    Owner().SetRotation(layout.Rotation);
    for (size_t i = 0; i < BagSubs.size(); ++i) {
        BagSub& sub = *BagSubs[i];
        sub.Owner().layer = layer;
        // Sub-bodies beyond the layout's list keep the pose they have: with 9 sub-bodies and 5
        // poses, the last 4 are not moved, though they are still stopped and put to sleep.
        if (i < layout.Subs.size()) {
            sub.Owner().SetPosition(layout.Subs[i].first);
            sub.Owner().SetRotation(layout.Subs[i].second);
        }
        sub.Collider->SetEnabled(true);
        sub.RigidbodyComp->SetKinematic(false);
        sub.RigidbodyComp->SetVelocity(Vec3(0));
        sub.RigidbodyComp->SetAngularVelocity(Vec3(0));
        sub.RigidbodyComp->SetUseGravity(true);
        sub.RigidbodyComp->Sleep();
    }
    if (RigidbodyComp) {
        SetCoreKinematic(false);
        RigidbodyComp->SetVelocity(Vec3(0));
        RigidbodyComp->SetAngularVelocity(Vec3(0));
        RigidbodyComp->Sleep();
    }
    meshHidden = false;
    // The sub-bodies were moved by hand, not by a simulation step, so listeners are told that the
    // pose has changed.
    bonesMoved.Raise();
    SetState(EState::Idle);
}

void Bag::Release() {
    SetPhysicsState(EPhysicsState::Dead);
    Owner().SetActive(false);
}

bool Bag::WasMovedFromLastTurn() const {
    const Vec3 d = Position() - LastTurnPosition;
    // The squared distance against the plain threshold, as the game has always compared them.
    return glm::dot(d, d) > world->Tuning().BagInBoardMovementThreshold();
}

void Bag::ClearTurnStates() {
    HasBeenBumpedStart = false;
    HasBeenBumpedStartPos = Vec3(0);
    HasBeenBumped = false;
}

bool Bag::IsInHangerZone() const {
    // Uses the distance last measured in Tick, which updates it in Carry and Live, so a resting
    // bag is judged by its last live frame.
    return DistanceToHole <= world->Tuning().BoardHangDistanceToHoleDistance();
}

// Stores the new answer as well as reporting the change, so a second call with nothing moved
// returns false.
bool Bag::CheckHangerChange() {
    const bool was = IsHanger;
    IsHanger = scoreState == EScoreState::Board && IsInHangerZone();
    return IsHanger != was;
}

bool Bag::Collided(const Bag& other) const {
    for (const auto& b : BagsCollidedWith) {
        if (b.Id() == other.Id()) {
            return true;
        }
    }
    return false;
}

void Bag::UpdateVelocity(bool interFrame) {
    VelocityLast = Velocity;
    Vec3 sum(0), up(0);
    // The bag's motion is the mean over the reduced sub-bodies. The shorter list sets the count,
    // and with none the velocity is zero.
    const size_t reduced = std::min(BagSubRigidBodiesReduced.size(), BagSubTransformsReduced.size());
    for (size_t i = 0; i < reduced; ++i) {
        sum += BagSubRigidBodiesReduced[i]->Velocity();
        up += BagSubTransformsReduced[i]->Rotation() * Vec3(0, 1, 0);
    }
    Velocity = reduced == 0 ? Vec3(0) : sum / float(reduced);
    VelocityMag = glm::length(Velocity);
    const float upLength = glm::length(up);
    // Up vectors that cancel out, such as two sub-bodies facing opposite ways, have no direction
    // to normalise; Up is then zero, not a unit vector.
    Up = upLength < 0.00001f ? Vec3(0) : up / upLength;
    // A sample taken between steps leaves VelocityStart as the last regular sample set it, though
    // VelocityLast still moves on.
    if (!interFrame) {
        VelocityStart = Velocity;
    }
}

void Bag::FixedTick(float step) {
    if (state == EState::Carry || state == EState::Live) {
        if (fireRetroFrames > 0) {
            --fireRetroFrames;
            FireRetros();
        }
        UpdateVelocity(false);
    }
    // The range relies on the order of EState: Carry, Live, Idle and Dying lie inside it. A
    // correction therefore goes on working after the bag has come to rest.
    if (state >= EState::Carry && state <= EState::Dying && !liveMagicBounces.empty()) {
        UpdateMagicBounces(step);
    }
}

void Bag::UpdateBoardDistances() {
    Board* board = world->TargetBoard();
    tivra::SceneObject* root = board ? board->MainBoardRoot.TryGet() : nullptr;
    // With no board to measure against, both distances keep their last values.
    if (!root) {
        return;
    }
    const Vec3 p = root->InverseTransformPoint(Position());
    // In the board's frame y is the height. A bag at (3, 2, 4) there is 2 from the board, and its
    // distance to the hole is taken from (3, 0, 4), leaving its height out.
    DistanceToBoard = p.y;
    const Vec3 hole = root->LocalPosition() + Vec3(0, 0, world->Tuning().BoardHoleOffset());
    DistanceToHole = glm::length(hole - Vec3(p.x, 0, p.z));
}

void Bag::Tick(float dt) {
    const GameTuning& tuning = world->Tuning();
    if (state == EState::Carry || state == EState::Live) {
        // Frames count down only while the bag is slower than the threshold, so a fast flight does
        // not use up the window.
        if (highFidelityMode && VelocityMag < tuning.HighFidelitySpeedThreshold) {
            if (--highFidelityFrames <= 0) {
                highFidelityMode = false;
                world->SetInHighFidelityPhysicsMode(false);
            }
        }
        // Must come before Settle, which feeds both distances into its curves.
        UpdateBoardDistances();
        for (const MagicBounce& b : liveMagicBounces) {
            if (b.Pattern != MagicBounce::EPattern::Drag) {
                // A running join or force holds the live clock at zero, so the bag does not age
                // towards sleep while it is still being pushed; drag does not hold it.
                LiveTime = 0;
            }
        }
        if (state == EState::Live) {
            Settle(dt);
        }
        // Once the bag has moved far enough from where the bump began, the mark stays until
        // ClearTurnStates.
        if (HasBeenBumpedStart && !HasBeenBumped &&
            glm::length(HasBeenBumpedStartPos - Position()) > tuning.BumpedDistanceThreshold) {
            HasBeenBumped = true;
        }
        if (state == EState::Carry) {
            carryTime += dt;
        }
        if (state == EState::Carry && carryTime > tuning.carryTimeLimit) {
            Floor();
            // Floor has already taken the bag to Dead, so the sleep checks below must not run on
            // it.
            return;
        }
        if (Position().y < tuning.killHeight) {
            Floor();
            return;
        }
        if (SleepEnergy >= 1) {
            SleepAll();
        }
        // Idle waits until the bodies really sleep; a body still awake keeps the bag Live for
        // another frame.
        if (state == EState::Live && SleepEnergy >= 1 && AllAsleep()) {
            SetState(EState::Idle);
        }
    } else if (state == EState::Idle) {
        // Repeated each frame, so a sub-body woken by a touch is put back to sleep unless
        // ReenterLive has taken the bag out of Idle.
        SleepAll();
    } else if (state == EState::Dying) {
        dyingTtl -= dt;
        if (dyingTtl < 0) {
            BeginDead();
        }
    }
}

void Bag::Settle(float dt) {
    const GameTuning& tuning = world->Tuning();
    LiveTimeCoef = tuning.DistanceToHoleToLiveTimeCoef.Evaluate(DistanceToHole) *
                   tuning.DistanceToBoardToLiveTimeCoef.Evaluate(DistanceToBoard);
    // The curves by distance set how fast the bag ages: a coefficient of 0.5 makes the live clock
    // run at half speed.
    LiveTime += LiveTimeCoef * dt;
    SleepThreshold = tuning.BagSleepThreshold.Evaluate(LiveTime);
    float rate;
    if (VelocityMag < SleepThreshold) {
        rate = 10;
    } else {
        // Past the threshold curve's last key the energy rises even for a moving bag, so one that
        // keeps trembling still comes to rest.
        rate = LiveTime > LastKeyTime(tuning.BagSleepThreshold) ? 10.0f : -10.0f;
    }
    // At a rate of 10, sleep energy takes a tenth of a second to fill: with dt at 0.02 it gains
    // 0.2 a frame, or about five frames from 0 to 1. Moving too fast drains it equally quickly.
    SleepEnergy = std::clamp(SleepEnergy + dt * rate, 0.0f, 1.0f);
}

// A bag that touched nothing in its flight, or fell below the world: on the ground for scoring, and dying.
void Bag::Floor() {
    tivra::Log::Warning("Cornhole: a bag touched nothing in its flight; it is floored");
    SetPhysicsState(EPhysicsState::Unlocked);
    // A score other than these two has been settled already and is kept.
    if (scoreState == EScoreState::NoScore || scoreState == EScoreState::Board) {
        SetScoreState(EScoreState::Floored);
    }
    hasHitGround = true;
    // Passes through Dying without waiting for its timer, so listeners see both changes in their
    // usual order.
    BeginDying();
    BeginDead();
}

void Bag::SleepAll() {
    for (auto& ref : BagSubs) {
        if (BagSub* sub = ref.TryGet(); sub && !sub->RigidbodyComp->IsKinematic()) {
            sub->RigidbodyComp->Sleep();
        }
    }
    if (tivra::Rigidbody* core = RigidbodyComp.TryGet(); core && !core->IsKinematic()) {
        core->Sleep();
    }
}

// Handles just the core body and its capsules, and does nothing in a build without a core. The
// callers switch the sub-bodies in their own loops.
void Bag::SetCoreKinematic(bool kinematic) {
    tivra::Rigidbody* core = RigidbodyComp.TryGet();
    if (!core) {
        return;
    }
    core->SetKinematic(kinematic);
    core->SetUseGravity(true);
    for (tivra::CapsuleCollider* block : Owner().GetComponents<tivra::CapsuleCollider>()) {
        block->SetEnabled(!kinematic);
    }
}

// Kinematic and absent bodies do not count as awake, so a bag with no simulated bodies passes as
// asleep.
bool Bag::AllAsleep() const {
    if (const tivra::Rigidbody* core = RigidbodyComp.TryGet(); core && !core->IsKinematic() && !core->IsSleeping()) {
        return false;
    }
    for (const auto& ref : BagSubs) {
        if (const BagSub* sub = ref.TryGet();
            sub && !sub->RigidbodyComp->IsKinematic() && !sub->RigidbodyComp->IsSleeping()) {
            return false;
        }
    }
    return true;
}

void Bag::BeginDying() {
    SetState(EState::Dying);
    IsHanger = false;
    dyingTtl = world->Tuning().BagDyingTime;
}

void Bag::BeginDead() {
    // The state event goes out before the physics state becomes Dead, so a listener still finds
    // the former physics state.
    SetState(EState::Dead);
    IsHanger = false;
    SetPhysicsState(EPhysicsState::Dead);
}

void Bag::ReenterLive(bool clearLiveTime) {
    SetState(EState::Live);
    if (clearLiveTime) {
        LiveTime = 0;
    }
    // Left at 1, the energy would send a slow bag back to sleep on its next Tick, undoing the
    // wake-up below.
    SleepEnergy = 0;
    for (auto& ref : BagSubs) {
        ref->RigidbodyComp->WakeUp();
    }
    if (tivra::Rigidbody* core = RigidbodyComp.TryGet()) {
        core->WakeUp();
    }
    BagCollisionCheckFrames.clear();
}

void Bag::ContactEntry() {
    LiveTime = 0;
    BeginRetros();
    // Samples the velocity afresh at the contact while VelocityStart keeps the value from the last
    // regular sample.
    UpdateVelocity(true);
    SetPhysicsState(EPhysicsState::Unlocked);
    SetState(EState::Live);
}

}  // namespace Tivra3PrimeCornhole
