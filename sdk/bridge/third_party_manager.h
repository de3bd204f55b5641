#pragma once
// The crash reporter: from the first loader's creation on, logged exceptions and errors become reports, filtered
// and tagged with the launch's game, build and tournament, and written to the data folder for the host to send.

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/value.h"

namespace Tivra3PrimeAPI {

class ThirdPartyManager {
public:
    static constexpr const char* ReportFolder = "crash_reports";
    // Reports kept in one process; a log storm must not fill the device.
    static constexpr int MaxReports = 200;

    static void InitializeThirdParties();
    static void InitCrashReporter();
    // The launch completed (an older-generation game is shown).
    static void MarkLaunchCompleted();

    // The filter run before a report is kept: the report to keep, or none to drop the event.
    // `errorClass` names the kind of the event's first error ("Exception" for exceptions, "Error" for errors).
    // A kept report holds no secret: neither the reporting service's key nor the ids of the player and the entry.
    static std::optional<tivra::Value> FilterEvent(const std::string& errorClass, const std::string& message);
    // A kept report as it is sent: the service's key ("apiKey", the crashKey setting) goes first, added only now.
    static tivra::Value Outgoing(const tivra::Value& storedReport);
};

}  // namespace Tivra3PrimeAPI
