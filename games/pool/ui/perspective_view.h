#pragma once
// The perspective aiming camera: a pivot on a ball of the table carries the camera. The zoom input (0 close and
// low, 1 high and far) moves the camera along four curves; a horizontal drag orbits it about the aimed point; the
// two snap modes turn it to look along the cue ball's or the struck ball's way after the contact. Every value has
// a target and a current one, and the current eases towards the target on each physics step.

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/core/curve.h"
#include "engine/core/math.h"

namespace Tivra3PrimePool {

struct AimCollision;

class PerspectiveView {
public:
    enum class SnapMode { None, MainReflection, TargetReflection };
    enum class AimTarget { None, Ball, Pocket, Rail };
    // Told each time the pan is reset: the view comes back straight behind the cue, or a lock is let go.
    std::function<void()> onResetPan;
    // Told the zoom input each time it moves the camera's curves: the zoom slider, an upright drag, a reset.
    std::function<void(float)> onZoomInput;

    // Over the zoom input, 0 to 1.
    tivra::AnimationCurve zoomCurve = tivra::AnimationCurve::Linear(0, 52, 1, 40);
    tivra::AnimationCurve heightCurve = tivra::AnimationCurve::EaseInOut(0, 0.1f, 1, 0.95f);
    tivra::AnimationCurve distanceCurve = tivra::AnimationCurve::Linear(0, 0.5f, 1, 0.95f);
    tivra::AnimationCurve pitchCurve = tivra::AnimationCurve::EaseInOut(0, 6, 1, 52);
    float panRange = 60;  // the largest orbit of a pan, degrees
    // Easing rates: the fraction of what is left that moves in a second.
    float zoomRate = 10, positionRate = 2, rotationRate = 75, pivotPositionRate = 2, pivotRotationRate = 90,
          panRate = 10;
    float modifierReturn = 0.2f;
    float verticalSpeed = 2, horizontalPanSpeed = 2;
    // The cue's turn from a drag: quicker behind the cue; locked on a mark, slower the further the contact
    // (through the curve, over the distance / the normaliser), down to the smaller multiplier.
    float horizontalInputSpeed = 4;
    float maxSpinMultiplierInTargetView = 1, minSpinMultiplierInTargetView = 0.5f, spinDistanceNormalizer = 2;
    tivra::AnimationCurve spinMultiplierInTargetViewCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1);
    // Locked on a ball, the cut may get no thinner than this: the angle off a full hit, degrees.
    float maxDegreesOnFineTune = 80;
    float startInput = 0.35f;

    // Starts on a cue ball at `cueBall` aimed along `cueRotation`, snapped to the struck ball when there is one.
    void Enable(tivra::Vec3 cueBall, float cueRotation, const AimCollision& aim, tivra::Vec3 struckBall);
    // The reset of every cue-show: free look from the cue ball at the start zoom.
    void Reset(tivra::Vec3 cueBall, float cueRotation);

    void OnRotationChange(float cueRotation);
    void OnAimChanged(const AimCollision& aim, float cueRotation, tivra::Vec3 cueBall, tivra::Vec3 struckBall);
    // Drags, as fractions of the screen.
    void DragUpDown(float deltaFraction);
    void DragLeftRight(float deltaFraction);
    void DragEnded();
    void ZoomSlider(float value);
    // The two buttons: back to free look from the cue ball, or locked to the struck ball.
    void CuePan(tivra::Vec3 cueBall);
    void TargetPan();

    // The turn a drag asks for (`delta` degrees of the cue), filtered: none when it would leave the locked mark.
    // `predict` gives what the aim meets at a cue rotation.
    std::optional<float> ProcessRawRotation(float delta, float cueRotation, const AimCollision& aim,
                                            const std::function<AimCollision(float)>& predict) const;
    // Whether turning the cue to `rotation` loses the ball or cushion the view is locked on.
    bool CheckIfNextMoveIsOutsideTarget(float rotation, const AimCollision& aim,
                                        const std::function<AimCollision(float)>& predict) const;

    void Step(float dt);
    // The camera's pose now, in the world.
    tivra::Vec3 Position() const;
    tivra::Quat Rotation() const;
    float FieldOfView() const { return zoom; }
    // The camera's place relative to the pivot, now and once the easing is done.
    tivra::Vec3 CurrentCameraPosition() const;
    tivra::Vec3 TargetCameraPosition() const;
    // The extra turn of the pan the camera eases towards, in degrees.
    float TargetPanYaw() const { return targetPan.y; }
    // The orbit the pan's drag has asked for, in degrees.
    float PanInputYaw() const { return std::clamp((inputLeftRight + 1) / 2, 0.0f, 1.0f) * 2 * panRange - panRange; }
    float ZoomInput() const { return inputUpDown; }
    SnapMode Snap() const { return snap; }
    AimTarget Target() const { return aimTarget; }

private:
    void SetTargetOnCurve(float input);
    void SetTargetPan(float input);
    void EvaluatePanSnap();
    void EvaluateRailAngle();
    void ResetSnap(tivra::Vec3 cueBall);
    void SnapToTargets();

    float inputUpDown = 0.35f, inputLeftRight = 0;
    float mainAngle = 0, targetAngle = 0;
    int lastBallId = 0;
    AimTarget aimTarget = AimTarget::None;
    SnapMode snap = SnapMode::None;
    tivra::Vec3 hitPoint{0};
    float durationModifier = 1;
    float targetZoom = 45, zoom = 45;
    tivra::Vec3 pivotPosition{0}, targetPivotPosition{0};
    float pivotYaw = 0, targetPivotYaw = 0;
    tivra::Vec3 cameraPosition{0, 0.3f, -0.7f}, targetCameraPosition{0, 0.3f, -0.7f};
    float cameraPitch = 20, targetCameraPitch = 20;
    float cameraYaw = 0, targetCameraYaw = 0;
    tivra::Vec3 pan{0}, targetPan{0};  // x and z: an offset; y: an extra yaw in degrees
    bool placed = false;
};

}  // namespace Tivra3PrimePool
