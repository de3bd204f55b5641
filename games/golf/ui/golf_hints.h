#pragma once
// The hints that teach a new player the controls, a balloon at a time at the right moment of a shot: the swing
// button once aimed, the pull of the practice swings with advice on each, the stance slider, the wind's readout
// and its rings, and on the green how to start a putt. Each group runs until the player has done the thing once;
// that is stored, so it never shows again. A host that skips the rules skips the hints too.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/ui.h"
#include "framework/pools/pools_manager.h"
#include "games/golf/world/golf_world.h"

namespace tivra {
class Camera;
class CanvasGroup;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class HintFXManager;
class UIToolTip;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeGolf {

class AimPointIndicator;
class PuttingCameraHintPanel;

class GolfHints : public tivra::Component {
public:
    static constexpr const char* kAimingDone = "HasCompletedAimingHintsPersistent";
    static constexpr const char* kStanceDone = "HasCompletedStanceHintsPersistent";
    static constexpr const char* kPuttDone = "HasCompletedPuttHintsPersistent";
    static constexpr const char* kWindDone = "HasCompletedWindHintsPersistent";
    static constexpr const char* kPuttBDone = "HasCompletedPuttHintsBPersistent";
    // A wind above this (mph) is worth the wind hints, once the aiming hints are done.
    static constexpr float kHintWindThreshold = 5;
    static constexpr float kInstantHintWait = 0.5f;
    static constexpr float kHintDuration = 4;
    static constexpr float kForcedHintDuration = 30;

    tivra::Ref<GWorld> world;
    tivra::Ref<Tivra3PrimeCommon::HintFXManager> tips;
    // What the balloons point at.
    tivra::Ref<tivra::SceneObject> swingButton, pullPad, stanceSlider, windDisplay, aimRings;
    // The putt's reach circle on the course and the camera that sees it: the reach's balloon points at a marker
    // ("PuttingBTarget") that follows the reach toward the flag, from the ball.
    tivra::Ref<AimPointIndicator> indicator;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::SceneObject> puttingBTarget;
    // Where that marker stands: the ball plus the reach along the way to the flag (the ball itself when the two are
    // no more than 1e-5 m apart).
    static Vec3 ReachPoint(Vec3 ball, Vec3 flag, float reach);
    // The point the camera's balloon stands under (see kCameraHintPointHeight).
    tivra::Ref<tivra::SceneObject> interfaceRoot;
    // The second hint on the green: the putting camera's drag, shown at the putt once the first putting hints are
    // done (or on a return to the putt while they run) and done for good at the first drag after it showed.
    tivra::Ref<PuttingCameraHintPanel> puttingCameraHint;
    // Whether a press at the putt drags its camera in this round (the round enters PuttingCameraDrag on a press at
    // the putt); the second putting hint teaches that drag, so it runs only where the round has it.
    bool puttingCameraDrags = true;
    static constexpr const char* kCameraTouchHint = "Drag, pinch, and rotate to move the camera to survey the course";
    static constexpr const char* kCameraMouseHint =
        "Drag to move the camera, mouse wheel to zoom, hold right mouse button to rotate";
    static constexpr const char* kAimTargetHint = "Drag the target to set your aim point";
    // Where the camera's balloon points from, above the screen's foot (canvas units): the spin pad's top (378) and
    // the balloon's height under its point, with a margin.
    static constexpr float kCameraHintPointHeight = 505;
    // The camera's balloon waits this long into planning.
    static constexpr float kCameraHintWait = 1;
    // Where the pull's balloons stand from the pull pad's centre, pointing down: before a pull over the handle (the
    // meter above it idle meanwhile), during one over the meter, clear of the needle; never on the way the finger
    // pulls.
    static constexpr tivra::Vec2 kOverHandle{0, 92};
    static constexpr tivra::Vec2 kOverPad{0, 262};
    // The pause between the player doing the thing taught and the lessons going on.
    static constexpr float kAfterTaught = 0.5f;

    static GolfHints* Build(tivra::Ui canvas, GWorld& world);
    // The player moved the stance slider (-1 high to 1 low).
    void StanceChanged(float stance);
    // The swing's pull changed state while practice swings are due: a pull still short of the band is told to go
    // on to the guide's centre, one inside it to let go on the centred needle, one taken back to rest how to begin.
    void PullStateChanged(bool shortPull, bool validPull, bool idle = false);
    static constexpr const char* kDragDownHint = "Drag down to apply power";
    bool AimingHints() const { return doAiming; }
    bool PuttHints() const { return doPutt; }
    bool PuttHintsB() const { return doPuttB; }
    bool WindHints() const { return doWind; }
    // The groups of this game have been chosen (at its first hole).
    bool Chosen() const { return chosen; }
    // The text of the balloon open now; empty when none is.
    std::string Showing() const;
    // Whether a report or a pop-up stands over play: the balloons keep out of sight meanwhile.
    std::function<bool()> covered;
    tivra::Ref<tivra::CanvasGroup> layerGroup;
    // Whether the hints hold SWING back now (a fresh player moves the camera and the aim first).
    bool SwingLocked() const { return swingLocked; }
    // Stops the running hint sequence and closes every balloon.
    void ResetHints();
    // The final aim point lies on the green or its fringe (where the backspin matters); the club's stance cannot
    // reach both ends. The stance's balloon waits for the one and is never shown for the other.
    void OnAimPointChanged(Vec3 point);
    void OnWorkingClubChanged(const ClubSubTuning& club) {
        rangeRestricted = !(club.stanceRange.x <= -1 && club.stanceRange.y >= 1);
    }
    bool AimingAtGreen() const { return aimingAtGreen; }
    bool RangeRestricted() const { return rangeRestricted; }
    // The putt's reach as its marks last drew it, which the reach's marker follows.
    void OnPuttingFinalPowerChanged(float reach) { puttingDistLast = reach; }
    float PuttingDistLast() const { return puttingDistLast; }

protected:
    void OnUpdate() override;

private:
    void Choose(const GameController& controller);
    void Entered(EState state, EState previous, const GameController& controller);
    void Open(tivra::SceneObject* target, const std::string& text, float seconds, tivra::Vec2 offset, bool pointUp);
    // Opens the balloon on the next frame, without the usual moment's wait.
    void OpenNow(tivra::SceneObject* target, const std::string& text, float seconds, tivra::Vec2 offset, bool pointUp);
    void Clear();
    // The planning's sequence: the camera, the aim target and SWING for a fresh player, then the stance or the
    // wind; it holds SWING back until the player has moved the aim once.
    tivra::Routine AimingHintCo();
    void SetSwingLocked(bool locked);
    void StartPlanningHints();
    // Stores that the camera or the aim has been moved, the first time each is this game.
    void NoteDrag(EState state);
    // Whether the aim's plate stands well inside the screen (10% to 90% across and up).
    bool AimOnScreen() const;
    // Puts the reach marker over the reach's point on the course; the reach's balloon, open, moves with it.
    void FollowReach(const GameController& controller);

    bool chosen = false, doAiming = false, doSwing = false, doStance = false, doPutt = false, doWind = false,
         doPuttB = false;
    // The first putting hints have opened since the last planning or address; the camera's hint showed this game.
    bool hasStartedPuttingHint = false, hasShownPuttHintsB = false;
    // A second balloon that follows the first after its time: the wind's rings after the wind's readout.
    std::string chainText;
    tivra::Ref<tivra::SceneObject> chainTarget;
    float chainLeft = -1;
    tivra::Vec2 chainOffset{0, 100};
    float chainSeconds = kHintDuration;
    tivra::Vec2 reachMarkerAt{0, 0};
    float puttingDistLast = 0;
    bool stanceShown = false, pullShown = false, swingButtonShown = false, cameraShown = false, targetShown = false;
    // A touch has been seen this game (else the mouse drives planning, and the camera's balloon says how).
    bool hasSeenTouch = false;

public:
    bool HasSeenTouch() const { return hasSeenTouch; }

private:
    bool hasMovedCameraCached = false, hasMovedAimPointCached = false;
    // The planning's sequence and whether it still holds its place (it does until it ends of itself or is reset,
    // so that a return from a drag does not start it again).
    tivra::RoutineHandle aimingHintCo;
    bool aimingHintHeld = false, hasPlanningIdle = false, swingLocked = false;
    bool aimingAtGreen = false, rangeRestricted = false;
    int stanceSide = 0;
    EState last = EState::Init;
    float waitLeft = -1;
    std::string pending;
    tivra::Ref<tivra::SceneObject> pendingTarget;
    tivra::Vec2 pendingOffset{0, 0};
    bool pendingUp = false;
    float pendingSeconds = 0;
    TivProto::PoolRef<Tivra3PrimeCommon::UIToolTip> open;
};

}  // namespace Tivra3PrimeGolf
