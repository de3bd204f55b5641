// The player's actions on the table: the aim from a touch or a turn, the shot, the ball in hand picked up,
// moved and placed, the pause, quitting and the submission.

#include "games/pool/flow/pool_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/systems/wait_routines.h"
#include "games/common/world/return_to_host.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/table_builder.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimePool {

using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeAPI::Tivra3Prime;

// --- the player's actions

void PoolWorld::SetAim(float rotation) {
    cue.CueRotationValue.SetValue(rotation);
}

void PoolWorld::AimAt(Vec3 point) {
    if (BallInfo* cue = table.TryGet() ? table.TryGet()->CueBall() : nullptr) {
        SetAim(RotationTowards(cue->Owner().Position(), point));
    }
}

AimCollision PoolWorld::CurrentAim() const {
    const BallMovementSystem* t = table.TryGet();
    if (!t) {
        return {};
    }
    // The table, the guides, the hints and the camera all read the aim each frame: it is worked out once, and again
    // only when the cue turned or a ball moved, came or went since.
    const double power = cue.CuePowerValue.Value();
    AimKey key{tivra::Time::FrameCount(), CueRotation(), power, {}};
    key.balls.reserve(t->allBalls.size());
    for (const auto& ref : t->allBalls) {
        if (const BallInfo* ball = ref.TryGet()) {
            const tivra::SceneObject& o = ball->Owner();
            key.balls.push_back(o.ActiveInHierarchy() ? o.Position() : Vec3(std::numeric_limits<float>::infinity()));
        }
    }
    if (!aimCache || !(aimCache->first == key)) {
        // A stick at rest shows the whole line; a drawn one ends it where the cue ball would stop.
        const float shown = power >= t->config.shootForceThreshold ? float(power) : -1.0f;
        aimCache = std::pair(
            std::move(key),
            shown >= 0
                ? CalculateAimLineWithPower(*t, DirectionFromRotation(CueRotation()), shown, mode.get(), &aimDrawing)
                : CalculateAimLine(*t, DirectionFromRotation(CueRotation()), mode.get(), &aimDrawing));
        // The record of the last prediction that met something or ran out of power, for the camera and the hints.
        if (aimCache->second.kind != AimCollision::Kind::Nothing) {
            const_cast<CueSO&>(cue).LatestAimCollisionValue.SetValue(aimCache->second);
        }
    }
    return aimCache->second;
}

const AimDrawing& PoolWorld::CurrentAimDrawing() const {
    CurrentAim();
    return aimDrawing;
}

bool PoolWorld::CanShoot() const {
    return CanStrike() && !release.running;
}

bool PoolWorld::CanStrike() const {
    const BallMovementSystem* t = table.TryGet();
    return State() == FlowState::Gameplay && mode && !mode->GameEnded() && cueVisible && !ballInHand && t &&
           !t->BallsInMove() && !t->BallsInMoveBreak() && !clock.IsPaused();
}

bool PoolWorld::ShootNow(float power) {
    if (!CanStrike()) {
        return false;
    }
    BallMovementSystem& t = *table.TryGet();
    // The shot's own prediction, at the power it is struck with: the table bends the first contact onto it.
    const AimCollision aim = CalculateAimLineWithPower(t, DirectionFromRotation(CueRotation()), power, mode.get());
    cue.LatestAimCollisionValue.SetValue(aim);
    if (!Shoot(t, DirectionFromRotation(CueRotation()), power, cueSpin, aim)) {
        return false;
    }
    cueVisible = false;
    View().CueControls(false);
    ++numShotsTaken;
    if (BallInfo* cueBall = t.CueBall()) {
        tableSO.BallShotEvent.Raise(*cueBall);
        // The camera and the feedback hear the strike from here: where it was struck and how hard.
        tableSO.BallShootForceEvent.Raise(cueBall->Owner().Position(), power);
    }
    return true;
}

void PoolWorld::CueReleased(float power) {
    const BallMovementSystem* t = table.TryGet();
    if (!t || !CanShoot()) {
        return;
    }
    tivra::Log::Info(tivra::Format("[{0}] Cue Released with force: {1}", "Tivra3PrimePool.ShootSystem",
                                   tivra::Format("{0:0.00}", power)));
    if (power < t->config.shootForceThreshold) {
        return;  // too soft to be a shot: the stick stays and the player aims on
    }
    release = {.running = true,
               .power = power,
               .scale = std::max(0.0f, zoomTimeRelationCurve.Evaluate(float(input.CurrentZoomInputValue.Value()))),
               .pivot = BallPosition(0)};
    stickOffset = minOffset + std::clamp(power, 0.0f, 1.0f) * (maxOffset - minOffset);
    lastAimTween.running = false;
    cue.IsAimingActive.SetValue(false);
    View().CueControls(false);
}

void PoolWorld::CuePowerChanged(double power) {
    if (cue.IsAimingActive.Value()) {
        stickOffset = minOffset + std::clamp(float(power), 0.0f, 1.0f) * (maxOffset - minOffset);
    }
}

void PoolWorld::StepRelease(float dt) {
    if (!release.running) {
        return;
    }
    if (State() != FlowState::Gameplay || GameEnded()) {
        release.running = false;
        return;
    }
    release.elapsed += dt;
    const float hold = release.scale * delayToStayMaxReleased;
    const float stroke = release.scale * timeToReleasStick;
    const float linger = release.scale * delayToDissappearStick;
    const float into = release.elapsed - hold;
    if (into < 0) {
        return;
    }
    // The share of the stroke left, from 1 down to 0; the tip moves from the pull through the ball.
    const float left = stroke > 0 ? std::clamp(1 - into / stroke, 0.0f, 1.0f) : 0.0f;
    if (!release.stroked) {
        const float p = release.power;
        const float a = std::clamp(releasedCueCurve.Evaluate(std::abs(left - 1)), 0.0f, 1.0f);
        const float end = powerToReleasedCuePositionCurve.Evaluate(p);
        stickOffset = end + std::clamp(p * (1 - a), 0.0f, 1.0f) * (maxOffset - end);
    }
    if (!release.struck && (left <= valueToShootCueBall || left <= 0)) {
        release.struck = true;
        if (!ShootNow(release.power)) {
            // The table was no longer still: the stroke ends without a shot and the player aims again.
            release.running = false;
            cue.IsAimingActive.SetValue(cueVisible);
            return;
        }
    }
    if (left <= 0 && !release.stroked) {
        release.stroked = true;
        cue.CueHideEvent.Raise();
    }
    if (release.stroked && into >= stroke + linger) {
        release.running = false;
    }
}

PoolWorld::StickPose PoolWorld::Stick() const {
    StickPose pose;
    pose.pivot = release.running ? release.pivot : BallPosition(0);
    pose.offset = stickOffset;
    // The spin point, at most the ball's rim; the stick turns and tilts towards its full angles at the spin's
    // full length.
    Vec2 v = cueSpin;
    if (glm::dot(v, v) > 1) {
        v = glm::normalize(v);
    }
    pose.tip = v * TableInfo::kBallRadius;
    const float m = maxSpinVectorLenght;
    const float tx = m > 0 ? std::clamp((v.x + m) / (2 * m), 0.0f, 1.0f) : 0.0f;
    const float ty = m > 0 ? std::clamp((v.y + m) / (2 * m), 0.0f, 1.0f) : 0.0f;
    pose.pitch = topDownSpinAngle.y + ty * (topDownSpinAngle.x - topDownSpinAngle.y);
    pose.yaw = -leftRightSpinAngle + tx * 2 * leftRightSpinAngle;
    return pose;
}

void PoolWorld::CueRotationOffsetChanged(float rotation) {
    if (cueVisible) {
        SetAim(CueRotation() + rotation);
    }
}

bool PoolWorld::TablePointAt(Vec2 screen, Vec3& point) const {
    return screenToTable && screenToTable(screen, point);
}

void PoolWorld::AimFromScreen(Vec2 screen, int phase) {
    if (State() != FlowState::Gameplay || ballInHand || !cueVisible) {
        return;
    }
    Vec3 p(0);
    if (TablePointAt(screen, p)) {
        ReportControl("cameraAim", screen, phase);
        AimAt(p);
    }
}

// From above the player's rotation-controls setting chooses the style: with it a drag turns the cue like a wheel
// round the ball, without it the cue follows the finger; a tap turns the cue towards the point in both. Behind the
// cue a touch aims at the point at once (its gestures are the screens').
bool PoolWorld::CanAimFromAbove() const {
    return State() == FlowState::Gameplay && !ballInHand && cueVisible && !tableSO.IsBallDraggedValue.Value() &&
           !GameEnded();
}

void PoolWorld::TweenAimTowards(Vec2 screen) {
    Vec3 p(0);
    const BallMovementSystem* t = table.TryGet();
    const BallInfo* cueBall = t ? t->CueBall() : nullptr;
    if (!cueBall || !TablePointAt(screen, p)) {
        return;
    }
    lastAimTween = {.running = true,
                    .from = CueRotation(),
                    .to = RotationTowards(cueBall->Owner().Position(), p),
                    .seconds = timeToRepositionCueInTopView};
}

void PoolWorld::TurnLikeAWheel(Vec2 previous, Vec2 screen) {
    const BallMovementSystem* t = table.TryGet();
    const BallInfo* cueBall = t ? t->CueBall() : nullptr;
    Vec2 centre(0);
    if (!cueBall || !tableToScreen || !tableToScreen(cueBall->Owner().Position(), centre)) {
        return;
    }
    // The signed angle the finger swept round the ball, counter-clockwise on screen positive.
    const Vec2 a = previous - centre;
    const Vec2 b = screen - centre;
    float swept = 0;
    if (glm::dot(a, a) * glm::dot(b, b) >= 1e-30f) {
        swept = tivra::exact::Atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)) * 180 / 3.14159265f;
    }
    const GestureAccelerationTuining& g = t->config.controls2D_wheel;
    const float k = g.aimSensitivityIn2d_acceleration.Evaluate(
        std::min(std::abs(swept / std::max(g.accelerationMaxMagnitude, 1e-6f)), 1.0f));
    const float turn = swept * g.aimSensitivityIn2d * k;
    SetAim(CueRotation() - turn);
    ShowRotationOnCueBall(true);
    SetRotationImageRotation(CueRotation(), -turn);
}

void PoolWorld::SetRotationImageRotation(float rotation, float delta) {
    rotationMarkerRotation = rotation;
    // The marker shows which way the cue turns; a hair of a turn keeps the last.
    if (std::abs(delta) > 0.35f) {
        rotationMarkerMirrored = delta < 0;
    }
}

void PoolWorld::OnPointerDownToAim(Vec2 screen) {
    lastAimPointer = screen;
    aimDragging = false;
    if (!IsTopView()) {
        AimFromScreen(screen, 0);
        return;
    }
    if (!CanAimFromAbove()) {
        return;
    }
    lastAimTween.running = false;
    ReportControl("cameraAim", screen, 0);
    if (!input.IsRotationControls.Value()) {
        TweenAimTowards(screen);
    }
}

void PoolWorld::OnPointerDragToAim(Vec2 screen) {
    const Vec2 previous = lastAimPointer;
    lastAimPointer = screen;
    if (!IsTopView()) {
        AimFromScreen(screen, 1);
        return;
    }
    if (!CanAimFromAbove()) {
        return;
    }
    ReportControl("cameraAim", screen, 1);
    lastAimTween.running = false;
    if (input.IsRotationControls.Value()) {
        TurnLikeAWheel(previous, screen);
    } else {
        Vec3 p(0);
        if (TablePointAt(screen, p)) {
            AimAt(p);
        }
    }
    if (!aimDragging) {
        aimDragStart = tivra::Time::UnscaledNow();
        aimDragging = true;
    }
}

void PoolWorld::OnPointerUpToAim(Vec2 screen) {
    ShowRotationOnCueBall(false);
    const bool tap = !aimDragging || tivra::Time::UnscaledNow() - aimDragStart < 0.1;
    aimDragging = false;
    if (IsTopView() && tap && CanAimFromAbove()) {
        ReportControl("cameraAim", screen, 2);
        TweenAimTowards(screen);
    }
}

void PoolWorld::EnableMoveMode() {
    // The player picks the cue ball up: the cue hides and touches of the table move the ball until it is placed.
    if (!ballInHand || tableSO.IsBallDraggedValue.Value()) {
        return;
    }
    tableSO.IsBallDraggedValue.SetValue(true);
    input.PointerDownEvent.Add(this, &PoolWorld::OnBallInHandPointerDown);
    input.PointerDragEvent.Add(this, &PoolWorld::OnBallInHandPointerDrag);
    input.PointerUpEvent.Add(this, &PoolWorld::OnBallInHandPointerUp);
}

void PoolWorld::DisableMoveMode() {
    ballInHandHeld = false;
    input.PointerDownEvent.Remove(this, &PoolWorld::OnBallInHandPointerDown);
    input.PointerDragEvent.Remove(this, &PoolWorld::OnBallInHandPointerDrag);
    input.PointerUpEvent.Remove(this, &PoolWorld::OnBallInHandPointerUp);
    if (tableSO.IsBallDraggedValue.Value()) {
        tableSO.IsBallDraggedValue.SetValue(false);
    }
}

void PoolWorld::OnBallDraggingStateChanged(bool dragged) {
    if (dragged && cueVisible) {
        ShowCue(false);
    }
}

void PoolWorld::OnBallInHandPointerDown(Vec2 screen) {
    Vec3 p(0);
    ballInHandHeld = true;
    if (State() == FlowState::Gameplay && TablePointAt(BallInHandPoint(screen), p)) {
        ReportControl("ballInHand", screen, 0);
        MoveBallInHand(p);
    }
}

void PoolWorld::OnBallInHandPointerDrag(Vec2 screen) {
    Vec3 p(0);
    if (State() == FlowState::Gameplay && TablePointAt(BallInHandPoint(screen), p)) {
        ReportControl("ballInHand", screen, 1);
        MoveBallInHand(p);
    }
}

void PoolWorld::OnBallInHandPointerUp(Vec2 screen) {
    ballInHandHeld = false;
    // The ball stays where the last kept move left it (the moves of the lift's last moments were taken back);
    // the telemetry hears where the drag ended, as it heard where it began.
    Vec3 p(0);
    if (State() == FlowState::Gameplay && TablePointAt(BallInHandPoint(screen), p)) {
        ReportControl("ballInHand", screen, 2);
    }
}

// The point the ball in hand goes to: above the finger, so that the finger hides neither it nor its cross.
Vec2 PoolWorld::BallInHandPoint(Vec2 screen) const {
    return screen + Vec2(0, dragOffsetModifier * float(tivra::Display::Height()));
}

void PoolWorld::MoveBallInHand(Vec3 point) {
    BallMovementSystem* t = table.TryGet();
    BallInfo* cue = t ? t->CueBall() : nullptr;
    if (!ballInHand || !cue) {
        return;
    }
    // A finger over a cushion, the rail or beyond the table leaves the ball where it is: only the cloth moves it,
    // and a point of the cloth outside the area brings it to the area's nearest point.
    if (std::abs(point.x) > TableInfo::kHalfWidth || std::abs(point.z) > TableInfo::kHalfLength) {
        return;
    }
    const Vec3 p = TableInfo::ClampToArea(ballInHandArea, point);
    if (t->CheckPositionBlockedByBall(p, cue)) {
        return;
    }
    t->PlaceBall(*cue, p);
}

void PoolWorld::PlaceBallInHand() {
    if (!ballInHand || !mode) {
        return;
    }
    DisableMoveMode();
    ballInHand = false;

    View().BallInHand(false);
    View().Sound("ball_place");
    mode->LeftBallInHandMode();
}

void PoolWorld::SetPaused(bool paused) {
    if (paused && (State() != FlowState::Gameplay || GameEnded())) {
        return;
    }
    clock.SetPaused(paused);
}

void PoolWorld::Abort() {
    if (mode && State() == FlowState::Gameplay) {
        clock.SetPaused(false);
        mode->WantToAbort();
    }
}

void PoolWorld::SubmitAndLeave() {
    if (State() != FlowState::Summary) {
        return;
    }
    ChangeState(FlowState::UnloadGame);
    View().Music("");
    Tivra3PrimeCommon::ReturnToHost(poolsManager);
}

}  // namespace Tivra3PrimePool
