#pragma once
// How the player looks around: zoom (a dolly along the view) and pan (a shift of the camera over the floor), held
// as normalised values in the camera group, moved by holds, pinches, drags, buttons and sliders, and eased back
// out by themselves when the player leaves them alone. The path camera adds the wavy closed path the path modes
// travel, with its speeds and the distances the goals are laid out by.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "games/common/systems/group_asset.h"
#include "games/common/systems/observable_value.h"
#include "games/hiddenobject/rules/data_locker_vector3.h"
#include "games/hiddenobject/rules/timer.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeHiddenObject {

using Vec3Value = Tivra3PrimeCommon::ProtectedValue<DataLockerVector3, glm::vec3>;

class CameraSO : public Tivra3PrimeCommon::GroupAsset {
public:
    BoolValue IsCameraMoving;
    Vec3Value CameraPan;
    DoubleValue CameraZoom, CameraTargetZoom, CameraSpeed, CameraMinSpeed, ElapsedDistance;
    tivra::Event<> CameraMoveFinished;

    void InitializeSO() override;
};

// The shapes the designer drew: zoom to dolly, zoom progress to how far the pan has gone, auto zoom-out progress.
float ZoomCurve(float t);
float ZoomToPositionCurve(float t);
float AutoZoomOutCurve(float t);

class CameraLogicSO {
public:
    float holdZoomSpeed = 0.5f, pinchZoomSpeed = 5, sliderZoomSpeed = 2.5f, buttonZoomSpeed = 0.5f;
    float panSpeed = 30;
    float zoomToggleRatio = 0.25f;
    float autoZoomOutDelayDevice = 1;
    float autoZoomOutSpeedDevice = 0.2f;

    CameraLogicSO(CameraSO& camera, TimerSO& timer) : camera(camera), timer(timer) {}
    virtual ~CameraLogicSO() = default;

    virtual bool CanAutoZoom() const { return !isInputActive; }
    void SetDefaults(glm::vec3 cameraLocal, glm::vec3 rig);
    // When the game starts: how far the pan may go, from the detection area's far width and its centre's offset.
    void CalculatePanArea(glm::vec3 detectionSizeMax, glm::vec3 detectionCenterOffset, float maxZoom,
                          float cameraDistance);
    // One frame of game time; returns the camera's local position (the dolly) and moves the pan object.
    void Update(double frameTime, glm::vec3 forward, float maxZoom, float yaw);
    glm::vec3 CameraLocal() const { return cameraLocal; }
    glm::vec3 PanLocal() const { return panLocal; }

    void OnDragStarted(glm::vec3 viewport);
    void OnDragContinued(glm::vec3 input);
    void OnHoldStarted(glm::vec3 viewport);
    void OnHoldContinued();
    void OnPinchStarted(glm::vec3 viewport);
    void OnPinchContinued(float delta);
    void OnInputEnded();
    void OnDoubleClick(glm::vec3 viewport);
    void OnZoomButton(float delta, glm::vec3 viewport);
    void OnZoomSlider(float value);
    void OnPanSlider(float value);
    virtual void InputStopped();

protected:
    void HandleAutoZoomOut(double timeDelta);
    void OnZoomToPosition(glm::vec3 viewport);
    double CurrentZoom() const { return camera.CameraZoom.Value(); }
    double TargetZoom() const { return camera.CameraTargetZoom.Value(); }
    void SetTargetZoom(double z) { camera.CameraTargetZoom.SetValue(z); }

    CameraSO& camera;
    TimerSO& timer;
    glm::vec3 panExtents{0}, panOffset{0}, cameraDefaultPosition{0}, cameraLocal{0};
    glm::vec3 zoomViewportPos{0}, panTargetPosition{0}, panPosition{0}, panLocal{0}, startingPan{0}, endingPan{0};
    float timeSinceLastZoom = 0, currentAutoZoom = 0;
    bool isInputActive = false;
    float startingZoom = 0, endingZoom = 0, zoomSpeed = 0.5f, autoZoomOutDelay = 1, autoZoomOutSpeed = 0.2f;
    bool autoZoomTriggeded = false;
};

// The round mode's camera: the rig stands still through a round and hops to the next round's spot between rounds,
// over `introPanDuration` seconds to the first spot and at `moveSpeed` to later ones, rising to its hop's height
// over the first half of the flight and sinking over the second. The flight stands still while the game's time
// scale holds the game.
class NarwhalCameraLogicSO : public CameraLogicSO {
public:
    float introPanDuration = 5, introPanHeight = 5;
    float moveSpeed = 1.4f, moveHeight = 3;
    // The easing of the ground movement and of the rise and the fall.
    std::function<float(float)> moveCurve, heightCurve;

    // The flight moves `rig`; the camera group hears when a flight starts and ends.
    NarwhalCameraLogicSO(CameraSO& camera, TimerSO& timer, glm::vec3& rig);
    ~NarwhalCameraLogicSO() override;
    NarwhalCameraLogicSO(const NarwhalCameraLogicSO&) = delete;
    NarwhalCameraLogicSO& operator=(const NarwhalCameraLogicSO&) = delete;

    // Starts hearing the game's time scale.
    void Initialize();
    // Cancels a running flight and stops hearing the time scale.
    void Deinitialize();
    // The flight to a round's spot: the first round's takes `introPanDuration` whatever its length.
    void StartMove(int round, glm::vec3 position);
    // One frame of the flight; it ends in `MoveFinished`.
    void UpdateFlight(double frameTime);
    // The rig has landed: the camera stops moving and says so (the round mode starts the round).
    void MoveFinished();
    void OnTimeScaleChange(double value);
    void OnPause(bool pause);
    bool Flying() const { return flying; }
    bool Paused() const { return paused; }
    float MoveTime() const { return moveTime; }

private:
    glm::vec3& rig;
    int timeScaleToken = -1;
    bool flying = false, paused = false;
    glm::vec3 from{0}, to{0};
    float moveTime = 0, elapsed = 0, height = 0;
};

struct Section {
    int Index = 0;
    glm::vec3 Start{0}, Control{0}, End{0};
    float Length = 0;
};

// The path modes' camera: it pans and zooms as the base does, but a zoom the player leaves alone stays, since the
// view travels on by itself. The rig travels without stopping along a closed path of wavy arcs laid round a circle
// over the level, at a speed that eases from a slow start to a regular speed; holding the mode button raises the
// target speed, and the path mode can order a stop. The path's speed and the distance travelled live in the camera
// group.
class MeanderCameraLogicSO : public CameraLogicSO {
public:
    int circleSections = 20;
    float circleRadius = 15;
    int circleOffset = 10;
    float arcMinSize = 0.15f, arcMaxSize = 0.25f;
    float startSpeed = 0.5f, regularSpeed = 3, highSpeed = 6;
    float initialAccelerationRate = 1, regularAccelerationRate = 1;

    glm::vec3 circleCenter{0};
    std::vector<Section> sections;
    float TotalDistance = 0;
    float targetSpeed = 3;
    float accelerationRate = 1;

    using CameraLogicSO::CameraLogicSO;
    ~MeanderCameraLogicSO() override;
    MeanderCameraLogicSO(const MeanderCameraLogicSO&) = delete;
    MeanderCameraLogicSO& operator=(const MeanderCameraLogicSO&) = delete;

    bool CanAutoZoom() const override { return false; }
    // The circle's centre from the grid size, the speeds at their start, the arcs from the stream; the camera
    // group's speed is heard from now on.
    void Initialize(int gridSize, Tivra3PrimeAPI::Tivra3PrimeRandom& random);
    // One frame of travel: the speed eases towards its target, the rig moves on along the path by it, and then the
    // camera group hears the new distance.
    void Travel(double timeDelta, glm::vec3& rig);
    // The game is over: the speed is heard no more.
    void OnGameEnded();

    // The camera group the path's speed and distance live in.
    CameraSO& Camera() const { return camera; }
    float speed() const { return float(camera.CameraSpeed.Value()); }
    void speed(float value) { camera.CameraSpeed.SetValue(value); }
    double elapsedDistance() const { return camera.ElapsedDistance.Value(); }
    void elapsedDistance(double value) { camera.ElapsedDistance.SetValue(value); }

    glm::vec3 GetPosition(float distance) const;
    glm::vec3 CalculatePositionOnCircle(float angle) const;
    // The distance the path modes treat as reachable in one game of `gameTime` seconds.
    float MinimumCoverableDistance(int gameTime) const;
    // How far the camera travels from its present speed while slowing to 0 at the current rate.
    float StoppingDistance() const;
    // The path's arcs: `segments` bends about the circle, alternately bulging out and in by a drawn amount.
    void GenerateSections(int segments, Tivra3PrimeAPI::Tivra3PrimeRandom& random);
    // The speed changed: once it first reaches the regular speed the regular rate takes over.
    void OnSpeedChange(double newSpeed);
    // Sets the speed the camera eases towards.
    void OverrideCameraSpeed(float speed);
    void SpeedButtonPressed();
    void SpeedButtonReleased();

private:
    void StopHearingSpeed();
    int speedToken = -1;
};

float QuadraticBezierLength(glm::vec3 a, glm::vec3 b, glm::vec3 c);

}  // namespace Tivra3PrimeHiddenObject
