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
    } else {
        followPrimed = false;
    }
    rig->BlendTo(node, seconds, tivra::Ease::InOutSine);
}

void MainCameraController::UpdatePan(float dt) {
    panAngle += dt * 12;
    Place(kPan);
}

void MainCameraController::Follow(Vec3 position, Vec3 velocity, Vec3 offset, const Vec3* lookAt, bool snap,
                                  float predictionTime) {
    Vec3 flat(velocity.x, 0, velocity.z);
    const float speed = glm::length(flat);
    const Vec3 back = speed > 1 ? -flat / speed : Vec3(0, 0, -1);
    // Behind the bag where it will be a moment from now, lifted by the offset.
    const Vec3 ahead = position + velocity * (predictionTime * 0.15f);
    const Vec3 target = ahead + back * 180.0f + Vec3(0, 70, 0) + offset * 100.0f;
    const float dt = tivra::Time::DeltaTime();
    if (snap || !followPrimed) {
        followPosition = target;
        followPrimed = true;
    } else {
        followPosition = tivra::Lerp(followPosition, target, tivra::Clamp01(dt * 6));
    }
    const Vec3 look = lookAt ? (*lookAt + ahead) * 0.5f : ahead;
    rig->View(kFollow) = CameraView::LookAt(followPosition, look, 46);
}

void MainCameraController::CloseUp(Vec3 lookAt, Vec3 offset, float t) {
    const Vec3 target = lookAt + Vec3(0, 150 + 80 * tivra::Clamp01(t), 0) + Vec3(offset.x, 0, -offset.z) * 250.0f;
    followPosition = tivra::Lerp(followPosition, target, tivra::Clamp01(tivra::Time::DeltaTime() * 3));
    rig->View(kFollow) = CameraView::LookAt(followPosition, lookAt, 46);
}

void MainCameraController::BadThrowCloseUp(Vec3 lookAt, Vec3 offset, float t) {
    CloseUp(lookAt - Vec3(0, 0, offset.z * 60 * tivra::Clamp01(t)), offset, 1.0f);
}

}  // namespace Tivra3PrimeCornhole
