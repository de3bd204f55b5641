#pragma once
// Values of a build that a deployment may change without a rebuild: the cipher's mixing table, the content
// host, the telemetry addresses and the crash-report key. A host loads them from its settings file.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/value.h"

namespace Tivra3PrimeAPI {

struct SdkSettings {
    using MixingTable = std::array<std::array<int32_t, 10>, 10>;

    // Defaults to the first hundred primes, row by row.
    MixingTable primes = DefaultPrimes();
    // Base address of the content service that serves bundles and videos; empty: bundles of the build only.
    std::string contentHost;
    // API host name (lower case) to telemetry base address, tried in order.
    std::vector<std::pair<std::string, std::string>> telemetryHosts = DefaultTelemetryHosts();
    // Key of the crash-report account; reports stay in the data folder whatever it is.
    std::string crashKey = "00000000000000000000000000000000";

    static MixingTable DefaultPrimes();
    static std::vector<std::pair<std::string, std::string>> DefaultTelemetryHosts();

    // Keys: "primes" (10 rows of 10, or 100 numbers), "contentHost", "telemetryHosts" (an object of host name to
    // address), "crashKey". Missing keys keep their defaults; throws std::runtime_error for a bad table.
    void Apply(const tivra::Value& settings);

    static SdkSettings& Current();
};

}  // namespace Tivra3PrimeAPI
