#include "games/pool/ui/perspective_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "games/pool/shooting/aim_line.h"

namespace Tivra3PrimePool {

using tivra::Quat;
using tivra::Vec3;

namespace {

Quat Yaw(float degrees) {
    return tivra::AngleAxis(degrees, Vec3(0, 1, 0));
}

// The heading of a direction on the cloth, degrees as the cue's rotation counts them. The camera behind the cue
// turns by it, and a touch aims through that camera: the engine's exact arc tangent.
float Heading(Vec3 v) {
    return tivra::exact::Atan2(v.x, v.z) / tivra::kDegToRad;
}

float Ease(float rate, float modifier, float dt) {
    return std::clamp(rate * modifier * dt, 0.0f, 1.0f);
}

}  // namespace

void PerspectiveView::Enable(Vec3 cueBall, float cueRotation, const AimCollision& aim, Vec3 struckBall) {
    OnAimChanged(aim, cueRotation, cueBall, struckBall);
    Reset(cueBall, cueRotation);
    lastBallId = 0;
    if (aim.kind == AimCollision::Kind::Nothing) {
        SnapToTargets();
        return;
    }
    // Locked to the struck ball to begin with: the camera looks along where it will go.
    durationModifier = 0.1f;
    snap = SnapMode::TargetReflection;
    targetPivotPosition = hitPoint;
    if (aimTarget == AimTarget::Rail) {
        EvaluateRailAngle();
    }
    EvaluatePanSnap();
    SnapToTargets();
}

void PerspectiveView::Reset(Vec3 cueBall, float cueRotation) {
    if (onResetPan) {
        onResetPan();
    }
    durationModifier = 0.1f;
    inputLeftRight = 0;
    inputUpDown = startInput;
    // The pan folds into the camera's own values, so that it springs back from where it is.
    cameraPosition += Vec3(pan.x, 0, pan.z);
    cameraYaw = std::fmod(cameraYaw + pan.y + 360, 360);
    pan = Vec3(0);
    targetCameraYaw = 0;
    snap = SnapMode::None;
    targetPan = Vec3(0);
    SetTargetOnCurve(startInput);
    targetPivotPosition = cueBall;
    targetPivotYaw = cueRotation;
    if (!placed) {
        SnapToTargets();
    }
}

void PerspectiveView::SnapToTargets() {
    zoom = targetZoom;
    cameraPosition = targetCameraPosition;
    cameraPitch = targetCameraPitch;
    cameraYaw = targetCameraYaw;
    pan = targetPan;
    pivotPosition = targetPivotPosition;
    pivotYaw = targetPivotYaw;
    placed = true;
}

void PerspectiveView::SetTargetOnCurve(float input) {
    targetZoom = zoomCurve.Evaluate(input);
    if (onZoomInput) {
        onZoomInput(input);
    }
    targetCameraPosition.y = heightCurve.Evaluate(input);
    // The distance stays while the camera is panned, so that the orbit keeps its radius.
    if (std::abs(targetPan.y) < 1e-6f) {
        targetCameraPosition.z = -distanceCurve.Evaluate(input);
    }
    targetCameraPitch = pitchCurve.Evaluate(input);
}

void PerspectiveView::SetTargetPan(float input) {
    // Orbit the target camera about the aimed point by the pan's yaw, and turn it by the same yaw.
    const Quat pivot = Yaw(pivotYaw);
    const Vec3 world = targetPivotPosition + pivot * targetCameraPosition;
    const float yaw = std::clamp((input + 1) / 2, 0.0f, 1.0f) * 2 * panRange - panRange;
    const Vec3 turned = hitPoint + Yaw(yaw) * (world - hitPoint);
    const Vec3 local = glm::inverse(pivot) * (turned - targetPivotPosition);
    targetPan = {local.x - targetCameraPosition.x, yaw, local.z - targetCameraPosition.z};
}

void PerspectiveView::EvaluatePanSnap() {
    float angle = 0;
    if (snap == SnapMode::MainReflection) {
        angle = mainAngle;
    } else if (snap == SnapMode::TargetReflection) {
        angle = targetAngle;
    }
    angle = std::clamp(angle, -panRange, panRange);
    inputLeftRight = angle / panRange;
    SetTargetPan(inputLeftRight);
}

void PerspectiveView::EvaluateRailAngle() {
    // On a cushion the view shows whichever reflection turns it less.
    targetPivotPosition = hitPoint;
    if (snap == SnapMode::MainReflection && std::abs(mainAngle) > std::abs(targetAngle)) {
        snap = SnapMode::TargetReflection;
        durationModifier = 0.1f;
    } else if (snap == SnapMode::TargetReflection && std::abs(mainAngle) < std::abs(targetAngle)) {
        snap = SnapMode::MainReflection;
        durationModifier = 0.1f;
    }
}

void PerspectiveView::ResetSnap(Vec3 cueBall) {
    if (onResetPan) {
        onResetPan();
    }
    durationModifier = 0.1f;
    snap = SnapMode::None;
    targetPivotPosition = cueBall;
}

void PerspectiveView::OnRotationChange(float cueRotation) {
    targetPivotYaw = cueRotation;
    SetTargetPan(inputLeftRight);
}

void PerspectiveView::OnAimChanged(const AimCollision& aim, float cueRotation, Vec3 cueBall, Vec3 struckBall) {
    if (aim.kind == AimCollision::Kind::Nothing || glm::length(aim.CueReflect) < 1e-6f) {
        return;
    }
    const AimTarget previous = aimTarget;
    hitPoint = aim.kind == AimCollision::Kind::Ball ? struckBall : aim.HitPosition;
    const float f = cueRotation;
    mainAngle = tivra::DeltaAngle(f, Heading(aim.CueReflect));
    if (aim.kind == AimCollision::Kind::Ball && glm::length(aim.OtherBallReflect) > 1e-6f) {
        aimTarget = AimTarget::Ball;
        targetAngle = tivra::DeltaAngle(f, Heading(aim.OtherBallReflect));
    } else {
        aimTarget = aim.kind == AimCollision::Kind::Rail ? AimTarget::Rail : AimTarget::Pocket;
        targetAngle = tivra::DeltaAngle(f, Heading(-aim.CueReflect));
    }
    if (snap != SnapMode::None) {
        const int ball = aim.kind == AimCollision::Kind::Ball ? aim.TargetBall : 0;
        if (previous == AimTarget::Rail && aimTarget == AimTarget::Rail) {
            EvaluateRailAngle();
        } else if (previous == AimTarget::Ball &&
                   (aimTarget == AimTarget::Rail || (lastBallId != 0 && ball != lastBallId))) {
            lastBallId = 0;
            ResetSnap(cueBall);
        }
        if (lastBallId == 0 && ball != 0 && snap != SnapMode::None) {
            lastBallId = ball;
        }
        if (snap != SnapMode::None) {
            targetPivotPosition = hitPoint;
        }
    }
    EvaluatePanSnap();
}

void PerspectiveView::DragUpDown(float deltaFraction) {
    // Dragging upwards lowers the camera.
    inputUpDown = std::clamp(inputUpDown - verticalSpeed * deltaFraction, 0.0f, 1.0f);
    SetTargetOnCurve(inputUpDown);
}

void PerspectiveView::DragLeftRight(float deltaFraction) {
    inputLeftRight = std::clamp(inputLeftRight + deltaFraction * horizontalPanSpeed, -1.0f, 1.0f);
    SetTargetPan(inputLeftRight);
}

void PerspectiveView::DragEnded() {
    // The pan springs back to the snap mode's angle: straight behind the cue in free look.
    durationModifier = 0.1f;
    EvaluatePanSnap();
}

void PerspectiveView::ZoomSlider(float value) {
    inputUpDown = std::clamp(value, 0.0f, 1.0f);
    SetTargetOnCurve(inputUpDown);
}

void PerspectiveView::CuePan(Vec3 cueBall) {
    durationModifier = 0.1f;
    if (snap != SnapMode::None) {
        ResetSnap(cueBall);
    }
    lastBallId = 0;
    EvaluatePanSnap();
}

void PerspectiveView::TargetPan() {
    durationModifier = 0.1f;
    if (snap != SnapMode::None) {
        return;
    }
    snap = SnapMode::TargetReflection;
    targetPivotPosition = hitPoint;
    if (aimTarget == AimTarget::Rail) {
        EvaluateRailAngle();
    }
    lastBallId = 0;
    EvaluatePanSnap();
}

std::optional<float> PerspectiveView::ProcessRawRotation(float delta, float cueRotation, const AimCollision& aim,
                                                         const std::function<AimCollision(float)>& predict) const {
    float r = horizontalInputSpeed * delta;
    if (snap == SnapMode::None) {
        return r;
    }
    // Locked, the camera looks back along where the balls go: the turn runs the other way, and finer the
    // further off the contact is.
    const float d =
        aim.kind != AimCollision::Kind::Nothing ? aim.DistanceToHitFromCueball / spinDistanceNormalizer : 0.0f;
    const float m =
        maxSpinMultiplierInTargetView + (minSpinMultiplierInTargetView - maxSpinMultiplierInTargetView) *
                                            std::clamp(spinMultiplierInTargetViewCurve.Evaluate(d), 0.0f, 1.0f);
    r = -(r * m);
    if (CheckIfNextMoveIsOutsideTarget(r + cueRotation, aim, predict)) {
        return std::nullopt;
    }
    return r;
}

bool PerspectiveView::CheckIfNextMoveIsOutsideTarget(float rotation, const AimCollision& aim,
                                                     const std::function<AimCollision(float)>& predict) const {
    if (aimTarget == AimTarget::None || aimTarget == AimTarget::Pocket) {
        return false;
    }
    const AimCollision next = predict ? predict(rotation) : AimCollision{};
    if (aimTarget == AimTarget::Ball) {
        if (next.kind == AimCollision::Kind::Ball) {
            if (aim.kind != AimCollision::Kind::Ball || next.TargetBall != aim.TargetBall) {
                return true;
            }
            // The same ball: the cut may not get too thin.
            const Vec3 dir = DirectionFromRotation(rotation);
            const Vec3 a = glm::normalize(Vec3(dir.x, 0, dir.z));
            const Vec3 n(next.normal.x, 0, next.normal.z);
            if (glm::length(n) < 1e-6f) {
                return false;
            }
            const float angle =
                tivra::exact::Acos(std::clamp(glm::dot(a, glm::normalize(n)), -1.0f, 1.0f)) / tivra::kDegToRad;
            return 180 - angle >= maxDegreesOnFineTune;
        }
        // A cushion, a pocket or nothing ahead: the ball is lost.
        return true;
    }
    // Locked on a cushion: another cushion point keeps it, a ball or a pocket loses it.
    return next.kind != AimCollision::Kind::Rail;
}

void PerspectiveView::Step(float dt) {
    if (!placed || dt <= 0) {
        return;
    }
    const float m = durationModifier;
    pivotPosition = tivra::Lerp(pivotPosition, targetPivotPosition, Ease(pivotPositionRate, m, dt));
    pivotYaw += tivra::DeltaAngle(pivotYaw, targetPivotYaw) * Ease(pivotRotationRate, m, dt);
    if (std::abs(zoom - targetZoom) > 1e-5f) {
        zoom = tivra::Lerp(zoom, targetZoom, Ease(zoomRate, m, dt));
    }
    cameraPosition = tivra::Lerp(cameraPosition, targetCameraPosition, Ease(positionRate, m, dt));
    const float r = Ease(rotationRate, m, dt);
    cameraPitch += tivra::DeltaAngle(cameraPitch, targetCameraPitch) * r;
    cameraYaw += tivra::DeltaAngle(cameraYaw, targetCameraYaw) * r;
    const float p = Ease(panRate, m, dt);
    pan.x = tivra::Lerp(pan.x, targetPan.x, p);
    pan.z = tivra::Lerp(pan.z, targetPan.z, p);
    pan.y += tivra::DeltaAngle(pan.y, targetPan.y) * p;
    durationModifier = std::min(1.0f, durationModifier + dt * modifierReturn);
}

Vec3 PerspectiveView::CurrentCameraPosition() const {
    return cameraPosition + Vec3(pan.x, 0, pan.z);
}

Vec3 PerspectiveView::TargetCameraPosition() const {
    return targetCameraPosition + Vec3(targetPan.x, 0, targetPan.z);
}

Vec3 PerspectiveView::Position() const {
    return pivotPosition + Yaw(pivotYaw) * CurrentCameraPosition();
}

Quat PerspectiveView::Rotation() const {
    return Yaw(pivotYaw) * tivra::EulerDegrees(Vec3(cameraPitch, cameraYaw + pan.y, 0));
}

}  // namespace Tivra3PrimePool
