#pragma once
// The tournament scene's small pieces: its input-telemetry reporter, the camera fitter, vibration, the pooled
// object that knows the tournament's world, and a press relay.

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "framework/pools/pool_object.h"
#include "games/common/services/input_telemetry.h"
#include "sdk/api/services.h"

namespace TivSuperTournament {

class STWorld;

// The tournament's copy of the input reporter. Reports go to the current SDK's input log, which during a round is
// the round's and drops them; no tournament screen calls it yet.
class AnticheatEvents {
public:
    AnticheatEvents() { telemetry.positionFormat = "0"; }
    void ReportInput(const tivra::PointerEvent& event, const std::string& action, const std::string& customKey,
                     const std::string& customInfo);
    void Tap(const tivra::PointerEvent& event) { ReportInput(event, "click", "timeSinceLastClick", "0,0"); }
    void OnDragStart(const tivra::PointerEvent& event) { telemetry.OnDragStart(At(event)); }
    void OnDrag(const tivra::PointerEvent& event) { telemetry.OnDrag(At(event)); }
    void OnDragEnd(const tivra::PointerEvent& event) { ReportInput(event, "Drag_End", "", ""); }
    void Undo(const tivra::PointerEvent& event) { ReportInput(event, "undoClicked", "", ""); }
    void ReportScoreChange(int currentScore) { telemetry.ReportScoreChange(currentScore); }

private:
    static std::optional<Tivra3PrimeCommon::TouchPoint> At(const tivra::PointerEvent& event) {
        return Tivra3PrimeCommon::TouchPoint{event.position.x, event.position.y};
    }
    Tivra3PrimeCommon::InputTelemetry telemetry;
};

// Widens the view on a screen narrower than the content was laid out for.
class CamResize : public tivra::Component {
public:
    // The narrowest width-to-height ratio the content fits.
    float aspect = 0.62f;
    // The camera's own size and place, taken at start.
    float size = 4;
    tivra::Vec3 startPos{0};
    // The safe area's size when the camera was last fitted.
    tivra::Vec2 renderingDisplaySize{0, 0};

    // The factor by which the view widens for a ratio.
    static float FitFactor(float contentAspect, float cameraAspect) {
        return cameraAspect > 0 && contentAspect > cameraAspect ? contentAspect / cameraAspect : 1.0f;
    }
    void Fit();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    tivra::Ref<tivra::Camera> cam;
};

// Vibration for the tournament's screens, when the device can and the SDK allows it.
struct Haptics {
    static bool GlobalHapticsEnabled();
    static void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    static void VibrateSuccess() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Success); }
    static void VibrateLight() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light); }
    static void VibrateHeavy() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Heavy); }
};

// A pooled object of the tournament's scene, which reaches the tournament's world through its pools.
class GamePoolObject : public TivProto::PoolObject {
public:
    // The tournament's scene root, or null when the object lives in another kind of scene.
    STWorld* World() const;
};

// Raises OnClick as a pointer presses the object, not when it lets go.
class InputHandler : public tivra::Component, public tivra::PointerDownHandler {
public:
    tivra::Event<> OnClick;
    void OnPointerDown(tivra::PointerEvent&) override { OnClick.Raise(); }
};

}  // namespace TivSuperTournament
