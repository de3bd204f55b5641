#pragma once
// The main camera over the engine's camera rig: one view a camera node of the field (the pan over the field, the
// player's and the opponent's turn, the opponent before its throw, the aim over the board, behind the player for
// the throw, and the follow camera of a flying bag), placed for the round's field side and lanes whenever the game
// cuts or blends to it.

#include <array>
#include <string>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/rules/throw_data.h"
#include "games/cornhole/world/ch_comp.h"
#include "games/cornhole/world/game_state.h"

namespace tivra {
class CameraRig;
class Camera;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class CHWorld;
class CameraController;

class MainCameraController : public CHComp {
public:
    static constexpr const char* kPan = "PanCameraNode";
    static constexpr const char* kPlayerTurn = "PlayerTurnCameraNode";
    static constexpr const char* kOpponentTurn = "OpponentTurnCameraNode";
    static constexpr const char* kPreThrowOpponent = "PreThrowOpponentCamera";
    static constexpr const char* kNear = "NearCameraNode";
    static constexpr const char* kBehindPlayer = "BehindPlayerCameraNode";
    static constexpr const char* kFollow = "FollowCameraNode";
    static constexpr const char* kIntro = "IntroCameraNode";

    // The node that follows the live bag and then closes up on the board. Its own pose and lens, moved by Follow
    // (behind the bag along its flight) and by the two close-ups (a Bezier path from where it last followed to
    // the board, or straight there for a bag far short of it).
    struct FollowCameraNode {
        static constexpr float DEFAULT_MOVEMENT_SPEED = 45;
        static constexpr float CLOSEUP_BEZIER_P1_OFFSET = 55;
        static constexpr float CLOSEUP_BEZIER_P2_OFFSET = 200;
        float fieldOfView = 30;
        float defaultUpFieldOfView = 45;
        float followFieldOfView = 25;
        float closeUpFieldOfView = 30;
        float closeupLerpTime = 1.5f;
        tivra::AnimationCurve closeupMovementCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
        tivra::AnimationCurve closeupFoVCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1);
        float closeupMovementDesacceleration = 30;
        float closeupMovementSpeed = DEFAULT_MOVEMENT_SPEED;
        float badThrowFoV = 50;
        tivra::AnimationCurve badThrowFoVCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1);
        EFollowCamState FollowState = EFollowCamState::Idle;
        float closeUpLerpTimeAccum = 0;
        tivra::Vec3 lastForward{0, 0, 1};
        std::array<tivra::Vec3, 4> posRecord{};  // oldest first
        std::array<tivra::Vec3, 4> bezierPoints{};
        tivra::Vec3 position{0};
        tivra::Quat rotation{1, 0, 0, 0};
    };
    FollowCameraNode followNode;

    // The round's opening pan: placed for the opponent's lane and the field's end, then turning toward its target
    // yaw, ever slower as it nears it.
    struct PanCameraNode {
        float panAngle = 30;
        float panSpeed = 30;
        tivra::Vec3 initPos{0};
        tivra::Vec3 initRot{0};  // Euler degrees
        float targetAngle = 0;
        float fieldOfView = 42;
        tivra::Vec3 position{0};
        tivra::Quat rotation{1, 0, 0, 0};
        void SetCameraPosition(EBoardSide opponentBoardSide, EFieldSide fieldSide);
        void UpdatePan(float deltaTime);
    };
    PanCameraNode panNode;

    // The view of the player's turn, authored for the left lane at the east end and mirrored to the others (and
    // turned half round at the west end).
    struct PlayerTurnCameraNode {
        tivra::Vec3 initPos{0};
        tivra::Vec3 initRot{0};  // Euler degrees
        float fieldOfView = 42;
        tivra::Vec3 position{0};
        tivra::Quat rotation{1, 0, 0, 0};
        void SetCameraPosition(EBoardSide playerBoardSide, EFieldSide fieldSide);
    };
    PlayerTurnCameraNode playerTurnNode;

    // The aiming view: at its recorded horizontal offset from the board's look-at point, turned about it by the
    // player's lane and by the pitch slider, so that sliding the thrower sideways swings the view with him.
    struct NearCameraNode {
        tivra::Vec3 initOffset{0};
        float height = 0;
        float currentPitchValue = 0;
        float fieldOfView = 24;
        // The player's current throw, a record inside the game's rounds (not an object a Ref can hold): the flow
        // clears it before it replaces the rounds, as it has the jigs forget theirs.
        ThrowData* CurrentThrowData = nullptr;
        tivra::Vec3 position{0};
        tivra::Quat rotation{1, 0, 0, 0};
        void OnPitchPositionChanged(float workingPitchPosition) { currentPitchValue = workingPitchPosition; }
        void Update(tivra::Vec3 look, EBoardSide playerBoardSide, EFieldSide fieldSide, float pitchAngle,
                    float maxPitchAngle);
    };
    NearCameraNode nearNode;

    // The main camera's own states: left where it stands, copying its node every frame, or blending to it.
    enum class EState { Stationary, HardCameraNode, LerpCameraNode };
    EState State = EState::Stationary;
    std::string PrimaryCameraNode;
    // The blend: the position and the lens cover LerpCurve's share of what is left each frame, on two clocks of
    // equal pace; the view turns to `LookAt` when one is given, swung from the node's own look along the tracking
    // curve.
    tivra::AnimationCurve LerpCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float lerpTime = 0, lerpTimeAccum = 0, lerpTimeAccumB = 0;
    tivra::Ref<tivra::SceneObject> LookAt;
    float lookLerpTime = 0, lerpLookTimeAccum = 0;
    tivra::AnimationCurve lerpTrackingCurve;
    // How far a blending camera stands above the ground under it (or above the blended point on a field without
    // ground heights).
    static constexpr float kBlendLift = 0.1f;
    // The fixed view the camera stands in while it blends or is left where it stands.
    static constexpr const char* kBlendView = "MainCameraBlend";
    // No shader of this runtime samples a depth picture, so the flag is kept for the scenes that set it.
    bool CamDepthEnabled = true;
    // The cameras of the title and of the ending stand in for this one there: its object is off in the title's
    // states and once the game is over.
    static bool ShownIn(Tivra3PrimeCornhole::EState s);

    tivra::Ref<tivra::CameraRig> rig;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<CHWorld> world;
    // The camera of the title's and the ending's scenes, on where this one is off.
    tivra::Ref<CameraController> cinemaCamera;
    float panAngle = 0;

    void Build();
    // Copies the node from now on; an unknown node leaves the camera where it stands.
    void SnapTo(const std::string& node);
    // Blends to the node over `newLerpTime` seconds, then copies it; a time of 0 lands at once. With `lerpTracking`
    // the view looks at it as it goes, turned from the node's look toward it by `newLerpTrackingCurve`; a positive
    // `lookTime` eases that turn in.
    void LerpTo(const std::string& node, float newLerpTime, tivra::SceneObject* lerpTracking = nullptr,
                float lookTime = 0, const tivra::AnimationCurve* newLerpTrackingCurve = nullptr);
    void DropToStationary();
    void EnableDepthTexture();
    // Shows or hides the camera's object for the controller's state.
    void OnGameControllerStateChanged(Tivra3PrimeCornhole::EState state);
    void UpdatePan(float dt);
    // The round-start pan placed for the round's sides, as the round opens.
    void PreparePan();
    // The follow node at the bag plus `offset` (metres, turned to the flight's direction), looking at `lookAt` (with
    // the tuning's close-up look offset) or where the bag will be `predictionTime` seconds on.
    void Follow(tivra::Vec3 targetPosition, tivra::Vec3 targetVelocity, tivra::Vec3 offset, const tivra::Vec3* lookAt,
                bool snap, float predictionTime);
    // Down to the board along the Bezier path fixed by the first call after a follow; `fovLerp` 0 over the hole
    // (the close-up's lens) to 1 away from it (the wider one).
    void CloseUp(tivra::Vec3 lookAt, tivra::Vec3 offset, float fovLerp);
    // A bag far short of the board: straight from where it last followed, widening to the bad throw's lens.
    void BadThrowCloseUp(tivra::Vec3 lookAt, tivra::Vec3 offset, float fovLerp);
    void PrepareCloseUp(tivra::Vec3 target, tivra::Vec3 offset);
    void RegisterPosition();
    // The rotation that looks along `direction`, world up; none for a zero direction.
    static tivra::Quat LookRotation(tivra::Vec3 direction, const tivra::Quat& fallback);
    const std::string& Active() const;

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    // One frame of the blend; lands on the node (and copies it from then on) once both clocks have run out.
    void UpdateLerp(float dt);
    void Place(const std::string& node);
    bool Known(const std::string& node) const;
    void OnCurrentPlayerThrowChanged(ThrowData* next);
    void ApplyFollowNode();
    // A point in metres beside the look-at point, in the board's frame for the round's end of the field.
    tivra::Vec3 LookPoint(tivra::Vec3 lookAt, tivra::Vec3 lookOffset) const;
};

}  // namespace Tivra3PrimeCornhole
