#pragma once
// The one clock. Every reading of time in the runtime comes from here, so that a test or the pipe host can swap in
// a virtual clock and play five minutes in about a second.

#include <cstdint>

namespace tivra {

class Clock {
public:
    // Real clocks by default.
    static Clock& Get();

    // A virtual clock starts at the given UTC time and moves only through Advance().
    void UseVirtual(int64_t utcMilliseconds);
    // Moves every virtual reading forward; `asleep` time counts only for BootSeconds() (the monotonic clock sleeps).
    // Throws std::invalid_argument, moving nothing, for a time that is not finite or longer than a century.
    void Advance(double seconds, bool asleep = false);

    // Seconds since the clock was set up; stops while the device sleeps.
    double MonotonicSeconds() const;
    // Seconds since the clock was set up, sleep included.
    double BootSeconds() const;
    // Wall-clock milliseconds since 1970 UTC.
    int64_t UtcMilliseconds() const;

    // 2030-01-01 00:00 UTC, where the pipe host's and the tests' virtual clocks start.
    static constexpr int64_t kVirtualEpoch = 1893456000000;

private:
    bool isVirtual = false;
    double virtualMonotonic = 0;
    double virtualBoot = 0;
    int64_t virtualUtcStart = 0;
    double realStart = 0;
};

// The frame clock that components read. The engine sets it at the start of every frame.
class Time {
public:
    static float DeltaTime() { return state.deltaTime; }  // scaled, capped
    static float UnscaledDeltaTime() { return state.unscaledDeltaTime; }
    static double Now() { return state.time; }  // scaled seconds since the engine started
    static double UnscaledNow() { return state.unscaledTime; }
    static float FixedDeltaTime() { return state.fixedDeltaTime; }
    static float TimeScale() { return state.timeScale; }
    static void SetTimeScale(float scale) { state.timeScale = scale < 0 ? 0 : scale; }
    static void SetFixedDeltaTime(float seconds) { state.fixedDeltaTime = seconds > 0 ? seconds : 0.02f; }
    static int64_t FrameCount() { return state.frameCount; }
    static double RealtimeSinceStartup() { return Clock::Get().MonotonicSeconds(); }
    // Frames longer than this count as this long for scaled time.
    static float MaximumDeltaTime() { return state.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds) { state.maximumDeltaTime = seconds > 0 ? seconds : 1.0f / 3.0f; }

    // Only the engine calls these.
    static void BeginFrame(float unscaledDelta);
    static void Reset();

private:
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double time = 0;
        double unscaledTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        float maximumDeltaTime = 1.0f / 3.0f;
        int64_t frameCount = 0;
    };
    static State state;
};

// The engine's unseeded generator, for what may differ between runs: sound variations, effects' jitter.
// Its seed comes from the host's entropy setting, so the pipe host stays repeatable. Each launch of a game rewinds
// it, so what a launch shows does not depend on what played before it in the same process.
class UnseededRandom {
public:
    static void Seed(uint64_t seed);
    static void Rewind();  // back to where the last `Seed` left it
    static uint64_t Next();
    static float Value();                         // [0, 1)
    static float Range(float min, float max);     // [min, max)
    static int Range(int min, int maxExclusive);  // [min, max); min when the range is empty
    static bool Chance(float probability) { return Value() < probability; }
};

}  // namespace tivra
