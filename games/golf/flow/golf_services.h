#pragma once
// The small services between golf and the SDK: the input log of drags and of the running score, the phone's
// vibration behind the device's support and the player's own switch, and the player's best scores.

#include "games/common/services/best_scores.h"
#include "games/common/services/input_telemetry.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeGolf {

class AnticheatEvents {
public:
    static constexpr bool kLogIRS = false;

    AnticheatEvents() { telemetry.positionFormat = "0"; }

    void Tap(Tivra3PrimeCommon::TouchPoint at) { telemetry.ReportInput("click", at, "timeSinceLastClick", "0,0"); }
    void OnDragStart(Tivra3PrimeCommon::TouchPoint at) { telemetry.OnDragStart(at); }
    void OnDrag(Tivra3PrimeCommon::TouchPoint at) { telemetry.OnDrag(at); }
    void OnDragEnd(Tivra3PrimeCommon::TouchPoint at) { telemetry.ReportInput("Drag_End", at, "", ""); }
    void Undo(Tivra3PrimeCommon::TouchPoint at) { telemetry.ReportInput("undoClicked", at, "", ""); }
    // The running total; the input entries that follow carry it.
    void ReportScoreChange(int currentScore) { telemetry.ReportScoreChange(currentScore); }

    Tivra3PrimeCommon::InputTelemetry telemetry;
};

// Turns the finger's frames into the drags of the input log: a press that moves past a few pixels starts a drag
// (from where it was pressed), every frame it moves is part of it, and the release ends it. A tap is no drag.
class DragReporter {
public:
    static constexpr float kDragStartPixels = 4;

    void Update(AnticheatEvents& events, bool fingerDown, Tivra3PrimeCommon::TouchPoint at);
    bool Dragging() const { return dragging; }

private:
    bool pressed = false, dragging = false;
    Tivra3PrimeCommon::TouchPoint pressedAt, last;
};

class Haptics {
public:
    // The device can vibrate and lets the game do so.
    static bool GlobalHapticsEnabled() { return Tivra3PrimeCommon::DeviceHapticsEnabled(); }
    // Only when the device can and the player's switch is on.
    static void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    static void VibrateSuccess() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Success); }
    static void VibrateLight() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light); }
    static void VibrateHeavy() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Heavy); }
};

using HighScores = Tivra3PrimeCommon::HighScores;

}  // namespace Tivra3PrimeGolf
