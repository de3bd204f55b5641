#pragma once
// The time-step boost. A cue ball struck hard can meet a ball within one fixed step; when the look one step ahead
// finds one, the world is stepped finer for an eighth of a second of game time: its inner steps shrink by the
// ratio of the boosted step to the fixed step, finer still for a thin cut, where the contact point lies far off
// the line of motion. The game's speed stays the same, and a shot that never sets it off is stepped as before.

#include "engine/core/math.h"
#include "framework/core/data_locker_type.h"
#include "games/common/systems/game_system.h"
#include "games/pool/flow/group_assets.h"

namespace Tivra3PrimePool {

class BallInfo;
class BallMovementSystem;

class DynamicPhysicsFrameRateSystem : public Tivra3PrimeCommon::GameSystem {
public:
    static constexpr double BOOST_TIME = 0.125;
    // A hit whose contact point lies further than this share of the radius off the line of motion is a thin cut.
    static constexpr float HIGHER_BOOST_THRESHOLD = 0.8f;

    tivra::Ref<BallMovementSystem> ballMovement;
    // The world's groups, members of the scene root; its object is the scene's first, which an unload destroys last.
    TableSO* tableSORef = nullptr;
    TimerSO* timerSORef = nullptr;
    // The last measured cue-ball speed, for the debug view.
    float cueBallSpeed = 0;

    void InitializeSystem() override;
    void DeinitializeSystem() override;
    BallInfo* CueBall() const;
    // The fixed step a hit ahead needs: the boosted one when the contact point lies near the line of motion from
    // `startPosition` along `direction`, the extreme one for a thin cut.
    float EvaluateNeededBoost(tivra::Vec3 startPosition, tivra::Vec3 direction, tivra::Vec3 hitPoint) const;
    bool BoostRunning() const { return safeFrameBoostTriggered; }
    double RemainingBoostTime() const { return safeRemainingBoostTime; }
    // The step the world is refined to now: the fixed step itself while no boost runs.
    float CurrentFixedDeltaTime() const { return currentFixedDeltaTime; }
    // The table calls it at the start of each of its fixed steps, before the world moves.
    void FixedStep(float fixedStep);

protected:
    void OnStart() override;

private:
    void ApplyStep(float step);
    void ClearBoost();

    TivProto::DataLockerBool safeFrameBoostTriggered{false};
    TivProto::DataLockerDouble safeRemainingBoostTime{0.0};
    float defaultFixedDeltaTime = 0.02f;
    float defaultInnerMove = 0.002f;
    float currentFixedDeltaTime = 0.02f;
    bool initialized = false;
};

}  // namespace Tivra3PrimePool
