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
    // Base address of the content service that serves bundles and videos; empty: bundles of the build only. A host
    // name alone is reached over https; an address with a scheme must be https, or plain http on this machine only
    // (the local stand-ins).
    std::string contentHost;
    // API host name (lower case) to telemetry base address, tried in order.
    std::vector<std::pair<std::string, std::string>> telemetryHosts = DefaultTelemetryHosts();
    // Key of the crash-report account; reports stay in the data folder whatever it is.
    std::string crashKey = "00000000000000000000000000000000";

    static MixingTable DefaultPrimes();
    static std::vector<std::pair<std::string, std::string>> DefaultTelemetryHosts();

    // Keys: "primes" (10 rows of 10, or 100 numbers), "contentHost", "telemetryHosts" (an object of host name to
    // address), "crashKey". Missing keys keep their defaults; throws std::runtime_error for a bad table or a
    // content host that is not a secure address.
    void Apply(const tivra::Value& settings);

    // True for an https address, and for plain http to this machine (localhost, 127.0.0.1 or [::1], with or without
    // a port or path).
    static bool IsSecureOrLocalAddress(const std::string& address);

    static SdkSettings& Current();
};

}  // namespace Tivra3PrimeAPI
