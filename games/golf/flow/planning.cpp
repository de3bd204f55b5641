// The controller's side of a planning drag: the aim point following the finger within the club's reach, the
// lift-off that forgets the finger's last few milliseconds, and the camera drag's entry and exit.

#include <algorithm>

#include "engine/core/log.h"
#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf {

void GameController::PushPlanningInputBlocker() {
    if (inputBlockerHandle == 0 && pushInputBlocker) {
        pushInputBlocker(inputBlockerHandle);
    }
}

void GameController::PopPlanningInputBlocker() {
    if (inputBlockerHandle != 0 && popInputBlocker) {
        popInputBlocker(inputBlockerHandle);
    }
    inputBlockerHandle = 0;
}

void GameController::UpdateAimPointSize(Vec3 cameraPosition) {
    if (state != EState::PlanningIdle && state != EState::PlanningCameraDrag && state != EState::PlanningAimPointDrag) {
        return;
    }
    const Vec3 aim = shotParams.aimPointAdjusted ? *shotParams.aimPointAdjusted : shotParams.aimPoint;
    aimPointInteractionSize = tunings.flow.distToAimPointInteractionSize.Evaluate(Length(aim - cameraPosition));
    hub->aimPointInteractionSizeChanged.Raise(aimPointInteractionSize);
}

void GameController::BeginPlanningAimPointDrag() {
    if (state == EState::PlanningIdle) {
        SetState(EState::PlanningAimPointDrag);
    }
}

void GameController::PlanningDragMoved() {
    if (state == EState::PlanningAimPointDrag || state == EState::PlanningCameraDrag) {
        PushPlanningInputBlocker();
    }
}

void GameController::DragAimPointSub(Vec3 dragWorld) {
    if (state != EState::PlanningAimPointDrag || !hole) {
        return;
    }
    PlanningDragMoved();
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
            // Written as any aim point; the club stays the one the drag chose.
            const Vec3 kept = aimPointsOld[i];
            shotParams.aimPoint = kept;
            shotParams.aimPointAdjusted.reset();
            AimPointWritten();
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
    PopPlanningInputBlocker();
    AimPointBaseCorrection();
    if (!holes.empty() && !holes.back().shots.empty()) {
        PlayerShotData& shot = holes.back().shots.back();
        shot.movedAimPoint = true;
        shot.moveAimPointTime = float(realTime);
    }
    SetState(EState::PlanningIdle);
}

void GameController::BeginPlanningCameraDrag() {
    // From an aim drag (a second finger came down) the blocker it holds stays held.
    if (state == EState::PlanningIdle || state == EState::PlanningAimPointDrag) {
        SetState(EState::PlanningCameraDrag);
    }
}

void GameController::EndPlanningCameraDrag() {
    if (state == EState::PlanningCameraDrag) {
        PopPlanningInputBlocker();
        SetState(EState::PlanningIdle);
    }
}

void GameController::FixupAimPoint() {
    if (!hole || shotParams.shotContext.type != EShotType::Strike) {
        return;
    }
    if (DistanceXZ(shotParams.aimPoint, hole->CurrentFlag().position) >= 1.0f) {
        return;
    }
    // An aim at the flag would carry the ball past it: a full test shot over flat ground at the aim's height, and
    // the aim drawn back toward the ball by the span between its first two bounces.
    ShotParams test;
    test.shotContext = shotParams.shotContext;
    test.clubIndex = shotParams.clubIndex;
    test.startPosition = shotParams.startPosition;
    test.aimPoint = shotParams.aimPoint;
    test.power = 1;
    test.twist = 0;
    test.needle = 0;
    test.spin = Vec2(0);
    AdvanceBallOptions options;
    options.disableWind = true;
    options.disableHole = true;
    options.disableCollisions = true;
    options.disableOOBLoopChecks = true;
    options.disableSurfaceColliderChecks = true;
    options.terrainHeightOverride = shotParams.aimPoint.y;
    const PhysicsWorld world = World();
    GolfPhysics::CalculateAdditionalLoft(world, test);
    const BallMoment launch = GolfPhysics::CalculateLaunchMoment(world, gen, test, options);
    const std::vector<Vec3> keys = GolfPhysics::CalculateTrajectoryNudgeKeyPositions(world, gen, launch, options);
    if (keys.size() < 2) {
        tivra::Log::Warning("CalculateInitialAimPoint fixup is failing - doesn't have two bounces");
        return;
    }
    shotParams.aimPoint = shotParams.aimPoint + (keys[0] - keys[1]);
    shotParams.aimPointAdjusted.reset();
}

}  // namespace Tivra3PrimeGolf
