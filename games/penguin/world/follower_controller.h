#pragma once
// A baby penguin hopping behind its leader, one hop behind per slot. It takes its leader's hops in order, dies on
// a car, a train or the water's edge, hops into a nest when its leader hands it over, and rises with its leader at
// a cash-out. The leader drops it from its line once it falls or is handed over; it stays on the ground a while.

#include <algorithm>
#include <deque>
#include <functional>

#include "engine/core/math.h"
#include "games/penguin/rules/modes.h"
#include "games/penguin/world/character_action.h"

namespace Tivra3PrimeGlaciby {

class PlayerCharacterControllerBase;

class FollowerController : public ICharacterColliderTarget {
public:
    enum class EBodyType { Default = 0, Boy = 1, Girl = 2 };
    // A rescued baby's hop from its place in the line into the nest.
    static constexpr float kRescueSeconds = 0.5f;

    // A hop of the leader, waiting its delay behind the one before.
    struct PendingMovement {
        Vector2Int cell;
        Dir direction;
        float dueIn = 0;
    };

    // Takes its place in the line: `slot` behind `leader` at `cell`, standing at `position`. A follower taken
    // again starts clean.
    void Initialize(int id, int slot, PlayerCharacterControllerBase& leader, Vector2Int cell, tivra::Vec3 position,
                    EBodyType bodyType);
    // The leader's hop to `cell`, taken once `dueIn` seconds have passed and the hops before it are done.
    void QueueMovement(Vector2Int cell, Dir direction, float dueIn);
    void UpdateIndex(int slot) { _positionIndex = slot; }
    // It falls, at once or after `delay` seconds; a follower already down or in a nest stays as it is.
    void HandleDeath(float delay);
    // Dropped from the line: it leaves the ground `after` seconds later.
    void HandleRemoved(float after = 2.5f) { removeIn = after; }
    // Walks into the nest at `nestWorldPosition` and stays there.
    void HandleRescued(tivra::Vec3 nestWorldPosition);
    // Cashed out with its leader.
    void Extract();

    // One frame in the line: its fall, its next hop or its hop on the way, or standing behind its leader. `m` is
    // a hop's length; `cellWorld` where a cell stands now.
    void UpdateInLine(float dt, float m, const std::function<tivra::Vec3(Vector2Int)>& cellWorld);
    // One frame off the line: its fall, its walk into a nest, and its time left on the ground.
    void UpdateOffLine(float dt);
    // Off the line and its time on the ground is up (a follower in a nest stays).
    bool Gone() const { return !_isRescued && removeIn < 0; }

    // ICharacterColliderTarget: a car, a train or the water's edge takes a follower; a plough, a blow hole and a
    // nest are for its leader.
    bool IsMainCharacter() const override { return false; }
    void HandleOutOfBoundsTriggerCollision() override { HandleDeath(0); }
    void HandleCarCollision() override { HandleDeath(0); }
    void HandleTrainCollision() override { HandleDeath(0); }
    void HandlePushTriggerCollision(tivra::Vec3) override {}
    void HandleBlowHoleTriggerCollision() override {}
    void HandleNestTriggerCollision() override {}

    // Stable for the follower's life on the line, while its slot changes as the others come and go.
    int Id() const { return id; }
    int PositionIndex() const { return _positionIndex; }
    Vector2Int CurrentGridPosition() const { return _currentGridPosition; }
    Dir CurrentDirection() const { return _currentDirection; }
    const std::deque<PendingMovement>& PendingMovements() const { return _pendingMovements; }
    bool IsMoving() const { return _isMoving; }
    bool IsDead() const { return _isDead; }
    bool IsRescued() const { return _isRescued; }
    // Seconds left of the hop into the nest; 0 once it stands there.
    float RescueRemaining() const { return std::max(rescueRemaining, 0.0f); }
    bool IsExtracted() const { return _isExtracted; }
    // Its fall shows: at once for a hit, after its delay when its leader fell.
    bool DeathShown() const { return deathShown; }
    EBodyType BodyType() const { return bodyType; }
    tivra::Vec3 Position() const { return position; }
    float Yaw() const { return yaw; }
    // Seconds left of the hop on the way.
    float Remaining() const { return remaining; }
    // Seconds left on the ground once off the line; below 0 when not counting.
    float RemoveIn() const { return removeIn; }

private:
    void Fall();

    int id = 0;
    int _positionIndex = -1;
    Vector2Int _currentGridPosition;
    Dir _currentDirection{0, 1};
    std::deque<PendingMovement> _pendingMovements;
    bool _isMoving = false, _isDead = false;
    // The leader whose list of followers holds this one: the follower goes with it.
    PlayerCharacterControllerBase* _playerCharacterController = nullptr;
    bool _isRescued = false, _isExtracted = false;
    EBodyType bodyType = EBodyType::Boy;
    tivra::Vec3 position{0};
    tivra::Vec3 start{0};
    float remaining = 0;
    float yaw = 0;
    // Seconds until the fall shows, until the follower leaves the ground; below 0 when not counting.
    float deathIn = -1, removeIn = -1;
    bool deathShown = false;
    tivra::Vec3 rescueTarget{0};
    float rescueRemaining = 0;
};

using EBodyType = FollowerController::EBodyType;

}  // namespace Tivra3PrimeGlaciby
