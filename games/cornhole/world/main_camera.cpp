#include "games/cornhole/world/main_camera.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/render3d/camera_rig.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

using tivra::CameraView;
using tivra::Vec3;

namespace {

constexpr float kFieldOfView = 42;

}  // namespace

void MainCameraController::Build() {
    for (const char* node :
         {kPan, kPlayerTurn, kOpponentTurn, kPreThrowOpponent, kNear, kBehindPlayer, kFollow, kIntro}) {
        rig->AddView(node, CameraView::LookAt({0, 300, -900}, {0, 0, 0}, kFieldOfView));
    }
}

const std::string& MainCameraController::Active() const {
    return rig->ActiveView();
}

// Each node stands where the round's sides put it: the field's far end is +z on the east side, -z on the west.
void MainCameraController::Place(const std::string& node) {
    const GameState& state = world->State();
    const float s = state.CurrentFieldSide.Get() == EFieldSide::East ? 1.0f : -1.0f;
    const float far = s * world->Tuning().BoardPositionMeters;
    Board* board = world->TargetBoard();
    const Vec3 look = board && board->LookAtPoint ? board->LookAtPoint->Position() : Vec3(0, 20, far);
    const Vec3 player = world->playerJig ? world->playerJig->Owner().Position() : Vec3(-75, 0, -far);
    const Vec3 opponent = world->opponentJig ? world->opponentJig->Owner().Position() : Vec3(95, 0, -far);
    CameraView& view = rig->View(node);
    if (node == kPan || node == kIntro) {
        const float a = panAngle * tivra::kDegToRad;
        // Round the field from its side, the whole lane between the boards in view.
        view = CameraView::LookAt({tivra::exact::Cos(a) * 950, 380, tivra::exact::Sin(a) * 500 * s}, {0, 0, 0},
                                  kFieldOfView);
    } else if (node == kPlayerTurn) {
        view = CameraView::LookAt(player + Vec3(player.x * 0.8f, 330, -s * 420), look, kFieldOfView);
    } else if (node == kOpponentTurn) {
        view = CameraView::LookAt(opponent + Vec3(opponent.x * 0.8f, 330, -s * 420), look, kFieldOfView);
    } else if (node == kPreThrowOpponent) {
        // Out beside the opponent's lane, clear of the near board, looking back at him as he winds up.
        const float out = opponent.x < 0 ? -1.0f : 1.0f;
        view = CameraView::LookAt(opponent + Vec3(out * 150, 150, s * 210), opponent + Vec3(0, 105, 0), 50);
    } else if (node == kNear) {
        // High over the player's shoulder: the whole far board and the aimable square in view.
        view = CameraView::LookAt(player + Vec3(player.x * -0.4f, 260, -s * 120), look - Vec3(0, 10, s * 20), 24);
    } else if (node == kBehindPlayer) {
        // Over the thrower's shoulder, the board in the upper half of the screen above the pull controls.
        view = CameraView::LookAt(player + Vec3(player.x * -0.45f, 215, -s * 190), look + Vec3(0, -140, -s * 330), 40);
    }
}

void MainCameraController::SnapTo(const std::string& node) {
    if (node != kFollow) {
        Place(node);
    }
    rig->Cut(node);
}

void MainCameraController::BlendTo(const std::string& node, float seconds) {
    if (node != kFollow) {
        Place(node);
    }
    rig->BlendTo(node, seconds, tivra::Ease::InOutSine);
}

void MainCameraController::UpdatePan(float dt) {
    panAngle += dt * 12;
    Place(kPan);
}

tivra::Quat MainCameraController::LookRotation(Vec3 direction, const tivra::Quat& fallback) {
    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (horizontal <= 1e-5f && std::fabs(direction.y) <= 1e-5f) {
        return fallback;
    }
    const float yaw = std::atan2(direction.x, direction.z) * tivra::kRadToDeg;
    const float pitch = std::atan2(-direction.y, horizontal) * tivra::kRadToDeg;
    return tivra::EulerDegrees({pitch, yaw, 0});
}

// Tuned offsets are in metres; the look-at point's frame is the board's, turned half round on the west end.
Vec3 MainCameraController::LookPoint(Vec3 lookAt, Vec3 lookOffset) const {
    const bool west = world->State().CurrentFieldSide.Get() == EFieldSide::West;
    return lookAt +
           Vec3(west ? -lookOffset.x : lookOffset.x, lookOffset.y, west ? -lookOffset.z : lookOffset.z) * 100.0f;
}

void MainCameraController::ApplyFollowNode() {
    CameraView& view = rig->View(kFollow);
    view = CameraView::Fixed(followNode.position, followNode.rotation, followNode.fieldOfView);
}

void MainCameraController::RegisterPosition() {
    FollowCameraNode& n = followNode;
    for (size_t i = 0; i + 1 < n.posRecord.size(); ++i) {
        n.posRecord[i] = n.posRecord[i + 1];
    }
    n.posRecord.back() = n.position;
    n.lastForward = n.rotation * Vec3(0, 0, 1);
}

void MainCameraController::Follow(Vec3 targetPosition, Vec3 targetVelocity, Vec3 offset, const Vec3* lookAt, bool snap,
                                  float predictionTime) {
    FollowCameraNode& n = followNode;
    n.FollowState = EFollowCamState::Follow;
    const float dt = tivra::Time::DeltaTime();
    const float speed = glm::length(targetVelocity);
    const Vec3 dir = speed > 1e-5f ? targetVelocity / speed : Vec3(0);
    const tivra::Quat along = LookRotation(dir, tivra::Quat(1, 0, 0, 0));
    const Vec3 o = along * (offset * 100.0f);
    n.position = tivra::Lerp(n.position, targetPosition + o, snap ? 1.0f : tivra::Clamp01(45 * dt));
    n.fieldOfView = tivra::Lerp(n.fieldOfView, n.followFieldOfView, snap ? 1.0f : tivra::Clamp01(15 * dt));
    const Vec3 look = lookAt ? LookPoint(*lookAt, world->Tuning().FollowCam_CloseupLookOffset)
                             : targetPosition + targetVelocity * predictionTime;
    n.rotation = LookRotation(look - n.position, n.rotation);
    RegisterPosition();
    ApplyFollowNode();
}

void MainCameraController::PrepareCloseUp(Vec3 target, Vec3 offset) {
    FollowCameraNode& n = followNode;
    if (n.FollowState == EFollowCamState::PostFollow) {
        return;
    }
    n.FollowState = EFollowCamState::PostFollow;
    n.closeUpLerpTimeAccum = 0;
    n.closeupMovementSpeed = FollowCameraNode::DEFAULT_MOVEMENT_SPEED;
    const Vec3 p0 = n.posRecord.back();
    const Vec3 toTarget = target - p0;
    const float length = glm::length(toTarget);
    n.bezierPoints = {p0, p0 + n.lastForward * FollowCameraNode::CLOSEUP_BEZIER_P1_OFFSET,
                      p0 + (length > 1e-5f ? toTarget / length : Vec3(0)) * FollowCameraNode::CLOSEUP_BEZIER_P2_OFFSET,
                      target + offset * 100.0f};
}

void MainCameraController::CloseUp(Vec3 lookAt, Vec3 offset, float fovLerp) {
    FollowCameraNode& n = followNode;
    const float dt = tivra::Time::DeltaTime();
    const Vec3 look = LookPoint(lookAt, world->Tuning().FollowCam_CloseupLookOffset);
    PrepareCloseUp(look, offset);
    n.closeupMovementSpeed = std::max(1.0f, n.closeupMovementSpeed - n.closeupMovementDesacceleration * dt);
    n.closeUpLerpTimeAccum += dt;
    const float u = n.closeupMovementCurve.Evaluate(tivra::Clamp01(n.closeUpLerpTimeAccum / n.closeupLerpTime));
    const auto& b = n.bezierPoints;
    const float v = 1 - u;
    const Vec3 point = v * v * v * b[0] + 3 * v * v * u * b[1] + 3 * v * u * u * b[2] + u * u * u * b[3];
    n.position = tivra::Lerp(n.position, point, tivra::Clamp01(dt * n.closeupMovementSpeed));
    const float fov = n.closeUpFieldOfView + (n.defaultUpFieldOfView - n.closeUpFieldOfView) *
                                                 tivra::Clamp01(n.closeupFoVCurve.Evaluate(tivra::Clamp01(fovLerp)));
    n.fieldOfView = tivra::Lerp(n.fieldOfView, fov, tivra::Clamp01(0.8f * dt));
    n.rotation = LookRotation(look - n.position, n.rotation);
    ApplyFollowNode();
}

void MainCameraController::BadThrowCloseUp(Vec3 lookAt, Vec3 offset, float fovLerp) {
    FollowCameraNode& n = followNode;
    const float dt = tivra::Time::DeltaTime();
    const Vec3 look = LookPoint(lookAt, world->Tuning().FollowCam_CloseupBadLookOffset);
    PrepareCloseUp(look, offset);
    n.closeUpLerpTimeAccum += dt;
    const float u =
        tivra::Clamp01(n.closeupMovementCurve.Evaluate(tivra::Clamp01(n.closeUpLerpTimeAccum / n.closeupLerpTime)));
    const Vec3 from = n.posRecord.back();
    n.position = from + u * (look + offset * 100.0f - from);
    const float fov = n.defaultUpFieldOfView +
                      (n.badThrowFoV - n.defaultUpFieldOfView) * tivra::Clamp01(n.badThrowFoVCurve.Evaluate(fovLerp));
    n.fieldOfView = tivra::Lerp(n.fieldOfView, fov, tivra::Clamp01(2 * dt));
    n.rotation = glm::slerp(n.rotation, LookRotation(look - n.position, n.rotation), tivra::Clamp01(15 * dt));
    ApplyFollowNode();
}

}  // namespace Tivra3PrimeCornhole
