#pragma once
// The one place that switches the camera's views of the table. Every view is a view of the engine's camera rig;
// a switch blends the camera to it. Two views move the camera themselves: the aiming transition between the top
// and the perspective view, and the flight from the shot to the drop camera after the first contact.
//
//   Menu -> Intro or PocketBall (rack intro, automatic break) -> TopDown at every turn start
//   TopDown <-> AimingTransition <-> Perspective (the camera button)
//   a shot: TopDown stays until the first contact, Perspective goes to Cinematic at once;
//   the first contact: TransitionToDrop -> Drop, until the next turn start
//   the end: Outro, travelling its path round the table, looking at the cue ball
//
// The view from above frames the pockets' group; the cinematic, the drop camera and the flight to it look at the
// moving group, which follows the balls of a shot (see target_groups.h). The menu and the outro travel paths.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/rect.h"
#include "engine/render3d/camera_rig.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/pointer_events.h"
#include "games/pool/shooting/aim_line.h"
#include "games/pool/ui/perspective_view.h"

namespace tivra {
class Camera;
}

namespace Tivra3PrimePool {

class PoolWorld;
class StaticTargetGroup;
class DynamicTargetGroup;

// A placement that a view picks among: where the camera stands, what it looks at and which way is up.
struct CameraPreset {
    tivra::Vec3 position{0};
    tivra::Vec3 lookAt{0};
    tivra::Vec3 up{0, 1, 0};
    // A view for a window wider than it is tall.
    bool landscape = false;
    tivra::Quat Rotation() const;
    tivra::Vec3 Forward() const;
};

class CameraController : public tivra::Component {
public:
    static constexpr const char* TOP_DOWN = "TopDown";
    static constexpr const char* AIMING_TRANSITION = "AimingTransition";
    static constexpr const char* PERSPECTIVE = "Perspective";
    static constexpr const char* CINEMATIC = "Cinematic";
    static constexpr const char* MENU = "Menu";
    static constexpr const char* INTRO = "Intro";
    static constexpr const char* DROP = "Drop";
    static constexpr const char* TRANSITION_TO_DROP = "TransitionToDrop";
    static constexpr const char* OUTRO = "Outro";
    static constexpr const char* POCKET_BALL = "PocketBall";
    // The pocket view's first placement over the rack, and how long its flight to a pocket takes.
    static constexpr tivra::Vec3 kPocketBallPosition{0, 1.9f, -1.9f};
    static constexpr tivra::Vec3 kPocketBallTarget{0, 0, 0.25f};
    float pocketFlightSeconds = 0.55f;
    // A camera higher than this looks down on the lamps' shades rather than up at them.
    static constexpr float kOverTheLamps = 1.25f;

    tivra::Ref<tivra::Camera> activeCamera;
    tivra::Ref<tivra::CameraRig> rig;
    tivra::Ref<PoolWorld> world;
    // The groups the views frame, and their keepers.
    tivra::Ref<tivra::CameraTargetGroup> pocketGroup, movingGroup;
    tivra::Ref<StaticTargetGroup> staticTargets;
    tivra::Ref<DynamicTargetGroup> dynamicTargets;
    std::vector<tivra::Ref<tivra::SceneObject>> pockets;
    // Fires after every switch, with the new view's name.
    tivra::Event<std::string> viewChanged;

    // Tuning.
    float blendSeconds = 0.9f;
    // The menu and the outro travel their paths at so many metres a second, looking at the table and the cue ball.
    std::shared_ptr<tivra::CameraPath> menuPath, outroPath;
    float menuSpeed = 0.32f;
    float outroSpeed = 0.3f;
    tivra::CameraPath::Units pathUnits = tivra::CameraPath::Units::Distance;
    // The view from above: where the pockets' centre sits on the screen (x, y) and how much of it they fill (z).
    tivra::Vec3 framingTransposerMobileSettings{0.5f, 0.47f, 0.86f};
    // The share of the height they may fill: what lies between the heads-up panel and the controls.
    float topFramingHeight = 0.7f;
    // The same in a wide window, where the table lies across right of the heads-up panel in the top left corner
    // and above the controls (the lowest 20%), every pocket clear of both and of the power stick at the right. These
    // are the first guesses: the screens give the room they leave for each window (see FrameTopView).
    tivra::Vec3 framingTransposerLandscapeSettings{0.652f, 0.6f, 0.545f};
    float topFramingHeightLandscape = 0.67f;
    float aimingTransitionSeconds = 1;
    tivra::AnimationCurve aimPositionCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::AnimationCurve aimRotationCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Half way through the flight the camera turns most towards the aimed point, so that it stays in sight while
    // the camera swings between looking down and looking along the cue.
    tivra::AnimationCurve aimFocusCurve{{{0, 0, 0, 0}, {0.5f, 0.75f, 0, 0}, {1, 0, 0, 0}}};
    float dropTransitionSeconds = 1;
    float dropWaitSeconds = 0.15f;
    // A harder shot flies to the drop camera sooner and holds still for less: both over the shot's power.
    tivra::AnimationCurve dropSpeedCurve = tivra::AnimationCurve::Linear(0, 1.3f, 1, 0.7f);
    tivra::AnimationCurve dropWaitCurve = tivra::AnimationCurve::Linear(0, 1.4f, 1, 0.4f);
    tivra::AnimationCurve dropPositionCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::AnimationCurve dropRotationCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::AnimationCurve dropFocusCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float dropFieldOfView = 46;
    // The drop camera's lens closes to this on a few balls near each other, keeping them in that share of the
    // screen.
    float dropMinFieldOfView = 30;
    float dropFramingSize = 0.7f;
    // How far the camera behind the cue keeps above the rails when it stands over them.
    float minimumHeightOverRail = 0.16f;
    std::vector<CameraPreset> dropPresets;
    std::vector<CameraPreset> topPresets;

    PerspectiveView perspective;

    void ChangeToTopView() { ChangeToView(TOP_DOWN); }
    void ChangeToPerspective() { ChangeToView(PERSPECTIVE); }
    void ChangeToCinematic() { ChangeToView(CINEMATIC); }
    void ChangeToIntro() { ChangeToView(INTRO); }
    void ChangeToDrop() { ChangeToView(DROP); }
    void ChangeToOutro() { ChangeToView(OUTRO); }
    void ChangeToPocketBall() { ChangeToView(POCKET_BALL); }
    void ChangeToMenu() { ChangeToView(MENU); }
    void ChangeToTransitionToDrop();
    // The menu camera looks at the table and starts to travel.
    void AssignTable(tivra::Ref<tivra::SceneObject> table);
    // At the game's set-up and tear-down: the groups fill and empty, and the menu's travel stops.
    void InitializeSystem();
    void DeinitializeSystem();
    // The turn of the cue that a drag asks for, as the current view takes it: behind the cue it is quicker, and
    // locked on a ball or a cushion it is slower, turned the other way and refused where it would leave the mark.
    std::optional<float> ProcessRawRotation(float delta);
    // The cue group's raw turn: passed on as the turn the cue takes, when the view lets it through.
    void OnRawRotation(float delta);
    // The input group's camera controls behind the cue: an upright drag, the swing round the aim point and its
    // release, and the look from the cue ball or along the struck ball's way.
    void OnCameraUpDown(const tivra::PointerEvent& e);
    void OnCameraMoveLeftRight(const tivra::PointerEvent& e);
    void OnCameraReturn(const tivra::PointerEvent& e);
    void OnCuePanClicked();
    void OnTargetPanClicked();
    // The camera button: through the aiming transition to the other of the top and the perspective view. Ignored
    // while the camera blends, or while a transition runs.
    void ToggleCameraPerspective();
    // Calls back once the camera has settled: at once after a blend ends, or after half a second when none runs.
    void WaitToFinishCameraBlend(std::function<void()> onFinish);

    const std::string& ActiveView() const { return current; }
    const std::string& PreviousView() const { return previous; }
    bool IsCamera2D() const { return current == TOP_DOWN; }
    bool IsBlending() const;
    // Whether the camera button may switch now.
    bool CanToggle() const { return !IsBlending() && current != AIMING_TRANSITION && current != TRANSITION_TO_DROP; }

    // What the table tells the views.
    void BallShot(float power);
    void FirstContact();
    void BallsStopped();
    void CueShown();

    // Where the camera stands now, in the world.
    tivra::Vec3 CameraPosition() const;
    // The screens say what room the heads-up panel, the power stick and the controls leave the table from above, in
    // pixels from the bottom left. The view from above frames the table in it, at once if it shows now, and returns
    // the pixel the table's middle stands on, across. Whole, the table's rails and the return tray along its foot
    // rail keep inside the room, the table as large as that allows (upright as near the window's middle as the room
    // lets it stand); otherwise the pockets fill the room and the rails reach into the gaps round it.
    float FrameTopView(tivra::RectF room, bool whole);
    // The pixels a metre of the table from above that a room of that size gives it, framed whole or not.
    float TopViewScale(tivra::Vec2 room, bool wide, bool whole) const;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void Build();
    void ChangeToView(const std::string& name);
    void Enable(const std::string& name);
    void Disable(const std::string& name);
    void HideLampsFromAbove();
    bool perspectiveSeen = false;          // the view behind the cue has been shown this session
    std::optional<AimCollision> heardAim;  // what the view behind the cue last heard the aim meet
    int lampStage = -1;                    // the frame stage that hides the lamps once the rig has placed the camera
    tivra::CameraPose CurrentPose() const;
    void PlaceTopView();
    void PlaceDropView();
    void UpdateTransitions(float dt);
    void SetTransposerSettings(tivra::Vec3 settings);
    tivra::Vec3 MovingGroupCentre() const;
    // What the pockets' group reaches from its middle along the screen's two axes from above.
    tivra::Vec2 TopViewReach(bool wide) const;
    // How far from the table's middle the screen's middle lies from above, on the table.
    tivra::Vec3 TopViewOffset(const CameraPreset& top) const;
    tivra::Routine WaitForBlend(std::function<void()> onFinish);
    // The automatic break shows a pocketed ball: the pocket view flies to watch that pocket.
    void OnBreakPocketCamera(std::optional<tivra::Vec3> anchor);
    void UpdatePocketView(float dt);

    bool built = false;
    std::string current, previous;
    float menuPosition = 0, outroPosition = 0;
    bool menuRotation = false, outroRotation = false;
    tivra::Ref<tivra::SceneObject> table;
    bool systemsUp = false;
    int topPreset = 0;
    int dropPreset = 0;
    // A transition's start pose and clock.
    tivra::CameraPose transitionStart;
    float transitionElapsed = 0;
    bool transitionRunning = false;
    int transitionDelay = 0;
    std::string aimTarget;
    float shotForce = -1;
    float dropTimeScalar = 1, dropWaitScalar = 1;
    bool waitingForContact = false;
    // The pocket view's flight during the break: from, to and how far along (1 when it stands).
    tivra::Vec3 pocketFromPosition{0}, pocketFromTarget{0}, pocketToPosition{0}, pocketToTarget{0};
    float pocketFlight = 1;
};

}  // namespace Tivra3PrimePool
