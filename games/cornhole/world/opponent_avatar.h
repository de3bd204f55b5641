#pragma once
// Thokk's animated figure: the bag he shows in his hand (`HandBagHolder`) while the real one, hidden, waits in it,
// and the events of his clips that show and hide it, release the throw, end it and open or close his
// picture-in-picture. The throw state of his clips shows the hand's bag as it begins and hides it as it ends.

#include "engine/core/object.h"
#include "games/cornhole/world/ch_comp.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCornhole {

class OpponentJig;

class OpponentAvatar : public CHComp {
public:
    tivra::Ref<OpponentJig> jig;
    tivra::Ref<tivra::SceneObject> HandBagHolder;

    // Joins the jig above it: its `HideAnimatedBag` hides the hand's bag from then on.
    void Bind(OpponentJig& owner);
    bool AnimatedBagShown() const;

    // The clips' events.
    void AE_EnableAnimatedBagActive();
    void AE_DisableAnimatedBagActive();
    void AE_OpponentThrowAnimBag();
    // The end of a throw clip: the hand is empty, and the game goes on to follow the bag.
    void ThrowClipEnded();
    void AE_ActivateOpponentCam();
    void AE_DeactivateOpponentCam();

private:
    void ShowAnimatedBag(bool shown);
};

// The throw state of the figure's clips; it acts only on a figure that has an `OpponentAvatar`.
struct OpponentThrowBehaviour {
    static void OnStateEnter(tivra::SceneObject& animator);
    static void OnStateExit(tivra::SceneObject& animator);
};

}  // namespace Tivra3PrimeCornhole
