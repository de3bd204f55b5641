#pragma once
// The input-telemetry reporter of the card games: every touch the rules act on and every change of the running
// score goes to the SDK's input log. Drags in progress are reported at most once per half second.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tivra3PrimeCommon {

struct TouchPoint {
    float x = 0;
    float y = 0;
};

// A game's touch (anything with `x` and `y`), or none.
template <class Pointer>
std::optional<TouchPoint> TouchOf(const std::optional<Pointer>& pointer) {
    if (!pointer) {
        return std::nullopt;
    }
    return TouchPoint{pointer->x, pointer->y};
}

class InputTelemetry {
public:
    // The number format of a touch's coordinates; some games log whole pixels ("0").
    const char* positionFormat = "0.0";
    // Where the reports go instead of the SDK's input log, when set (a test reads them here).
    std::function<void(const std::string& action, const std::string& x, const std::string& y, const std::string& key,
                       const std::string& value)>
        sink;

    // Positions are written in `positionFormat`; a report without a touch (a key) writes "0" and "0".
    void ReportInput(std::string_view action, const std::optional<TouchPoint>& at, std::string_view key,
                     std::string_view value);
    void OnDragStart(const std::optional<TouchPoint>& at);
    // Reported only when the whole number of half seconds since the drag began has changed.
    void OnDrag(const std::optional<TouchPoint>& at);
    void ReportScoreChange(int score);

private:
    double dragStartTime = 0;
    int lastDragDurationIndex = 0;
};

}  // namespace Tivra3PrimeCommon
