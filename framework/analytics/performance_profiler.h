#pragma once
// Measures how smoothly a game ran from the hide of its load screen to its score submission: frames by
// frame-rate band, the average frame rate, and the hours since the player last finished a game here.

#include <cstdint>

#include "engine/core/value.h"
#include "engine/scene/component.h"

namespace TivProto {

class PerformanceProfiler : public tivra::Component {
public:
    static constexpr float kSuspendedFrameThresholdSeconds = 3.0f;

    void StartProfiling();
    void EndProfiling();
    // Writes the current time under "lastPlayed" in the local storage as it goes.
    tivra::Value GetReport();
    void SetPaused(bool isPaused);

    bool IsProfiling() const { return _isProfiling; }

protected:
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override { SetPaused(!focused); }
    void OnApplicationPause(bool paused) override { SetPaused(paused); }

private:
    // A sum of thousands of frame times: kept in double, so a long game at 60 frames a second still reads 60.00.
    double _profilingDuration = 0;
    int32_t _frameCount = 0;
    float _lessThan50FrameCount = 0;
    float _lessThan28FrameCount = 0;
    float _lessThan10FrameCount = 0;
    float _lessThan5FrameCount = 0;
    int32_t _gen0CollectionsAtStart = 0;
    int32_t _gen1CollectionsAtStart = 0;
    int32_t _gen2CollectionsAtStart = 0;
    bool _isProfiling = false;
    int64_t lastPlayMs = 0;  // UTC milliseconds
    bool regainedFocusThisFrame = false;
    bool pausedNow = false;
};

}  // namespace TivProto
