/*
 * Coroutines that let time or a condition pass and then run a callback. The scaled ones count the
 * remaining time down by each frame's delta times the caller's scale, so a scale of 0 holds them
 * in place. Progress is reported as the part still remaining, from 1 downward. In these a duration
 * of 0 or less goes to completion without waiting a frame.
 */
#include "games/common/systems/wait_routines.h"

#include <cmath>

#include "engine/core/clock.h"

namespace Tivra3PrimeCommon {

namespace {

// The scale is asked anew on each call, so it may change during a wait; an empty one counts as 1.
double Step(const TimeScale& scale) {
    return double(tivra::Time::DeltaTime()) * (scale ? scale() : 1.0);
}

}  // namespace

tivra::Routine Wait(float seconds, Action action) {
    co_await tivra::WaitSeconds(seconds);
    if (action) {
        action();
    }
}

tivra::Routine Wait(double seconds, TimeScale scale, Action action) {
    double remaining = seconds;
    while (remaining > 0) {
        co_await tivra::NextFrame();
        remaining -= Step(scale);
    }
    if (action) {
        action();
    }
}

tivra::Routine WaitWhile(std::function<bool()> condition, Action action) {
    while (condition && condition()) {
        co_await tivra::NextFrame();
    }
    if (action) {
        action();
    }
}

tivra::Routine TimeDuration(float duration, TimeScale scale, Progress onUpdate, Action onComplete) {
    double remaining = duration;
    while (remaining > 0) {
        // Reported ahead of the wait, so the first call gets 1 and the remainder that ends the
        // loop is not reported; an end state belongs in onComplete.
        if (onUpdate) {
            onUpdate(float(remaining / double(duration)));
        }
        co_await tivra::NextFrame();
        remaining -= Step(scale);
    }
    if (onComplete) {
        onComplete();
    }
}

tivra::Routine TimeDurationSpeedAdjust(float duration, TimeScale scale, std::function<double()> speed,
                                       Progress onUpdate, Action onComplete) {
    double remaining = duration;
    while (remaining > 0) {
        if (onUpdate) {
            onUpdate(float(remaining / double(duration)));
        }
        co_await tivra::NextFrame();
        const double s = speed ? speed() : 1.0;
        // A speed of 0 or less, or one that is not a number, takes no sub-step: the time stands still.
        if (!(s > 0)) {
            continue;
        }
        // A speed of 2.5 makes three sub-steps of about 0.83 of the frame's step, each reported.
        // The cap bounds the calls per frame and keeps the conversion to int in range.
        const int n = int(std::min(std::ceil(s), 1000.0));
        const double step = s / double(n) * Step(scale);
        for (int i = 0; i < n; ++i) {
            remaining -= step;
            if (onUpdate) {
                onUpdate(float(remaining / double(duration)));
            }
        }
    }
    if (onComplete) {
        onComplete();
    }
}

tivra::Routine TimeDurationThreshold(float duration, TimeScale scale, float threshold, Progress onUpdate,
                                     Action onThresholdComplete, Action onComplete) {
    double remaining = duration;
    bool reached = false;
    while (remaining > 0) {
        const float part = float(remaining / double(duration));
        if (onUpdate) {
            onUpdate(part);
        }
        if (part <= threshold && !reached) {
            reached = true;
            if (onThresholdComplete) {
                onThresholdComplete();
            }
        }
        co_await tivra::NextFrame();
        remaining -= Step(scale);
    }
    // A long frame can jump from a part of 0.4 past 0 and miss a threshold of 0.2; the threshold
    // callback then runs here, still once and before onComplete.
    if (!reached && onThresholdComplete) {
        onThresholdComplete();
    }
    if (onComplete) {
        onComplete();
    }
}

}  // namespace Tivra3PrimeCommon
