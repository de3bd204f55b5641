/*
 * Turns touches, buttons and sliders into a normalised zoom (0 to 1) and pan (-1 to 1), and moves
 * the camera towards them frame by frame. The input methods write only targets and pan values in
 * the camera group; CameraLogicSO::Update eases the real zoom and the pan object after them and
 * runs the automatic zoom-out. The two derived cameras also move the rig: one flies it from spot
 * to spot and announces the landing, the other drives it round a closed path of Bezier arcs. Both
 * listen to values in shared groups with callbacks that capture `this`, so their destructors must
 * remove those callbacks.
 */
#include "games/hiddenobject/rules/camera_logic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/exact_math.h"
#include "framework/util/proto_utility.h"
#include "games/hiddenobject/rules/view.h"

namespace Tivra3PrimeHiddenObject {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// Lands exactly on the target once it is within one step, so it neither overshoots nor jitters,
// and later comparisons with the target hold.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 d = target - current;
    const float length = glm::length(d);
    if (length <= maxDistance || length == 0) {
        return target;
    }
    return current + d / length * maxDistance;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

void CameraSO::InitializeSO() {
    IsCameraMoving.SetValue(true);
    CameraPan.SetValue(glm::vec3(0));
    for (DoubleValue* v : {&CameraZoom, &CameraTargetZoom, &CameraSpeed, &CameraMinSpeed, &ElapsedDistance}) {
        v->SetValue(0);
    }
}

float ZoomCurve(float t) {
    return SmoothStep(t);
}

float ZoomToPositionCurve(float t) {
    // Most of the way early, so that a zoom heads for the finger at once.
    t = Clamp01(t);
    // Halfway through the zoom, 1 - 0.5 x 0.5 = 0.75 of the pan is already done.
    return 1 - (1 - t) * (1 - t);
}

float AutoZoomOutCurve(float t) {
    return SmoothStep(t);
}

// Clears panExtents, so this has to run before CalculatePanArea; in the other order the pan would
// have no reach.
void CameraLogicSO::SetDefaults(glm::vec3 local, glm::vec3) {
    cameraDefaultPosition = local;
    cameraLocal = local;
    camera.IsCameraMoving.SetValue(true);
    camera.CameraZoom.SetValue(0);
    camera.CameraPan.SetValue(glm::vec3(0));
    panTargetPosition = panPosition = panLocal = glm::vec3(0);
    panExtents = glm::vec3(0);
    zoomSpeed = holdZoomSpeed;
    SetTargetZoom(0);
    isInputActive = false;
    autoZoomOutDelay = autoZoomOutDelayDevice;
    autoZoomOutSpeed = autoZoomOutSpeedDevice;
}

// The reach is half the area's far size, scaled by the share of the camera distance that the zoom
// covers. A width of 10 with maxZoom 6 and distance 12 gives 10 x 0.5 x 0.5 = 2.5 units to each
// side. A distance of 0 gives no reach instead of a division by zero.
void CameraLogicSO::CalculatePanArea(glm::vec3 sizeMax, glm::vec3 centerOffset, float maxZoom, float cameraDistance) {
    const float r = cameraDistance != 0 ? maxZoom / cameraDistance : 0;
    panExtents = {sizeMax.x * r * 0.5f, 0, sizeMax.z * r * 0.5f};
    panOffset = {0, 0, -0.5f * centerOffset.z};
}

// The zoom moves first, as the dolly and the pan are both scaled by it. The automatic zoom-out
// runs before the pan is read, so its pan takes effect this frame while its target zoom is
// followed from the next. A time scale of 0 stops all of it.
void CameraLogicSO::Update(double frameTime, glm::vec3 forward, float maxZoom, float yaw) {
    const float timeDelta = float(frameTime * timer.TimeScale.Value());
    camera.CameraZoom.SetValue(MoveTowards(float(CurrentZoom()), float(TargetZoom()), zoomSpeed * timeDelta));
    const float a = ZoomCurve(float(CurrentZoom()));
    cameraLocal = cameraDefaultPosition + forward * maxZoom * Clamp01(a);
    HandleAutoZoomOut(timeDelta);
    const glm::vec3 pan = camera.CameraPan.Value();
    // Scaling by the eased zoom draws the camera back to the middle as it zooms out, whatever
    // CameraPan holds. With an x reach of 2.5, a pan.x of 0.5 shifts by 1.25 units at full zoom
    // and by nothing at zoom 0.
    panTargetPosition = a * panOffset + a * (pan * panExtents);
    const glm::vec3 next = MoveTowards(panPosition, panTargetPosition, panSpeed * timeDelta);
    // Only this frame's step is turned by the yaw and added, so a change of yaw does not swing the
    // shift already made.
    panLocal += RotateYaw(next - panPosition, yaw);
    panPosition = next;
}

void CameraLogicSO::HandleAutoZoomOut(double timeDelta) {
    if (isInputActive || Approximately(CurrentZoom(), 0)) {
        return;
    }
    // The idle time counts only while the zoom rests at its target, so a zoom still under way
    // after a button press does not use up the delay.
    if (Approximately(TargetZoom(), CurrentZoom())) {
        timeSinceLastZoom += float(timeDelta);
    }
    if (!CanAutoZoom() || timeSinceLastZoom <= autoZoomOutDelay) {
        return;
    }
    // The start values are taken once per zoom-out; InputStopped clears the flag so that the next
    // one takes fresh ones.
    if (!autoZoomTriggeded) {
        autoZoomTriggeded = true;
        startingZoom = currentAutoZoom = float(CurrentZoom());
        startingPan = camera.CameraPan.Value();
    }
    currentAutoZoom = MoveTowards(currentAutoZoom, 0, autoZoomOutSpeed * float(timeDelta));
    // From a zoom of 0.8 at 0.2 per second this lasts 4 seconds. After 2 seconds currentAutoZoom
    // is 0.4, progress is 0.5, and both the target zoom and the pan are at half their start
    // values.
    const float g = startingZoom != 0 ? Clamp01(AutoZoomOutCurve((startingZoom - currentAutoZoom) / startingZoom)) : 1;
    SetTargetZoom(startingZoom * (1 - g));
    camera.CameraPan.SetValue(startingPan * (1 - g));
}

// Shared start of the zoom gestures. It marks input as active and pins the target zoom to the
// current one, so callers must set their own target afterwards, and one-shot callers must end with
// InputStopped.
void CameraLogicSO::OnZoomToPosition(glm::vec3 v) {
    OnDragStarted(v);
    const glm::vec3 p{2 * v.x - 1, 2 * v.y, 2 * v.z - 1};
    // The further in the view already is, the less a touch moves its aim. A touch at x 0.75 maps
    // to 0.5; at zoom 0.5 with a pan of 0.1 the aim is 0.1 + 0.4 x 0.25 = 0.2.
    const float k = float((1 - CurrentZoom()) * (1 - CurrentZoom()));
    const glm::vec3 pan = camera.CameraPan.Value();
    zoomViewportPos = pan + (p - pan) * k;
    startingPan = endingPan = pan;
    startingZoom = endingZoom = float(CurrentZoom());
}

void CameraLogicSO::OnDragStarted(glm::vec3) {
    timeSinceLastZoom = 0;
    isInputActive = true;
    SetTargetZoom(CurrentZoom());
}

void CameraLogicSO::OnDragContinued(glm::vec3 input) {
    // A drag moves the pan three times as fast at zoom 0 as at zoom 1. The pan goes against the
    // finger: at a target zoom of 0.5, an input of 0.1 moves it by -0.2.
    const float k = float(1 + 2 * (1 - TargetZoom()));
    const glm::vec3 pan = camera.CameraPan.Value();
    camera.CameraPan.SetValue(
        {std::clamp(pan.x - input.x * k, -1.0f, 1.0f), pan.y, std::clamp(pan.z - input.z * k, -1.0f, 1.0f)});
}

void CameraLogicSO::OnHoldStarted(glm::vec3 p) {
    OnZoomToPosition(p);
    SetTargetZoom(1);
    zoomSpeed = holdZoomSpeed;
}

void CameraLogicSO::OnHoldContinued() {
    // A hold begun at full zoom has nowhere to go, and the division below would be by zero.
    if (Approximately(TargetZoom(), startingZoom)) {
        return;
    }
    const float t = float((CurrentZoom() - startingZoom) / (TargetZoom() - startingZoom));
    const float f = Clamp01(ZoomToPositionCurve(t));
    camera.CameraPan.SetValue(startingPan + (zoomViewportPos - startingPan) * f);
}

void CameraLogicSO::OnPinchStarted(glm::vec3 p) {
    OnZoomToPosition(p);
    zoomSpeed = pinchZoomSpeed;
}

// A positive delta zooms out. The step is taken from the current zoom, not from the last target,
// so unfinished steps do not pile up.
void CameraLogicSO::OnPinchContinued(float delta) {
    SetTargetZoom(std::clamp(float(CurrentZoom()) - delta, 0.0f, 1.0f));
    const float c = Approximately(startingZoom, 1) ? 0 : float((CurrentZoom() - startingZoom) / (1 - startingZoom));
    // Each branch stores the pan and zoom from which the other one starts, so turning from zooming
    // in to zooming out, or back, does not make the pan jump. Zooming out from 0.8 to 0.4 gives t
    // = 0.5 and keeps 0.75 of endingPan.
    if (CurrentZoom() >= TargetZoom()) {
        const float t = Approximately(endingZoom, 0) ? 0 : float(CurrentZoom() / endingZoom);
        const float l = Clamp01(ZoomToPositionCurve(t));
        camera.CameraPan.SetValue(endingPan * l);
        startingPan = camera.CameraPan.Value();
        startingZoom = float(CurrentZoom());
    } else {
        const float f = Clamp01(ZoomToPositionCurve(Clamp01(c)));
        camera.CameraPan.SetValue(startingPan + (zoomViewportPos - startingPan) * f);
        endingPan = camera.CameraPan.Value();
        endingZoom = float(CurrentZoom());
    }
}

// Letting go freezes the zoom where it is. Buttons, sliders and double clicks have already cleared
// isInputActive, so a release that follows them does not cancel the zoom they ordered.
void CameraLogicSO::OnInputEnded() {
    if (isInputActive) {
        SetTargetZoom(CurrentZoom());
        InputStopped();
    }
}

void CameraLogicSO::InputStopped() {
    timeSinceLastZoom = 0;
    autoZoomTriggeded = false;
    isInputActive = false;
}

void CameraLogicSO::OnDoubleClick(glm::vec3 p) {
    OnHoldStarted(p);
    // Ends the input at once, so the idle delay for the automatic zoom-out can start. The target
    // set by OnHoldStarted is then replaced or confirmed below.
    InputStopped();
    if (Approximately(CurrentZoom(), 0)) {
        camera.CameraPan.SetValue(zoomViewportPos);
        SetTargetZoom(1);
    } else {
        SetTargetZoom(0);
    }
}

void CameraLogicSO::OnZoomButton(float delta, glm::vec3 p) {
    // Read before OnZoomToPosition, which overwrites the target with the current zoom. The toggle
    // needs the old target to tell where a running zoom was heading.
    const double previous = TargetZoom();
    OnZoomToPosition(p);
    camera.CameraPan.SetValue(zoomViewportPos);
    zoomSpeed = buttonZoomSpeed;
    if (Approximately(delta, 0)) {
        SetTargetZoom(previous < zoomToggleRatio ? 1 : 0);
    } else {
        // Steps from the current zoom, as the target was just pinned to it: at 0.4 a delta of 0.3
        // aims at 0.7, even if the old target was 1.
        SetTargetZoom(std::clamp(float(TargetZoom()) + delta, 0.0f, 1.0f));
    }
    InputStopped();
}

void CameraLogicSO::OnZoomSlider(float value) {
    // Called for its pinning and start values; the position given only fills zoomViewportPos, and
    // the pan stays as it is.
    OnZoomToPosition(glm::vec3(0));
    zoomSpeed = sliderZoomSpeed;
    SetTargetZoom(std::clamp(value, 0.0f, 1.0f));
    InputStopped();
}

void CameraLogicSO::OnPanSlider(float value) {
    const glm::vec3 pan = camera.CameraPan.Value();
    camera.CameraPan.SetValue({pan.x, pan.y, std::clamp(value, -1.0f, 1.0f)});
    InputStopped();
}

// ---- The path ----

NarwhalCameraLogicSO::NarwhalCameraLogicSO(CameraSO& camera, TimerSO& timer, glm::vec3& rig)
    : CameraLogicSO(camera, timer), moveCurve(SmoothStep), heightCurve(SmoothStep), rig(rig) {}

NarwhalCameraLogicSO::~NarwhalCameraLogicSO() {
    Deinitialize();
}

// The token doubles as the listening flag, so a second call does not add a second listener.
void NarwhalCameraLogicSO::Initialize() {
    if (timeScaleToken < 0) {
        timeScaleToken = timer.TimeScale.OnValueChanged.Add([this](double value) { OnTimeScaleChange(value); });
    }
}

// A flight cut short here does not go through MoveFinished, so IsCameraMoving stays true and no
// landing is announced.
void NarwhalCameraLogicSO::Deinitialize() {
    flying = false;
    if (timeScaleToken >= 0) {
        timer.TimeScale.OnValueChanged.Remove(timeScaleToken);
        timeScaleToken = -1;
    }
}

void NarwhalCameraLogicSO::StartMove(int round, glm::vec3 position) {
    camera.IsCameraMoving.SetValue(true);
    from = rig;
    to = position;
    // Later hops are timed by the distance with the rig's height left out: 7 units at a moveSpeed
    // of 1.4 take 5 seconds.
    moveTime = round < 1 ? introPanDuration : glm::length(position - glm::vec3(rig.x, 0, rig.z)) / moveSpeed;
    height = round < 1 ? introPanHeight : moveHeight;
    elapsed = 0;
    flying = true;
    // The listener hears only changes, so a flight started while the game is already held has to
    // read the scale here.
    paused = Approximately(timer.TimeScale.Value(), 0);
}

void NarwhalCameraLogicSO::UpdateFlight(double frameTime) {
    if (!flying || paused) {
        return;
    }
    elapsed += float(frameTime);
    const float s = moveTime > 0 ? Clamp01(elapsed / moveTime) : 1;
    const float ground = moveCurve(s);
    rig.x = from.x + (to.x - from.x) * ground;
    rig.z = from.z + (to.z - from.z) * ground;
    // Up over the first half, down over the second.
    rig.y = height * (s < 0.5f ? heightCurve(s * 2) : 1 - heightCurve((s - 0.5f) * 2));
    if (s >= 1) {
        // The flight is closed and the rig placed before the event is raised, so a listener may
        // start the next flight from it.
        flying = false;
        rig = to;
        MoveFinished();
    }
}

void NarwhalCameraLogicSO::MoveFinished() {
    camera.IsCameraMoving.SetValue(false);
    camera.CameraMoveFinished.Raise();
}

void NarwhalCameraLogicSO::OnTimeScaleChange(double) {
    // Just a scale of about 0 holds the flight; at other scales UpdateFlight adds the frame time
    // it is given unscaled.
    OnPause(Approximately(timer.TimeScale.Value(), 0));
}

void NarwhalCameraLogicSO::OnPause(bool pause) {
    paused = pause;
}

float QuadraticBezierLength(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // Chords of 256 even steps: the arcs are gentle, so this is within a millimetre.
    constexpr int kSteps = 256;
    float length = 0;
    glm::vec3 previous = a;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = float(i) / kSteps;
        const glm::vec3 p = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * c;
        length += glm::length(p - previous);
        previous = p;
    }
    return length;
}

glm::vec3 MeanderCameraLogicSO::CalculatePositionOnCircle(float angle) const {
    const float a = angle * kDegToRad;
    return {circleCenter.x + tivra::exact::Cos(a) * circleRadius, 0,
            circleCenter.z + tivra::exact::Sin(a) * circleRadius};
}

MeanderCameraLogicSO::~MeanderCameraLogicSO() {
    StopHearingSpeed();
}

void MeanderCameraLogicSO::Initialize(int gridSize, Tivra3PrimeAPI::Tivra3PrimeRandom& random) {
    circleCenter = {float(gridSize) * 0.5f - float(circleOffset), 0, float(gridSize) * 0.5f - float(circleOffset)};
    // An earlier listener is removed before the speed is reset, and the new one added after it, so
    // setting the start speed does not reach OnSpeedChange.
    StopHearingSpeed();
    speed(startSpeed);
    accelerationRate = initialAccelerationRate;
    targetSpeed = regularSpeed;
    elapsedDistance(0);
    speedToken = camera.CameraSpeed.OnValueChanged.Add([this](double value) { OnSpeedChange(value); });
    camera.CameraMinSpeed.SetValue(regularSpeed);
    GenerateSections(circleSections, random);
}

void MeanderCameraLogicSO::Travel(double timeDelta, glm::vec3& rig) {
    const float next = MoveTowards(speed(), targetSpeed, accelerationRate * float(timeDelta));
    speed(next);
    // The distance keeps growing past the path's length; GetPosition does the wrapping. The rig is
    // placed before the distance is stored, so those who hear the new distance find the rig
    // already there.
    const double elapsed = elapsedDistance() + double(next) * timeDelta;
    rig = GetPosition(float(elapsed));
    elapsedDistance(elapsed);
}

void MeanderCameraLogicSO::OnGameEnded() {
    StopHearingSpeed();
}

void MeanderCameraLogicSO::StopHearingSpeed() {
    if (speedToken >= 0) {
        camera.CameraSpeed.OnValueChanged.Remove(speedToken);
        speedToken = -1;
    }
}

void MeanderCameraLogicSO::GenerateSections(int segments, Tivra3PrimeAPI::Tivra3PrimeRandom& random) {
    sections.clear();
    TotalDistance = 0;
    segments = segments < 1 ? 1 : segments;
    int angle = 0;
    const int step = 360 / segments;
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 start = CalculatePositionOnCircle(float(angle));
        // The last arc returns to angle 0, so the path closes even when 360 does not divide
        // evenly: with 7 segments the step is 51 and the last arc spans 306 to 360.
        angle = i == segments - 1 ? 0 : angle + step;
        const glm::vec3 end = CalculatePositionOnCircle(float(angle));
        // One draw per arc, in order. Adding, dropping or moving a draw changes the path for the
        // same random stream, and whatever is drawn after it.
        const float s = TivProto::ProtoUtility::RandomFloat(random, arcMinSize, arcMaxSize);
        // The control point lies beyond or within the chord's middle as seen from the centre: a
        // draw of 0.2 puts it at 1.2 times that distance on even arcs and 0.8 times on odd ones.
        const float bulge = i % 2 == 0 ? 1 + s : 1 - s;
        const glm::vec3 control = circleCenter + ((start + end) * 0.5f - circleCenter) * bulge;
        const float length = QuadraticBezierLength(start, control, end);
        TotalDistance += length;
        sections.push_back({i, start, control, end, length});
    }
}

glm::vec3 MeanderCameraLogicSO::GetPosition(float distance) const {
    if (sections.empty() || !(TotalDistance > 0)) {
        return circleCenter;
    }
    // With two arcs of length 5, a distance of 12 wraps to 2 and lands at t = 0.4 on the first.
    if (distance > TotalDistance) {
        distance -= std::floor(distance / TotalDistance) * TotalDistance;
    }
    float sum = 0;
    const Section* used = nullptr;
    float t = 0;
    for (const Section& s : sections) {
        if (sum + s.Length >= distance) {
            used = &s;
            t = s.Length > 0 ? (distance - sum) / s.Length : 0;
            break;
        }
        sum += s.Length;
    }
    // Rounding in the running sum can leave the distance just past the last arc. It is then
    // negative after the subtraction, t is clamped to 0, and the result is the path's start, which
    // is also its end.
    if (!used) {
        used = &sections.front();
        t = used->Length > 0 ? (distance - sum) / used->Length : 0;
    }
    t = Clamp01(t);
    return (1 - t) * (1 - t) * used->Start + 2 * (1 - t) * t * used->Control + t * t * used->End;
}

float MeanderCameraLogicSO::MinimumCoverableDistance(int gameTime) const {
    const float t = (regularSpeed - startSpeed) / initialAccelerationRate;
    return startSpeed * t + 1 / (2 * accelerationRate * std::sqrt(t)) + regularSpeed * (float(gameTime) - t);
}

float MeanderCameraLogicSO::StoppingDistance() const {
    // Braking evenly from the speed at `accelerationRate` covers speed² / (2 x rate).
    if (!(accelerationRate > 0)) {
        return std::numeric_limits<float>::infinity();
    }
    const float v = speed();
    return v * v / (2 * accelerationRate);
}

void MeanderCameraLogicSO::OnSpeedChange(double newSpeed) {
    // The start-up rate holds only until the regular speed is first reached: then the speed is heard no more.
    if (speedToken >= 0 && Approximately(newSpeed, regularSpeed)) {
        StopHearingSpeed();
        accelerationRate = regularAccelerationRate;
    }
}

// Changes only the target; Travel brings the speed to it at accelerationRate, so an order of 0 is
// a gradual stop. The buttons write the same field, and the last call wins.
void MeanderCameraLogicSO::OverrideCameraSpeed(float speed) {
    targetSpeed = speed;
}

void MeanderCameraLogicSO::SpeedButtonPressed() {
    // Pressed during the slow start, the button ends the start-up rate early.
    accelerationRate = regularAccelerationRate;
    targetSpeed = highSpeed;
}

void MeanderCameraLogicSO::SpeedButtonReleased() {
    targetSpeed = regularSpeed;
}

}  // namespace Tivra3PrimeHiddenObject
