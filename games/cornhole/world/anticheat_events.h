#pragma once
// The player's gestures and every score change, reported to the SDK's input log: the aim drag on the board with
// its aim point, the pull with its thumb and spin, the bag flip. A drag in progress is reported once per half
// second of game time, never in its first half second. Positions are whole pixels.

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "games/common/services/input_telemetry.h"

namespace Tivra3PrimeCornhole {

class AnticheatEvents {
public:
    struct Keys {
        static constexpr const char* kThrowStart = "Throw_Start";
        static constexpr const char* kThrowOngoing = "Throw_Ongoing";
        static constexpr const char* kThrowFinish = "Throw_Finish";
        static constexpr const char* kAimingStart = "Aiming_Start";
        static constexpr const char* kAimingOngoing = "Aiming_Ongoing";
        static constexpr const char* kAimingFinish = "Aiming_Finish";
        static constexpr const char* kFlipBag = "FlipBag";
    };

    AnticheatEvents() { reporter.positionFormat = "0"; }

    // `aimPoint` is the aim point on the board's plane, of which x and z are reported.
    void OnAimingStart(tivra::Vec2 pointer, tivra::Vec3 aimPoint);
    void OnAimingOngoing(tivra::Vec2 pointer, tivra::Vec3 aimPoint);
    void OnAimingEnd(tivra::Vec2 pointer);
    void OnThrowStart(tivra::Vec2 pointer);
    void OnThrowOnGoing(tivra::Vec2 pointer, float thumbX, float thumbY, float spin);
    void OnThrowEnd(tivra::Vec2 pointer);
    void OnFlipBag(tivra::Vec2 pointer);
    void ReportScoreChange(int score) { reporter.ReportScoreChange(score); }

    // Where the reports go instead of the SDK's input log, when set (a test reads them here).
    decltype(Tivra3PrimeCommon::InputTelemetry::sink)& Sink() { return reporter.sink; }

private:
    void BeginGesture();
    // True when the gesture has entered another half second since the last ongoing report.
    bool NextStep();
    void Report(const char* action, tivra::Vec2 pointer, const std::string& value);

    Tivra3PrimeCommon::InputTelemetry reporter;
    double dragStartTime = 0;
    int lastDragDurationIndex = 0;
};

}  // namespace Tivra3PrimeCornhole
