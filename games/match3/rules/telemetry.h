#pragma once
// The player's inputs as the model sees them, reported to the SDK's input telemetry.

#include <string>

#include "games/match3/rules/events.h"

namespace Tivra3PrimeMatch3::Telemetry {

// Reports the action with the pointer's screen position ("0.0"), or "0" and "0" (and an error line) without one.
void ReportInput(const PointerEventData* pointer, const std::string& action, const std::string& key,
                 const std::string& value, bool logErrors);
inline void SelectGem(const PointerEventData* pointer, const std::string& gem) {
    ReportInput(pointer, "SelectGem", "Gem", gem, true);
}
inline void SwapGems(const PointerEventData* pointer, const std::string& gems) {
    ReportInput(pointer, "SwapGems", "Gems", gems, true);
}
inline void UpgradeGem(const PointerEventData* pointer, const std::string& info) {
    ReportInput(pointer, "UpgradeGem", "Gem", info, true);
}

}  // namespace Tivra3PrimeMatch3::Telemetry
