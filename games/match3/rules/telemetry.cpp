/*
 * Formats the pointer's position as text and passes it on with the action and its key and value.
 */
#include "games/match3/rules/telemetry.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeMatch3::Telemetry {

void ReportInput(const PointerEventData* pointer, const std::string& action, const std::string& key,
                 const std::string& value, bool logErrors) {
    std::string x = "0";
    std::string y = "0";
    if (pointer) {
        x = tivra::FormatNumber(pointer->x, "0.0");
        y = tivra::FormatNumber(pointer->y, "0.0");
    } else if (logErrors) {
        tivra::Log::Error("Input event has no pointer event data");
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // Without an SDK instance or its IRS the report is dropped and no error is logged, so play
    // goes on as usual.
    if (auto* irs = sdk ? sdk->GetIRS() : nullptr) {
        irs->ReportInput(action, x, y, key, value);
    }
}

}  // namespace Tivra3PrimeMatch3::Telemetry
