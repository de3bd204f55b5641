#pragma once
// Thokk's animated figure: the bag he shows in his hand (`HandBagHolder`) while the real one, hidden, waits in it,
// and the events of his clips that show and hide it, release the throw, end it and open or close his
// picture-in-picture. The throw state of his clips shows the hand's bag as it begins and hides it as it ends.

#include <map>
#include <string>

#include "engine/core/object.h"
#include "games/cornhole/world/ch_comp.h"
#include "games/cornhole/world/opponent_clips.h"

namespace tivra {
class Animator;
class SceneObject;
}  // namespace tivra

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

    // Takes the events of the clips his animator plays, and the states its behaviours act on, by name.
    void ListenToClips(tivra::Animator& animator, std::map<std::string, EOpponentClip> states);

protected:
    void OnEnable() override;
    // After the frame's animation: a state entered or left since the last frame runs its behaviour.
    void OnLateUpdate() override;

private:
    void ShowAnimatedBag(bool shown);
    void StateBehaviour(const std::string& state, bool entered);
    tivra::Ref<tivra::Animator> clips;
    std::map<std::string, EOpponentClip> stateKinds;
    std::string lastState;
};

// The throw states of the figure's clips show the hand's bag as they begin and hide it as they end; they act only
// on a figure that has an `OpponentAvatar`.
struct OpponentThrowBehaviour {
    static void OnStateEnter(tivra::SceneObject& animator);
    static void OnStateExit(tivra::SceneObject& animator);
};

// The emote states open his picture-in-picture as they begin and close it as they end, on a figure that has an
// `OpponentAvatar`.
struct OpponentEmoteBehaviour {
    static void OnStateEnter(tivra::SceneObject& animator);
    static void OnStateExit(tivra::SceneObject& animator);
};

}  // namespace Tivra3PrimeCornhole
