#pragma once
// The cinematic rigs: the opening (the golfer plays a run of shots at the first hole's tee while the camera works
// round them), the start screen's backdrop, the avatar choice (two golfers the camera swings between on the
// tropical skin) and the end of the round (the golfer's reaction by the flag). Each rig holds its own golfer and
// animator; `CinemaRigWrapper` makes them, steps them and lends them the main camera while one plays.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/golf/flow/golf_config.h"
#include "games/golf/presentation/cinema_animator.h"

namespace tivra {
class Camera;
}

namespace Tivra3PrimeGolf {

class Hole;
class GWorld;
class GolfCamera;
class CourseView;
class CinemaRig_Opening;

// Turns a rig's animation events into calls.
class CinemaRig_AnimEvents : public tivra::Component {
public:
    tivra::Ref<CinemaRig_Opening> controller;
    // The end screen's end of its cinematic.
    std::function<void()> controller_EndScreen;
    tivra::Ref<tivra::SceneObject> trail;
    tivra::Ref<tivra::SceneObject> strikeEffect;
    // The strike effect's playback speed, as the last event set it.
    float strikeSpeed = 1;

    void AnimEvent_ShotStart();
    void AnimEvent_ShowStrikeEffect(float playbackSpeed);
    void AnimEvent_ShotEnd();
    void AnimEvent_CinemaEnd();
    void Dispatch(const CinemaEvent& event);
};

// The camera a rig asks for now, in the world.
struct CinemaCameraPose {
    Vec3 position{0};
    Vec3 target{0, 0, 1};
    float fieldOfView = 50;
};

class CinemaRig_Opening : public tivra::Component {
public:
    static constexpr int kTrailShot = 9;

    CinemaController OpeningController, OpeningController_PN;
    CinemaRig_AnimCon CinemaRig_AnimCon;
    tivra::Ref<tivra::SceneObject> Golfer;
    tivra::Ref<tivra::SceneObject> BallTrail;
    tivra::Ref<tivra::SceneObject> ball;
    int shotIndex = 0;
    ESkin skin = ESkin::ZW;
    // The start screen's end of the opening.
    std::function<void()> finishOpeningCinematic;

    // Makes the rig's golfer, ball, trail and strike effect under `parent`, hidden.
    static CinemaRig_Opening* Build(tivra::SceneObject& parent, ESkin skin);
    void PlayCinematic(const Hole* hole);
    void PlayNext();
    void End();
    void Close();
    bool Playing() const { return Owner().ActiveSelf(); }
    void Step(float deltaTime);
    std::optional<CinemaCameraPose> Camera() const;
    // The ball leaves the tee at the strike.
    void LaunchBall(float playbackSpeed);

private:
    float ballTime = -1;
};

class CinemaRig_StartScreen : public tivra::Component {
public:
    CinemaController controller;
    CinemaRig_AnimCon CinemaRig_AnimCon;

    static CinemaRig_StartScreen* Build(tivra::SceneObject& parent);
    void PlayCinematic(const Hole* hole);
    void Close();
    bool Playing() const { return Owner().ActiveSelf(); }
    void Step(float deltaTime);
    std::optional<CinemaCameraPose> Camera() const;
};

class CinemaRig_AvatarSelect : public tivra::Component {
public:
    static constexpr float kBlendSeconds = 0.5f;

    CinemaRig_AnimCon CinemaRig_AnimCon;
    tivra::Ref<tivra::SceneObject> ZW_Golfer;
    tivra::Ref<tivra::SceneObject> PN_AvatarSelect;
    tivra::Ref<tivra::SceneObject> LeftGolfer, RightGolfer;
    tivra::AnimationCurve AvatarCamCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool isPlayPending = false;
    float curBlend = 0;
    ESkin skin = ESkin::ZW;
    // The start screen's selection of the golfer of the current avatar index, run as the rig starts.
    std::function<void()> updateAvatarSelection;

    static CinemaRig_AvatarSelect* Build(tivra::SceneObject& parent, ESkin skin);
    void OnLoadScreenHide() { isPlayPending = true; }
    void PlayCinematic();
    void SelectLeft();
    void SelectRight();
    // The golfer of the pair drawn under the screen point (pixels from the lower left): 0 the left, 1 the right,
    // -1 neither (or the pair not shown).
    int GolferAt(const tivra::Camera& camera, Vec2 screen) const;
    void PlaceAt(const Hole* hole);
    bool BlendRunning() const { return avatarCamCo.has_value(); }
    void Step(float deltaTime);
    // The camera between the two golfers on the tropical skin; none on the classic one.
    std::optional<CinemaCameraPose> Camera() const;

private:
    struct Blend {
        float from = 0, to = 0, elapsed = 0;
        bool reachedEnd = false;
    };
    void StartBlend(float target);
    std::optional<Blend> avatarCamCo;
};

class CinemaRig_EndScreen : public tivra::Component {
public:
    CinemaController controller;
    CinemaRig_AnimCon CinemaRig_AnimCon;
    tivra::Ref<tivra::SceneObject> Golfer;
    // The end screen's end of its cinematic.
    std::function<void()> endCinematic;

    static CinemaRig_EndScreen* Build(tivra::SceneObject& parent, ESkin skin, int avatarIndex);
    // Shows the rig and plays the reaction: 0 under par, 1 par, 2 over par, 3 a failed round; another index only
    // shows the rig.
    void PlayEndGameCinematic(int animIndex);
    void PlaceAt(Vec3 flag, Vec3 from);
    bool Playing() const { return Owner().ActiveSelf(); }
    void Step(float deltaTime);
    std::optional<CinemaCameraPose> Camera() const;
};

// Makes the rigs once the skin is known, runs them through the start screen and the end, and lends them the main
// camera while they play.
class CinemaRigWrapper : public tivra::Component {
public:
    tivra::Ref<GWorld> world;
    tivra::Ref<GolfCamera> camera;
    tivra::Ref<CourseView> view;
    // The intro and results music, through the game's sound player.
    std::function<void(const std::string&)> playMusic;
    // The end reaction the end screen chose, once it has (see CinemaRig_EndScreen::PlayEndGameCinematic).
    std::function<std::optional<int>()> endReaction;
    // Raised when the opening's last shot ends (the start screen shows its logo and buttons then).
    tivra::Event<> openingFinished;
    tivra::Event<> endCinematicFinished;
    // A tap on one of the avatar choice's golfers where no interface lies over it: 0 the left, 1 the right.
    std::function<void(int)> golferTapped;

    tivra::Ref<CinemaRig_Opening> CinemaRigOpening;
    tivra::Ref<CinemaRig_StartScreen> CinemaRigStartScreen;
    tivra::Ref<CinemaRig_AvatarSelect> CinemaRigAvatarSelect;
    tivra::Ref<CinemaRig_EndScreen> CinemaRigEndScreen;

    // Makes the four rigs for the skin (once) and binds them.
    void InitCinematics(ESkin skin, int avatarIndex);
    // The player's skip: straight to the backdrop.
    void SkipOpeningCinematic();
    void EndOpeningCinematic();
    // The avatar choice is final: the opening and avatar rigs go.
    void LockCharacter();
    bool HasPlayedOpeningCinematic() const { return hasPlayedOpeningCinematic; }
    bool CharacterLocked() const { return characterLocked; }
    // The pose the rigs lend the camera now, if any.
    std::optional<CinemaCameraPose> CameraNow() const;

protected:
    void OnUpdate() override;

private:
    void UpdateAvatarSelection();
    // A press let go where it went down, on the world rather than on the interface, chooses the golfer under it.
    void WatchGolferTaps();
    bool pointerDown = false;
    Vec2 pointerStart{0}, pointerLast{0};
    bool initialised = false;
    bool hasPlayedOpeningCinematic = false;
    bool characterLocked = false;
    bool endPlayed = false;
    int prevPlayerAvatarIndex = -1;
};

}  // namespace Tivra3PrimeGolf
