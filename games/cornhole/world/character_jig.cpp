/*
 * Stands the two throwers on their lanes, keeps a bag in each one's hand and lets it go. Side
 * changes in the game state place a jig again, and the pitch and flip events of the throw record
 * given to EnsureBagInHand move the figure and turn the bag. OnUpdate passes twist and flip on to
 * the held bag until ThrowBagInHand launches it. For the opponent, PrepareThrowAnim chooses a
 * clip, PlayThrowAnim spends that choice, and ThrowBag and ThrowAnimEnd report the release and the
 * end through the world's delegates. Listen must come first, since most methods use the world
 * without a check.
 */
#include "games/cornhole/world/character_jig.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/crowd.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/game_state.h"
#include "games/cornhole/world/opponent_avatar.h"
#include "games/cornhole/world/opponent_camera.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole {

using tivra::Vec3;

// The starting rotation is kept here because SetBoardAndFieldPosition applies its yaw to it afresh
// each time; turning the current rotation instead would add up from round to round.
void CharacterJig::Listen(CHWorld& w) {
    world = &w;
    initRotation = Owner().Rotation();
    w.State().CurrentFieldSide.Changed.Add(this, &CharacterJig::OnFieldSideChanged);
    w.State().CurrentPlayerBoardSide.Changed.Add(this, &CharacterJig::OnBoardSideChanged);
}

void CharacterJig::OnFieldSideChanged(EFieldSide side) {
    SetBoardAndFieldPosition(GetBoardSide(), side);
}

// The side that comes with the event is the player's, so it is ignored: GetBoardSide gives each
// jig its own lane, the opponent's being a different value of the state.
void CharacterJig::OnBoardSideChanged(EBoardSide) {
    SetBoardAndFieldPosition(GetBoardSide(), world->State().CurrentFieldSide.Get());
}

Vec3 CharacterJig::ThrowHandPosition() const {
    const tivra::SceneObject* point = BagPoint.TryGet();
    return point ? point->Position() : Owner().Position();
}

// West stands at positive z and looks down negative z, East the other way round, and the right
// lane is at positive x. The extra 4 degrees turn the thrower in toward the middle line: West gets
// 184 on the right and 176 on the left, East -4 on the right and 4 on the left. The bag is moved
// last, because it doesn't follow the jig by itself.
void CharacterJig::SetBoardAndFieldPosition(EBoardSide boardSide, EFieldSide fieldSide) {
    const GameTuning& tuning = world->Tuning();
    const float s = fieldSide == EFieldSide::West ? 1.0f : -1.0f;
    const float d = GetHorizontalDistanceToBoard();
    Owner().SetPosition({boardSide == EBoardSide::Right ? d : -d, 0,
                         s * (tuning.BoardPositionMeters + tuning.PlayerBoardForwardDistanceMeters)});
    const bool turned = (fieldSide == EFieldSide::West) != (boardSide == EBoardSide::Right);
    const float yaw = (fieldSide == EFieldSide::West ? 180.0f : 0.0f) + (turned ? -4.0f : 4.0f);
    Owner().SetRotation(initRotation * tivra::AngleAxis(yaw, {0, 1, 0}));
    MoveBagToHand();
}

void CharacterJig::MoveBagToHand() {
    if (Bag* bag = BagInHand.TryGet()) {
        bag->UpdatePreThrowOrientation(0, false);
    }
}

// Pitch runs from -1 to 1 and becomes a share from 0 to 1, with anything outside held at the ends.
// With the default extents of -25 and 25, a pitch of 0.5 gives 0.75 and puts the root at x 12.5.
void CharacterJig::OnWorkingPitchPositionChanged(float p) {
    const float t = tivra::Clamp01((p + 1) / 2);
    if (tivra::SceneObject* root = TranslateRoot.TryGet()) {
        root->SetLocalPosition(tivra::Lerp(ExtentsL, ExtentsR, t));
    }
    MoveBagToHand();
}

// Ties the jig to the throw record of this turn and makes sure a bag is held. The record is bound
// even when a bag is already in hand, which is then returned without a new spawn. Null, with an
// error logged, means that there was no spawner, no bag or no hand point.
Bag* CharacterJig::EnsureBagInHand(EOwner bagOwner, ThrowData& throwData) {
    // The jig leaves the former record first; otherwise changes to an old throw would still move
    // this figure, and binding the same record again would add its handlers twice.
    if (CurrentThrowData) {
        CurrentThrowData->WorkingPitchPositionChanged.RemoveAll(this);
        CurrentThrowData->IsFlippedChanged.RemoveAll(this);
    }
    CurrentThrowData = &throwData;
    throwData.WorkingPitchPositionChanged.Add(this, &CharacterJig::OnWorkingPitchPositionChanged);
    throwData.IsFlippedChanged.Add(this, &CharacterJig::OnIsFlippedChanged);
    if (Bag* held = BagInHand.TryGet()) {
        return held;
    }
    // The event reports only changes, so the figure is put at the record's present pitch by hand,
    // before the bag is laid in the hand.
    OnWorkingPitchPositionChanged(throwData.WorkingPitchPosition());
    Bag* bag = world->spawnBag ? world->spawnBag() : nullptr;
    tivra::SceneObject* point = BagPoint.TryGet();
    if (!bag || !point) {
        tivra::Log::Error("CharacterJig: no bag could be put in hand");
        return nullptr;
    }
    BagInHand = tivra::Ref(bag);
    bag->InitializeInHand(*point, bagOwner, throwData, world->State().GetNextBagLayer());
    throwData.Bag = IdKey(bag->Id());
    OnBagTaken();
    return bag;
}

// Returns the launched bag, or null when the hand was empty. While a bag is held CurrentThrowData
// must be set too, as it is read here without a check; a caller that uses ForgetThrow has to
// forget the bag as well.
Bag* CharacterJig::ThrowBagInHand() {
    Bag* bag = BagInHand.TryGet();
    // The hand is emptied before the launch, so neither OnUpdate nor MoveBagToHand can pull a
    // flying bag back to its held pose.
    BagInHand = {};
    flipTimeLeft = 0;
    if (bag) {
        // A throw in the middle of a flip leaves with the bag fully turned over, not at the angle
        // shown at that moment.
        bag->heldRollOffset = 0;
        // OnUpdate passes on only twist and flip, so the whole record is handed over here, with
        // the final values of the turn.
        bag->CurrentThrowData.Set(*CurrentThrowData);
        bag->Throw();
    }
    return bag;
}

// Only the timer starts here; OnUpdate does the turning. The direction doesn't matter, so a flip
// back runs the same course, and a second flip during the first starts the time again.
void CharacterJig::OnIsFlippedChanged(bool) {
    flipTimeLeft = kFlipSeconds;
}

void CharacterJig::OnUpdate() {
    flipTimeLeft = std::max(0.0f, flipTimeLeft - tivra::Time::DeltaTime());
    if (Bag* bag = BagInHand.TryGet(); bag && CurrentThrowData) {
        bag->CurrentThrowData.SetWorkingTwist(CurrentThrowData->WorkingTwist());
        bag->CurrentThrowData.SetIsFlipped(CurrentThrowData->IsFlipped());
        // Turned over from the side it showed to the new one, easing out.
        const float left = flipTimeLeft / kFlipSeconds;
        // Right after a flip the offset is near -180 degrees, which hides the new side; with 0.125
        // of the 0.25 seconds left it is -45, and at the end 0.
        bag->heldRollOffset = -180 * left * left;
        bag->UpdatePreThrowOrientation(0, false);
    }
}

float PlayerJig::GetHorizontalDistanceToBoard() const {
    return world->Tuning().PlayerBoardHorizontalDistance();
}

EBoardSide PlayerJig::GetBoardSide() const {
    return world->State().CurrentPlayerBoardSide.Get();
}

// During ThrowH1 the camera's tilt follows the loft, and in ThrowIdle it goes back to the value of
// the curve's first key. In other states the method returns early, so the tilt stays where it was,
// even halfway to its target.
void PlayerJig::OnUpdate() {
    CharacterJig::OnUpdate();
    const EState s = world->gameController ? world->gameController->State() : EState::Init;
    const GameTuning& tuning = world->Tuning();
    ThrowData* t = world->State().CurrentPlayerThrow.Get();
    if (s == EState::ThrowH1 && t) {
        CamPitchTarget = tuning.WorkingLoftToCameraPitch.Evaluate(t->WorkingLoftN());
    } else if (s == EState::ThrowIdle && !tuning.WorkingLoftToCameraPitch.Empty()) {
        CamPitchTarget = tuning.WorkingLoftToCameraPitch.Keys().front().value;
    } else {
        return;
    }
    // Each frame closes a share of the gap: about 0.42 of it at 60 frames a second. The clamp
    // keeps a frame longer than 0.04 seconds from shooting past the target.
    CamPitch += (CamPitchTarget - CamPitch) * tivra::Clamp01(25 * tivra::Time::DeltaTime());
    if (tivra::SceneObject* node = BehindPlayerCameraNode.TryGet()) {
        node->SetLocalRotation(tivra::AngleAxis(CamPitch, {1, 0, 0}));
    }
}

void PlayerJig::OnWorkingPitchPositionChanged(float p) {
    CharacterJig::OnWorkingPitchPositionChanged(p);
    if (tivra::SceneObject* node = BehindPlayerCameraNode.TryGet()) {
        node->SetLocalPosition({tivra::Lerp(-0.5f, 0.5f, tivra::Clamp01((p + 1) / 2)), 0, 0});
    }
}

void PlayerJig::SetBoardAndFieldPosition(EBoardSide boardSide, EFieldSide fieldSide) {
    // The base goes first, because the mount is worked out from the jig's new position and
    // rotation.
    CharacterJig::SetBoardAndFieldPosition(boardSide, fieldSide);
    if (tivra::SceneObject* mount = behindPlayerCameraMount.TryGet()) {
        // Toward the middle in the field's frame, taken into the jig's turned one; it faces the far board's middle.
        const tivra::Quat turned = glm::conjugate(Owner().Rotation());
        // The inward shift is a field direction, so the jig's rotation is taken out of it: for a
        // jig at x 100 it is 45 toward the middle. Height and distance behind are added unturned,
        // since they already belong to the jig's frame.
        const Vec3 inward = turned * Vec3(-kCameraInward * Owner().Position().x, 0, 0);
        mount->SetLocalPosition(inward + Vec3(0, kCameraHeight, -kCameraBehind));
        const float s = fieldSide == EFieldSide::West ? 1.0f : -1.0f;
        // The mount's position is read after it was set above; taken earlier, the yaw would aim
        // from the place of the last round. The board aimed at is on the side opposite the
        // thrower, hence the minus.
        const Vec3 toBoard = Vec3(0, 0, -s * world->Tuning().BoardPositionMeters) - mount->Position();
        const float yaw = std::atan2(toBoard.x, toBoard.z) * tivra::kRadToDeg;
        mount->SetLocalRotation(turned * tivra::AngleAxis(yaw, {0, 1, 0}));
    }
}

float OpponentJig::GetHorizontalDistanceToBoard() const {
    return world->Tuning().OpponentBoardHorizontalDistance();
}

EBoardSide OpponentJig::GetBoardSide() const {
    return world->State().CurrentOpponentBoardSide();
}

// A choice stays until PlayThrowAnim spends it, so repeated calls change neither the release point
// nor the secondary stream. With an empty tuning list nothing is chosen, and PlayThrowAnim then
// returns false.
void OpponentJig::PrepareThrowAnim() {
    if (currentThrowAnim) {
        return;
    }
    const auto& anims = world->aiTuning->OpponentThrowAnimTunings;
    std::vector<int> indices;
    for (int i = 0; i < int(anims.size()); ++i) {
        indices.push_back(i);
    }
    if (indices.empty()) {
        return;
    }
    const int chosen = TivProto::ProtoUtility::RandomWeightedSelect(
        world->SecondaryStream(), indices, [&](int i) { return float(anims[size_t(i)].Weight); });
    const OpponentThrowAnimTuning& anim = anims[size_t(chosen)];
    currentThrowDuration = anim.Duration;
    const tivra::SceneObject* point = BagPoint.TryGet();
    const tivra::SceneObject* parent = point ? point->Parent() : nullptr;
    // The release point is given in the frame of the hand point's parent and turned into a world
    // position now, so it doesn't follow later moves of the figure. Without a parent,
    // ThrowHandPosition falls back to the hand point, since no animation is set yet.
    currentThrowAnim = OpponentThrowAnimInstance{
        .Trigger = anim.Trigger,
        .Sound = anim.Sound,
        .SoundChance = anim.SoundChance,
        .ThrowHandPosition = parent ? parent->TransformPoint(anim.ThrowPoint) : ThrowHandPosition()};
}

Vec3 OpponentJig::ThrowHandPosition() const {
    return currentThrowAnim ? currentThrowAnim->ThrowHandPosition : CharacterJig::ThrowHandPosition();
}

// Builds the animator's controller from the tuning, and again only when a trigger, a throw's
// duration or an emote's intensity differs. Other tuning fields, such as the weight, are not part
// of the comparison.
void OpponentJig::EnsureClips() {
    tivra::Animator* animator = AnimatorComp.TryGet();
    if (!animator || !world || !world->aiTuning) {
        return;
    }
    const AITuning& ai = *world->aiTuning;
    std::string madeFor;
    for (const OpponentThrowAnimTuning& anim : ai.OpponentThrowAnimTunings) {
        madeFor += anim.Trigger + ":" + tivra::ShortestFloat(anim.Duration) + ";";
    }
    for (const OpponentEmoteAnimTuning& emote : ai.OpponentEmoteTunings.EmoteAnimTunings) {
        madeFor += emote.Trigger + ":" + tivra::ShortestFloat(emote.Intensity) + ";";
    }
    if (animator->controller && madeFor == clipsMadeFor) {
        return;
    }
    // The hand's rest place is taken once, before the first controller is set. Read again at a
    // later rebuild, it could be a place that a clip had moved the hand to.
    if (tivra::SceneObject* point = BagPoint.TryGet(); point && !defaultThrowPointKept) {
        defaultThrowPoint = point->LocalPosition();
        defaultThrowPointKept = true;
    }
    clipsMadeFor = madeFor;
    clipKinds = OpponentClips::Kinds(ai);
    animator->controller = OpponentClips{.handRest = defaultThrowPoint}.Controller(ai);
    if (OpponentAvatar* avatar = Avatar()) {
        avatar->ListenToClips(*animator, clipKinds);
    }
}

// False until EnsureClips has filled the clip kinds, so callers run that first.
bool OpponentJig::CanPlay(const std::string& trigger) const {
    return AnimatorComp && clipKinds.count(trigger) > 0;
}

bool OpponentJig::ThrowAnimPlaying() const {
    const tivra::Animator* animator = AnimatorComp.TryGet();
    if (!animator) {
        return false;
    }
    for (const auto& [name, kind] : clipKinds) {
        // The trigger's flag covers a throw that was asked for but has not begun, and the state
        // covers one that is running. Both go by the clip's trigger name.
        if (kind == EOpponentClip::Throw && (animator->GetBool(name) || animator->IsInState(name))) {
            return true;
        }
    }
    return false;
}

// A trigger without a clip also gives false, but the choice is spent all the same, the figure
// turns to the board and the sound may still be heard.
bool OpponentJig::PlayThrowAnim() {
    if (!currentThrowAnim) {
        tivra::Log::Info("No Throw animation selected for Opponent.");
        return false;
    }
    EnsureClips();
    const OpponentThrowAnimInstance anim = *currentThrowAnim;
    const bool plays = CanPlay(anim.Trigger);
    if (plays) {
        AnimatorComp->SetTrigger(anim.Trigger);
    } else {
        tivra::Log::Warning("Opponent has no clip for the throw animation " + anim.Trigger);
    }
    LookAtBoard();
    // The roll comes before the voice-over is looked up, so a missing controller doesn't shift the
    // later draws of the stream.
    if (TivProto::ProtoUtility::RandomRoll(world->SecondaryStream(), anim.SoundChance)) {
        if (VoiceOverController* vo = world->voiceOver.TryGet()) {
            vo->TriggerSingleVO(anim.Sound, true);
        }
    }
    // From here ThrowHandPosition gives the hand point again, and the next throw needs a new
    // PrepareThrowAnim.
    currentThrowAnim.reset();
    // The turn waits for the clip's release only when a clip will play it.
    return plays;
}

void OpponentJig::ThrowBag() {
    // The hand comes back to where the held bag is launched from, so the throw leaves as recorded.
    if (tivra::SceneObject* point = BagPoint.TryGet(); point && defaultThrowPointKept) {
        point->SetLocalPosition(defaultThrowPoint);
    }
    world->Delegates().OpponentThrowAnimBag.Raise();
}

void OpponentJig::ThrowAnimEnd() {
    world->Delegates().OpponentThrowAnimEnd.Raise();
}

void OpponentJig::ForceHideAnimatedBad() {
    HideAnimatedBag.Raise();
}

OpponentAvatar* OpponentJig::Avatar() const {
    tivra::Animator* model = AnimatorComp.TryGet();
    return model ? model->Owner().GetComponent<OpponentAvatar>() : nullptr;
}

void OpponentJig::ForgetBag() {
    CharacterJig::ForgetBag();
    HideAnimatedBag.Raise();
}

void OpponentJig::OnBagTaken() {
    if (OpponentAvatar* avatar = Avatar()) {
        avatar->AE_EnableAnimatedBagActive();
    }
}

// The emote is recorded and the crowd cheers even when the figure has no clip for the trigger.
void OpponentJig::PlayEmoteAnim(const OpponentEmoteAnimInstance& emoteAnim) {
    currentEmoteAnim = emoteAnim;
    EnsureClips();
    if (CanPlay(emoteAnim.Trigger)) {
        AnimatorComp->SetTrigger(emoteAnim.Trigger);
    }
    LookAtBoard();
    // The stands answer every one of his big moments, his glad ones and the player's.
    if (CrowdController* crowd = world ? world->crowd.TryGet() : nullptr) {
        crowd->EveryoneCheer();
    }
}

void OpponentJig::SetBoardAndFieldPosition(EBoardSide boardSide, EFieldSide fieldSide) {
    CharacterJig::SetBoardAndFieldPosition(boardSide, fieldSide);
    LookAtBoard();
    for (const auto& node : OpponentsCamerasNodes) {
        if (OpponentCamera* cam = node.TryGet()) {
            cam->OnFieldOrBoardSideChanged(boardSide, fieldSide);
        }
    }
}

// Only x and z count, which keeps him upright; a target at negative z straight ahead gives 180
// degrees. The figure's world rotation is set, so the jig's 4 degree turn doesn't show on it.
// Points closer than 0.00001 on the ground give no direction and leave him as he is.
void OpponentJig::LookAtBoard() {
    tivra::SceneObject* figure = TranslateRoot.TryGet();
    Board* board = world ? world->TargetBoard() : nullptr;
    const tivra::SceneObject* look = board ? board->LookAtPoint.TryGet() : nullptr;
    if (!figure || !look) {
        return;
    }
    const Vec3 d = look->Position() - figure->Position();
    if (d.x * d.x + d.z * d.z <= 1e-10f) {
        return;
    }
    figure->SetRotation(tivra::AngleAxis(std::atan2(d.x, d.z) * tivra::kRadToDeg, {0, 1, 0}));
    MoveBagToHand();
}

void OpponentJig::ListenToGameController() {
    world->Delegates().GameControllerStateChanged.Add(this, &OpponentJig::OnGameControllerStateChanged);
    // The event tells only of later changes, so the present state is applied once by hand; without
    // a controller it counts as Init, which hides him.
    OnGameControllerStateChanged(world->gameController ? world->gameController->State() : EState::Init);
}

void OpponentJig::OnGameControllerStateChanged(EState s) {
    const bool offField = s == EState::Init || s == EState::Ready || s == EState::StartScreen || s == EState::PreFini ||
                          s == EState::Fini;
    if (tivra::Animator* model = AnimatorComp.TryGet()) {
        model->Owner().SetActive(!offField);
    }
    if (offField) {
        DeactivateOpponentCam(false);
    }
}

bool OpponentJig::ModelShown() const {
    const tivra::Animator* model = AnimatorComp.TryGet();
    return model && model->Owner().ActiveSelf();
}

// Frame 1 when exactly one of the east end and his right lane holds, else frame 0.
void OpponentJig::ActivateOpponentCam() {
    // The cameras are switched on before the event is raised, so its listeners find them active.
    if (tivra::SceneObject* cams = OpponentEmoteCams.TryGet()) {
        cams->SetActive(true);
    }
    const bool east = world->State().CurrentFieldSide.Get() == EFieldSide::East;
    const bool right = GetBoardSide() == EBoardSide::Right;
    world->Delegates().ActivateOpponentCam.Raise(east != right ? 1 : 0);
}

// An animated close leaves the cameras active, so the picture still has a view while it goes away;
// only an immediate close switches them off here.
void OpponentJig::DeactivateOpponentCam(bool animate) {
    world->Delegates().DeactivateOpponentCam.Raise(animate);
    if (tivra::SceneObject* cams = OpponentEmoteCams.TryGet(); cams && !animate) {
        cams->SetActive(false);
    }
}

}  // namespace Tivra3PrimeCornhole
