/*
 * Counts frames by speed between StartProfiling and EndProfiling and turns the counts into a
 * report. OnUpdate does the counting, while SetPaused, driven by the focus and pause callbacks,
 * holds it still in the background. GetReport leaves the counts as they are, so it can come before
 * or after EndProfiling, but must come before the next StartProfiling, which clears them.
 */
#include "framework/analytics/performance_profiler.h"

#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "framework/util/round_trip_time.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {

namespace {
Tivra3PrimeAPI::Tivra3PrimeLocalStorage* Storage() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? &sdk->GetLocalStorage() : nullptr;
}
}  // namespace

void PerformanceProfiler::StartProfiling() {
    std::string lastPlayed;
    if (auto* storage = Storage()) {
        lastPlayed = storage->GetString("lastPlayed", "", Tivra3PrimeAPI::StorageScope::None);
    }
    // Read here, before GetReport overwrites the stored time, so the hours in the report refer to
    // the previous game. Text that does not parse counts as 0.
    lastPlayMs = ParseRoundTripTime(lastPlayed).value_or(0);
    SetEnabled(true);
    _lessThan50FrameCount = _lessThan28FrameCount = _lessThan10FrameCount = _lessThan5FrameCount = 0;
    _profilingDuration = 0;
    _frameCount = 0;
    _isProfiling = true;
    pausedNow = false;
    regainedFocusThisFrame = false;
    // Nothing here collects garbage; the counts stay at zero.
    _gen0CollectionsAtStart = _gen1CollectionsAtStart = _gen2CollectionsAtStart = 0;
}

void PerformanceProfiler::EndProfiling() {
    SetEnabled(false);
    _isProfiling = false;
    pausedNow = false;
}

tivra::Value PerformanceProfiler::GetReport() {
    tivra::Value report = tivra::Value::MakeObject();
    report["profilingDuration"] = tivra::FormatFixed(_profilingDuration, 2);
    report["totalFrames"] = _frameCount;
    report["framesBelow50"] = _lessThan50FrameCount;
    report["framesBelow28"] = _lessThan28FrameCount;
    report["framesBelow10"] = _lessThan10FrameCount;
    report["framesBelow5"] = _lessThan5FrameCount;
    report["GC_gen0Collections"] = 0 - _gen0CollectionsAtStart;
    report["GC_gen1Collections"] = 0 - _gen1CollectionsAtStart;
    report["GC_gen2Collections"] = 0 - _gen2CollectionsAtStart;
    // With no counted time the frame count is 0 too, and dividing by 1 gives 0.00. 600 frames in
    // 10 seconds give 60.00.
    double duration = _profilingDuration > 0 ? _profilingDuration : 1.0;
    report["averageFPS"] = tivra::FormatFixed(double(_frameCount) / duration, 2);
    int64_t now = tivra::Clock::Get().UtcMilliseconds();
    if (auto* storage = Storage()) {
        storage->SetString("lastPlayed", FormatRoundTripTime(now), Tivra3PrimeAPI::StorageScope::None);
    }
    report["lastPlayed_hrs"] = tivra::FormatFixed(double(now - lastPlayMs) / 3600000.0, 2);
    return report;
}

void PerformanceProfiler::SetPaused(bool isPaused) {
    if (!_isProfiling || isPaused == pausedNow) {
        pausedNow = _isProfiling && isPaused;
        return;
    }
    // The component stays live while paused: the engine tells only live components that focus came back, so a
    // profiler that switched itself off here would never hear it. Its frames are not counted meanwhile.
    pausedNow = isPaused;
    // Set on pausing as well, but OnUpdate returns before reading it while paused, so the flag
    // waits for the first frame after the resume and drops that one.
    regainedFocusThisFrame = true;
}

void PerformanceProfiler::OnUpdate() {
    if (pausedNow) {
        return;
    }
    if (regainedFocusThisFrame) {
        regainedFocusThisFrame = false;
        return;
    }
    float dt = tivra::Time::UnscaledDeltaTime();
    // The negated test drops zero and NaN as well, which must not reach the division below.
    if (dt > kSuspendedFrameThresholdSeconds || !(dt > 0)) {
        return;
    }
    _profilingDuration += dt;
    _frameCount += 1;
    float fps = 1.0f / dt;
    // The bands do not overlap: a frame of 0.04 seconds is 25 a second and raises only the count
    // below 28.
    if (fps < 5) {
        _lessThan5FrameCount += 1;
    } else if (fps < 10) {
        _lessThan10FrameCount += 1;
    } else if (fps < 28) {
        _lessThan28FrameCount += 1;
    } else if (fps < 50) {
        _lessThan50FrameCount += 1;
    }
}

}  // namespace TivProto
