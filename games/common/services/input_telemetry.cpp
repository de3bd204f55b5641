/*
 * Turns touches, keys and score changes into reports for the SDK's input log. The drag reports
 * share a start time and the last half-second index, so OnDragStart has to run before the OnDrag
 * calls of each drag.
 */
#include "games/common/services/input_telemetry.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

namespace {

Tivra3PrimeAPI::Tivra3PrimeIRS* Irs() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? sdk->GetIRS() : nullptr;
}

}  // namespace

void InputTelemetry::ReportInput(std::string_view action, const std::optional<TouchPoint>& at, std::string_view key,
                                 std::string_view value) {
    // A sink takes the report instead, so the SDK is not asked for its log when one is set. Score
    // changes do not pass through the sink.
    auto* irs = sink ? nullptr : Irs();
    if (!irs && !sink) {
        return;
    }
    const std::string x = at ? tivra::FormatNumber(at->x, positionFormat) : "0";
    const std::string y = at ? tivra::FormatNumber(at->y, positionFormat) : "0";
    if (sink) {
        sink(std::string(action), x, y, std::string(key), std::string(value));
        return;
    }
    irs->ReportInput(std::string(action), x, y, std::string(key), std::string(value));
}

void InputTelemetry::OnDragStart(const std::optional<TouchPoint>& at) {
    dragStartTime = tivra::Time::UnscaledNow();
    lastDragDurationIndex = 0;
    ReportInput("Drag_Start", at, "", "");
}

void InputTelemetry::OnDrag(const std::optional<TouchPoint>& at) {
    // At 0.3 s the index is still the 0 set by OnDragStart and nothing is sent; at 0.7 s it is 1
    // and one report goes out. A jump from there to 1.6 s gives 3 and sends one report, not two.
    const int index = int(std::floor((tivra::Time::UnscaledNow() - dragStartTime) / 0.5));
    if (index == lastDragDurationIndex) {
        return;
    }
    lastDragDurationIndex = index;
    ReportInput("Drag_Ongoing", at, "", "");
}

void InputTelemetry::ReportScoreChange(int score) {
    if (auto* irs = Irs()) {
        irs->ReportScoreUpdate(score);
    }
}

}  // namespace Tivra3PrimeCommon
