#pragma once
// Steps the table. The engine's own stepping is off: while a shot or the break is in motion the world advances
// on every fixed step (more game time a step while the balls crawl), the first contact with the aimed ball is
// bent onto the directions the aiming line showed, a still table is announced half a second later, and pocketed
// and spotted balls are brought back.

#include <functional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/pool/flow/group_assets.h"
#include "games/pool/physics/ball_info.h"
#include "games/pool/rules/game_mode.h"

namespace Tivra3PrimePool {

// What the table tells the game, in the order things happen.
class TableListener {
public:
    virtual ~TableListener() = default;
    virtual void BallsStartedMoving() = 0;
    virtual void BallsStoppedMoving() = 0;
    virtual void BallCollision(BallInfo& a, BallInfo& b, float impulse) = 0;
    virtual void BallRailCollision(BallInfo& ball, float impulse) = 0;
    virtual void BallPocketRailCollision(BallInfo& ball) = 0;
    virtual void BallInPocket(BallInfo& ball, int pocket) = 0;
    virtual void BallOutOfTable(BallInfo& ball) = 0;
    virtual void CueBallReturnedToTable(BallInfo& ball) = 0;
    // The shot that ends the game cannot end in a scratch any more: the game may end now.
    virtual void FinishEarly() = 0;
    virtual bool GameIsAboutToEnd() const = 0;
    virtual bool GameEnded() const = 0;
    virtual double TimeScale() const = 0;
};

// The top view's wheel: a finger dragged round the cue ball turns the cue by the angle it sweeps, times the
// sensitivity and the acceleration curve's value at the sweep against its largest magnitude (a slow finger turns
// it finer).
struct GestureAccelerationTuining {
    float aimSensitivityIn2d = 0.7f;
    tivra::AnimationCurve aimSensitivityIn2d_acceleration{{{0, 0.35f, 0, 0}, {1, 1, 0, 0}}};
    float accelerationMaxMagnitude = 0.02f;
};

struct PhysicsConfig {
    float maxFastForward = 1.5f;
    float energyToStartFastForward = 10;
    float ballMass = 0.1701f;
    float ballDrag = 0.65f;
    float ballAngularDrag = 0.85f;
    float ballMaxAngularVelocity = 200;
    // How fast a ball may be pushed out of an overlap (a ball placed or returned against another, a ball pressed
    // into a cushion).
    float ballMaxVelocity = 7;
    float cueBallMaxVelocity = 7.3f;
    float shootForceThreshold = 0.02f;
    // The time-step boost: a cue ball this fast with a ball one step ahead is stepped finer for a moment, by the
    // ratio of these steps to the fixed step (a full hit, a thin cut).
    float cueBallVelocityBoostThreshold = 5;
    float boostedFixedDeltaTime = 0.0025f;
    float extreamFixedDeltaTime = 0.001f;
    GestureAccelerationTuining controls2D_wheel;
    // The cue's first aim at a turn: 1 weighs only how straight a ball goes into a pocket, 0 only how far it has to go.
    float straightnessDistanceWeightFactor = 0.7f;
    // Fast-forward by the mean energy of the moving balls: crawling balls finish sooner.
    float GetFastForwardForEnergyLevel(float energy) const;
};

// Where the aiming line said the shot would go, for the correction of the first contact.
struct AimPrediction {
    int TargetBall = -1;
    bool TargetRail = false;
    tivra::Vec3 OtherBallReflect{0};
    tivra::Vec3 CueReflect{0};
    bool hasCueReflect = false;
};

class DynamicPhysicsFrameRateSystem;

// Overlap tests of the aim and the shot.
struct CollisionChecker {
    // The id of the first object ball whose collider overlaps the sphere, -1 for none.
    static int CheckOverlappingBallId(tivra::Vec3 position, float radius);
    // Whether a contact of a and b may count in the first frames of a shot taken while the cue ball overlapped ball
    // `overlapBallId`: always when the contact is not that ball's, else only when the cue points towards it.
    static bool IsAimingAtOverlapBall(int overlapBallId, const BallInfo& a, const BallInfo& b, float cueRotation);
};

class BallMovementSystem : public tivra::Component {
public:
    static constexpr float SPAWN_POSITION_Y = 0.001f;
    static constexpr float STOP_MOVING_TRIGGER_DELAY = 0.5f;
    static constexpr float FORCE_REFLECT_SPIN_BREAKPOINT = 0.1f;
    // A shot that has not come to rest in this much game time is stopped where it stands.
    static constexpr float kForceStopSeconds = 40;
    static constexpr float kCueBallPocketedDelay = 1.5f;

    PhysicsConfig config;
    // The scene root: its object is the scene's first, which an unload destroys last.
    TableListener* listener = nullptr;
    std::vector<tivra::Ref<BallInfo>> allBalls;  // the layout's balls, cue ball first
    std::vector<tivra::Ref<BallInfo>> ballsOnTable;
    tivra::Vec3 cueBallStartPosition{0};
    // While the scripted break plays, no ball drops.
    bool pocketsBlocked = false;
    // The scripted break's strike while its show lasts (zero otherwise): the cue ball is stunned against the rack,
    // never thrown back along it.
    tivra::Vec3 breakStrikeDirection{0};
    // While the ghost preview holds the table frozen, the balls' contacts are no shot's and are not passed on.
    bool contactsMuted = false;
    // Where the table's flags go (balls in move, the break's show, the cue ball moving) and where the balls report
    // their contacts; the game's group says whether its outcome is decided. Either may be unset. Both are
    // the world's groups, members of the scene root; its object is the scene's first, which an unload destroys last.
    TableSO* tableSO = nullptr;
    GameParametersSO* gameParametersSO = nullptr;
    // Steps the world finer while a fast cue ball closes on a ball; may be unset.
    tivra::Ref<DynamicPhysicsFrameRateSystem> dynamicFrameRateSystem;

    // Takes from the cue ball the speed that carries it back against the break's strike.
    void StunCueBallOnBreak(BallInfo& cue) const;

    bool BallsInMove() const { return ballsInMove; }
    bool BallsInMoveBreak() const { return ballsInMoveBreak; }
    bool IsCueBallMoving() const { return cueBallMoving; }
    BallInfo* CueBall() const;
    BallInfo* Ball(int id) const;

    void AssignBalls(std::vector<tivra::Ref<BallInfo>> balls);
    // The groups to write and hear: the balls' raw contacts come back through the table's group.
    void AttachGroups(TableSO* table, GameParametersSO* game);
    // The cue ball has been struck.
    void OnBallShoot(const AimPrediction& aim, tivra::Vec2 spin, float cueRotation);
    // From the balls: their contacts and pockets.
    void BallsCollidedRaw(BallInfo& a, BallInfo& b, float impulse);
    // `rail` is the cushion's collider, when known.
    void BallRail(BallInfo& ball, float impulse, const tivra::Collider* rail = nullptr);
    void BallPocketRail(BallInfo& ball);
    void BallEnteredPocket(BallInfo& ball, int pocket);

    // Placement: a free point for a ball near `wanted`, leaving `self` out of the test.
    bool CheckPositionBlockedByBall(tivra::Vec3 world, const BallInfo* self, BallInfo** overlap = nullptr) const;
    tivra::Vec3 FindFreePosition(tivra::Vec3 wanted, const BallInfo* self) const;
    void PlaceBall(BallInfo& ball, tivra::Vec3 world);
    void ReturnBallToTable(BallInfo& ball, tivra::Vec3 world);
    // The pocket path is over and the table is still: the cue ball comes back, on the spot when the rules spotted
    // it, where the shot was taken from after a scratch, else at its start.
    void ReturnCueBall();

    // The break: the world steps and no stop is announced until EndBreak.
    void PrepareForBreak();
    void StopAllBalls();
    void EndBreak();
    // Stops every ball at once, as a still table does.
    void ForceStop();

    // Where a ball would roll before it stops, as the damping predicts.
    tivra::Vec3 CalculateShootDistance(tivra::Vec3 velocity) const;
    bool WillCueBallHitPocket();

    // Advances the world by one game step; the tests call it through the fixed update.
    void Step(float fixedStep);

protected:
    void OnFixedUpdate() override;

private:
    tivra::Routine AnnounceStop();
    void MovingStopEvents();
    void SleepAll();
    void PublishFlags();
    void OnBallsCollided(BallInfo& a, BallInfo& b);
    void OnBallsCollidedRaw(BallInfo& a, BallInfo& b);
    bool AboutToEnd() const;

    bool ballsInMove = false;
    bool ballsInMoveBreak = false;
    bool cueBallMoving = false;
    bool ballsStoppedMovingTriggered = true;
    bool willCueBallHitPocketChecked = false;
    float cueBallPocketedDelay = 0;
    float shotTime = 0;
    // The frame of the last shot, and the ball the cue ball overlapped then (-1 for none): in the shot's first
    // frames a contact with that ball counts only when the cue pointed at it.
    int64_t shootFrameId = -1;
    int overlapBallId = -1;
    float shotRotation = 0;
    // The cushions the cue ball rested against when it was struck: the end of that touch is the ball leaving them,
    // not meeting them, and counts neither for the rules nor against the aimed contact.
    std::vector<tivra::Ref<tivra::Collider>> restingRails;
    float avarageEnergyBall = 1;
    tivra::Vec3 previousCueWorldPosition{0};
    AimPrediction target;
    tivra::Vec2 shotSpin{0};
    tivra::RoutineHandle stopWait;
};

}  // namespace Tivra3PrimePool
