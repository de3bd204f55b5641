/*
 * Answers every question about time from one of two sources, the system's clocks or counters moved
 * by hand, chosen by a single flag in the shared Clock. On top of that, Time turns the length of
 * each frame into scaled and unscaled totals kept in one static state, which components read
 * during the frame. A small generator with its own process-wide state supplies repeatable numbers:
 * the same seed, or a rewind, gives the same sequence again.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace tivra {

namespace {

double SteadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double BootNow() {
    // CLOCK_BOOTTIME keeps counting while the machine sleeps.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

}  // namespace

Clock& Clock::Get() {
    static Clock clock = [] {
        // The start is taken while the instance is made, so real monotonic readings count from the
        // first call of Get.
        Clock c;
        c.realStart = SteadyNow();
        return c;
    }();
    return clock;
}

// Calling this again starts both counters over from zero. Nothing here switches back to the real
// clocks.
void Clock::UseVirtual(int64_t utcMilliseconds) {
    isVirtual = true;
    virtualMonotonic = 0;
    virtualBoot = 0;
    virtualUtcStart = utcMilliseconds;
}

namespace {

// The longest time a virtual clock moves by at once: a century.
constexpr double kLongestAdvanceSeconds = 100.0 * 365 * 24 * 60 * 60;

}  // namespace

void Clock::Advance(double seconds, bool asleep) {
    // Checked before the flag, so a bad value throws on a real clock too. A finite negative time
    // passes this test and is then ignored below.
    if (!std::isfinite(seconds) || seconds > kLongestAdvanceSeconds) {
        throw std::invalid_argument("a virtual clock moves by a finite time of a century or less at once");
    }
    if (!isVirtual || seconds <= 0) {
        return;
    }
    virtualBoot += seconds;
    if (!asleep) {
        virtualMonotonic += seconds;
    }
}

double Clock::MonotonicSeconds() const {
    return isVirtual ? virtualMonotonic : SteadyNow() - realStart;
}

double Clock::BootSeconds() const {
    return isVirtual ? virtualBoot : BootNow();
}

int64_t Clock::UtcMilliseconds() const {
    if (isVirtual) {
        // Whole milliseconds as far as an int64 reaches; a clock moved that far stays at the end of that range.
        const double milliseconds = double(virtualUtcStart) + virtualBoot * 1000.0;
        // The limit lies just under the largest int64, about 9.22e18; converting a double beyond
        // that range would be undefined.
        return milliseconds >= 9.2e18 ? int64_t(9.2e18) : int64_t(milliseconds);
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Time::State Time::state;

void Time::BeginFrame(float unscaledDelta) {
    state.unscaledDeltaTime = unscaledDelta;
    // The cap touches scaled time only. With a cap of 1/3 s and a time scale of 0.5, a frame of
    // 0.5 s adds about 0.167 to the scaled time but the full 0.5 to the unscaled time.
    float capped = unscaledDelta > state.maximumDeltaTime ? state.maximumDeltaTime : unscaledDelta;
    state.deltaTime = capped * state.timeScale;
    state.time += state.deltaTime;
    state.unscaledTime += unscaledDelta;
    ++state.frameCount;
}

void Time::Reset() {
    state = State{};
}

namespace {

// splitmix64: small, fast and good enough for effects.
uint64_t randomState = 0x9E3779B97F4A7C15ull;
uint64_t seededState = randomState;  // where `Rewind` goes back to

}  // namespace

void UnseededRandom::Seed(uint64_t seed) {
    // Stores the state in both places, so Rewind returns to this seed.
    randomState = seededState = seed * 0x9E3779B97F4A7C15ull + 1;
}

void UnseededRandom::Rewind() {
    randomState = seededState;
}

uint64_t UnseededRandom::Next() {
    uint64_t z = (randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float UnseededRandom::Value() {
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2 to the 24th. The
    // largest result is therefore just below 1 and never rounds up to it.
    return float(Next() >> 40) * (1.0f / 16777216.0f);
}

float UnseededRandom::Range(float min, float max) {
    return min + (max - min) * Value();
}

int UnseededRandom::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Widened before subtracting, since the span between two ints can be larger than an int.
    // Range(3, 6) has a span of 3 and gives 3, 4 or 5.
    uint64_t span = uint64_t(int64_t(maxExclusive) - min);
    return int(int64_t(min) + int64_t(Next() % span));
}

}  // namespace tivra
