// The opponent's turn: its recorded throw launched as recorded, the camera that follows its bag, and the wait once
// every bag rests.
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/rules/throw_math.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/main_camera.h"

namespace Tivra3PrimeCornhole {

using tivra::Vec3;

void GameController::BeginPreOpponentThrow() {
    CHWorld& w = W();
    skipRoundIntro = false;
    SetState(EState::PreOpponentThrow);
    w.mainCamera->SnapTo(MainCameraController::kPreThrowOpponent);
    // The throw waits for the swing's release only when a swing really started: with none chosen nothing would
    // ever release the bag, and the turn would hang.
    if (TivProto::ProtoUtility::RandomRoll(w.SecondaryStream(), w.aiTuning->OpponentThrowChance)) {
        waitingForOpponentThrowAnim = w.opponentJig->PlayThrowAnim();
    } else {
        waitingForOpponentThrowAnim = false;
    }
}

// Launches the bag at the swing's release. The flag is cleared before the launch, so a second
// release event in the same throw does nothing.
void GameController::OnOpponentThrowAnimBag() {
    if (state == EState::PreOpponentThrow && waitingForOpponentThrowAnim) {
        waitingForOpponentThrowAnim = false;
        BeginLiveOpponentThrow();
    }
}

// The swing can end by its clip's event or by the time limit in `UpdateLiveOpponentThrowCamera`.
// Whichever comes first moves the camera on from `PreFollow`, and the other then finds nothing to
// do.
void GameController::OnOpponentThrowAnimEndRaised() {
    if (state == EState::LiveOpponentThrow && followCamState == EFollowCamState::PreFollow) {
        OnOpponentThrowAnimEnd();
    }
}

void GameController::BeginLiveOpponentThrow() {
    CHWorld& w = W();
    // The real bag takes over from the one his figure showed in its hand as it leaves it, so no part of its flight
    // goes unseen.
    if (Bag* bag = w.opponentJig->ThrowBagInHand()) {
        bag->EnableBagRenderer();
    }
    w.opponentJig->HideAnimatedBag.Raise();
    w.PlaySound("ThokkThrowBag");
    SetState(EState::LiveOpponentThrow);
    followCamState = EFollowCamState::PreFollow;
    snapNextFrameOfFollowCam = true;
    if (const ThrowData* t = w.State().CurrentOpponentThrow.Get()) {
        const ThrowTypeTuning& type = w.Tuning().GetThrowTypeTuning(CategorizeThrow(*t, w.Tuning()));
        w.View().TriggerCallout(ECalloutType::OpponentThrow, type.Text);
    }
}

// Hands the view over from the swing to the bag's flight. The bag is found by the identifier in
// the turn's throw and its renderer is enabled here too, whatever the launch did with the jig's
// bag.
void GameController::OnOpponentThrowAnimEnd() {
    CHWorld& w = W();
    if (TurnData* turn = w.State().CurrentTurn()) {
        for (auto& ref : AllBags) {
            if (Bag* bag = ref.TryGet(); bag && IdKey(bag->Id()) == turn->Throw.Bag) {
                bag->EnableBagRenderer();
            }
        }
    }
    followCamState = EFollowCamState::Follow;
    snapNextFrameOfFollowCam = true;
    // `followCamState` is already `Follow`, so this call goes to the following branch and can't
    // come back here through the time limit. It runs before the cut so that the follow camera has
    // been given the bag's position when the view snaps to it.
    UpdateLiveOpponentThrowCamera();
    w.mainCamera->SnapTo(MainCameraController::kFollow);
}

void GameController::UpdateLiveOpponentThrowCamera() {
    CHWorld& w = W();
    TurnData* turn = w.State().CurrentTurn();
    Bag* bag = nullptr;
    for (auto& ref : AllBags) {
        if (Bag* b = ref.TryGet(); b && turn && IdKey(b->Id()) == turn->Throw.Bag) {
            bag = b;
        }
    }
    // With no bag the snap request stays set, so the first frame that has one still snaps.
    if (!bag) {
        return;
    }
    const GameTuning& tuning = w.Tuning();
    Board* board = w.TargetBoard();
    const Vec3 look = board && board->LookAtPoint ? board->LookAtPoint->Position() : Vec3(0);
    const Vec3 offset = tuning.FollowCam_FollowOffset;
    switch (followCamState) {
        case EFollowCamState::PreFollow:
            w.mainCamera->Follow(bag->Position(), bag->Velocity, offset, nullptr, snapNextFrameOfFollowCam,
                                 tuning.FollowCam_OpponentPredictionTime);
            // The time limit for a swing whose end event hasn't come: the hand's bag is hidden by
            // force and the throw goes on as if the clip had ended. The return is needed because
            // the nested call has already updated the camera for this frame.
            if (stateTimeAccum > w.opponentJig->CurrentThrowAnimationDuration()) {
                w.opponentJig->ForceHideAnimatedBad();
                OnOpponentThrowAnimEnd();
                return;
            }
            break;
        case EFollowCamState::Follow:
            w.mainCamera->Follow(bag->Position(), bag->Velocity, offset, &look, snapNextFrameOfFollowCam, 1);
            // One touch of the board's `Near` trigger is enough to go over to the close-up, from
            // the next update on.
            if (bag->triggerCounts[size_t(BoardTrigger::EType::Near)] > 0) {
                followCamState = EFollowCamState::PostFollow;
            }
            break;
        case EFollowCamState::PostFollow: {
            Vec3 close = tuning.FollowCam_CloseupMovementOffset;
            if (w.State().CurrentFieldSide.Get() == EFieldSide::West) {
                // The offset is written for the east end, so its z is turned round for the west.
                close.z = -close.z;
            }
            const Vec3 hole = board && board->AboveHoleTrigger ? board->AboveHoleTrigger->Position() : look;
            // The last argument is the bag's distance from the hole as a share of the greatest
            // one: 50 of 200 gives 0.25, and 0 is right at the hole. The floor of 1 keeps the
            // division from blowing up on a tiny or zero tuning value.
            w.mainCamera->CloseUp(
                look, close,
                glm::length(bag->Position() - hole) / std::max(tuning.BagMaxDistanceToHoleDistance(), 1.0f));
            break;
        }
        case EFollowCamState::Idle:
            tivra::Log::Error("Shot is live but shotcam is not active");
            break;
    }
    snapNextFrameOfFollowCam = false;
}

}  // namespace Tivra3PrimeCornhole
