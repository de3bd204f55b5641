#pragma once
// The player's gestures on the glacier and every change of the score, reported to the SDK's input log so that a
// played game can be checked afterwards: a gesture's start, one line for each new half second of it in which the
// finger moved, and its end with the direction the input settled on and whether it was a tap, a swipe or a slide.
// Each line carries the pointer in whole pixels and the game's state ("pre", "play" or "ended").

#include <string>

#include "engine/ui/pointer_events.h"
#include "games/common/services/input_telemetry.h"
#include "games/penguin/rules/modes.h"

namespace Tivra3PrimeGlaciby {

class GameProtoWorld;

class AnticheatEvents {
public:
    // Reports on the world's current game; the world owns this object and outlives it.
    explicit AnticheatEvents(GameProtoWorld& world);

    void OnDragStart(const tivra::PointerEvent& eventData);
    // Reported only when the gesture has entered another half second since the last report.
    void OnDrag(const tivra::PointerEvent& eventData);
    // `direction` is where the gesture moved the penguin, (0, 0) for none.
    void OnDragEnd(const tivra::PointerEvent& eventData, Dir direction, bool isSlide);
    void ReportScoreChange(int currentScore);

    // Where the reports go instead of the SDK's input log, when set (a test reads them here).
    decltype(Tivra3PrimeCommon::InputTelemetry::sink)& Sink() { return reporter.sink; }

    // The names the log gives a direction and a gesture.
    static const char* DirectionName(Dir direction);
    static const char* KindName(Dir direction, bool isSlide);

private:
    const char* GameState() const;
    void Report(const char* action, const tivra::PointerEvent& eventData, const char* key, const std::string& info);

    GameProtoWorld& _world;
    double dragStartTime = 0;
    int lastDragDurationIndex = 0;
    Tivra3PrimeCommon::InputTelemetry reporter;
};

}  // namespace Tivra3PrimeGlaciby
