#pragma once
// The two throwers beside the near board: the player (seen from behind) and the opponent. Each holds the bag of the
// current turn on its hand point, stands on its lane for the round's field side, moves inside the pitcher's box
// with the throw's pitch position and releases the bag when the game flow says so.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/rules/ai_tuning.h"
#include "games/cornhole/rules/cornhole_types.h"
#include "games/cornhole/rules/throw_data.h"
#include "games/cornhole/world/ch_comp.h"
#include "games/cornhole/world/opponent_clips.h"

namespace tivra {
class Animator;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class Bag;
class CHWorld;
enum class EState;
class OpponentAvatar;
class OpponentCamera;

class CharacterJig : public CHComp {
public:
    tivra::Ref<tivra::SceneObject> BagPoint;
    tivra::Ref<tivra::SceneObject> TranslateRoot;
    tivra::Vec3 ExtentsL{-25, 0, 0}, ExtentsR{25, 0, 0};
    // The held throw, a record inside the game's rounds (a plain record, not an object a Ref can hold). The rounds
    // are replaced only when a game is populated, and the flow has the jigs forget it first.
    ThrowData* CurrentThrowData = nullptr;
    tivra::Ref<Bag> BagInHand;
    tivra::Quat initRotation{1, 0, 0, 0};

    virtual float GetHorizontalDistanceToBoard() const { return 0; }
    virtual EBoardSide GetBoardSide() const { return EBoardSide::Left; }
    virtual tivra::Vec3 ThrowHandPosition() const;
    virtual void OnWorkingPitchPositionChanged(float pitchPosition);
    virtual void SetBoardAndFieldPosition(EBoardSide boardSide, EFieldSide fieldSide);

    void Listen(CHWorld& world);
    Bag* EnsureBagInHand(EOwner bagOwner, ThrowData& throwData);
    Bag* ThrowBagInHand();
    virtual void ForgetBag() { BagInHand = {}; }
    // Lets go of the throw without touching it: its rounds are about to be replaced.
    void ForgetThrow() { CurrentThrowData = nullptr; }

protected:
    void OnUpdate() override;
    tivra::Ref<CHWorld> world;

    // The flip of the held bag: it turns over in the hand over this many seconds.
    static constexpr float kFlipSeconds = 0.25f;
    float flipTimeLeft = 0;
    void MoveBagToHand();
    // A new bag was put in the hand.
    virtual void OnBagTaken() {}

private:
    void OnFieldSideChanged(EFieldSide side);
    void OnBoardSideChanged(EBoardSide side);
    void OnIsFlippedChanged(bool flipped);
};

class PlayerJig : public CharacterJig {
public:
    // The view over the thrower's shoulder: the node slides with the pitch slider and tips down by CamPitch
    // degrees, on a mount that stands behind and above the thrower, toward the middle of the field.
    tivra::Ref<tivra::SceneObject> BehindPlayerCameraNode;
    tivra::Ref<tivra::SceneObject> behindPlayerCameraMount;
    float CamPitch = 18, CamPitchTarget = 18;
    float GetHorizontalDistanceToBoard() const override;
    EBoardSide GetBoardSide() const override;
    void OnWorkingPitchPositionChanged(float pitchPosition) override;
    void SetBoardAndFieldPosition(EBoardSide boardSide, EFieldSide fieldSide) override;
    // The mount's place in the field: this far above the ground, behind the thrower and over toward the middle
    // by this share of his distance from it.
    static constexpr float kCameraHeight = 215, kCameraBehind = 190, kCameraInward = 0.45f;

protected:
    void OnUpdate() override;
};

class OpponentJig : public CharacterJig {
public:
    float currentThrowDuration = 1;
    // How long the chosen throw animation lasts: the flow follows the bag on its own once a throw has run longer.
    float CurrentThrowAnimationDuration() const { return currentThrowDuration; }
    // The throw animation chosen for the coming throw, until it is played.
    std::optional<OpponentThrowAnimInstance> currentThrowAnim;
    float GetHorizontalDistanceToBoard() const override;
    EBoardSide GetBoardSide() const override;
    // Draws the throw animation on the secondary stream; nothing when one is chosen.
    void PrepareThrowAnim();
    // Starts the chosen throw: the figure winds up and swings, raising OpponentThrowAnimBag at the release and
    // OpponentThrowAnimEnd when it is done. False (and nothing starts) without a chosen animation.
    bool PlayThrowAnim();
    // Where the bag leaves from: the chosen animation's release point while one is chosen, else the hand point.
    tivra::Vec3 ThrowHandPosition() const override;
    // The animation's release and its end (raised by the swing; callable on their own).
    void ThrowBag();
    void ThrowAnimEnd();
    // A throw clip is playing or about to.
    bool ThrowAnimPlaying() const;
    // Hides the bag his figure shows in its hand (the real one stays hidden in the hand until it is thrown).
    tivra::Event<> HideAnimatedBag;
    // The throw has gone on past its clip's length without the clip's end: the hand's bag goes.
    void ForceHideAnimatedBad();
    // His animated figure, on the object his clips play on.
    OpponentAvatar* Avatar() const;
    void ForgetBag() override;
    // Plays an emote: a glad one hops, a sad one sags and shakes; the crowd cheers.
    void PlayEmoteAnim(const OpponentEmoteAnimInstance& emoteAnim);
    std::optional<OpponentEmoteAnimInstance> currentEmoteAnim;
    // The cameras of his picture-in-picture, shown while he emotes.
    tivra::Ref<tivra::SceneObject> OpponentEmoteCams;
    std::vector<tivra::Ref<OpponentCamera>> OpponentsCamerasNodes;
    void ActivateOpponentCam();
    void DeactivateOpponentCam(bool animate);
    // His animated model (the object his clips play on), under `TranslateRoot`.
    tivra::Ref<tivra::Animator> AnimatorComp;
    // He stands on the field only while a game is played: on the title, before it and at its end his model is put
    // away and his view closed (the title's scenes have a figure of him of their own).
    void ListenToGameController();
    bool ModelShown() const;
    void SetBoardAndFieldPosition(EBoardSide boardSide, EFieldSide fieldSide) override;
    // Turns his figure to face the board's look-at point across the field, upright.
    void LookAtBoard();

protected:
    // The idle clip's event: he shows the bag he was handed.
    void OnBagTaken() override;

private:
    void OnGameControllerStateChanged(EState state);
    // His animator plays the clips of the opponent's tuning in play: made again when the tuning's animations are
    // not those they were made from.
    void EnsureClips();
    bool CanPlay(const std::string& trigger) const;
    tivra::Vec3 defaultThrowPoint{0};
    bool defaultThrowPointKept = false;
    std::string clipsMadeFor;
    std::map<std::string, EOpponentClip> clipKinds;
};

}  // namespace Tivra3PrimeCornhole
