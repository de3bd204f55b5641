#pragma once
// The tournament scene's small pieces: its input-telemetry reporter, the camera fitter, vibration, a press relay
// and the still animator that stands where no animation is wanted.

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "games/common/services/input_telemetry.h"
#include "sdk/api/services.h"

namespace TivSuperTournament {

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

    // The factor by which the view widens for a ratio.
    static float FitFactor(float contentAspect, float cameraAspect) {
        return cameraAspect > 0 && contentAspect > cameraAspect ? contentAspect / cameraAspect : 1.0f;
    }
    void Fit();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    tivra::Camera* cam = nullptr;
    float fittedAspect = -1;
};

// Vibration for the tournament's screens, when the device can and the SDK allows it.
struct Haptics {
    static bool GlobalHapticsEnabled();
    static void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    static void VibrateSuccess() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Success); }
    static void VibrateLight() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light); }
    static void VibrateHeavy() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Heavy); }
};

// Raises OnClick as a pointer presses the object, not when it lets go.
class InputHandler : public tivra::Component, public tivra::PointerDownHandler {
public:
    tivra::Event<> OnClick;
    void OnPointerDown(tivra::PointerEvent&) override { OnClick.Raise(); }
};

// Takes the place of an animator where no animation is wanted: every clip it is asked for does nothing.
class FrozenAnimator : public tivra::Component {
public:
    void Play(const std::string&) {}
};

// The same for a player token: its result clips, played or sampled at a time, do nothing.
class FrozenAnimator_PlayerToken : public FrozenAnimator {
public:
    void Play_PlayerToken_GreenCheck() {}
    void Sample_PlayerToken_GreenCheck(float) {}
    void Play_PlayerToken_RedX() {}
    void Sample_PlayerToken_RedX(float) {}
    void Play_PlayerToken_Default() {}
    void Sample_PlayerToken_Default(float) {}
    void Play_PlayerToken_Pending() {}
    void Sample_PlayerToken_Pending(float) {}
    void Play_PlayerToken_GreenCheck_Snap() {}
    void Sample_PlayerToken_GreenCheck_Snap(float) {}
    void Play_PlayerToken_RedX_Snap() {}
    void Sample_PlayerToken_RedX_Snap(float) {}
    void Play_PlayerHighlight_GlowPulse() {}
    void Sample_PlayerHighlight_GlowPulse(float) {}
};

}  // namespace TivSuperTournament
