#pragma once
// The golf camera over the engine's camera rig: high over the hole while the player plans, behind the ball at
// address, low behind a putt, and the shot cameras while the ball is live (tracking it from behind the golfer, then
// following it down and rolling out behind it). Each change of the round's state blends to its view; the views
// follow the ball, the aim and the flag every frame.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/bounds.h"
#include "engine/render3d/camera_rig.h"
#include "engine/scene/component.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class GolfCamera : public tivra::Component {
public:
    // The screen shape the views are framed for; narrower screens keep its width of view.
    static constexpr float kRefAspect = 9.0f / 16.0f;

    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::CameraRig> rig;
    tivra::Ref<tivra::Camera> camera;
    // The clip planes by the camera's height over the ground: close and short near the grass, far from on high.
    tivra::AnimationCurve heightToNearPlaneDistance = tivra::AnimationCurve::Linear(30, 0.1f, 100, 1);
    tivra::AnimationCurve heightToFarPlaneDistance = tivra::AnimationCurve::Linear(30, 1500, 100, 3000);
    // Whether the camera keeps the depth of its scene for the materials that read it (the water's shores fade).
    bool CamDepthEnabled = true;
    // The camera's depth texture: kept ("depth") when CamDepthEnabled, else none. Done as the camera starts.
    void EnableDepthTexture();
    // The field of view's progress over a blend between views, on its own curve while the pose eases in and out.
    tivra::AnimationCurve lerpCurveRot = tivra::AnimationCurve::Linear(0, 0, 1, 1);

    // The round's state (the camera's own is EState below).
    using RoundState = Tivra3PrimeGolf::EState;
    // What the camera is doing, as the round reads it: left where it stands, resting on a view (and following it),
    // blending to a view, or blending to a free placement. Following an object with a fixed turn and moving to a
    // point are kept for tools; the round uses neither.
    enum class EState : int {
        Stationary = 0,
        MoveToPoint = 1,
        FollowTransformFixedRotation = 2,
        HardCameraNode = 3,
        LerpCameraNode = 4,
        LerpLoose = 5,
    };
    EState State() const { return state; }
    // Whether the camera moved this frame (a camera resting on a view keeps its clip planes).
    bool HasPositionChanged() const { return hasPositionChanged; }
    // How much a resting camera may differ from where it was and still count as still: position (metres), forward
    // direction (length of the difference of the unit vectors) and field of view (degrees).
    static constexpr float kStillPosition = 0.0001f, kStillForward = 0.0001f, kStillFov = 0.01f;
    // A blending camera stands at least this high over the ground.
    static constexpr float kBlendGroundClearance = 0.1f;
    // "Camera(path)[frame]", before the camera's log lines.
    std::string LogPrefix() const;

    // A free placement glided to over the seconds on the views' ease; `onComplete` is called once as it lands
    // (cleared before it runs). Cutting or blending to a view of the round drops it uncalled.
    void LerpTo(Vec3 position, tivra::Quat rotation, float newLerpTime, std::function<void()> onComplete);
    // Stands the camera at a point looking at another, world up; it stays there (stationary) until the round's next
    // view.
    void SnapTo(Vec3 position, Vec3 lookAt);
    // Leaves the camera where it stands now, following nothing.
    void DropToStationary();
    void ClearFollow();
    // Rides with an object at a fixed offset, turned as given, until it goes (then stands where it was).
    void FollowTransformFixedRotation(tivra::Ref<tivra::SceneObject> target, Vec3 offset, tivra::Quat rotation);
    float FollowTimeAccum() const { return followTimeAccum; }

    // The point on the course under a ray through the screen (for planning: a drag, and the pointer going
    // down): the first of the ground within 1000 m and the level plane at `minHeight` (0 when not given) that the
    // ray meets in front of its origin; the zero vector and false when it meets neither.
    static bool TerrainRaycast(const Hole& hole, const tivra::Ray& ray, Vec3& world,
                               std::optional<float> minHeight = std::nullopt);
    // A second camera beside and behind a target, seen from the start: to the right and back by the tuning's offset
    // growing with the distance, at the tuning's height over the ground there.
    static Vec3 CalculateCameraBPos(const Hole& hole, const GameTuning& tuning, Vec3 startPos, Vec3 targetPos);

    // The vertical field of view that shows the wanted one on a screen of the aspect (width over height): the
    // wanted one itself on a screen at least as wide as the reference, else the reference's width of view.
    static float SizedFieldOfView(float targetFov, float aspect, float refAspect = kRefAspect);
    // The screen shape and tracking field of view the views were last sized for: they are sized again only when
    // either changes.
    float LastAspect() const { return lastAspect; }
    float TargetFovLast() const { return targetFovLast; }

    void Attach(GameController& controller);
    // The view the round's state asks for.
    static const char* ViewFor(RoundState state);
    // Seconds of the blend into the state's view from the last state's (0: a cut).
    static float BlendSecondsFor(RoundState from, RoundState to, EGameMode mode, int puttIndex);
    // A hole begun: the tee modes show the hole from on high for one frame, then cut behind the golfer (so both
    // views are drawn before play); the turbo drive cuts straight behind the golfer; a putt sets its own view.
    void OnHoleBegun(EGameMode mode);
    const std::string& CurrentView() const { return current; }
    // A cinematic takes the camera: each frame it plays it says where the camera stands (its field of view as
    // authored for the reference screen). Let go, the camera blends back to the view of the round's state.
    void Hold(Vec3 position, Vec3 target, float fieldOfView);
    void Release(float blendSeconds = 0.6f);
    bool Held() const { return held; }

    // The planning camera's node: where it stands and how it is turned (yaw about up from +z, pitch down, degrees).
    // Framed on the ball and the aim as planning begins, then moved only by the player's pans, turns and zooms,
    // gliding toward where they put it; kept above the ground and inside the hole's camera bounds.
    struct OverheadNode {
        Vec3 position{0, 80, -120};
        float yaw = 0;
        float pitch = 30;
    };
    static constexpr float kGlideRate = 25;
    static constexpr float kZoomMax = 100;
    // The planning tuning; the controller's, once attached.
    // Points into the controller's tunings: the world owns that controller for as long as the scene holds the camera.
    const FlowTuning* tuning = nullptr;

    const OverheadNode& Overhead() const { return overheadNode; }
    void SetOverhead(const OverheadNode& node) { overheadNode = node; }
    Vec3 OverheadForward() const;
    void FrameTwoPoints(Vec3 a, Vec3 b);
    // Stands the node at a point looking at a target.
    void LookFrom(Vec3 position, Vec3 target);
    // A push against or across the motion still to glide replaces it; one along it adds to it.
    void PushOverheadCamVelocity(Vec3 delta);
    Vec3 OverheadVelPending() const { return overheadVelPending; }
    void ClearOverheadVelPending() { overheadVelPending = Vec3(0); }
    // Turns the node about the world's up axis through the fulcrum.
    void OverheadCameraTurn(Vec3 fulcrum, float degrees);
    // Moves the node toward (amount > 0 is farther) the fulcrum by zoom steps, held to zoom 0 to 100.
    void OverheadCameraZoom(Vec3 fulcrum, float amount);
    // The zoom whose distance is `dist`, found by 32 halvings over the distance curve's keys.
    float ZoomForDistance(float dist) const;
    // A frame of planning: the glide, the pitch following the zoom, the floor and the bounds.
    void UpdatePlanningCameraContinuous(const Hole& hole, float dt);
    // The putting view over the ball on the line `dir`, for a putt whose first aim lies `reach` metres off along
    // the ground, pitched by the player's `manual` (-1 .. 1). A pivot stands over the ball and the camera hangs
    // behind it on the line, looking down by the pitch: the putt's own pitch (steep for a short putt, shallower
    // for a long one), blended toward the lowest or the highest pitch by the player's value; pitched low the pivot
    // sinks toward the grass and the camera comes in.
    static constexpr float kPuttCameraMinPitch = 6, kPuttCameraMaxPitch = 62;
    static float PuttPitchFor(float reach);
    static float PuttJigHeight(float manual);
    static float PuttJigDistance(float manual);
    // `pitchAdjust` (degrees) lifts the putt's own pitch, as the hunt below finds it.
    static tivra::CameraView PuttView(Vec3 start, Vec3 dir, float reach, float manual, float pitchAdjust = 0);
    // While the player leaves the putting camera's pitch alone it lifts itself just clear of the golfer: each frame
    // it tries a degree above (while rising) or below (while falling) where it heads, turning back at the first
    // pitch from which the golfer hides the aim, or clears it; the lift heads for that, within 0 to 45 degrees.
    static constexpr float kPitchAdjustSpeed = 50;  // degrees a second
    static constexpr float kPuttHuntRadius = 0.3f;  // the sphere swept from the camera to the aim
    struct PuttPitchHunt {
        float adjust = 0, target = 0;
        bool rising = true;
    };
    static void HuntPuttPitch(PuttPitchHunt& hunt, float base, float dt, const std::function<bool(float pitch)>& hides);
    // The least distance between two segments.
    static float SegmentDistance(Vec3 a0, Vec3 a1, Vec3 b0, Vec3 b1);
    // Whether the golfer stands within `radius` of the sight from `from` to `to`; unset: never.
    std::function<bool(Vec3 from, Vec3 to, float radius)> golferHides;
    const PuttPitchHunt& PuttHunt() const { return puttHunt; }
    static bool IsPlanning(RoundState state) {
        return state == RoundState::PlanningIdle || state == RoundState::PlanningCameraDrag ||
               state == RoundState::PlanningAimPointDrag;
    }

    // The shot cameras. At the strike the tracking camera stands behind the golfer and turns after the ball; as the
    // ball falls the follow camera chases it, and once it lands it rolls out behind it. A long putt is followed
    // from behind once it has run a second; a short one is watched from where it was struck.
    enum class EShotCamState { Idle, ShotCamA_Tracking, ShotCamB_Follow, ShotCamC_Rollout, PuttCamA, PuttCamB };
    struct ShotCamTuning {
        float TrackingCamTransitionTime = 1;
        // Pitch toward the ball (degrees, down positive) to the tracking camera's pitch.
        tivra::AnimationCurve TrackingCamPitchCurve = tivra::AnimationCurve::Linear(-90, -60, 0, 0);
        // Metres from the tracking camera to the ball, to its field of view.
        tivra::AnimationCurve TrackingCamBallDistToFov = tivra::AnimationCurve::Linear(0, 48, 100, 33);
        // Pitch of the ball's flight to the follow camera's pitch (degrees, down positive).
        tivra::AnimationCurve FollowCamPitchCurve =
            tivra::AnimationCurve(std::vector<tivra::Keyframe>{{0, 5}, {15, 10}, {25, 20}});
        // How far the follow camera rides behind the ball in flight.
        float FollowCam_Carry_Distance = 4;
        // Where the tracking camera stands from the ball at the strike: back along the line, up, and to the right.
        float trackingBack = 4.5f, trackingUp = 1.7f, trackingRight = 0.9f;
        // The putt's short reach, within which the putt camera stays put.
        float shortPuttDistance = 3.048f;
    };
    ShotCamTuning shotCam;
    EShotCamState ShotCamState() const { return shotCamState; }
    float ShotCamTimeAccum() const { return shotCamTimeAccum; }
    // At the strike: the tracking camera behind the golfer, looking down the line at its nearest field of view.
    void PlaceShotCams(Vec3 ballPosition, Vec3 aimPoint);
    // A frame of the live shot: the state's camera placed and the blends between them begun.
    void UpdateLiveShot(const BallMoment& ball, const BallMoment& launch, Vec3 flag, Vec3 shotStart, const Hole& hole,
                        float dt);

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void SetShotCamState(EShotCamState next);
    void UpdateFollowTransformFixedRotation(float dt);
    void FollowBehind(Vec3 ball, float distance, const Hole* hole);
    void BlendToView(const char* view, float seconds);
    // Cuts (no seconds) or blends to a view of the rig; without that view, logs it and stands still.
    bool ShowView(const std::string& view, float seconds);
    void Place(const GameController& controller);
    void Size(const Hole& hole);
    std::string current;
    std::string stateView = "overhead";
    bool held = false;
    OverheadNode overheadNode;
    // The node as planning was last left, and whether the next planning takes it back (a return from the swing).
    OverheadNode planningLeft;
    bool keepPlanningNode = false;
    Vec3 overheadVelPending{0};
    RoundState lastState = RoundState::Init;
    RoundState blendFrom = RoundState::Init;
    // The frame the hole's overhead view was cut to, until the cut behind the golfer the frame after (-1: none).
    int64_t warmUpFrame = -1;
    EShotCamState shotCamState = EShotCamState::Idle;
    PuttPitchHunt puttHunt;
    float shotCamTimeAccum = 0;
    // The follow camera's heading and pitch (degrees; pitch down positive) and the tracking camera's field of view.
    float followYaw = 0, followPitch = 20;
    float trackingFov = 48;
    EState state = EState::Stationary;
    bool hasPositionChanged = false;
    bool clipPlanesSet = false;
    float lastAspect = -1;
    float targetFovLast = -1;
    tivra::CameraPose lastPose;
    std::function<void()> looseComplete;
    bool listening = false;
    tivra::Ref<tivra::SceneObject> followTransform;
    Vec3 followOffset{0};
    tivra::Quat followRotation{1, 0, 0, 0};
    float followTimeAccum = 0;
};

// Switches a camera's depth texture on ("depth") once, as it is enabled, then switches itself off.
class CamDepthEnable : public tivra::Component {
public:
    tivra::Ref<tivra::Camera> cam;

protected:
    void OnEnable() override;
};

}  // namespace Tivra3PrimeGolf
