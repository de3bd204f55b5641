#include "games/cornhole/world/opponent_avatar.h"

#include "engine/scene/scene_object.h"
#include "games/cornhole/world/character_jig.h"

namespace Tivra3PrimeCornhole {

void OpponentAvatar::Bind(OpponentJig& owner) {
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

}  // namespace Tivra3PrimeCornhole
