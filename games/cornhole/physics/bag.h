#pragma once
// A bean bag: a soft body of small sphere sub-bodies held together by six-axis joints, rigid in the hand and
// loosened at its first contact. It is launched from a throw, samples its motion while it flies and settles,
// applies short corrections on contact (drag, twist, joins with other bags, retro damping of its bounce), counts
// its sub-bodies in the board's volumes to know where it scores, and puts itself to sleep once it rests.
//
// A bag that touches nothing (thrown off the field, or through the ground) is floored after a flight limit or
// below a kill height, so that a turn never waits on it.

#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/six_axis_joint.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/component.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/rules/cornhole_types.h"
#include "games/cornhole/rules/game_tuning.h"
#include "games/cornhole/rules/throw_data.h"
#include "games/cornhole/world/ch_comp.h"

namespace tivra {
class SceneObject;
class SphereCollider;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class Bag;
class BagWorld;
struct BoardBagLayout;

// An object's id as one number, for lookups.
inline uint64_t IdKey(tivra::ObjectId id) {
    return (uint64_t(id.slot) << 32) | id.generation;
}

// The body's build: the pattern, its resolution, the bag's size and the spheres' radius.
struct BagTuning {
    enum class EAssemblagePattern { HingedPlane, V5_Centered, V6_Truss2 };
    EAssemblagePattern AssemblagePattern = EAssemblagePattern::HingedPlane;
    int AssemblageResolution = 3;
    int AssemblageResolutionY = 2;
    int CenterResolution = 3;
    float BagSizeInches = 6;
    float BagColliderRadiusInches = 1;
    float BagAssemblageHeightInches = 1;
    float LinearLimit_Bias = 1;
    float subMass = 1;

    float BagSize() const { return InchesToScene(BagSizeInches); }
    float BagColliderRadius() const { return InchesToScene(BagColliderRadiusInches); }
    float BagAssemblageHeight() const { return InchesToScene(BagAssemblageHeightInches); }
};

// One sphere of a bag: it hands its contacts and trigger overlaps to its bag.
class BagSub : public tivra::Component, public tivra::ContactListener {
public:
    tivra::Ref<tivra::Rigidbody> RigidbodyComp;
    tivra::Ref<tivra::SphereCollider> Collider;
    std::vector<tivra::Ref<tivra::SixAxisJoint>> Joints;
    // The template each of its joints was made from, in the order of `Joints`.
    std::vector<std::array<tivra::SixAxisJoint::Axis, tivra::SixAxisJoint::kAxes>> jointTemplates;
    tivra::Ref<Bag> bag;
    bool isSlippery = false;
    // Its bone in the bag's skinned mesh (none when the mesh has no bone of its name), and the turn the bone takes
    // after the sub-body's own.
    tivra::Ref<tivra::SceneObject> BoneTransform;
    tivra::Quat boneAdjust = tivra::AngleAxis(-90, {1, 0, 0});
    // The cloth's two faces: the sticky one grips, the slippery one slides further.
    tivra::PhysicsMaterial StickyPhysicsMat{
        .bounce = 0, .friction = 0.8f, .rollingFriction = 0.5f, .bounceCombine = tivra::MaterialCombine::Minimum};
    tivra::PhysicsMaterial SlipperyPhysicsMat{
        .bounce = 0, .friction = 0.35f, .rollingFriction = 0.5f, .bounceCombine = tivra::MaterialCombine::Minimum};

    // A developer's trace of every sphere's binding (nine a bag, two hundred a game): off unless asked for.
    static inline bool debugLog = false;
    // Links the sub-body to its bag and to the bone of its name ("BagSub" read as "Bone"), and picks its surface.
    void Bind(Bag& owner, bool slippery);
    // Its bone takes the sub-body's pose.
    void UpdateBone();
    // Looks up the body, the collider and the joints on it and below it.
    void Validate();

    void OnContactBegin(const tivra::Contact& contact) override;
    void OnTriggerEnter(const tivra::Contact& contact) override;
    void OnTriggerExit(const tivra::Contact& contact) override;
    // The joints' modes for a physics state: all locked, or each joint's own template with the motion modes of the
    // template joint `master`.
    void SetPhysicsState(const tivra::SixAxisJoint::Axis* master, bool locked);
    // A template joint's settings onto a joint: every axis's motion, limits, limit spring, spring and drive.
    static void CopyJointParams(const tivra::SixAxisJoint::Axis* from, tivra::SixAxisJoint& to);
};

// A pooled cornhole object: the game spawns each bag from its template through the world's pools, and a released bag
// stays deactivated in its pool, never used again (its joints are gone).
class Bag : public CHCompPooled {
public:
    enum class EState { Init, InHand, Carry, Live, Idle, Dying, Dead };
    enum class EPhysicsState { Init, Locked, Unlocked, Dead };

    struct MagicBounce {
        enum class EPattern { Drag, Join, Force };
        EPattern Pattern = EPattern::Drag;
        // An entry of the world's game tuning, which outlives the bag.
        const MagicBounceTuning* Tuning = nullptr;
        float Weight = 1;
        tivra::Vec3 ForceVector{0};
        float TimeAccum = 0;
        tivra::Ref<Bag> JoinRhs;
    };

    BagTuning Tuning;
    // The joints' template: every sub-body joint takes its modes when the bag loosens.
    std::array<tivra::SixAxisJoint::Axis, tivra::SixAxisJoint::kAxes> MasterJoint{};
    // The truss build's templates for its vertical joints and for those that reach its rim; the template joint's own
    // settings until the bag's template sets them.
    std::array<tivra::SixAxisJoint::Axis, tivra::SixAxisJoint::kAxes> MasterJointVertical{}, MasterJointOutside{};
    float JointSpring = 0;
    float JointDamper = 0;

    // The bag's own body: only the centred build has one, carrying the solid centre block of capsules.
    tivra::Ref<tivra::Rigidbody> RigidbodyComp;
    std::vector<tivra::Ref<BagSub>> BagSubs;
    // Made from `BagSubs` by `Validate`, in its order: each sub-body's body, object and local position as built.
    std::vector<tivra::Ref<tivra::Rigidbody>> BagSubRigidBodies;
    std::vector<tivra::Ref<tivra::SceneObject>> BagSubTransforms;
    std::vector<tivra::Vec3> bagSubInitialPositions;
    // The sub-bodies (by index) whose motion stands for the bag's, and their bodies and objects.
    std::vector<int> BagSubsReduced;
    std::vector<tivra::Ref<tivra::Rigidbody>> BagSubRigidBodiesReduced;
    std::vector<tivra::Ref<tivra::SceneObject>> BagSubTransformsReduced;
    tivra::Ref<tivra::SceneObject> AssemblageRoot;
    // The point whose world position is the bag's `Position()` (set by `Validate`).
    tivra::Ref<tivra::SceneObject> PrimeTransform;
    // The visible cloth, and the root of its bones (one a sub-body, named as it is with "Bone" for "BagSub").
    tivra::Ref<tivra::MeshRenderer> SkinnedMesh;
    tivra::Ref<tivra::SceneObject> SkinnedMeshTransform;

    // The world the bag was made in (an interface, so not a Ref): the bag is its scene's child and dies before it.
    BagWorld* world = nullptr;
    // Whose bag it is.
    EOwner owner = EOwner::Player;
    EScoreState ScoreState() const { return scoreState; }
    void SetScoreState(EScoreState value);
    EState State() const { return state; }
    void SetState(EState value);
    tivra::Event<EState, EState> StateChanged;
    tivra::Event<tivra::Ref<Bag>> CollisionOccured;

    bool IsHanger = false;
    bool HasBeenBumpedStart = false;
    tivra::Vec3 HasBeenBumpedStartPos{0};
    bool HasBeenBumped = false;
    tivra::Vec3 LastTurnPosition{0};
    tivra::Vec3 VelocityLast{0}, Velocity{0}, VelocityStart{0}, Up{0};
    float VelocityMag = 0;
    float SleepThreshold = 0, SleepEnergy = 0, LiveTime = 0, LiveTimeCoef = 1;
    float DistanceToHole = 0, DistanceToBoard = 0;
    // Seconds since the launch, for the flight limit.
    float carryTime = 0;
    ThrowData CurrentThrowData;
    bool hasHitGround = false;
    std::vector<std::function<void()>> OnCarryAdjust;
    float dyingTtl = 0;
    std::vector<MagicBounce> liveMagicBounces;
    std::vector<uint64_t> deadMagicJoins;
    std::vector<tivra::Ref<Bag>> BagsCollidedWith;
    std::map<uint64_t, int> BagCollisionCheckFrames;
    bool isFirstCollisionThisTurn = true;
    std::array<int, kBoardTriggerTypes> triggerCounts{};
    bool highFidelityMode = false;
    int highFidelityFrames = 0;
    int fireRetroFrames = 0;
    int layer = 16;
    // The hand that holds it, until the throw.
    tivra::Ref<tivra::SceneObject> CurrentBagPoint;
    tivra::Event<> bonesMoved;
    bool meshHidden = false;

    // Builds the sub-bodies and their joints by the tuned pattern, then the lists made from them; called once, when
    // the bag is made.
    void Generate();
    // Fills the lists read at run time from the sub-bodies as built.
    void Validate();
    // Every bone takes its sub-body's pose.
    void UpdateBones();
    void SetPhysicsState(EPhysicsState value);
    EPhysicsState PhysicsState() const { return physicsState; }

    void InitializeInHand(tivra::SceneObject& bagPoint, EOwner newOwner, const ThrowData& newThrowData, int bagLayer);
    void UpdatePreThrowOrientation(float spin, bool isForActualThrow);
    // Degrees of roll added to the held pose only (the hand turning the bag over when it is flipped); a throw
    // leaves from the pose without it.
    float heldRollOffset = 0;
    void Throw();
    void InitializeFromLayout(const BoardBagLayout& layout, int bagLayer);
    void Release();
    void EnableBagRenderer() { meshHidden = false; }
    void SaveLastPosition() { LastTurnPosition = Position(); }
    bool WasMovedFromLastTurn() const;
    void ClearTurnStates();
    bool CheckHangerChange();
    bool IsInHangerZone() const;
    tivra::Vec3 Position() const;
    tivra::Quat Rotation() const;
    bool Collided(const Bag& other) const;

    // Sub-body callbacks.
    void HandleCollisionEnter(BagSub& sub, const tivra::Contact& contact);
    void HandleTriggerEnter(BagSub& sub, BoardTrigger& trigger);
    void HandleTriggerExit(BagSub& sub, BoardTrigger& trigger);

    // The cloth takes its owner's colour from the tuning; `castShadows` whether its shadow falls.
    void ApplyOwnerLook(bool castShadows);

    // The frame's steps, run by the game's bag stepper in field order.
    void FixedTick(float step);
    void Tick(float dt);

protected:
    void OnDestroy() override;

private:
    friend class BagSub;
    void GenerateHingedPlane();
    void GenerateTruss();
    void GenerateCentered();
    BagSub* InstantiateBagSub(const std::string& name, tivra::Vec3 local, bool isSlippery);
    void AddJoint(BagSub& own, BagSub& other, const tivra::SixAxisJoint::Axis* master);

public:
    // Joins a ring sub-body of the centred build to the bag's own body; any other build is out of range.
    void AddJointCore(BagSub& own, const tivra::SixAxisJoint::Axis* master);

private:
    void AddJointTo(BagSub& own, tivra::Vec3 otherLocal, tivra::Ref<tivra::Rigidbody> otherBody,
                    const tivra::SixAxisJoint::Axis* master);
    // The bag's own body, when it has one, with its sub-bodies: kinematic in the hand, loose once thrown.
    void SetCoreKinematic(bool kinematic);
    void UpdateVelocity(bool interFrame);
    void BeginLive();
    void ContactEntry();
    void ReenterLive(bool clearLiveTime);
    void BeginDying();
    void BeginDead();
    void UpdateBoardDistances();
    void Settle(float dt);
    void Floor();
    void SleepAll();
    bool AllAsleep() const;
    void ClearContactBookkeeping();
    void HandleBagBagCollision(Bag& rhs);
    void HandleBagBoardCollision();
    void ApplyBagGroundMagicBounces();
    void PromoteMagicBagJoin(Bag& rhs, float strength);
    void BeginRetros();
    void FireRetros();
    void UpdateMagicBounces(float step);
    bool UpdateMagicBouncesSubA(MagicBounce& bounce, float step, float& drag, tivra::Vec3& force, tivra::Vec3& impulse);
    void UpdateMagicBouncesSubB(float drag, tivra::Vec3 force, tivra::Vec3 impulse);
    void ApplyNewBounces(size_t from);
    tivra::Vec3 BoardNormal() const;
    void OnTurnIndexChanged(int turn);

    EScoreState scoreState = EScoreState::NoScore;
    EState state = EState::Init;
    EPhysicsState physicsState = EPhysicsState::Init;
    bool listening = false;
};

// A resting bag of a preset layout: its owner, its pose and one pose a sub-body.
struct BoardBagLayout {
    // Whose bag it is.
    EOwner owner = EOwner::Player;
    tivra::Vec3 Position{0};
    tivra::Quat Rotation{1, 0, 0, 0};
    std::vector<std::pair<tivra::Vec3, tivra::Quat>> Subs;
};

}  // namespace Tivra3PrimeCornhole
