/*
 * Drives the main camera by writing poses into the rig's named views and cutting the rig from one
 * to another. Build registers those views, so it has to run with rig and world set before SnapTo
 * or LerpTo picks a node. Both store the choice in PrimaryCameraNode and have Place compute the
 * view from the round's sides; State then decides whether the rig shows that node itself or a
 * separate blend view rewritten in each late update. The follow view bypasses Place: Follow and
 * the close-ups move followNode and copy it into the rig. An unknown node name ends in Stationary.
 */
#include "games/cornhole/world/main_camera.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/camera_rig.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/world/camera_controller.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

using tivra::CameraView;
using tivra::Vec3;

namespace {

constexpr float kFieldOfView = 42;
constexpr float kBehindPlayerFieldOfView = 40;

}  // namespace

namespace {

// Pitch and yaw in degrees of the view along `d`, world up.
Vec3 LookEuler(Vec3 d) {
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    // Positive pitch looks down, hence the minus on d.y: d = (0, -1, 1) gives pitch 45 and yaw 0.
    return {std::atan2(-d.y, horizontal) * tivra::kRadToDeg, std::atan2(d.x, d.z) * tivra::kRadToDeg, 0};
}

}  // namespace

// Mirrors the pan across the field for the opponent's lane and picks the start and end yaw from
// the sides. Yaw in initRot is not used here; pitch and roll are. Calling this again restarts the
// pan, since it overwrites both the rotation and the target.
void MainCameraController::PanCameraNode::SetCameraPosition(EBoardSide opponentBoardSide, EFieldSide fieldSide) {
    const float a = opponentBoardSide == EBoardSide::Right ? 1.0f : -1.0f;
    const float b = fieldSide == EFieldSide::West ? -1.0f : 1.0f;
    position = {a * initPos.x, initPos.y, initPos.z};
    // Right lane, east: a = 1, b = 1, so the yaw starts at 90 + 50 = 140 and with panAngle 30 ends
    // at 170. Right lane, west: b = -1, so it starts at 40 and ends at 10. The left lane gives the
    // same angles negated.
    const float c = 90 * a + 50 * a * b;
    rotation = tivra::EulerDegrees({initRot.x, c, initRot.z});
    targetAngle = c + b * a * panAngle;
}

void MainCameraController::PanCameraNode::UpdatePan(float deltaTime) {
    const Vec3 now = tivra::ToEulerDegrees(rotation);
    const tivra::Quat target = tivra::EulerDegrees({now.x, targetAngle, now.z});
    // The slerp covers a share of the angle still left, so the turn slows as it closes in. With
    // panSpeed 30 and a frame of 1/60 s the share is about 30 * 0.01745 / 60 = 0.0087. The clamp
    // keeps a long frame from turning past the target.
    rotation = glm::slerp(rotation, target, tivra::Clamp01(panSpeed * tivra::kDegToRad * deltaTime));
}

void MainCameraController::PlayerTurnCameraNode::SetCameraPosition(EBoardSide playerBoardSide, EFieldSide fieldSide) {
    const float a = playerBoardSide == EBoardSide::Left ? 1.0f : -1.0f;
    const float b = fieldSide == EFieldSide::East ? 1.0f : -1.0f;
    position = {a * initPos.x, initPos.y, b * initPos.z};
    // Mirroring the lane or the end flips the sign of the authored yaw, and the west end adds a
    // half turn. An authored yaw of 10 becomes 10 for left/east, -10 for right/east, 170 for
    // left/west and 190 for right/west.
    const float yaw = a * b * initRot.y + (fieldSide == EFieldSide::West ? 180.0f : 0.0f);
    rotation = tivra::EulerDegrees({initRot.x, yaw, initRot.z});
}

// Swings the authored offset about the look-at point, then aims back at that point. The height is
// an absolute y and does not ride on look.y, so a raised look-at point tilts the view without
// lifting the camera.
void MainCameraController::NearCameraNode::Update(Vec3 look, EBoardSide playerBoardSide, EFieldSide fieldSide,
                                                  float pitchAngle, float maxPitchAngle) {
    const float s = fieldSide == EFieldSide::East ? 1.0f : -1.0f;
    const float base = playerBoardSide == EBoardSide::Left ? pitchAngle : -pitchAngle;
    // The lane's fixed angle changes sign with the lane and the end; the slider's share does not.
    // On the left lane at the east end, a pitchAngle of 5, a maxPitchAngle of 10 and a slider at
    // 0.5 give 5 - 5 = 0, straight behind the look-at point.
    const float yaw = base * s - maxPitchAngle * currentPitchValue;
    const Vec3 v = tivra::AngleAxis(yaw, {0, 1, 0}) * initOffset;
    // Multiplying by s turns the offset half round for the west end, where the far board lies at
    // -z.
    position = {look.x + s * v.x, height + s * v.y, look.z + s * v.z};
    rotation = LookRotation(look - position, rotation);
}

// Registers a view for each node with a placeholder pose, derives the authored poses from the
// tuning, then subscribes to the round's state. A node gets its real pose when Place or
// ApplyFollowNode writes it, so the placeholders only have to exist.
void MainCameraController::Build() {
    for (const char* node :
         {kPan, kPlayerTurn, kOpponentTurn, kPreThrowOpponent, kNear, kBehindPlayer, kFollow, kIntro}) {
        rig->AddView(node, CameraView::LookAt({0, 300, -900}, {0, 0, 0}, kFieldOfView));
    }
    // The blend view has its own slot so that a blend can be written without disturbing the node
    // it is heading for. Known leaves it out, so callers cannot snap or blend to it by name.
    rig->AddView(kBlendView, CameraView::LookAt({0, 300, -900}, {0, 0, 0}, kFieldOfView));
    // The placed nodes, authored for the left lane at the east end (the far board at +z).
    const GameTuning& tuning = world->Tuning();
    const float far = tuning.BoardPositionMeters;
    const float thrower = far + tuning.PlayerBoardForwardDistanceMeters;
    const Vec3 lookEast(0, 20, far);
    // Beside the middle of the field, high, looking down the lane toward the throwers' end.
    panNode.initPos = {-300, 250, 0};
    panNode.initRot = {17, 0, 0};
    panNode.SetCameraPosition(EBoardSide::Right, EFieldSide::East);
    // High behind the player's lane and out past it, the far board ahead.
    const Vec3 turnAt(-1.8f * tuning.PlayerBoardHorizontalDistance(), 330, -thrower - 420);
    playerTurnNode.initPos = turnAt;
    playerTurnNode.initRot = LookEuler(lookEast - turnAt);
    playerTurnNode.SetCameraPosition(EBoardSide::Left, EFieldSide::East);
    // High over the throwers' line behind the middle of the lanes; the lane's own angle swings it to the side.
    const Vec3 nearAt(0, 260, -thrower - 120);
    // The offset is kept flat, with the height apart, because NearCameraNode::Update rotates it
    // about the vertical axis.
    nearNode.initOffset = {nearAt.x - lookEast.x, 0, nearAt.z - lookEast.z};
    nearNode.height = nearAt.y;
    // Without a game state nothing is subscribed, and the turn view is then placed only when it is
    // cut or blended to.
    if (world->gameState) {
        GameState& state = world->State();
        state.CurrentPlayerThrow.Changed.Add(this, [this](ThrowData* next) { OnCurrentPlayerThrowChanged(next); });
        // A change of lane or end rewrites the turn view at once, even while another node is
        // shown, so a later evaluation does not see the previous side's pose.
        state.CurrentPlayerBoardSide.Changed.Add(this, [this](EBoardSide) { Place(kPlayerTurn); });
        state.CurrentFieldSide.Changed.Add(this, [this](EFieldSide) { Place(kPlayerTurn); });
    }
    if (world->gameDelegates) {
        world->Delegates().GameControllerStateChanged.Add(
            this, [this](Tivra3PrimeCornhole::EState s) { OnGameControllerStateChanged(s); });
    }
    EnableDepthTexture();
}

bool MainCameraController::ShownIn(Tivra3PrimeCornhole::EState s) {
    using G = Tivra3PrimeCornhole::EState;
    return s != G::StartScreen && s != G::StartScreenComplete && s != G::Fini;
}

// Switches the two camera objects in opposition, so that one is on exactly where the other is off.
// Either may be absent, and the other is still switched.
void MainCameraController::OnGameControllerStateChanged(Tivra3PrimeCornhole::EState s) {
    if (tivra::Camera* cam = camera.TryGet()) {
        cam->Owner().SetActive(ShownIn(s));
    }
    if (CameraController* stand = cinemaCamera.TryGet()) {
        stand->Owner().SetActive(!ShownIn(s));
    }
}

void MainCameraController::EnableDepthTexture() {
    // The depth is kept only in frames where a blended surface in view reads it, so asking for it costs nothing else.
    if (tivra::Camera* cam = camera.TryGet()) {
        cam->depthTextureMode =
            CamDepthEnabled ? tivra::Camera::DepthTextureMode::Depth : tivra::Camera::DepthTextureMode::None;
    }
}

void MainCameraController::OnCurrentPlayerThrowChanged(ThrowData* next) {
    // The old throw has to be unsubscribed before the pointer is replaced, or its slider changes
    // would go on steering the aiming view.
    if (nearNode.CurrentThrowData) {
        nearNode.CurrentThrowData->WorkingPitchPositionChanged.RemoveAll(this);
    }
    nearNode.CurrentThrowData = next;
    if (next) {
        next->WorkingPitchPositionChanged.Add(this, [this](float p) { nearNode.OnPitchPositionChanged(p); });
        // The new throw may already have a slider position, and its change event would not report
        // that, so the value is taken over by hand. With a null throw the last value stays in
        // place.
        nearNode.OnPitchPositionChanged(next->WorkingPitchPosition());
    }
}

// An empty name means no node has been chosen or the camera was dropped to Stationary; the rig's
// own active view answers then.
const std::string& MainCameraController::Active() const {
    return PrimaryCameraNode.empty() ? rig->ActiveView() : PrimaryCameraNode;
}

// This list has to match the one in Build: a name accepted here is used for rig lookups, and a
// name left out here is refused even if its view exists.
bool MainCameraController::Known(const std::string& node) const {
    for (const char* name :
         {kPan, kPlayerTurn, kOpponentTurn, kPreThrowOpponent, kNear, kBehindPlayer, kFollow, kIntro}) {
        if (node == name) {
            return true;
        }
    }
    return false;
}

// Each node stands where the round's sides put it: the field's far end is +z on the east side, -z on the west.
void MainCameraController::Place(const std::string& node) {
    const GameState& state = world->State();
    const float s = state.CurrentFieldSide.Get() == EFieldSide::East ? 1.0f : -1.0f;
    const float far = s * world->Tuning().BoardPositionMeters;
    Board* board = world->TargetBoard();
    // The point to look at comes from the target board when it has one, else from the far end of
    // the lane at a height of 20. The jigs below likewise fall back to fixed spots at the near
    // end.
    const Vec3 look = board && board->LookAtPoint ? board->LookAtPoint->Position() : Vec3(0, 20, far);
    const Vec3 player = world->playerJig ? world->playerJig->Owner().Position() : Vec3(-75, 0, -far);
    const Vec3 opponent = world->opponentJig ? world->opponentJig->Owner().Position() : Vec3(95, 0, -far);
    // Written through a reference, so the rig sees the new pose without a cut. For kFollow no
    // branch below matches and the view is left as it was.
    CameraView& view = rig->View(node);
    if (node == kPan) {
        view = CameraView::Fixed(panNode.position, panNode.rotation, panNode.fieldOfView);
    } else if (node == kIntro) {
        // Round the field from its side, the whole lane between the boards in view.
        view = CameraView::LookAt({950, 380, 0}, {0, 0, 0}, kFieldOfView);
    } else if (node == kPlayerTurn) {
        playerTurnNode.SetCameraPosition(state.CurrentPlayerBoardSide.Get(), state.CurrentFieldSide.Get());
        view = CameraView::Fixed(playerTurnNode.position, playerTurnNode.rotation, playerTurnNode.fieldOfView);
    } else if (node == kOpponentTurn) {
        // Stands further out than the opponent and behind him: at x = 95 the camera goes to 95 +
        // 76 = 171, and -s * 420 moves it away from the far board at either end.
        view = CameraView::LookAt(opponent + Vec3(opponent.x * 0.8f, 330, -s * 420), look, kFieldOfView);
    } else if (node == kPreThrowOpponent) {
        // Out beside the opponent's lane, clear of the near board, looking back at him as he winds up.
        const float out = opponent.x < 0 ? -1.0f : 1.0f;
        view = CameraView::LookAt(opponent + Vec3(out * 150, 150, s * 210), opponent + Vec3(0, 105, 0), 50);
    } else if (node == kNear) {
        const GameTuning& tuning = world->Tuning();
        nearNode.Update(look, state.CurrentPlayerBoardSide.Get(), state.CurrentFieldSide.Get(),
                        tuning.NearCam_PitchAngle, tuning.NearCam_MaxPitchAngle);
        view = CameraView::Fixed(nearNode.position, nearNode.rotation, nearNode.fieldOfView);
    } else if (node == kBehindPlayer) {
        // Over the thrower's shoulder, the jig's node turned down by his camera pitch.
        const tivra::SceneObject* eye = world->playerJig ? world->playerJig->BehindPlayerCameraNode.TryGet() : nullptr;
        if (eye) {
            view = CameraView::Fixed(eye->Position(), eye->Rotation(), kBehindPlayerFieldOfView);
        } else {
            using J = PlayerJig;
            // Stands in for the missing eye node: the x term pulls the camera from the player's
            // lane toward the middle, since it has the opposite sign to player.x for a positive
            // kCameraInward.
            const Vec3 mount(-J::kCameraInward * player.x, J::kCameraHeight, -s * J::kCameraBehind);
            view = CameraView::LookAt(player + mount, look, kBehindPlayerFieldOfView);
        }
    }
}

void MainCameraController::SnapTo(const std::string& node) {
    if (!Known(node)) {
        tivra::Log::Error("Falling out of Camera.HardCameraNode - primary camera node is invalid");
        DropToStationary();
        return;
    }
    // The follow node's pose belongs to Follow and the close-ups, so it is shown as they last left
    // it.
    if (node != kFollow) {
        Place(node);
    }
    PrimaryCameraNode = node;
    State = EState::HardCameraNode;
    // The cut comes after Place, so the first frame shown already has the pose for the current
    // sides.
    rig->Cut(node);
}

void MainCameraController::LerpTo(const std::string& node, float newLerpTime, tivra::SceneObject* lerpTracking,
                                  float lookTime, const tivra::AnimationCurve* newLerpTrackingCurve) {
    if (!Known(node)) {
        tivra::Log::Error("Falling out of lerpcameranode");
        DropToStationary();
        return;
    }
    if (node != kFollow) {
        Place(node);
    }
    PrimaryCameraNode = node;
    // A negative time counts as 0. The clocks below restart with each call, so a blend begun
    // during another sets out from wherever the camera is now.
    lerpTime = std::max(0.0f, newLerpTime);
    lerpTimeAccum = lerpTimeAccumB = lerpLookTimeAccum = 0;
    LookAt = tivra::Ref<tivra::SceneObject>(lerpTracking);
    lookLerpTime = lookTime;
    lerpTrackingCurve = newLerpTrackingCurve ? *newLerpTrackingCurve : tivra::AnimationCurve();
    State = EState::LerpCameraNode;
    // The first step is taken here rather than left to the next late update, so the blend view is
    // filled and cut to before this call returns, given a camera.
    UpdateLerp(tivra::Time::DeltaTime());
}

// Moves the camera from its present pose by a share of what is left, so the motion is not a plain
// interpolation between fixed ends. With 10 units to go, a share of 0.1 moves 1 and leaves 9; a
// share of 0.25 then moves 2.25. The target is evaluated afresh each step, so a moving node is
// followed.
void MainCameraController::UpdateLerp(float dt) {
    using U = TivProto::ProtoUtility;
    const tivra::Camera* cam = camera.TryGet();
    if (!cam) {
        return;
    }
    const tivra::CameraPose target = rig->Evaluate(PrimaryCameraNode);
    const tivra::SceneObject& eye = cam->Owner();
    const float f = U::ProgressiveLerpCurve(lerpTimeAccum, &LerpCurve, dt, lerpTime);
    const float g = U::ProgressiveLerpCurve(lerpTimeAccumB, &LerpCurve, dt, lerpTime);
    Vec3 p = eye.Position() + tivra::Clamp01(f) * (target.position - eye.Position());
    const float ground = TivProto::ProtoVector3Extensions::AdjustedHeightToTerrain(p, 0).y;
    // Lifts the blended point if it would dip into the ground; a point already high enough is not
    // lowered.
    p.y = std::max(p.y, ground + kBlendLift);
    tivra::Quat turn = target.rotation;
    float factor = f;
    if (const tivra::SceneObject* look = LookAt.TryGet()) {
        turn = LookRotation(look->Position() - p, eye.Rotation());
        if (!lerpTrackingCurve.Empty()) {
            // At 0.5 s of a 2 s blend the share is 0.25. A curve value of 0 keeps the node's own
            // look and 1 faces the tracked object; a blend time of 0 uses the curve's end and
            // avoids a division by zero.
            const float share = lerpTime > 0 ? lerpTimeAccum / lerpTime : 1.0f;
            turn = glm::slerp(target.rotation, turn, lerpTrackingCurve.Evaluate(share));
        }
        // Without a positive look time the factor is 1, and the view takes the tracking turn in
        // full on this step.
        factor = lookLerpTime > 0 ? U::ProgressiveLerpCurve(lerpLookTimeAccum, nullptr, dt, lerpTime) : 1.0f;
    }
    const tivra::Quat rotation = glm::slerp(eye.Rotation(), turn, tivra::Clamp01(factor));
    const float fov = cam->fieldOfView + tivra::Clamp01(g) * (target.fieldOfView - cam->fieldOfView);
    // The landing cuts to the node itself and drops the pose computed above, since that node's
    // view is now the one to show.
    if (f >= 1 && g >= 1) {
        State = EState::HardCameraNode;
        rig->Cut(PrimaryCameraNode);
        return;
    }
    rig->View(kBlendView) = CameraView::Fixed(p, rotation, fov);
    rig->Cut(kBlendView);
}

// Left where it stands: a fixed view at the camera's pose, that nothing moves.
void MainCameraController::DropToStationary() {
    // Clearing the name keeps OnUpdate and OnLateUpdate from moving anything until SnapTo or
    // LerpTo chooses a node again. Without a camera there is no pose to hold, and the rig keeps
    // its current view.
    PrimaryCameraNode.clear();
    State = EState::Stationary;
    if (const tivra::Camera* cam = camera.TryGet()) {
        const tivra::SceneObject& eye = cam->Owner();
        rig->View(kBlendView) = CameraView::Fixed(eye.Position(), eye.Rotation(), cam->fieldOfView);
        rig->Cut(kBlendView);
    }
}

void MainCameraController::PreparePan() {
    const GameState& state = world->State();
    panNode.SetCameraPosition(state.CurrentOpponentBoardSide(), state.CurrentFieldSide.Get());
}

// The node's turn reaches the rig through Place. PreparePan has to come first in a round, or the
// turn goes on toward the previous target.
void MainCameraController::UpdatePan(float dt) {
    panNode.UpdatePan(dt);
    Place(kPan);
}

// The aiming view swings with the pitch slider every frame it is shown or blended to.
void MainCameraController::OnUpdate() {
    if (State != EState::Stationary && PrimaryCameraNode == kNear) {
        Place(kNear);
    }
}

// After the nodes have moved: a copied node is the rig's own view; a blend takes its next step.
void MainCameraController::OnLateUpdate() {
    // The view over the thrower's shoulder tips with his camera pitch, which the jig eases each frame.
    if (State != EState::Stationary && PrimaryCameraNode == kBehindPlayer) {
        // Placed before UpdateLerp below, so that a blend to this node aims at this frame's pose.
        Place(kBehindPlayer);
    }
    // PrimaryCameraNode is public and can be changed without SnapTo, so the name is checked again
    // here.
    if (State == EState::HardCameraNode && !Known(PrimaryCameraNode)) {
        tivra::Log::Error("Falling out of Camera.HardCameraNode - primary camera node is invalid");
        DropToStationary();
    } else if (State == EState::LerpCameraNode) {
        UpdateLerp(tivra::Time::DeltaTime());
    }
}

tivra::Quat MainCameraController::LookRotation(Vec3 direction, const tivra::Quat& fallback) {
    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // A direction of almost no length has no angle to take, so the caller's fallback is returned.
    // Straight down still works: its horizontal part is 0, giving pitch 90 and yaw 0. The
    // direction need not be of unit length.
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
    // The factor 100 turns metres into world units: an offset of (0.5, 0.2, 1) adds (50, 20, 100)
    // at the east end and (-50, 20, -100) at the west.
    return lookAt +
           Vec3(west ? -lookOffset.x : lookOffset.x, lookOffset.y, west ? -lookOffset.z : lookOffset.z) * 100.0f;
}

// Changes to followNode stay out of sight until they are copied here. This does not cut to the
// view; SnapTo or LerpTo does that.
void MainCameraController::ApplyFollowNode() {
    CameraView& view = rig->View(kFollow);
    view = CameraView::Fixed(followNode.position, followNode.rotation, followNode.fieldOfView);
}

// Shifts the record by one, dropping the oldest position and putting the newest at the back. The
// close-ups do not call this, so the back entry and lastForward keep the pose where following
// stopped, from which both close-ups start.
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
    // Leaving PostFollow lets the next close-up prepare a fresh path.
    n.FollowState = EFollowCamState::Follow;
    const float dt = tivra::Time::DeltaTime();
    const float speed = glm::length(targetVelocity);
    const Vec3 dir = speed > 1e-5f ? targetVelocity / speed : Vec3(0);
    // A bag almost at rest gives a zero direction and so the identity rotation; the offset then
    // lies along the world axes.
    const tivra::Quat along = LookRotation(dir, tivra::Quat(1, 0, 0, 0));
    const Vec3 o = along * (offset * 100.0f);
    // At 60 frames a second 45 * dt covers 0.75 of the gap, and frames of 1/45 s or longer close
    // it fully. The lens eases more slowly, by 0.25 of its gap.
    n.position = tivra::Lerp(n.position, targetPosition + o, snap ? 1.0f : tivra::Clamp01(45 * dt));
    n.fieldOfView = tivra::Lerp(n.fieldOfView, n.followFieldOfView, snap ? 1.0f : tivra::Clamp01(15 * dt));
    // Without a look-at point the view leads the bag: a velocity of 600 along z and a prediction
    // of 0.1 s look 60 units ahead of it.
    const Vec3 look = lookAt ? LookPoint(*lookAt, world->Tuning().FollowCam_CloseupLookOffset)
                             : targetPosition + targetVelocity * predictionTime;
    n.rotation = LookRotation(look - n.position, n.rotation);
    // Comes after both position and rotation are set, since it records the two for a coming
    // close-up.
    RegisterPosition();
    ApplyFollowNode();
}

void MainCameraController::PrepareCloseUp(Vec3 target, Vec3 offset) {
    FollowCameraNode& n = followNode;
    // The close-ups call this each frame, but the setup runs once per follow; later calls must not
    // restart the clock or bend the path.
    if (n.FollowState == EFollowCamState::PostFollow) {
        return;
    }
    n.FollowState = EFollowCamState::PostFollow;
    n.closeUpLerpTimeAccum = 0;
    n.closeupMovementSpeed = FollowCameraNode::DEFAULT_MOVEMENT_SPEED;
    const Vec3 p0 = n.posRecord.back();
    const Vec3 toTarget = target - p0;
    const float length = glm::length(toTarget);
    // The first control point, 55 units along the last view direction, makes the path leave the
    // way the camera was facing. The second lies 200 units from the start toward the target, and
    // the path ends at the target plus the offset in metres.
    n.bezierPoints = {p0, p0 + n.lastForward * FollowCameraNode::CLOSEUP_BEZIER_P1_OFFSET,
                      p0 + (length > 1e-5f ? toTarget / length : Vec3(0)) * FollowCameraNode::CLOSEUP_BEZIER_P2_OFFSET,
                      target + offset * 100.0f};
}

void MainCameraController::CloseUp(Vec3 lookAt, Vec3 offset, float fovLerp) {
    FollowCameraNode& n = followNode;
    const float dt = tivra::Time::DeltaTime();
    const Vec3 look = LookPoint(lookAt, world->Tuning().FollowCam_CloseupLookOffset);
    PrepareCloseUp(look, offset);
    // From 45 the speed falls by 30 a second and reaches its floor of 1 after about 1.5 s. It sets
    // the share of the gap to the path closed below, so the camera trails the path more and more;
    // the floor keeps it moving.
    n.closeupMovementSpeed = std::max(1.0f, n.closeupMovementSpeed - n.closeupMovementDesacceleration * dt);
    n.closeUpLerpTimeAccum += dt;
    const float u = n.closeupMovementCurve.Evaluate(tivra::Clamp01(n.closeUpLerpTimeAccum / n.closeupLerpTime));
    const auto& b = n.bezierPoints;
    const float v = 1 - u;
    // A cubic Bezier. Halfway, at u = 0.5, the four points weigh 1/8, 3/8, 3/8 and 1/8.
    const Vec3 point = v * v * v * b[0] + 3 * v * v * u * b[1] + 3 * v * u * u * b[2] + u * u * u * b[3];
    n.position = tivra::Lerp(n.position, point, tivra::Clamp01(dt * n.closeupMovementSpeed));
    // With the linear curve a fovLerp of 0.5 aims for 30 + 15 * 0.5 = 37.5 degrees, and the lens
    // then eases toward that.
    const float fov = n.closeUpFieldOfView + (n.defaultUpFieldOfView - n.closeUpFieldOfView) *
                                                 tivra::Clamp01(n.closeupFoVCurve.Evaluate(tivra::Clamp01(fovLerp)));
    n.fieldOfView = tivra::Lerp(n.fieldOfView, fov, tivra::Clamp01(0.8f * dt));
    // The path is fixed but the look point is this call's, so the view keeps tracking a look-at
    // point that moves.
    n.rotation = LookRotation(look - n.position, n.rotation);
    ApplyFollowNode();
}

// Shares the clock and the one-time setup with CloseUp but leaves the Bezier points unused. The
// end of the line is recomputed from each call's look point.
void MainCameraController::BadThrowCloseUp(Vec3 lookAt, Vec3 offset, float fovLerp) {
    FollowCameraNode& n = followNode;
    const float dt = tivra::Time::DeltaTime();
    const Vec3 look = LookPoint(lookAt, world->Tuning().FollowCam_CloseupBadLookOffset);
    PrepareCloseUp(look, offset);
    n.closeUpLerpTimeAccum += dt;
    // The outer clamp stops a curve that overshoots from carrying the camera past the end of the
    // line.
    const float u =
        tivra::Clamp01(n.closeupMovementCurve.Evaluate(tivra::Clamp01(n.closeUpLerpTimeAccum / n.closeupLerpTime)));
    const Vec3 from = n.posRecord.back();
    n.position = from + u * (look + offset * 100.0f - from);
    const float fov = n.defaultUpFieldOfView +
                      (n.badThrowFoV - n.defaultUpFieldOfView) * tivra::Clamp01(n.badThrowFoVCurve.Evaluate(fovLerp));
    n.fieldOfView = tivra::Lerp(n.fieldOfView, fov, tivra::Clamp01(2 * dt));
    // The turn is eased, about a quarter of the way per frame at 60 a second, so the switch from
    // following does not snap the view.
    n.rotation = glm::slerp(n.rotation, LookRotation(look - n.position, n.rotation), tivra::Clamp01(15 * dt));
    ApplyFollowNode();
}

}  // namespace Tivra3PrimeCornhole
