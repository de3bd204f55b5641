// The controller's side of a planning drag: the aim point following the finger within the club's reach, the
// lift-off that forgets the finger's last few milliseconds, and the camera drag's entry and exit.

#include <algorithm>

#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf {

void GameController::BeginPlanningAimPointDrag() {
    if (state == EState::PlanningIdle) {
        SetState(EState::PlanningAimPointDrag);
    }
}

void GameController::DragAimPointSub(Vec3 dragWorld) {
    if (state != EState::PlanningAimPointDrag || !hole) {
        return;
    }
    const Vec3 from = ballMoment.position;
    const Vec3 offset = dragWorld - from;
    const float reach = maxTargetingRange;
    if (reach > 0 && Length(offset) > reach) {
        // Held to the reach, straight out from the ball toward the finger, then set on the ground.
        dragWorld = from + Normalized(offset) * reach;
        aimPointPulledToMaxDistance.Raise();
    }
    SetAimPoint(dragWorld);
}

void GameController::AimPointBaseCorrection() {
    if (aimPointsOld.empty()) {
        return;
    }
    // The newest aim point written more than 25 ms before the lift: the finger's last wobble is dropped.
    for (size_t i = aimPointsOld.size(); i-- > 0;) {
        if (realTime - aimPointsOld_ts[i] > double(kInputDurationToDrop)) {
            const Vec3 kept = aimPointsOld[i];
            shotParams.aimPoint = kept;
            shotParams.aimPointAdjusted.reset();
            UpdateWorkingClub(false);
            break;
        }
    }
    aimPointsOld.clear();
    aimPointsOld_ts.clear();
}

void GameController::EndPlanningAimPointDrag() {
    if (state != EState::PlanningAimPointDrag) {
        return;
    }
    AimPointBaseCorrection();
    if (!holes.empty() && !holes.back().shots.empty()) {
        PlayerShotData& shot = holes.back().shots.back();
        shot.movedAimPoint = true;
        shot.moveAimPointTime = float(realTime);
    }
    SetState(EState::PlanningIdle);
}

void GameController::BeginPlanningCameraDrag() {
    if (state == EState::PlanningIdle || state == EState::PlanningAimPointDrag) {
        SetState(EState::PlanningCameraDrag);
    }
}

void GameController::EndPlanningCameraDrag() {
    if (state == EState::PlanningCameraDrag) {
        SetState(EState::PlanningIdle);
    }
}

}  // namespace Tivra3PrimeGolf
