#pragma once
// The loader's stopwatch for the telemetry of a launch: how long the load screen showed and the scene took.

#include <cstdint>

#include "engine/core/clock.h"

namespace Tivra3PrimeAPI {

inline double StopwatchNow() {
    return tivra::Clock::Get().MonotonicSeconds();
}

inline int64_t ElapsedMs(double since) {
    return int64_t((StopwatchNow() - since) * 1000.0);
}

}  // namespace Tivra3PrimeAPI
