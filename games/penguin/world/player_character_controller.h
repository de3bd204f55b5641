#pragma once
// The penguins on the playground. Every change of a penguin is one action (`ECharacterAction`) through `DoAction`:
// the local penguin decides its own fate (it alone turns a landing in water into a drowning) and tells the run
// what happened through its events; a rival of a round only replays the actions its player's client sent, when
// the shared clock reaches each one.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/penguin/world/character_action.h"
#include "games/penguin/world/character_views.h"
#include "games/penguin/world/follower_controller.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeGlaciby {

class GameLogic;

struct ActionParams {
    // Seconds by which the action is late: a move that late is shorter, to half its length at least.
    float fastForwardTime = 0;
    // Replaces the destination a move would compute for itself.
    std::optional<Vector2Int> targetTileOverride;
};

struct ActionResult {
    bool Success = false;
    // A move's destination, also when the move was refused for its tile; (0, 0) for every other action.
    Vector2Int TargetTile;
};

struct InitializationAttributes {
    bool IsLocalPlayer = false;
    Vector2Int StartingPosition;
};

// One replicated action of another player of the round.
struct RemoteAction {
    int id = 0;
    float time = 0;
    int action = 0;
    tivra::Vec3 position{0};
    Vector2Int from;
    Vector2Int target;
};

class PlayerCharacterControllerBase : public ICharacterColliderTarget, public ICameraTarget {
public:
    // The hop's way of ending: on its tile, in the water or down a chasm.
    enum class Arrival { Normal = 0, Water = 1, Chasm = 2 };

    // How many babies can follow, one a slot behind the penguin.
    static constexpr int kFollowerSlots = 4;
    // How long a penguin's fall plays before it is over (the run then ends for the player's own).
    static constexpr float kDeathSeconds = 1.2f;

    explicit PlayerCharacterControllerBase(GameLogic& run);
    virtual ~PlayerCharacterControllerBase() = default;
    PlayerCharacterControllerBase(const PlayerCharacterControllerBase&) = delete;
    PlayerCharacterControllerBase& operator=(const PlayerCharacterControllerBase&) = delete;

    // Stands at its start cell.
    virtual void Initialize(const InitializationAttributes& attributes);

    // The run is told of each new cell (old and new), of a death as it starts and once it has played, of a
    // knock-back, of a lift into the air and of the babies joining and leaving.
    std::function<void(Vector2Int, Vector2Int)> OnPositionUpdate;
    std::function<void()> OnKnockbackStart, OnSuspendedOnAir;
    std::function<void(EBodyType)> OnFollowerAdded;
    std::function<void(int)> OnFollowerCountUpdate;
    std::function<void(ECharacterAction)> OnDeathStart, OnDeathComplete;
    // Called once when the hop on the way lands, then forgotten.
    std::vector<std::function<void()>> OnMoveCompleteOnce;

    bool IsLocalPlayer() const { return isLocalPlayer; }
    Vector2Int CurrentGridPosition() const { return _currentGridPosition; }
    Vector2Int OffsettedGridPosition() const { return _currentGridPosition; }
    // The penguin's z rounded half to even: the row it stands on, or the one its hop is nearer.
    int RoundedDistance() const;
    tivra::Vec3 Position() const { return position; }
    // The camera frames a fallen penguin where it lies.
    tivra::Vec3 GetDeathTargetPosition() const override { return position; }
    // The camera looks a little ahead of the penguin, at the middle of the lanes and sideways only part of the way
    // towards the penguin, so that the view follows forward and leans to the side.
    tivra::Vec3 GetCameraTargetPosition() const override {
        return {5.5f + (position.x - 5.5f) * 0.45f, 0, position.z + kLookAhead};
    }
    float Yaw() const { return yaw; }
    bool IsDead() const { return isDead; }
    // The death it fell by, once dead.
    ECharacterAction Death() const { return death; }
    bool IsSuspendedOnAir() const { return isSuspendedOnAir; }
    bool IsExtracting() const { return isExtracting; }
    bool IsExtracted() const { return isExtracted; }
    bool IsMoving() const { return moving; }
    bool IsSliding() const { return sliding; }
    bool IsBeingPushed() const { return pushPending || pushing; }
    // A knock-back waits for the hop on the way to land.
    bool PushPending() const { return pushPending; }
    bool Pushing() const { return pushing; }
    bool CanQueueMovement() const { return !isSuspendedOnAir && !IsBeingPushed(); }
    bool CanExtract() const { return !isSuspendedOnAir && !IsBeingPushed() && !isDead; }
    bool MovementAllowed() const {
        return !moving && !isDead && !IsBeingPushed() && !isSuspendedOnAir && !isExtracting;
    }
    float RemainingMovementDuration() const { return _remainingMovementDuration; }
    float MovementDuration() const { return moveDuration; }
    // Seconds until the fall has played; below 0 when not falling.
    float DeathCompleteIn() const { return deathCompleteIn; }
    int FollowerCount() const { return int(_followers.size()); }
    const std::vector<FollowerController>& Followers() const { return _followers; }
    // The babies dropped from the line, still on the ground a while (those in a nest stay).
    const std::vector<FollowerController>& Leaving() const { return leaving; }
    // A slot's place behind the penguin, unturned, and turned to face `facing`.
    tivra::Vec3 GetFollowerLocalPosition(int slot) const;
    tivra::Vec3 SlotOffset(int slot, Dir facing) const;
    // Where a hop in `direction` from the current cell leads: along the row, or onto the column in front of the
    // penguin once the rows' drift is counted.
    Vector2Int GetTargetTile(Dir direction) const;

    // The penguin's view, which plays what this controller decides; none in a run without a picture. The view
    // belongs to whoever draws the run.
    void SetView(std::weak_ptr<PlayerCharacterView> view) { _view = std::move(view); }
    std::shared_ptr<PlayerCharacterView> View() const { return _view.lock(); }
    // The view's fall has played out (a run without a picture never hears it).
    bool DeathAnimationComplete() const { return deathAnimationComplete; }

    // A sound of the penguin or its babies.
    void Emit(const std::string& sound, float pitch = 1) const;

    bool IsMainCharacter() const override { return false; }
    void HandleOutOfBoundsTriggerCollision() override {}
    void HandleCarCollision() override {}
    void HandleTrainCollision() override {}
    void HandlePushTriggerCollision(tivra::Vec3) override {}
    void HandleBlowHoleTriggerCollision() override {}
    void HandleNestTriggerCollision() override {}

protected:
    void SetCurrentGridPosition(Vector2Int cell);
    tivra::Vec3 CellWorld(Vector2Int cell) const;
    // A baby joins the line in the next slot (refused at the cap). One leaves it by its place in the line (refused
    // for a place not in it), the ones behind closing up; the action takes the last one off.
    bool AddFollower();
    bool RemoveFollower(int index);
    bool RemoveFollower() { return RemoveFollower(FollowerCount() - 1); }
    // One frame of a knock-back under way; true in the frame it lands (the cell is then the caller's to set).
    bool StepPush(float dt);
    // The babies take the same hop, each one delay after the one before it.
    void MoveFollowers(Vector2Int destination, Dir direction);
    // Every baby falls after its leader, half a second apart, and leaves the line.
    void FollowersDie();
    // The babies rise with their leader.
    void ExtractFollowers();
    // One frame of the line's hops and of the babies dropped from it.
    void UpdateFollowerLine(float dt);

    // The view turns to face a hop, even one refused, and leaves the tile it stood on.
    void FaceAndLeavePlatform(Dir direction);
    // The view plays a hop or the start of a slide, a knock-back, or the end of a slide.
    void ViewMove(bool isSlide, float duration, bool dodge);
    void ViewKnockback();
    void ViewMoveComplete();
    // The view is set down if the penguin was in the air, leaves its tile, marks the fall (a rival's) and plays it.
    void ViewDeath(ECharacterAction action);

    GameLogic& run;
    std::weak_ptr<PlayerCharacterView> _view;
    bool deathAnimationComplete = false;
    bool isLocalPlayer = false;
    // One offset from the penguin a follower slot, unturned: as many babies can follow as there are slots.
    std::vector<tivra::Vec3> _followerLocalPositions;
    std::vector<FollowerController> _followers;
    std::vector<FollowerController> leaving;
    Vector2Int _currentGridPosition;
    tivra::Vec3 position{0};
    float yaw = 0;
    bool isDead = false, isSuspendedOnAir = false, isExtracting = false, isExtracted = false;
    ECharacterAction death = ECharacterAction::MoveForward;
    bool moving = false, sliding = false;
    Vector2Int moveTarget;
    Dir moveDirection;
    float _remainingMovementDuration = 0, moveDuration = 0;
    tivra::Vec3 moveStart{0};
    Arrival onArrival = Arrival::Normal;
    bool pushPending = false, pushing = false;
    float pushRemaining = 0;
    Vector2Int pushTarget;
    tivra::Vec3 pushStart{0};
    Arrival pushArrival = Arrival::Normal;
    float blowHoleEndIn = -1;
    float deathCompleteIn = -1;
};

// The player's own penguin.
class LocalPlayerCharacterController : public PlayerCharacterControllerBase {
public:
    using PlayerCharacterControllerBase::PlayerCharacterControllerBase;

    // Refused actions change nothing (but a refused hop's facing) and are not sent to the round.
    ActionResult DoAction(ECharacterAction action, const ActionParams& params = {});
    // One frame: the hop or knock-back on the way, riding a moving row, and an orca's blow ending.
    void Update(float dt);
    // One frame of the babies: a car, a train or the water's edge takes a baby off the line, the others close up
    // and take their hops.
    void UpdateFollowers(float dt);
    // The fall's time runs out: the run hears the death has played.
    void UpdateDeath(float dt);
    // Hands the first baby of the line to the nest at `nestWorldPosition`; false with none.
    bool TryRescueFollower(tivra::Vec3 nestWorldPosition);
    // The cash-out ring over the penguin: how far the hold has filled it, and red once the penguin fell holding.
    void SetExtractionRingFillAmount(float amount) const;
    void SetExtractionRingToRed() const;
    // An orca's blow ended round the penguin: it is set down a moment later.
    void ScheduleBlowHoleEnd(float after);
    bool BlowHoleEndScheduled() const { return blowHoleEndIn >= 0; }
    // A hop started in the frame just ticked.
    bool HopStartedThisFrame() const { return hopStartedThisFrame; }
    void ClearHopStarted() { hopStartedThisFrame = false; }

    bool IsMainCharacter() const override { return true; }
    void HandleOutOfBoundsTriggerCollision() override { DoAction(ECharacterAction::DeathByDrown); }
    void HandleCarCollision() override { DoAction(ECharacterAction::DeathByCarCollision); }
    void HandleTrainCollision() override { DoAction(ECharacterAction::DeathByTrainCollision); }
    // A plough's blade facing back down the rows pushes the penguin a row back.
    void HandlePushTriggerCollision(tivra::Vec3 pushDirection) override;
    void HandleBlowHoleTriggerCollision() override;

private:
    ActionResult DoLocalAction(ECharacterAction action, const ActionParams& params);
    ActionResult TryMoveAction(Dir direction, const ActionParams& params, bool isSlide);
    void HandleNormalTileMove(Vector2Int destination, Dir direction, float fastForwardTime, bool isSlide);
    void HandleWaterTileMove(Vector2Int destination, Dir direction, float fastForwardTime, bool isSlide);
    void HandleChasmTileMove(Vector2Int destination, Dir direction, float fastForwardTime, bool isSlide);
    void MoveTo(Vector2Int destination, Dir direction, float fastForwardTime, bool isSlide, Arrival arrival);
    // The hop on the way lands: on its cell, in the water or down a chasm, then what waited for it.
    void CompleteMove();
    // The penguin came to stand on a plain cell, by a hop or a knock-back: the row and the tile under it answer.
    void HandleMoveComplete();
    // The knock-back on the way lands.
    void CompletePush();
    // Tells the round of an action taken outside `DoAction` (a baby lost from the line).
    void Publish(ECharacterAction action, Vector2Int from) const;
    bool TryPushAction();
    void StartPush();
    void HandleNormalTilePush(Vector2Int destination);
    void HandleWaterTilePush(Vector2Int destination);
    void HandleChasmTilePush(Vector2Int destination);
    void PushTo(Vector2Int destination, Arrival arrival);
    ActionResult HandleExtractionStart();
    ActionResult HandleExtractionCancel();
    ActionResult HandleExtractionComplete();
    bool HandleDeath(ECharacterAction action);
    void StandOnPlatform();

    bool hopStartedThisFrame = false;
};

// A rival of a round, replaying its player's actions.
class RemotePlayerCharacterController : public PlayerCharacterControllerBase {
public:
    RemotePlayerCharacterController(GameLogic& run, int playerId, std::string name)
        : PlayerCharacterControllerBase(run), playerId(playerId), name(std::move(name)) {}

    int PlayerId() const { return playerId; }
    const std::string& Name() const { return name; }
    // The id of the last action applied.
    int ActionConsumptionProgress() const { return actionConsumptionProgress; }
    // Takes a replicated action once, kept in id order; one with a position or time that is not finite is
    // refused.
    void AddAction(const RemoteAction& action);
    int ActionCount() const { return int(remotePlayerData.size()); }
    // How many entries of its player's replicated record have been read: the record is read again only once it has
    // grown past them, a refused entry included.
    size_t RecordSizeRead() const { return recordSizeRead; }
    void SetRecordSizeRead(size_t count) { recordSizeRead = count; }
    // Applies what is due by the shared clock `t`: the actions passed over first, in id order, unless they are
    // moves (the last one's position stands for them); then the last, from where it began.
    void ReplayActions(float t);
    // One frame: the hop or knock-back on the way, or riding a moving row, the fall playing out, and the babies
    // behind.
    void Update(float dt);

private:
    bool DoAction(ECharacterAction action, std::optional<Vector2Int> target, float fastForward);
    // A plough's knock-back one row back, as its player's penguin took it: a blocked row leaves the rival where it
    // is.
    bool TryPushAction();
    void StartPush();
    void StandAt(Vector2Int cell);

    int playerId = 0;
    std::string name;
    int actionConsumptionProgress = 0;
    // The furthest row the rival has stood on: its own player's rows more than eight behind it are out of bounds.
    int furthestRow = 0;
    std::vector<RemoteAction> remotePlayerData;
    size_t recordSizeRead = 0;
};

}  // namespace Tivra3PrimeGlaciby
