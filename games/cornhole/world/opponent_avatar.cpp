/*
 * Links the opponent's animation to his jig: clip events and changes of animator state show or
 * hide the bag in his hand, release the real throw and switch the opponent camera. ListenToClips
 * hooks the events and names the states that matter; OnLateUpdate then compares the animator's
 * state with lastState and runs the exit and enter behaviours, which call back into the avatar on
 * the same object. Bind supplies the jig, and without one the calls meant for it do nothing.
 */
#include "games/cornhole/world/opponent_avatar.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/world/character_jig.h"

namespace Tivra3PrimeCornhole {

void OpponentAvatar::Bind(OpponentJig& owner) {
    // Unsubscribing first also covers binding the same jig twice, which would otherwise add a
    // second handler.
    if (OpponentJig* old = jig.TryGet()) {
        old->HideAnimatedBag.RemoveAll(this);
    }
    jig = tivra::Ref(&owner);
    owner.HideAnimatedBag.Add(this, [this] { ShowAnimatedBag(false); });
}

bool OpponentAvatar::AnimatedBagShown() const {
    const tivra::SceneObject* holder = HandBagHolder.TryGet();
    return holder && holder->ActiveSelf();
}

void OpponentAvatar::ShowAnimatedBag(bool shown) {
    if (tivra::SceneObject* holder = HandBagHolder.TryGet()) {
        holder->SetActive(shown);
    }
}

void OpponentAvatar::AE_EnableAnimatedBagActive() {
    ShowAnimatedBag(true);
}

void OpponentAvatar::AE_DisableAnimatedBagActive() {
    ShowAnimatedBag(false);
}

void OpponentAvatar::AE_OpponentThrowAnimBag() {
    if (OpponentJig* j = jig.TryGet()) {
        j->ThrowBag();
    }
}

// The bag is put away before the jig hears of the end, so whatever the jig does next starts with
// an empty hand.
void OpponentAvatar::ThrowClipEnded() {
    ShowAnimatedBag(false);
    if (OpponentJig* j = jig.TryGet()) {
        j->ThrowAnimEnd();
    }
}

void OpponentAvatar::AE_ActivateOpponentCam() {
    if (OpponentJig* j = jig.TryGet()) {
        j->ActivateOpponentCam();
    }
}

void OpponentAvatar::AE_DeactivateOpponentCam() {
    if (OpponentJig* j = jig.TryGet()) {
        j->DeactivateOpponentCam(true);
    }
}

void OpponentAvatar::ListenToClips(tivra::Animator& animator, std::map<std::string, EOpponentClip> states) {
    // The state map is replaced on each call, even for an animator already listened to; the early
    // return then avoids adding the event handlers twice.
    stateKinds = std::move(states);
    if (clips.TryGet() == &animator) {
        return;
    }
    clips = tivra::Ref(&animator);
    animator.OnEvent(this, "AE_EnableAnimatedBagActive", [this](const tivra::Value&) { AE_EnableAnimatedBagActive(); });
    animator.OnEvent(this, "AE_DisableAnimatedBagActive",
                     [this](const tivra::Value&) { AE_DisableAnimatedBagActive(); });
    animator.OnEvent(this, "AE_OpponentThrowAnimBag", [this](const tivra::Value&) { AE_OpponentThrowAnimBag(); });
    animator.OnEvent(this, "AE_OpponentThrowAnimEnd", [this](const tivra::Value&) { ThrowClipEnded(); });
    animator.OnEvent(this, "AE_ActivateOpponentCam", [this](const tivra::Value&) { AE_ActivateOpponentCam(); });
    animator.OnEvent(this, "AE_DeactivateOpponentCam", [this](const tivra::Value&) { AE_DeactivateOpponentCam(); });
    // Taking the current state as already seen keeps the state he is in from counting as newly
    // entered.
    lastState = animator.CurrentState();
}

void OpponentAvatar::OnEnable() {
    // Put away mid-clip, he comes back without the behaviours of what he left.
    if (const tivra::Animator* a = clips.TryGet()) {
        lastState = a->CurrentState();
    }
}

// Polls once a frame, so a state entered and left between two late updates goes unnoticed.
void OpponentAvatar::OnLateUpdate() {
    const tivra::Animator* a = clips.TryGet();
    if (!a) {
        return;
    }
    const std::string now = a->CurrentState();
    if (now == lastState) {
        return;
    }
    const std::string left = lastState;
    lastState = now;
    // Exit runs before enter because both may touch the bag: going from one throw state to another
    // hides it and then shows it, whereas the reverse order would leave it hidden.
    StateBehaviour(left, false);
    StateBehaviour(now, true);
}

void OpponentAvatar::StateBehaviour(const std::string& state, bool entered) {
    const auto kind = stateKinds.find(state);
    // States missing from the map have no behaviour, so leaving a throw for one of them still runs
    // the throw's exit and nothing more.
    if (kind == stateKinds.end()) {
        return;
    }
    tivra::SceneObject& self = Owner();
    if (kind->second == EOpponentClip::Throw) {
        entered ? OpponentThrowBehaviour::OnStateEnter(self) : OpponentThrowBehaviour::OnStateExit(self);
    } else if (kind->second == EOpponentClip::Emote) {
        entered ? OpponentEmoteBehaviour::OnStateEnter(self) : OpponentEmoteBehaviour::OnStateExit(self);
    }
}

void OpponentThrowBehaviour::OnStateEnter(tivra::SceneObject& animator) {
    if (OpponentAvatar* avatar = animator.GetComponent<OpponentAvatar>()) {
        avatar->AE_EnableAnimatedBagActive();
    }
}

void OpponentThrowBehaviour::OnStateExit(tivra::SceneObject& animator) {
    if (OpponentAvatar* avatar = animator.GetComponent<OpponentAvatar>()) {
        avatar->AE_DisableAnimatedBagActive();
    }
}

void OpponentEmoteBehaviour::OnStateEnter(tivra::SceneObject& animator) {
    if (OpponentAvatar* avatar = animator.GetComponent<OpponentAvatar>()) {
        avatar->AE_ActivateOpponentCam();
    }
}

void OpponentEmoteBehaviour::OnStateExit(tivra::SceneObject& animator) {
    if (OpponentAvatar* avatar = animator.GetComponent<OpponentAvatar>()) {
        avatar->AE_DeactivateOpponentCam();
    }
}

}  // namespace Tivra3PrimeCornhole
